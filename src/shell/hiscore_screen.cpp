// The hiscore table screen: the stored entries with rank, name, pegs left and seconds.
#include "shell/hiscore_screen.h"

#include "console/graph.h"
#include "console/keyboard.h"
#include "display/frame.h"
#include "display/text.h"
#include "dos/dosfile.h"
#include "hiscore/hiscore.h"
#include "settings/language.h"
#include "shell/pointer.h"
#include "shell/spoken.h"

namespace {

// Every text is centred on its point.
constexpr TextStyle kRowText{kGreen, kSansSerifFont, 1, kCenterText};

// The title in the banner's style; in practice mode the frame's banner stands almost on top of
// it, on purpose: the title keeps its place on every screen, and the banner keeps its own.
void DrawTitle(bool practiceMode) {
  ClearViewport();
  DrawFrame(practiceMode);
  DrawText({kGreen, kSansSerifFont, 3, kCenterText}, 420, 25, Texts[kHiscoreTitle]);
  SetColor(kWhite);
  Line(200, 60, 640, 60);
}

// The fields are shown exactly as the table's lines hold them, read as text: a damaged table
// shows whatever its lines say and never stops this screen. A table of more than ten entries (the
// program never writes one) gets a row for each, and rows below the screen are clipped; only the
// ranking keeps to the first ten (see Qualifies).
void DrawRowsAndWait(std::string table) {
  TextFile f;
  AssignMemory(f, table);
  Reset(f);
  SkipLn(f);  // the header is not shown
  DrawText(kRowText, 370, 80, Texts[kNameColumn]);
  DrawText(kRowText, 530, 80, Texts[kPegsColumn]);
  DrawText(kRowText, 600, 80, Texts[kTimeColumn]);
  SayTableTitle();
  int n = 1;
  for (; !Eof(f); ++n) {
    const std::string name = ReadLn(f);
    const std::string pegs = ReadLn(f);
    const std::string seconds = ReadLn(f);
    const int y = 140 + 30 * (n - 1);
    DrawText(kRowText, 220, y, std::to_string(n));
    DrawText(kRowText, 370, y, name);
    DrawText(kRowText, 530, y, pegs);
    DrawText(kRowText, 600, y, seconds);
    SayTableRow(n, name, pegs, seconds);
  }
  Close(f);
  SayTableEnd(n - 1);
  // Any key or a press leaves the table, an arrow too, whole.
  ReadKeyOrPress();
}

}  // namespace

// The table is only read here, so a read-only file can still be looked at.
void ShowHiscores(bool practiceMode) {
  DrawTitle(practiceMode);
  CreateMissingHiscoreFile();
  DrawRowsAndWait(ReadHiscoreFile());
}

void ShowHiscoreTable(const std::string& table, bool practiceMode) {
  DrawTitle(practiceMode);
  DrawRowsAndWait(table);
}
