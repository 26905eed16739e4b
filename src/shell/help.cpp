// The help viewer: the current language's help file, wrapped at 45 characters and scrolled by
// the text lines of the file.
#include "shell/help.h"

#include <limits>
#include <span>

#include "console/graph.h"
#include "console/keyboard.h"
#include "display/frame.h"
#include "display/text.h"
#include "dos/dosfile.h"
#include "settings/settings.h"
#include "shell/pointer.h"
#include "shell/spoken.h"

namespace {

constexpr std::size_t kFullLine = 45;  // a display line with this many characters is full
constexpr std::uint8_t kCarriageReturn = 13;  // a line end in the help file
constexpr std::int16_t kLastTopLine = std::numeric_limits<std::int16_t>::max();

std::span<const std::string> PageLines(const HelpViewer& viewer) {
  return std::span(viewer.HelpPage).subspan(1);
}

}  // namespace

void ShowHelp(bool practiceMode) {
  ClearViewport();
  DrawFrame(practiceMode);
  HelpViewer viewer;
  ReadHelpPage(viewer);
  DrawHelpPage(viewer);
  SayHelpPage(PageLines(viewer));
  // One read per key: the 0 of an extended key does nothing here and its scan code does the
  // work, so the capital letters P and H scroll just as Down and Up do. The wheel and a drag
  // scroll as those keys do.
  HelpScroll pointer;
  for (;;) {
    const Input input = ReadInput([&pointer](const Input& read) { return pointer.Scrolls(read); });
    if (input.kind == Input::Kind::kKey) {
      if (!HandleHelpKey(viewer, input.key)) return;
      continue;
    }
    for (const std::uint8_t key : pointer.Keys(input)) HandleHelpKey(viewer, key);
  }
}

bool HandleHelpKey(HelpViewer& viewer, std::uint8_t key) {
  // Scrolling down past the end shows empty pages; it stops only where the line number would no
  // longer fit its 16 bits.
  if (key == kDownScanCode && viewer.topLine < kLastTopLine) {
    ++viewer.topLine;
    ReadHelpPage(viewer);
    DrawHelpPage(viewer);
    SayHelpLine(PageLines(viewer), viewer.HelpPage[kHelpPageLines]);
  }
  if (key == kUpScanCode && viewer.topLine != 1) {
    --viewer.topLine;
    ReadHelpPage(viewer);
    DrawHelpPage(viewer);
    SayHelpLine(PageLines(viewer), viewer.HelpPage[1]);
  }
  return key != kEsc;
}

// The file is opened and read from its start at every step: nothing of it is kept between pages.
void ReadHelpPage(HelpViewer& viewer) {
  TextFile f;
  Assign(f, HelpFilePath());
  Reset(f);
  for (int skipped = 1; skipped < viewer.topLine; ++skipped) SkipLn(f);

  for (std::string& line : viewer.HelpPage) line.clear();
  int current = 1;
  for (;;) {
    // On a page past the end of the text the first read already gives the end-of-file
    // character 26; it is then the page's only character, and the page shows nothing.
    std::uint8_t c = ReadChar(f);
    if (viewer.HelpPage[current].size() >= kFullLine || c == kCarriageReturn) {
      // A full line breaks wherever the next character falls, even inside a word or on a
      // blank. The hyphen goes on when the character before the last one is not a blank, so a
      // line ending in a blank still gets one: the player sees " -" there, on purpose. The
      // line end stays in the text: CR and LF open the next display line and count toward its
      // 45, so a display line that starts a new text line holds at most 43 characters of text.
      std::string& line = viewer.HelpPage[current];
      if (c != kCarriageReturn && line[line.size() - 2] != ' ') line += '-';
      ++current;
    }
    if (current > kHelpPageLines) break;
    viewer.HelpPage[current] += static_cast<char>(c);
    if (Eof(f)) break;
  }
  Close(f);
}

void DrawHelpPage(const HelpViewer& viewer) {
  // Blanks the whole right panel inside the border, the practice banner included, on purpose.
  SetFillStyle(kSolidFill, kBlack);
  Bar(201, 1, 638, 478);
  constexpr TextStyle kHelpText{kGreen, kSansSerifFont, 3, kLeftText};
  for (int i = 1; i <= kHelpPageLines; ++i) DrawText(kHelpText, 210, 20 * i, viewer.HelpPage[i]);
}
