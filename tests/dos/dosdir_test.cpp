// Tests of the directory search: fixed order, letter case, attributes and outcomes.
#include "dos/dosdir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/fixtures.h"

namespace {

// Every name a search delivers, in order; DosError as it stands after the last.
std::vector<std::string> Found(const std::string& pattern, std::uint8_t attr) {
  std::vector<std::string> names;
  SearchRec rec;
  for (FindFirst(pattern, attr, rec); DosError == 0; FindNext(rec)) names.push_back(rec.name);
  return names;
}

using Names = std::vector<std::string>;

TEST(DosDir, NamesComeInTheOrderOfTheirUpperCaseForm) {
  ScratchDir dir;
  // Byte order of the names as they stand would put "_x" and the small letters last.
  for (const char* name : {"b.lng", "A.lng", "_x.lng", "Z.lng", "a2.lng", "a.LNG.txt"}) {
    dir.Write(std::string("lng/") + name, "x\r\n");
  }
  EXPECT_EQ(Found("lng\\*.lng", kArchive), (Names{"A.lng", "a2.lng", "b.lng", "Z.lng", "_x.lng"}));
  EXPECT_EQ(DosError, 18);
  // Pattern and folder in any case; the names stay as they are on disk.
  EXPECT_EQ(Found("LNG\\B.*", kArchive), (Names{"b.lng"}));
  EXPECT_EQ(Found("Lng/?.lng", kArchive), (Names{"A.lng", "b.lng", "Z.lng"}));
  EXPECT_EQ(Found("lng\\*a*", kArchive), (Names{"A.lng", "a.LNG.txt", "a2.lng"}));
  EXPECT_EQ(Found("lng\\*", kArchive).size(), 6u);
}

TEST(DosDir, LongNamesAreDeliveredWhole) {
  ScratchDir dir;
  dir.Write("lng/portuguese.lng", "x\r\n");
  EXPECT_EQ(Found("lng\\*.lng", kArchive), (Names{"portuguese.lng"}));
}

// A name found must open again: "lng\\" and the name make the DOS name, cut at 79 characters.
TEST(DosDir, OnlyNamesThatOpenAgainAreFound) {
  ScratchDir dir;
  const std::string longest = std::string(71, 'x') + ".lng";  // 79 with "lng\\"
  dir.Write("lng/english.lng", "x\r\n");
  dir.Write("lng/" + longest, "x\r\n");
  dir.Write("lng/y" + longest, "x\r\n");  // 80: would be cut
  dir.Write("lng/a\\b.lng", "x\r\n");   // one name on the host, a folder and a file to DOS
  EXPECT_EQ(Found("lng\\*.lng", kAnyFile), (Names{"english.lng", longest}));
  EXPECT_EQ(Found("*", kAnyFile), (Names{"lng"}));
}

TEST(DosDir, AttributeDecidesWhichEntriesCount) {
  ScratchDir dir;
  dir.Write("plain.dat", "x");
  dir.Write(".hidden.dat", "x");
  std::filesystem::create_directory("folder.dat");
  symlink("nowhere", "broken.dat");
  mkfifo("pipe.dat", 0644);
  struct Case {
    std::uint8_t attr;
    Names names;
  };
  const std::vector<Case> cases = {
      {kArchive, {"plain.dat"}},
      {0, {"plain.dat"}},
      {kDirectory, {"folder.dat", "plain.dat"}},
      {kHidden, {".hidden.dat", "plain.dat"}},
      {kSysFile, {"broken.dat", "pipe.dat", "plain.dat"}},
      {kAnyFile, {".hidden.dat", "broken.dat", "folder.dat", "pipe.dat", "plain.dat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.attr));
    EXPECT_EQ(Found("*.dat", c.attr), c.names);
  }

  SearchRec rec;
  FindFirst("FOLDER.DAT", kAnyFile, rec);  // a folder of the name counts as there
  EXPECT_EQ(DosError, 0);
  EXPECT_EQ(rec.name, "folder.dat");
  EXPECT_EQ(rec.attr & kDirectory, kDirectory);
  FindFirst("plain.dat", kAnyFile, rec);
  EXPECT_EQ(rec.attr, kArchive);
}

TEST(DosDir, OutcomesOfASearch) {
  ScratchDir dir;
  dir.Write("lng/english.lng", "x");
  dir.Write("file.txt", "x");
  struct Case {
    const char* pattern;
    int dosError;
  };
  for (const Case& c : std::vector<Case>{{"lng\\*.lng", 0},
                                         {"lng\\*.hlp", 18},
                                         {"lng\\", 18},
                                         {"hiscore.dat", 18},
                                         {"nofolder\\*.lng", 3},
                                         {"file.txt\\*", 3}}) {
    SCOPED_TRACE(c.pattern);
    SearchRec rec;
    FindFirst(c.pattern, kAnyFile, rec);
    EXPECT_EQ(DosError, c.dosError);
  }

  SearchRec rec;
  FindFirst("lng\\*.lng", kArchive, rec);
  FindNext(rec);
  EXPECT_EQ(DosError, 18);
  FindNext(rec);  // and it stays so
  EXPECT_EQ(DosError, 18);
  EXPECT_EQ(rec.name, "english.lng");
}

}  // namespace
