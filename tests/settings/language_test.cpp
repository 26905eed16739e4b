// Loading a language file: the display name, the 33 texts, and what short or odd files give.
#include <gtest/gtest.h>

#include <string>

#include "settings/language.h"
#include "support/fixtures.h"

namespace {

// A language file of `count` lines "L1", "L2", ... ending CR LF.
std::string NumberedLines(int count) {
  std::string file;
  for (int i = 1; i <= count; ++i) file += 'L' + std::to_string(i) + "\r\n";
  return file;
}

// Puts a known old value everywhere, so that a text LoadLanguage leaves alone shows up as "old"
// instead of passing as empty.
void FillTexts(const std::string& value) {
  LanguageName = value;
  for (auto& text : Texts) text = value;
}

TEST(LoadLanguage, ReadsTheNameAndThirtyThreeTextsAndNothingAfter) {
  ScratchDir dir;
  dir.Write("lng/full.lng", NumberedLines(40));
  LoadLanguage("lng\\full.lng");
  EXPECT_EQ(LanguageName, "L1");
  for (int n = 1; n <= kTextCount; ++n) EXPECT_EQ(Texts[n], 'L' + std::to_string(n + 1)) << n;
}

TEST(LoadLanguage, AShortFileEmptiesTheMissingTexts) {
  ScratchDir dir;
  dir.Write("ten.lng", NumberedLines(10));
  FillTexts("old");
  LoadLanguage("ten.lng");
  EXPECT_EQ(LanguageName, "L1");
  EXPECT_EQ(Texts[9], "L10");
  // Ten lines fill the name and texts 1 to 9. The other 24 must be emptied, or a switch of
  // language would mix old texts with new ones.
  for (int n = 10; n <= kTextCount; ++n) EXPECT_EQ(Texts[n], "") << "text " << n << " should be empty";
}

TEST(LoadLanguage, TakesLinesAsTheyStandUnderTheTextFileRules) {
  struct Case {
    const char* what;
    std::string file;
    std::string name, text1, text2;
  };
  const std::string longLine(300, 'x');
  // A line ends at CR, with or without LF after it. So "N\none\r\ntwo" has two lines, not three:
  // the name takes in the LF and "one", and text 1 is "two".
  const Case cases[] = {
      {"blanks are kept", "  Name \r\n Text one  \r\n\r\n", "  Name ", " Text one  ", ""},
      {"a long line gives 255 characters, the next line is the next text",
       "N\r\n" + longLine + "\r\nafter\r\n", "N", std::string(255, 'x'), "after"},
      {"a lone CR ends a line", "N\rone\rtwo", "N", "one", "two"},
      {"a lone LF is an ordinary character", "N\none\r\ntwo\r\n", "N\none", "two", ""},
      {"character 26 ends the file", "N\r\none\r\n\x1atwo\r\n", "N", "one", ""},
      {"an empty file gives empty texts", "", "", "", ""},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    dir.Write("x.lng", c.file);
    FillTexts("old");
    LoadLanguage("x.lng");
    EXPECT_EQ(LanguageName, c.name) << c.what;
    EXPECT_EQ(Texts[1], c.text1) << c.what;
    EXPECT_EQ(Texts[2], c.text2) << c.what;
    // No file in the table has 34 lines, so the last text must come out empty in every case.
    EXPECT_EQ(Texts[33], "") << c.what;
  }
}

TEST(LoadLanguage, AMissingFileOrFolderIsFatal) {
  ScratchDir dir;
  // This must run before the next line writes into lng and thereby creates the folder: the same
  // path then gives kFileNotFound in place of kPathNotFound.
  EXPECT_EQ(ExitCodeOf([] { LoadLanguage("lng\\nothere.lng"); }), kPathNotFound) << "no folder lng";
  dir.Write("lng/other.lng", "Other\r\n");
  EXPECT_EQ(ExitCodeOf([] { LoadLanguage("lng\\nothere.lng"); }), kFileNotFound);
  EXPECT_EQ(ExitCodeOf([] { LoadLanguage(""); }), kFileNotFound) << "an empty path names no file";
}

}  // namespace
