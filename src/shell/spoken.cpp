// What the page says for each screen: the game's texts and figures that go into its words.
//
// Nothing here allocates: the parts are the game's own strings and labels kept in place, so the
// words cost the key loops that call them no more than a call.
#include "shell/spoken.h"

#include <charconv>

#include "console/keyboard.h"
#include "console/page.h"
#include "settings/settings.h"

namespace {

// A hole's name or a number as it goes into the words: a few characters, kept in place.
struct Label {
  char text[12] = {};
  std::uint8_t size = 0;
  operator std::string_view() const { return {text, size}; }
};

Label Number(long value) {
  Label label;
  label.size = static_cast<std::uint8_t>(
      std::to_chars(label.text, label.text + sizeof label.text, value).ptr - label.text);
  return label;
}

Label Character(std::uint8_t c) {
  Label label;
  label.text[0] = static_cast<char>(c);
  label.size = 1;
  return label;
}

Label HoleName(std::uint8_t row, std::uint8_t column) {
  Label label = Number(column);
  label.text[1] = label.text[0];
  label.text[0] = static_cast<char>('a' + row - 1);
  label.size = 2;
  return label;
}

std::string_view Text(int number) { return Texts[number]; }

void SayPegsLeft(const Game& game, bool onRequest = false) {
  SayOnPage(Spoken::kFigure, {Text(kPegCountLabel), Number(game.PegsLeft)}, onRequest);
}

void SayHole(const Game& game, bool onRequest) {
  const bool peg = game.Board[game.CursorRow][game.CursorCol];
  SayOnPage(peg ? Spoken::kHolePeg : Spoken::kHoleEmpty,
            {HoleName(game.CursorRow, game.CursorCol)}, onRequest);
}

// What the read-back key says during a game: the cursor's hole, the pegs left and the time.
void SayBoardOnRequest(const Game& game) {
  SayHole(game, true);
  SayPegsLeft(game, true);
  SayOnPage(Spoken::kSeconds, {Text(kTimeLabel), Number(ElapsedSeconds(game.GameClock))}, true);
}

// The holes of a jump from this one in the direction: the hole it starts from, the one it jumps
// over and the one it lands in.
void SayJumpFrom(Spoken what, std::uint8_t row, std::uint8_t column, std::uint8_t direction) {
  std::uint8_t overRow = row, overColumn = column, toRow = row, toColumn = column;
  StepInDirection(overRow, overColumn, direction);
  StepToLanding(toRow, toColumn, direction);
  SayOnPage(what,
            {HoleName(row, column), HoleName(overRow, overColumn), HoleName(toRow, toColumn)});
}

void SayName(std::string_view name, bool onRequest) {
  if (name.empty()) {
    SayOnPage(Spoken::kNameEmpty, {Text(kNameColumn)}, onRequest);
  } else {
    SayOnPage(Spoken::kFigure, {Text(kNameColumn), name}, onRequest);
  }
}

std::string_view DirectionName(int direction) { return Text(kFirstDirectionName + direction - 1); }

void SayHelpLines(std::span<const std::string> lines, bool onRequest) {
  for (const std::string& line : lines) SayOnPage(Spoken::kAsItStands, {line}, onRequest);
}

}  // namespace

void SayMenu(int item, int items, bool entered, bool practiceMode) {
  if (entered) SayOnPage(Spoken::kSentence, {Text(kTitle)});
  if (entered && practiceMode) SayOnPage(Spoken::kSentence, {Text(kPracticeBanner)});
  SayOnPage(Spoken::kEntry, {Text(kNewGameItem + item - 1), Number(item), Number(items)});
}

void SayLanguageList(const LanguageListStore& list, int highlighted, bool entered) {
  if (entered) {
    SayOnPage(Spoken::kHeading, {Text(kCurrentLanguage), LanguageName});
    SayOnPage(Spoken::kSentence, {Text(kInstalledLanguages)});
    for (int i = 1; i <= list.count; ++i) {
      SayOnPage(Spoken::kSentence, {list.entries[i].displayName});
    }
  }
  if (list.count == 0) return;
  SayOnPage(Spoken::kEntry,
            {list.entries[highlighted].displayName, Number(highlighted), Number(list.count)});
}

void SayHelpPage(std::span<const std::string> lines) {
  SayOnPage(Spoken::kSentence, {Text(kHelpItem)});
  SayHelpLines(lines, false);
  SayHelpLines(lines, true);
}

// An empty line says so (the line ends and the end of the file stand in it as characters).
void SayHelpLine(std::span<const std::string> lines, const std::string& line) {
  if (line.find_first_not_of(" \r\n\x1a") == std::string::npos) {
    SayOnPage(Spoken::kEmpty);
  } else {
    SayOnPage(Spoken::kAsItStands, {line});
  }
  SayHelpLines(lines, true);
}

