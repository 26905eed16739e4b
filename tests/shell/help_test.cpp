// The help viewer: how a help file becomes a page of display lines, and how the page scrolls.
#include "shell/help.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "console/graph.h"
#include "settings/language.h"
#include "settings/settings.h"
#include "support/fixtures.h"

namespace {

const std::string CR = "\r";
const std::string CRLF = "\r\n";
const std::string EOT(1, '\x1a');  // the end-of-file character, as a page past the end holds it

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

// The display lines of the page, the empty ones at the end left off.
std::vector<std::string> PageLines(const HelpViewer& viewer) {
  std::vector<std::string> lines(viewer.HelpPage.begin() + 1, viewer.HelpPage.end());
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// The page of the help file that starts at the given text line.
HelpViewer PageAt(int topLine) {
  HelpViewer viewer;
  viewer.topLine = static_cast<std::int16_t>(topLine);
  ReadHelpPage(viewer);
  return viewer;
}

class HelpTest : public ::testing::Test {
 public:
  void WriteHelp(const std::string& bytes) { dir_.Write("lng/test.hlp", bytes); }

 protected:
  void SetUp() override {
    OpenTestScreen();
    SetFontFolder("drv");
    LanguageFilePath = "lng\\test.lng";
  }
  GameDir dir_;  // for the stroked fonts
};

struct PageCase {
  const char* rule;
  std::string file;
  int topLine;
  std::vector<std::string> page;
};
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.rule; }

class HelpPageTest : public HelpTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(HelpPageTest, BuildsThePage) {
  const PageCase& c = GetParam();
  WriteHelp(c.file);
  EXPECT_EQ(PageLines(PageAt(c.topLine)), c.page) << c.rule;
}

const std::string A45 = Repeat('a', 45);
const std::string A100 = Repeat('a', 100);

INSTANTIATE_TEST_SUITE_P(
    Wrapping, HelpPageTest,
    ::testing::Values(
        PageCase{"an empty file holds only the end-of-file character", "", 1, {EOT}},
        PageCase{"a page past the end of an empty file is just as empty", "", 3, {EOT}},
        PageCase{"a 100-character line gives 45, 45 and 10 characters, each full line hyphened",
                 A100, 1, {A45 + "-", A45 + "-", Repeat('a', 10)}},
        PageCase{"no hyphen when the next-to-last character is a blank",
                 Repeat('a', 43) + " b" + "cdef", 1, {Repeat('a', 43) + " b", "cdef"}},
        PageCase{"a blank as the last character still gets the hyphen",
                 Repeat('a', 44) + " " + "cdef", 1, {Repeat('a', 44) + " -", "cdef"}},
        PageCase{"the 46th character opens the next line even when it is a blank",
                 A45 + " xyz", 1, {A45 + "-", " xyz"}},
        PageCase{"a line of exactly 45 fills the first line without a hyphen; its line end "
                 "opens the next",
                 A45 + CRLF + "next" + CRLF, 1, {A45, CRLF + "next", CRLF}},
        PageCase{"the line end counts toward the 45 of the line it opens",
                 "x" + CRLF + Repeat('b', 50), 1,
                 {"x", CRLF + Repeat('b', 43) + "-", Repeat('b', 7)}},
        PageCase{"an empty text line holds only its line end", "one" + CRLF + CRLF + "three", 1,
                 {"one", CRLF, CRLF + "three"}},
        PageCase{"a CR without LF is a line end too", "one" + CR + "two", 1, {"one", CR + "two"}},
        PageCase{"line feeds alone do not end a line", "ab\ncd\nef\n", 1, {"ab\ncd\nef\n"}},
        PageCase{"line feeds alone: the second line is already past the end", "ab\ncd\nef\n", 2,
                 {EOT}},
        PageCase{"a 26 in the middle ends the text", "abc\x1a" "def" + CRLF + "ghi", 1, {"abc"}},
        PageCase{"a 26 at the start of a line leaves that line's end as the last text",
                 "abc" + CRLF + "\x1a" + "def", 1, {"abc", CRLF}},
        PageCase{"a 26 first in the file: an empty page", "\x1a" "def" + CRLF + "ghi", 1, {EOT}},
        PageCase{"a page below a 26 holds nothing of what follows it",
                 "abc" + CRLF + "d\x1a" "ef" + CRLF + "ghi", 3, {EOT}},
        PageCase{"the page starts with the text of topLine, its line end skipped with the lines "
                 "before",
                 "one" + CRLF + "two" + CRLF + "three" + CRLF, 2, {"two", CRLF + "three", CRLF}},
        PageCase{"a page past the last line shows nothing", "one" + CRLF + "two" + CRLF, 3,
                 {EOT}},
        PageCase{"a long line is skipped as one text line", A100 + CRLF + "next", 2, {"next"}}));

TEST_F(HelpTest, PageStopsAfterTwentyTwoDisplayLines) {
  std::string file;
  for (char c = 'A'; c < 'A' + 25; ++c) file += std::string(1, c) + CRLF;
  WriteHelp(file);
  std::vector<std::string> expected{"A"};
  for (char c = 'B'; c < 'A' + 22; ++c) expected.push_back(CRLF + c);
  EXPECT_EQ(PageLines(PageAt(1)), expected) << "the 23rd display line is never started";
}

TEST_F(HelpTest, MissingHelpFileIsFatal) {
  // With the graphics screen open, as the viewer runs.
  EXPECT_EQ(ExitCodeOf([] { PageAt(1); }), kFileNotFound);
}

// Hands the keys to the viewer one read at a time, as it reads them, and returns the topLine it
// was left at; the viewer itself must return on the Esc after them.
int ScrollWith(const std::string& keys) {
  QueueKeys(keys + "\x1b");
  EXPECT_EQ(ExitCodeOf([] { ShowHelp(false); }), std::nullopt) << "Esc returns from the viewer";
  HelpViewer viewer = PageAt(1);
  for (const char key : keys) HandleHelpKey(viewer, static_cast<std::uint8_t>(key));
  return viewer.topLine;
}

TEST_F(HelpTest, ScrollsByTextLinesWithArrowsAndCapitals) {
  using namespace std::string_literals;
  WriteHelp("one" + CRLF + "two" + CRLF + "three" + CRLF);
  struct Case {
    std::string keys;
    int topLine;
  } cases[] = {
      {"", 1},
      {"\0P"s, 2},
      {"PPPPP", 6},            // past the end: empty pages, no limit at the last line
      {"PPPPP\0H\0H"s, 4},     // every step past the end needs one back
      {"\0H"s, 1},             // Up on the first page does nothing
      {"PHHHP", 2},            // and does not count below 1
      {"ph\0K\0M\r x"s, 1},    // small letters and other keys do nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScrollWith(c.keys), c.topLine) << "keys " << ::testing::PrintToString(c.keys);
  }
}

TEST_F(HelpTest, ScrolledPageIsRebuiltFromTheFile) {
  WriteHelp("one" + CRLF + "two" + CRLF + "three" + CRLF);
  QueueKeys("P");
  EXPECT_EQ(ExitCodeOf([] { ShowHelp(false); }), 255);  // the keys ran out on the second page
  const ScreenPixels shown = Screen();
  HelpViewer viewer = PageAt(2);
  EXPECT_EQ(PageLines(viewer), (std::vector<std::string>{"two", CRLF + "three", CRLF}));
  DrawHelpPage(viewer);
  EXPECT_TRUE(SameScreen(Screen(), shown)) << "the viewer showed the page from line 2";
  // The file is read anew at every step, so a changed file shows at the next step.
  WriteHelp("uno" + CRLF + "dos" + CRLF);
  EXPECT_TRUE(HandleHelpKey(viewer, 'H'));
  EXPECT_EQ(PageLines(viewer), (std::vector<std::string>{"uno", CRLF + "dos", CRLF}));
}

TEST_F(HelpTest, TopLineStopsAtTheLargest16BitNumber) {
  WriteHelp("");
  HelpViewer viewer;
  viewer.topLine = 32767;
  EXPECT_TRUE(HandleHelpKey(viewer, 'P'));
  EXPECT_EQ(viewer.topLine, 32767) << "Down at the largest line number does nothing";
  EXPECT_TRUE(HandleHelpKey(viewer, 'H'));
  EXPECT_EQ(viewer.topLine, 32766);
  EXPECT_EQ(PageLines(viewer), std::vector<std::string>{EOT});
  EXPECT_FALSE(HandleHelpKey(viewer, 27));
}

TEST_F(HelpTest, PageIsDrawnInTheRightPanelWithoutTheBanner) {
  Texts[2] = "Zelvara";
  Texts[33] = "PRACTICE";
  // Display line 1 holds nothing, so the banner's place at (420, 20) must be blank.
  WriteHelp(CRLF + "Hello" + CRLF + CRLF + "World" + CRLF);
  QueueKeys("\x1b");
  ShowHelp(true);
  // Display line i is centred on y = 20 i and starts at x = 210.
  EXPECT_EQ(CountScreenPixels(201, 1, 638, 29, 2), 0) << "the banner is blanked with the panel";
  EXPECT_GT(CountScreenPixels(210, 32, 400, 48, 2), 0) << "line 2";
  EXPECT_EQ(CountScreenPixels(201, 52, 638, 68, 2), 0) << "line 3 holds only a line end";
  EXPECT_GT(CountScreenPixels(210, 72, 400, 88, 2), 0) << "line 4";
  EXPECT_EQ(CountScreenPixels(201, 92, 638, 478, 2), 0) << "nothing below";
  EXPECT_EQ(CountScreenPixels(201, 1, 209, 478, 2), 0) << "text starts at x = 210";
  EXPECT_GT(CountScreenPixels(0, 40, 199, 60, 2), 0) << "the frame's title stays in the panel";
}

// What the viewer makes of a help file that a reader would stumble over, page by page with every
// text line once at the top and once below it: a word cut in two across display lines (with
// the viewer's hyphen), and a display line that starts with a blank. Each fault names the file
// and the text line.
std::vector<std::string> LayoutFaults(const std::string& file, HelpTest& test,
                                      const std::string& bytes) {
  test.WriteHelp(bytes);
  std::set<std::string> faults;
  const auto textLines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\r'));
  for (int top = 1; top <= textLines; ++top) {
    const HelpViewer viewer = PageAt(top);
    int textLine = top;
    std::string before;  // the display line above, without its line end
    for (int i = 1; i <= kHelpPageLines && !viewer.HelpPage[i].empty(); ++i) {
      std::string shown = viewer.HelpPage[i];
      const bool startsTextLine = i == 1 || shown[0] == '\r';
      if (shown[0] == '\r') {
        ++textLine;
        shown.erase(0, shown.rfind('\n', 1) == 1 ? 2 : 1);
      }
      const std::string where = file + " line " + std::to_string(textLine);
      if (!startsTextLine) {
        faults.insert(where + " breaks a word: \"" + before + "\" | \"" + shown + "\"");
      }
      if (!shown.empty() && shown[0] == ' ') {
        faults.insert(where + " puts a blank at the start of a display line: \"" + shown + "\"");
      }
      before = shown;
    }
  }
  return {faults.begin(), faults.end()};
}

TEST_F(HelpTest, LayoutCheckNamesTheFileAndTheLineThatBreaksAWord) {
  const std::string fits = "Every word of this line fits in one piece";
  const std::string tooLong = "This text line runs on past the width of the viewer's lines";
  EXPECT_EQ(LayoutFaults("a.hlp", *this, fits + CRLF + tooLong + CRLF + " indented" + CRLF),
            (std::vector<std::string>{
                "a.hlp line 2 breaks a word: \"This text line runs on past the width of "
                "th-\" | \"e viewer's lines\"",
                "a.hlp line 2 breaks a word: \"This text line runs on past the width of the "
                "-\" | \"viewer's lines\"",
                "a.hlp line 3 puts a blank at the start of a display line: \" indented\""}));
}

TEST_F(HelpTest, ShippedHelpFilesBreakNoWordAndStartNoDisplayLineWithABlank) {
  for (const std::string& language : ShippedLanguages()) {
    const std::string file = language + ".hlp";
    const std::string bytes =
        ReadBytes(std::filesystem::path(ZELVARA_SOURCE_DIR) / "data" / "lng" / file);
    EXPECT_EQ(LayoutFaults(file, *this, bytes), std::vector<std::string>{});
  }
}

}  // namespace
