// Reading "zelvara.ini" (sections, headers, key lines) and rewriting one section of it.
#include <gtest/gtest.h>

#include <string>

#include "settings/language.h"
#include "settings/settings.h"
#include "support/fixtures.h"

namespace {

// These settings are globals that outlive a test, so whatever one case loads would still be there
// for the next. Clearing them makes an empty path or a zero key in a result mean that nothing was
// read.
void ResetSettings() {
  LanguageFilePath.clear();
  DirectionKeys.fill(0);
  LanguageName.clear();
  for (auto& text : Texts) text.clear();
}

// Joins the six keys into one string for comparison. The keys sit at indexes 1 to 6, so index 0 is
// left out, and a key that was not read shows up as a NUL character.
std::string KeysOf() {
  std::string keys;
  for (int k = 1; k <= 6; ++k) keys += static_cast<char>(DirectionKeys[k]);
  return keys;
}

// A scratch folder with two small languages, "A" and "B", and the odd short paths some cases use.
class SettingsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettings();
    // The first line of a language file is what LanguageName is expected to hold after loading, so
    // "A" and "B" tell which file was read.
    dir.Write("lng/a.lng", "A\r\nTitle A\r\n");
    dir.Write("lng/b.lng", "B\r\nTitle B\r\n");
    dir.Write("abc", "Short\r\n");
    dir.Write("x.ln", "Four\r\n");
  }
  ScratchDir dir;
};

TEST_F(SettingsFiles, ReadsEachReadingRuleAsTabled) {
  struct Case {
    const char* what;
    std::string ini;
    std::string languagePath, helpPath, languageName, keys;
  };
  // Built by count because a literal made of NULs would be taken as an empty string.
  const std::string noKeys(6, '\0');
  // The expected help path drops the last four characters and adds ".hlp": "lng\a.lng" gives
  // "lng\a.hlp", "x.ln" leaves just ".hlp", and "abc" is too short to lose anything. After [keys],
  // the next six lines are taken whatever they hold, so "[language]", "lng\b.lng", "[keys]", "x",
  // "y", "z" give "[l[xyz". On an empty key line the CR itself becomes the key, and skipping to
  // the next line end then swallows the LF together with the line "skipped".
  const Case cases[] = {
      {"the shipped layout", "[language]\r\nlng\\a.lng\r\n[keys]\r\nw\r\ne\r\nd\r\nx\r\nz\r\na\r\n",
       "lng\\a.lng", "lng\\a.hlp", "A", "wedxza"},
      {"sections in the other order, among other lines",
       "; mine\r\n[keys]\r\nq\r\nw\r\ne\r\nr\r\nt\r\ny\r\n\r\nother\r\n[language]\r\nlng\\b.lng\r\n",
       "lng\\b.lng", "lng\\b.hlp", "B", "qwerty"},
      {"only the keys section: no language is loaded", "[keys]\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n", "",
       "", "", "123456"},
      {"a header with a capital letter is no header",
       "[Language]\r\nlng\\a.lng\r\n[KEYS]\r\nw\r\ne\r\nd\r\nx\r\nz\r\na\r\n", "", "", "", noKeys},
      {"a header with a blank after it, or before it, is no header",
       "[language] \r\nlng\\a.lng\r\n [keys]\r\nw\r\ne\r\nd\r\nx\r\nz\r\na\r\n", "", "", "", noKeys},
      {"two language sections: the second one stays",
       "[language]\r\nlng\\a.lng\r\n[language]\r\nlng\\b.lng\r\n", "lng\\b.lng", "lng\\b.hlp", "B",
       noKeys},
      {"a value line is never taken as a header",
       "[keys]\r\n[language]\r\nlng\\b.lng\r\n[keys]\r\nx\r\ny\r\nz\r\n", "", "", "", "[l[xyz"},
      {"only the first character of a key line counts",
       "[keys]\r\nwest\r\neast\r\nd \r\nxx\r\nz\r\na\r\n", "", "", "", "wedxza"},
      {"an empty key line gives 13 and skips the next line",
       "[keys]\r\nw\r\ne\r\n\r\nskipped\r\nx\r\nz\r\na\r\n", "", "", "", "we\rxza"},
      {"keys cut short by the end of the file become 26", "[keys]\r\nw\r\ne", "", "", "",
       "we\x1a\x1a\x1a\x1a"},
      {"keys cut short after a line end become 26 too", "[keys]\r\nw\r\ne\r\n", "", "", "",
       "we\x1a\x1a\x1a\x1a"},
      {"a 26 among the keys ends the file: later keys and sections are not read",
       "[keys]\r\nw\r\n\x1a\r\nd\r\nx\r\nz\r\na\r\n[language]\r\nlng\\b.lng\r\n", "", "", "",
       "w\x1a\x1a\x1a\x1a\x1a"},
      {"a path of three characters only gains .hlp", "[language]\r\nabc\r\n", "abc", "abc.hlp",
       "Short", noKeys},
      {"a path of four characters loses all four", "[language]\r\nx.ln\r\n", "x.ln", ".hlp", "Four",
       noKeys},
      {"an empty file is no error", "", "", "", "", noKeys},
  };
  for (const Case& c : cases) {
    // Without this, the cases that expect no language or no keys would see the values of the case
    // before.
    ResetSettings();
    dir.Write("zelvara.ini", c.ini);
    LoadSettings();
    EXPECT_EQ(LanguageFilePath, c.languagePath) << c.what;
    EXPECT_EQ(HelpFilePath(), c.helpPath) << c.what;
    EXPECT_EQ(LanguageName, c.languageName) << c.what;
    EXPECT_EQ(KeysOf(), c.keys) << c.what;
  }
}