void SayKeyList() {
  SayOnPage(Spoken::kSentence, {Text(kKeyListHeading)});
  for (int k = 1; k <= 6; ++k) SayKeyTaken(k);
  SayOnPage(Spoken::kSentence, {Text(kChangeKeysQuestion)});
}

void SayKeyPrompt(int direction) {
  SayOnPage(Spoken::kHeading, {Text(kKeyPrompt), DirectionName(direction)});
}

// A key that types no character that can be said, the blank included, is said by its code.
void SayKeyTaken(int direction) {
  const std::uint8_t key = DirectionKeys[direction];
  if (key <= ' ' || key == 127) {
    SayOnPage(Spoken::kKeyCode, {DirectionName(direction), Number(key)});
  } else {
    SayOnPage(Spoken::kFigure, {DirectionName(direction), Character(key)});
  }
}

void SayStoreKeysQuestion() { SayOnPage(Spoken::kSentence, {Text(kStoreKeysQuestion)}); }

void SayCreditsPage(std::initializer_list<std::string_view> lines) {
  SayOnPage(Spoken::kSentence, {Text(kCreditsItem)});
  for (const std::string_view line : lines) SayOnPage(Spoken::kSentence, {line});
  SayOnPage(Spoken::kEnterGoesOn);
}

void SayNameEntry() {
  SayOnPage(Spoken::kSentence, {Text(kNameEntryFirstLine)});
  SayOnPage(Spoken::kHeading, {Text(kNameEntrySecondLine), Text(kNameEntryThirdLine)});
  SayOnPage(Spoken::kReadBackName);
  SayName("", true);
}

// Each character typed is said, as a screen reader echoes a text field; Backspace says the name
// that is left.
void SayNameTyped(std::uint8_t key, const std::string& name) {
  if (key == kBackspace) {
    SayName(name, false);
  } else {
    SayOnPage(Spoken::kAsItStands, {Character(key)});
  }
  SayName(name, true);
}

void SayTableTitle() { SayOnPage(Spoken::kSentence, {Text(kHiscoreTitle)}); }

void SayTableRow(int rank, const std::string& name, const std::string& pegs,
                 const std::string& seconds) {
  SayOnPage(Spoken::kTableRow,
            {Number(rank), name, Text(kPegsColumn), pegs, Text(kTimeColumn), seconds});
}

void SayTableEnd(int rows) {
  if (rows == 0) SayOnPage(Spoken::kEmpty);
  SayOnPage(Spoken::kAnyKeyGoesOn);
}

void SayStart(const Game& game) {
  SayOnPage(Spoken::kSentence, {Text(kNewGameItem)});
  SayPegsLeft(game);
  SayOnPage(Spoken::kCentreEmpty, {HoleName(4, 4)});
  SayCursor(game);
}

void SayBoard(const Game& game) {
  SayPegsLeft(game);
  SayCursor(game);
}

void SayCursor(const Game& game) {
  SayHole(game, false);
  SayBoardOnRequest(game);
}

void SaySelection(const Game& game, bool selected) {
  if (selected) {
    SayOnPage(Spoken::kSelected, {HoleName(game.CursorRow, game.CursorCol)});
  } else {
    SayOnPage(Spoken::kCancelled);
  }
  SayBoardOnRequest(game);
}

void SayNoJump(std::uint8_t direction) {
  SayOnPage(Spoken::kNoJump, {DirectionName(direction)});
}

void SayJump(const Game& game, std::uint8_t fromRow, std::uint8_t fromColumn,
             std::uint8_t direction) {
  SayJumpFrom(Spoken::kJump, fromRow, fromColumn, direction);
  SayPegsLeft(game);
  SayBoardOnRequest(game);
}

void SayUndo(const Game& game) {
  SayOnPage(Spoken::kUndone, {HoleName(game.CursorRow, game.CursorCol)});
  SayPegsLeft(game);
  SayBoardOnRequest(game);
}

void SayUndoRefused(const Game& game) {
  SayOnPage(game.PegsLeft == kStartPegs ? Spoken::kNothingToUndo : Spoken::kUndoRefused);
  SayBoardOnRequest(game);
}

void SayEnd(const Game& game, bool gaveUp, std::int32_t seconds) {
  SayOnPage(gaveUp ? Spoken::kGivenUp : Spoken::kNoJumpLeft);
  SayPegsLeft(game);
  SayOnPage(Spoken::kSeconds, {Text(kTimeLabel), Number(seconds)});
  SayOnPage(Spoken::kAnyKeyGoesOn);
}

void SayHint(const BestFinish& hint) {
  SayJumpFrom(Spoken::kHint, hint.jump.row, hint.jump.column, hint.jump.direction);
  SayOnPage(Spoken::kBestFinish, {Number(hint.pegs), Text(kPegsColumn)});
}
