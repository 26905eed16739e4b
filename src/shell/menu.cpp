// Start-up of the graphics screen, the main menu and the main loop of the whole program.
#include "shell/menu.h"

#include "console/graph.h"
#include "console/keyboard.h"
#include "display/frame.h"
#include "display/text.h"
#include "dos/system.h"
#include "settings/language.h"
#include "settings/settings.h"
#include "shell/credits.h"
#include "shell/help.h"
#include "shell/hiscore_screen.h"
#include "shell/key_screen.h"
#include "shell/language_screen.h"
#include "shell/page_screen.h"
#include "shell/play.h"
#include "shell/pointer.h"
#include "shell/record.h"
#include "shell/spoken.h"

namespace {

constexpr std::int16_t kFirstItem = 1;
constexpr std::int16_t kLastItem = 7;  // the exit item
constexpr int kItemX = 250;
constexpr int kNormalColor = kGreen;
constexpr int kHighlightColor = kBlue;

int ItemY(std::int16_t item) { return 20 + 30 * item; }

// Item k shows text k + 3, from kNewGameItem for item 1. It is drawn over whatever is there
// without clearing: the stroked text covers its own old strokes exactly, so recolouring an item
// needs no blanking.
constexpr TextStyle ItemStyle(int color) { return {color, kSerifFont, 3, kLeftText}; }

void DrawItem(std::int16_t item, int color) {
  DrawText(ItemStyle(color), kItemX, ItemY(item), Texts[kNewGameItem + item - 1]);
}

}  // namespace

std::int16_t DetectSvga() { return 2; }

void StartGraphics() {
  InstallUserDriver("SVGA256", DetectSvga);
  // Driver 0 is automatic detection, which asks DetectSvga first. The outcome is not examined:
  // if the screen did not open, the menu's first drawing call reports it and ends the program.
  InitGraph(0, "drv");
}

std::int16_t MainMenu(bool practiceMode) {
  ClearViewport();
  DrawFrame(practiceMode);
  for (std::int16_t item = kFirstItem; item <= kLastItem; ++item) DrawItem(item, kNormalColor);
  DrawItem(kFirstItem, kHighlightColor);

  // Where a press chooses an item: anywhere across its row, right of the panel, up to half the
  // rows' spacing above and below, so that a finger need not find the word.
  ScreenBox items[kLastItem];
  for (std::int16_t item = kFirstItem; item <= kLastItem; ++item) {
    items[item - 1] = {201, ItemY(item) - 15, 639, ItemY(item) + 14};
  }

  std::int16_t highlighted = kFirstItem;
  std::int16_t previous = kFirstItem;
  SayMenu(highlighted, kLastItem, true, practiceMode);
  for (;;) {
    // A press on an item comes as the Up or Down keys that lead there and Enter.
    for (std::uint8_t key : ReadListKeys(items, highlighted)) {
      if (key == kExtendedKey) key = ReadKey();  // an extended key: take its scan code
      // The scan codes of Up and Down are also the capital letters H and P: typing either moves
      // the highlight as the arrow does. That is intended; the small letters do nothing.
      if (key == kUpScanCode && highlighted > kFirstItem) {
        previous = highlighted;
        --highlighted;
      } else if (key == kDownScanCode && highlighted < kLastItem) {
        previous = highlighted;
        ++highlighted;
      }
      // The two items are redrawn after every key, even one that moved nothing.
      DrawItem(previous, kNormalColor);
      DrawItem(highlighted, kHighlightColor);
      if (key == kUpScanCode || key == kDownScanCode) SayMenu(highlighted, kLastItem, false, false);
      if (key == kEnter) return highlighted;
    }
  }
}

// Exactly "vexil": same length, same characters, letter case distinguished. Further parameters
// are not looked at.
bool TestPracticeMode() { return ParamStr(1) == "vexil"; }

void PlayMainMenu(bool practiceMode) {
  // A game in progress that the page kept at its last load goes on before the menu is shown.
  if (std::optional<Game> kept = GameKeptByThePage(practiceMode)) {
    const GameResult result = GoOnWithGame(*kept);
    RecordResult(result.pegs, result.seconds, practiceMode);
  }
  for (;;) {
    ShowPageScreen(PageScreen::kMenu, practiceMode);
    switch (MainMenu(practiceMode)) {
      case 1: {
        Game game;
        game.practiceMode = practiceMode;
        // The result is recorded after the key that ends the game.
        const GameResult result = PlayGame(game);
        RecordResult(result.pegs, result.seconds, practiceMode);
        break;
      }
      case 2: ShowPageScreen(PageScreen::kOther, practiceMode); ShowHiscores(practiceMode); break;
      case 3: ShowPageScreen(PageScreen::kOther, practiceMode); AssignKeys(practiceMode); break;
      case 4:
        ShowPageScreen(PageScreen::kLanguageList, practiceMode);
        ChooseLanguage(practiceMode);
        break;
      case 5: ShowPageScreen(PageScreen::kOther, practiceMode); ShowHelp(practiceMode); break;
      case 6: ShowPageScreen(PageScreen::kOther, practiceMode); ShowCredits(practiceMode); break;
      default: return;
    }
  }
}

void RunZelvara() {
  LoadSettings();  // still before the graphics screen, so its errors show on the text screen
  // Decided once for the whole run: the command line does not change while the program runs.
  const bool practiceMode = TestPracticeMode();
  StartGraphics();
  PlayMainMenu(practiceMode);
  CloseGraph();
}
