// The scrambling of the hiscore file, its creation, and the test for its existence.
#include <gtest/gtest.h>

#include <filesystem>

#include "hiscore/hiscore.h"
#include "support/fixtures.h"
#include "support/hiscore_support.h"

namespace {

// Pins down the scrambling as a byte-wise XOR: the byte at position p, counted from 1, is combined
// with ScrambleKey[59 mod p]. Element 0 holds the key's length and elements 1 to 59 its
// characters, so no element is zero. The same call therefore scrambles and restores, and the file
// tests use it both ways. Those tests declare a ScratchDir first, because the hiscore functions
// take no path and their file is looked for in that folder.
TEST(ScrambleKey, IsFiftyNinePrintableCharactersAfterItsLength) {
  EXPECT_EQ(ScrambleKey[0], 59);
  for (int k = 1; k <= 59; ++k) {
    EXPECT_GE(ScrambleKey[k], 32) << "key character " << k << " is not printable";
    EXPECT_LE(ScrambleKey[k], 126) << "key character " << k << " is not printable";
  }
}

TEST(ScrambleHiscoreFile, TwiceRestoresAnyBytes) {
  // 512 bytes: the second run of all 256 values lies wholly past position 59, where the key
  // element no longer changes.
  std::string everyByte;
  for (int round = 0; round < 2; ++round) {
    for (int b = 0; b < 256; ++b) everyByte.push_back(static_cast<char>(b));
  }
  const std::vector<std::string> contents = {
      "",
      std::string(1, '\x1a'),
      "Ann\x1a\r\n36\r\n7\r\n\x1a\x1a",
      PlainTable(FullTable()),
      everyByte,
  };
  for (const std::string& original : contents) {
    std::string bytes = original;
    ScrambleHiscoreFile(bytes);
    EXPECT_EQ(bytes.size(), original.size()) << "the scrambled form keeps the length";
    // XOR with a nonzero key element changes every byte, so only an empty string can come out
    // equal.
    if (!original.empty()) {
      EXPECT_NE(bytes, original);
    }
    ScrambleHiscoreFile(bytes);
    EXPECT_EQ(bytes, original) << "the transform must undo itself";
  }
}

TEST(ScrambleHiscoreFile, KeyElementIsFiftyNineModuloThePosition) {
  std::string bytes(100, '\0');  // zero bytes show the key element each position uses
  ScrambleHiscoreFile(bytes);
  auto at = [&](int position) { return static_cast<std::uint8_t>(bytes[position - 1]); };
  EXPECT_EQ(at(1), 59) << "byte 1 uses the key's length";
  EXPECT_EQ(at(59), 59) << "byte 59 uses the key's length";
  EXPECT_EQ(at(2), ScrambleKey[1]) << "59 mod 2 is 1";
  EXPECT_EQ(at(30), ScrambleKey[29]) << "59 mod 30 is 29";
  EXPECT_EQ(at(58), ScrambleKey[1]) << "59 mod 58 is 1";
  for (int position = 60; position <= 100; ++position) {
    EXPECT_EQ(at(position), ScrambleKey[59]) << "byte " << position << " uses the last character";
  }
}

TEST(CreateHiscoreFile, WritesTheHeaderAloneScrambledInTwentyEightBytes) {
  ScratchDir dir;
  CreateHiscoreFile();
  const std::string bytes = dir.Read("hiscore.dat");
  ASSERT_EQ(bytes.size(), 28u);
  // Position 1 uses element 59 mod 1 = 0, so the header's first letter meets the key's length, 59.
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[0]), 'Z' ^ 59);
  EXPECT_EQ(Scrambled(bytes), kPlainHeader);
  EXPECT_FALSE(dir.Exists("zelvara.tmp"));
}

TEST(CreateHiscoreFile, ReplacesAnExistingTableWithAnEmptyOne) {
  ScratchDir dir;
  dir.Write("hiscore.dat", Scrambled(PlainTable(FullTable())));
  CreateHiscoreFile();
  EXPECT_EQ(Scrambled(dir.Read("hiscore.dat")), kPlainHeader);
}

TEST(HiscoreFile, IsNeverPlainOnDiskAndKeepsCharacter26) {
  ScratchDir dir;
  // Character 26 marks the end of a text file by DOS convention; inside a name it must come back
  // as an ordinary byte.
  const std::string plain = PlainTable({{"a\x1a", 3, 4}});
  WriteHiscoreFile(plain);
  EXPECT_EQ(dir.Read("hiscore.dat"), Scrambled(plain));
  EXPECT_EQ(ReadHiscoreFile(), plain);
  EXPECT_FALSE(dir.Exists("zelvara.tmp"));
}

TEST(HiscoreFileExists, CountsFilesAndFoldersOfThatName) {
  ScratchDir dir;
  EXPECT_FALSE(HiscoreFileExists());
  dir.Write("zelvara.tmp", "left by an interrupted run");
  EXPECT_FALSE(HiscoreFileExists()) << "only the name hiscore.dat counts";
  dir.Write("hiscore.dat", "");
  EXPECT_TRUE(HiscoreFileExists());
  // The file has to go first, as a folder cannot be made under a name already taken.
  std::filesystem::remove(dir.path() / "hiscore.dat");
  std::filesystem::create_directory(dir.path() / "hiscore.dat");
  EXPECT_TRUE(HiscoreFileExists()) << "a folder of that name counts as a table";
  EXPECT_EQ(ExitCodeOf([] { ReadHiscoreFile(); }), kFileAccessDenied)
      << "reading the folder is access denied";
}

}  // namespace