TEST_F(SettingsFiles, EveryLanguageSectionIsLoadedInTurn) {
  // The first section names a missing file: loading it is fatal even though a second follows.
  dir.Write("zelvara.ini", "[language]\r\nlng\\gone.lng\r\n[language]\r\nlng\\b.lng\r\n");
  // Remembering just the last path and loading it at the end would find lng\b.lng and return
  // normally, so the exit shows that loading happens as each section is met.
  EXPECT_EQ(ExitCodeOf(LoadSettings), kFileNotFound);
}

// SetUp writes language files but no zelvara.ini, so there is nothing to delete first.
TEST_F(SettingsFiles, AMissingSettingsFileIsFatalWithErrorTwo) {
  EXPECT_EQ(ExitCodeOf(LoadSettings), kFileNotFound);
}

TEST_F(SettingsFiles, RewritingKeepsEveryOtherLineAndEndsEachWithCrLf) {
  struct Case {
    const char* what;
    SettingsSection section;
    std::string before, after;
  };
  const std::string longLine(300, 'y');
  // A copied line keeps at most 255 characters, so the 300-character line loses its last 45.
  const std::string cut(255, 'y');
  // A CR ends a line, with or without an LF after it, while a lone LF stays inside the line. The
  // keys section replaces exactly six lines after its header: in the short section these are "w",
  // "e", "[language]", "lng\a.lng" and both "dropped" lines, so copying resumes at "after". An
  // empty file still counts as one empty line, hence the leading CR LF.
  const Case cases[] = {
      {"keys: the six lines after the header", SettingsSection::kKeys,
       "; top\r\n[language]\r\nlng\\a.lng\r\n[keys]\r\nw\r\ne\r\nd\r\nx\r\nz\r\na\r\n[more]\r\nkept  \r\n",
       "; top\r\n[language]\r\nlng\\a.lng\r\n[keys]\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n[more]\r\nkept  \r\n"},
      {"keys: a last line without a line end gets one", SettingsSection::kKeys,
       "[keys]\r\nw\r\ne\r\nd\r\nx\r\nz\r\na\r\nlast",
       "[keys]\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\nlast\r\n"},
      {"keys: a short section drops the lines after it, even a header", SettingsSection::kKeys,
       "[keys]\r\nw\r\ne\r\n[language]\r\nlng\\a.lng\r\ndropped\r\ndropped\r\nafter\r\n",
       "[keys]\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\nafter\r\n"},
      {"keys: a file that ends inside the section", SettingsSection::kKeys, "[keys]\r\nw\r\ne",
       "[keys]\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n"},
      {"keys: without a header the file is copied and the section added at its end",
       SettingsSection::kKeys, "[Keys]\r\nw\rlone LF\nstays\r\n" + longLine,
       "[Keys]\r\nw\r\nlone LF\nstays\r\n" + cut + "\r\n[keys]\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n"},
      {"language: without a header the section is added at the end", SettingsSection::kLanguage,
       "[keys]\r\nw\r\ne\r\nd\r\nx\r\nz\r\na\r\n",
       "[keys]\r\nw\r\ne\r\nd\r\nx\r\nz\r\na\r\n[language]\r\nlng\\longname.lng\r\n"},
      {"language: the line after the header", SettingsSection::kLanguage,
       "[keys]\r\nw\r\ne\r\nd\r\nx\r\nz\r\na\r\n[language]\r\nlng\\a.lng\r\n; end\r\n",
       "[keys]\r\nw\r\ne\r\nd\r\nx\r\nz\r\na\r\n[language]\r\nlng\\longname.lng\r\n; end\r\n"},
      {"language: at the end of the file", SettingsSection::kLanguage, "[language]",
       "[language]\r\nlng\\longname.lng\r\n"},
      {"an empty file becomes one empty line and the section", SettingsSection::kLanguage, "",
       "\r\n[language]\r\nlng\\longname.lng\r\n"},
  };
  for (const Case& c : cases) {
    dir.Write("zelvara.ini", c.before);
    // A stale temporary file must be overwritten from its start, or its old text would end up in
    // the new settings.
    dir.Write("zelvara.tmp", "left over from before, longer than what comes\r\n");
    // Gives the characters '1' to '6', which the expected key lines hold.
    for (int k = 1; k <= 6; ++k) DirectionKeys[k] = static_cast<std::uint8_t>('0' + k);
    // The name is passed without a folder and written as "lng\longname.lng"; the keys cases show
    // no trace of it.
    RewriteSettingsSection(c.section, "longname.lng");
    EXPECT_EQ(dir.Read("zelvara.ini"), c.after) << c.what;
    EXPECT_FALSE(dir.Exists("zelvara.tmp")) << c.what << ": the new file takes the old one's place";
  }
}

