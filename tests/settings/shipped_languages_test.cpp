// The shipped language and help files: complete, CR LF throughout, and every character one
// the fonts draw.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/font.h"
#include "support/fixtures.h"

namespace fs = std::filesystem;

namespace {

// The lines of a file whose every line ends CR LF and holds only characters that the fonts draw
// (CP850 text); a failure names the file, the line and the character.
std::vector<std::string> CheckedLines(const fs::path& file) {
  const std::string bytes = ReadBytes(file);
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char c = bytes[i];
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      lines.push_back(line);
      line.clear();
      ++i;
    } else {
      EXPECT_TRUE(HasGlyph(c)) << file.filename() << " line " << lines.size() + 1
                               << ": character " << int(c) << " cannot be drawn";
      line += static_cast<char>(c);
    }
  }
  EXPECT_EQ(line, "") << file.filename() << ": the last line has no CR LF";
  return lines;
}

const fs::path kData = fs::path(ZELVARA_SOURCE_DIR) / "data";

TEST(ShippedLanguages, EachHasAllTextsAndAHelpFileBesideIt) {
  int languages = 0;
  for (const auto& entry : fs::directory_iterator(kData / "lng")) {
    if (entry.path().extension() != ".lng") continue;
    ++languages;
    const auto lines = CheckedLines(entry.path());
    ASSERT_EQ(lines.size(), 34u) << entry.path().filename() << ": a name and 33 texts";
    for (std::size_t n = 0; n < lines.size(); ++n) {
      EXPECT_FALSE(lines[n].empty()) << entry.path().filename() << " line " << n + 1;
    }
    EXPECT_TRUE(lines[22][0] >= 'A' && lines[22][0] <= 'Z')
        << entry.path().filename() << ": text 22 needs a capital yes letter to be answerable";

    fs::path help = entry.path();
    help.replace_extension(".hlp");
    ASSERT_TRUE(fs::exists(help)) << help.filename() << " is missing";
    EXPECT_GT(CheckedLines(help).size(), 10u) << help.filename();
  }
  EXPECT_GE(languages, 3);
}

TEST(ShippedLanguages, TheSettingsFileIsCrLfAndNamesAShippedLanguage) {
  const auto lines = CheckedLines(kData / "zelvara.ini");
  const std::vector<std::string> expected = {"[language]", "lng\\english.lng", "[keys]", "w", "e",
                                             "d",          "x",                "z",      "a"};
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(fs::exists(kData / "lng" / "english.lng"));
}

}  // namespace