TEST_F(SettingsFiles, StoredKeysReadBackAsCaptured) {
  // Enter, Backspace, Esc and the arrows' second codes survive a store and a reading.
  dir.Write("zelvara.ini", "[language]\r\nlng\\a.lng\r\n[keys]\r\nw\r\ne\r\nd\r\nx\r\nz\r\na\r\n");
  // Enter is the hard one: it is stored as a CR followed by the line's own CR LF. The reader takes
  // the first CR as the key and the rest as the line end, so the following keys stay in step.
  const std::string keys = "\r\b\x1bHPK";
  for (int k = 1; k <= 6; ++k) DirectionKeys[k] = static_cast<std::uint8_t>(keys[k - 1]);
  RewriteSettingsSection(SettingsSection::kKeys);
  // Forgets the keys and the name, so that the checks below can pass only on what the file gives
  // back.
  ResetSettings();
  LoadSettings();
  EXPECT_EQ(KeysOf(), keys);
  // The language section came through the rewriting of the keys unchanged.
  EXPECT_EQ(LanguageName, "A");
}

TEST_F(SettingsFiles, RewritingWithoutASettingsFileIsFatalAndCreatesNothing) {
  EXPECT_EQ(ExitCodeOf([] { RewriteSettingsSection(SettingsSection::kKeys); }), kFileNotFound);
  EXPECT_FALSE(dir.Exists("zelvara.ini"));
  // The missing settings file has to be noticed without leaving a half-made temporary file behind.
  EXPECT_FALSE(dir.Exists("zelvara.tmp"));
}

}  // namespace
