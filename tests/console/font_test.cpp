// Tests of the .jhf reader, font lookup, the bitmap stand-in font, and text placement and sizes.
#include "console/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "console/graph.h"
#include "support/fixtures.h"

namespace {

// "I": a stroke down the middle from the capital top to the baseline, 8 units wide.
constexpr const char* kTallI = "NVRFR[";
// "I" drawn as a bar along the baseline instead, to tell two fonts apart.
constexpr const char* kFlatI = "NVN[V[";

// A .jhf text with `count` glyphs from character 32 on; `special` gives some of them, the others
// are empty and 16 units wide.
std::string FixtureFont(const std::map<char, std::string>& special, int count = 95) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    const auto found = special.find(static_cast<char>(kFirstGlyph + i));
    const std::string body = found != special.end() ? found->second : "JZ";
    char header[32];
    std::snprintf(header, sizeof header, "%5d%3d", 700 + i, static_cast<int>(body.size() / 2));
    text += header + body + "\n";
  }
  return text;
}

struct Box {
  int left = kScreenWidth, top = kScreenHeight, right = -1, bottom = -1;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

Box DrawnBox() {
  Box box;
  const ScreenPixels& screen = Screen();
  for (int y = 0; y < kScreenHeight; ++y) {
    const auto row = screen.begin() + y * kScreenWidth;
    if (std::all_of(row, row + kScreenWidth, [](std::uint8_t c) { return c == 0; })) continue;
    for (int x = 0; x < kScreenWidth; ++x) {
      if (row[x] == 0) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

Box TextBox(int font, int size, int horiz, int vert, int x, int y, std::string_view text) {
  ClearViewport();
  SetColor(15);
  SetTextStyle(font, kHorizontalDir, size);
  SetTextJustify(horiz, vert);
  OutTextXY(x, y, text);
  return DrawnBox();
}

// The pixels set within a box of the screen.
using Pixels = std::set<std::pair<int, int>>;  // (x, y)
Pixels InkIn(const Box& box) {
  Pixels set;
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) {
      if (GetPixel(x, y) != 0) set.insert({x, y});
    }
  }
  return set;
}

TEST(JhfReaderTest, ReadsBearingsAndStrokesOfEachCharacterInOrder) {
  const std::optional<StrokedFont> font =
      ParseJhf(FixtureFont({{'I', std::string(kTallI) + " RMFWF"}, {'~', "LX"}}));
  ASSERT_TRUE(font);
  const StrokedGlyph& i = font->Glyph('I');
  EXPECT_EQ(i.left, -4);
  EXPECT_EQ(i.right, 4);
  ASSERT_EQ(i.strokes.size(), 2u) << "\" R\" lifts the pen";
  ASSERT_EQ(i.strokes[0].size(), 2u);
  EXPECT_EQ(i.strokes[0][0].x, 0);
  EXPECT_EQ(i.strokes[0][0].y, -12);
  EXPECT_EQ(i.strokes[0][1].y, 9);
  ASSERT_EQ(i.strokes[1].size(), 2u);
  EXPECT_EQ(i.strokes[1][0].x, -5);
  EXPECT_EQ(i.strokes[1][1].x, 5);
  EXPECT_EQ(font->Glyph(' ').right - font->Glyph(' ').left, 16);
  EXPECT_TRUE(font->Glyph(' ').strokes.empty());
  EXPECT_EQ(font->Glyph('~').left, -6) << "the last glyph is character 126";
}

TEST(JhfReaderTest, GlyphsMayWrapOntoFurtherLinesAndLinesMayEndInCrLf) {
  const std::string body = std::string(kTallI) + " RMFWF";
  std::string wrapped = FixtureFont({{'I', body}});
  const std::size_t at = wrapped.find(body);
  wrapped.replace(at, body.size(), body.substr(0, 5) + "\n" + body.substr(5, 4) + "\r\n" +
                                       body.substr(9));
  std::string crlf;
  for (char c : wrapped) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  for (const std::string& text : {wrapped, crlf + "\r\n\r\n"}) {
    const std::optional<StrokedFont> font = ParseJhf(text);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->Glyph('I').strokes.size(), 2u);
    EXPECT_EQ(font->Glyph('I').strokes[1][1].x, 5);
    EXPECT_EQ(font->Glyph('J').right, 8) << "the glyph after the wrapped one is still in step";
  }
}

TEST(JhfReaderTest, ShortFileLacksTheLaterGlyphsAndAnExtraGlyphIsIgnored) {
  const std::optional<StrokedFont> shortFont = ParseJhf(FixtureFont({}, 3));
  ASSERT_TRUE(shortFont);
  EXPECT_EQ(shortFont->Glyph('"').right, 8);
  EXPECT_EQ(shortFont->Glyph('A').right - shortFont->Glyph('A').left, 0) << "no glyph, no width";
  EXPECT_TRUE(ParseJhf(FixtureFont({}, 96))) << "real files carry a 96th glyph";
}

TEST(JhfReaderTest, DamagedFileIsRejected) {
  const std::pair<const char*, std::string> cases[] = {
      {"empty file", ""},
      {"only line ends", "\n\r\n"},
      {"header cut short", "  700  "},
      {"count not a number", "  700 x1JZ"},
      {"number not a number", "  7a0  1JZ"},
      {"count zero", "  700  0"},
      {"pairs cut short by the end", "  700  3JZRF"},
      {"right bearing left of the left one", "  700  1ZJ"},
      {"control character among the pairs", std::string("  700  2JZ\x01") + "F"},
      {"byte above 126 among the pairs", "  700  2JZ\xC3" "F"},
      {"more on the line than the count says", "  700  1JZRF"},
      {"a later glyph damaged", "  700  1JZ\n  701  9JZ\n"},
  };
  for (const auto& [name, text] : cases) EXPECT_FALSE(ParseJhf(text)) << name;
}

TEST(JhfReaderTest, LoadingNeedsAReadableFile) {
  ScratchDir dir;
  dir.Write("good.jhf", FixtureFont({}));
  dir.Write("folder.jhf/inside", "x");
  EXPECT_TRUE(LoadJhfFile("good.jhf"));
  EXPECT_FALSE(LoadJhfFile("missing.jhf"));
  EXPECT_FALSE(LoadJhfFile("folder.jhf"));
}

// The accented letters and signs of CP850 that the fonts draw, with the letter each is built on
// (0 for a sign of its own).
const std::pair<unsigned char, char> kAddedCharacters[] = {
    {0x80, 'C'}, {0x81, 'u'}, {0x82, 'e'}, {0x83, 'a'}, {0x84, 'a'}, {0x85, 'a'}, {0x86, 'a'},
    {0x87, 'c'}, {0x88, 'e'}, {0x89, 'e'}, {0x8A, 'e'}, {0x8B, 'i'}, {0x8C, 'i'}, {0x8D, 'i'},
    {0x8E, 'A'}, {0x8F, 'A'}, {0x90, 'E'}, {0x93, 'o'}, {0x94, 'o'}, {0x95, 'o'}, {0x96, 'u'},
    {0x97, 'u'}, {0x98, 'y'}, {0x99, 'O'}, {0x9A, 'U'}, {0xA0, 'a'}, {0xA1, 'i'}, {0xA2, 'o'},
    {0xA3, 'u'}, {0xA4, 'n'}, {0xA5, 'N'}, {0xB5, 'A'}, {0xB6, 'A'}, {0xB7, 'A'}, {0xC6, 'a'},
    {0xC7, 'A'}, {0xD2, 'E'}, {0xD3, 'E'}, {0xD4, 'E'}, {0xD6, 'I'}, {0xD7, 'I'}, {0xD8, 'I'},
    {0xDE, 'I'}, {0xE0, 'O'}, {0xE2, 'O'}, {0xE3, 'O'}, {0xE4, 'o'}, {0xE5, 'O'}, {0xE9, 'U'},
    {0xEA, 'U'}, {0xEB, 'U'}, {0xEC, 'y'}, {0xED, 'Y'}, {0xE1, 0},   {0xAE, 0},   {0xAF, 0},
};

TEST(GlyphSetTest, PrintableAsciiAndTheAddedCharactersAreDrawableAndNothingElse) {
  std::set<int> expected;
  for (int c = kFirstGlyph; c <= kLastGlyph; ++c) expected.insert(c);
  for (auto [c, base] : kAddedCharacters) expected.insert(c);
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(HasGlyph(static_cast<unsigned char>(c)), expected.count(c) == 1) << "character " << c;
  }
}

TEST(BitmapFontTest, EveryDrawableCharacterButTheBlankHasPixelsAndEachAddedOneItsOwn) {
  std::set<std::array<std::uint8_t, kBitmapRowsAbove + 8>> seen;
  for (int c = kFirstGlyph + 1; c < 256; ++c) {
    if (!HasGlyph(static_cast<unsigned char>(c))) continue;
    const auto& above = BitmapRowsAbove(static_cast<unsigned char>(c));
    const auto& cell = BitmapGlyph(static_cast<unsigned char>(c));
    std::array<std::uint8_t, kBitmapRowsAbove + 8> rows{};
    std::copy(above.begin(), above.end(), rows.begin());
    std::copy(cell.begin(), cell.end(), rows.begin() + kBitmapRowsAbove);
    int bits = 0;
    for (std::uint8_t row : cell) bits |= row;
    EXPECT_NE(bits, 0) << "character " << c;
    EXPECT_TRUE(seen.insert(rows).second) << "character " << c << " looks like another one";
  }
  for (std::uint8_t row : BitmapGlyph(' ')) EXPECT_EQ(row, 0);
}

// An accented capital is its plain capital, all seven rows of it, with the mark in the rows
// above the cell, a blank row between them; over a small letter the mark ends in the cell's top
// row, a blank row above the letter.
TEST(BitmapFontTest, MarksStandApartFromFullSizedLetters) {
  for (auto [code, base] : kAddedCharacters) {
    if (base == 0 || code == 0x80 || code == 0x87) continue;  // own signs and the cedillas
    SCOPED_TRACE(::testing::Message() << "character " << int(code));
    const auto& above = BitmapRowsAbove(code);
    const auto& cell = BitmapGlyph(code);
    const auto& plain = BitmapGlyph(static_cast<unsigned char>(base));
    if (base >= 'A' && base <= 'Z') {
      EXPECT_EQ(cell, plain);
      EXPECT_EQ(above.back(), 0);
      EXPECT_NE(above[kBitmapRowsAbove - 2], 0);
    } else {
      EXPECT_EQ(cell[1], 0);
      EXPECT_NE(cell[0], 0);
      for (int row = 2; row < 8; ++row) EXPECT_EQ(cell[row], plain[row]);
    }
  }
  // The accents lean their own ways, and the circumflex has a peak.
  EXPECT_NE(BitmapRowsAbove(0x90), BitmapRowsAbove(0xD4));  // É È
  EXPECT_NE(BitmapRowsAbove(0x82).back(), BitmapRowsAbove(0x8A).back());  // é è
}

// The cedilla hangs from the letter's foot in the cell's last row, two pixels or more so that it
// reads as a hook and not as a speck of dust under the c.
TEST(BitmapFontTest, CedillaIsAHookUnderTheLettersFoot) {
  for (auto [code, base] : {std::pair<unsigned char, char>{0x80, 'C'}, {0x87, 'c'}}) {
    SCOPED_TRACE(::testing::Message() << "character " << int(code));
    const auto& cell = BitmapGlyph(code);
    const auto& plain = BitmapGlyph(static_cast<unsigned char>(base));
    EXPECT_TRUE(std::equal(cell.begin(), cell.end() - 1, plain.begin()));
    EXPECT_EQ(plain[7], 0);
    EXPECT_GE(std::popcount(cell[7]), 2);
    EXPECT_NE(cell[7] & plain[6], 0) << "joined to the foot";
  }
}

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenTestScreen();
    SetFontFolder("drv");
  }
  ScratchDir dir_;
};

TEST_F(TextTest, FontIsLookedForInTheFontFolderThenInTheCurrentDirectory) {
  // The letter case of the names does not count, as for the driver file beside the fonts: a game
  // folder copied from a DOS disk has them in capitals.
  const struct {
    const char* names;
    const char* folderSans;
    const char* currentSans;
    const char* currentSerif;
  } cases[] = {
      {"exact names", "drv/rowmans.jhf", "rowmans.jhf", "rowmant.jhf"},
      {"names in other letters", "DRV/ROWMANS.JHF", "RowManS.Jhf", "ROWMANT.JHF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.names);
    ScratchDir dir;
    OpenTestScreen();
    dir.Write(c.folderSans, FixtureFont({{'I', kTallI}}));
    dir.Write(c.currentSans, FixtureFont({{'I', kFlatI}}));
    dir.Write(c.currentSerif, FixtureFont({{'I', kFlatI}}));
    EXPECT_GT(TextBox(kSansSerifFont, 4, kLeftText, 2, 100, 100, "I").Height(), 10)
        << "the folder's font comes first";
    EXPECT_EQ(CurrentDrawingState().font, kSansSerifFont);
    EXPECT_EQ(TextBox(kSerifFont, 4, kLeftText, 2, 100, 100, "I").Height(), 1)
        << "the current directory's font when the folder has none";
    EXPECT_EQ(CurrentDrawingState().font, kSerifFont);
  }
}

TEST_F(TextTest, FontIsReadWhenFirstSelectedAndKeptWhileTheScreenIsOpen) {
  // The screen is already open when the file appears: it is read at the selection.
  dir_.Write("drv/rowmans.jhf", FixtureFont({{'I', kTallI}}));
  SetTextStyle(kSansSerifFont, kHorizontalDir, 4);
  std::filesystem::remove(dir_.path() / "drv" / "rowmans.jhf");
  SetTextStyle(kSansSerifFont, kHorizontalDir, 3);
  EXPECT_EQ(CurrentDrawingState().font, kSansSerifFont);
  EXPECT_EQ(CurrentDrawingState().charSize, 3);
}

TEST_F(TextTest, UnreadableFontLeavesTheBitmapFontAtSize1Silently) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"missing", std::nullopt},
      {"damaged", "  700  5JZRF"},
      {"empty", "\n"},
  };
  for (const auto& [name, content] : cases) {
    SetGraphicsOpen(true);
    if (content) dir_.Write("drv/rowmans.jhf", *content);
    ::testing::internal::CaptureStdout();
    SetTextStyle(kSansSerifFont, kHorizontalDir, 5);
    SetTextJustify(kLeftText, 2);
    SetColor(15);
    OutTextXY(100, 100, "H");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << name;
    EXPECT_EQ(CurrentDrawingState().font, 0) << name;
    EXPECT_EQ(CurrentDrawingState().charSize, 1) << name;
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        const bool set = (BitmapGlyph('H')[row] & (0x80 >> column)) != 0;
        EXPECT_EQ(GetPixel(100 + column, 100 + row), set ? 15 : 0)
            << name << ": bitmap H at row " << row << ", column " << column;
      }
    }
  }
}

TEST_F(TextTest, StrokedTextIsPlacedByItsJustification) {
  dir_.Write("drv/rowmans.jhf", FixtureFont({{'I', kTallI}}));
  const Box centred = TextBox(kSansSerifFont, 4, kCenterText, 1, 300, 200, "II");
  EXPECT_NEAR((centred.left + centred.right) / 2.0, 300, 1) << "centred on x";
  EXPECT_NEAR((centred.top + centred.bottom) / 2.0, 200, 1) << "capitals centred on y";
  const Box left = TextBox(kSansSerifFont, 4, kLeftText, 2, 300, 200, "II");
  EXPECT_GT(left.left, 300) << "left placement starts at x (the stroke sits inside its cell)";
  EXPECT_EQ(left.top, 200) << "top placement, the one of a fresh screen: the capitals' top on y";
}

TEST_F(TextTest, CharactersWithoutGlyphDrawNothingAndTakeNoWidth) {
  dir_.Write("drv/rowmans.jhf", FixtureFont({{'I', kTallI}}));
  for (int font : {kSansSerifFont, 0}) {
    const Box plain = TextBox(font, 3, kCenterText, 1, 300, 200, "II");
    const ScreenPixels expected = Screen();
    TextBox(font, 3, kCenterText, 1, 300, 200, "\r\nI\x1aI\x7f\xb0\x9b\xf0\t");
    EXPECT_TRUE(Screen() == expected) << "font " << font;
    EXPECT_GT(plain.Width(), 0);
  }
}

TEST_F(TextTest, BitmapFontDrawsEachPixelAsASquareOfItsSize) {
  const Box one = TextBox(0, 1, kLeftText, 2, 50, 50, "HH");
  const Box three = TextBox(0, 3, kCenterText, 1, 300, 200, "HH");
  EXPECT_EQ(three.Width(), 3 * one.Width());
  EXPECT_EQ(three.Height(), 3 * one.Height());
  EXPECT_NEAR((three.left + three.right) / 2.0, 300, 3);
  EXPECT_NEAR((three.top + three.bottom) / 2.0, 200, 3);
}

// The real fonts as the game ships them, measured as the screens use them.
class ShippedFontTest : public TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    const std::filesystem::path folder = ZELVARA_FONT_DIR;
    for (const char* file : {"rowmant.jhf", "rowmans.jhf"}) {
      ASSERT_TRUE(std::filesystem::exists(folder / file))
          << (folder / file) << " is missing: install hershey-fonts-data (scripts/setup test)";
    }
    SetFontFolder(folder.string());
  }
};

TEST_F(ShippedFontTest, SizesScaleByTheirFactors) {
  const double factors[] = {3.0 / 5, 2.0 / 3, 3.0 / 4, 1.0, 4.0 / 3, 5.0 / 3};
  for (int font : {kSerifFont, kSansSerifFont}) {
    const int natural = TextBox(font, 4, kLeftText, 1, 10, 240, "HHHHHHHHHH").Width();
    for (int size = 1; size <= 6; ++size) {
      const int width = TextBox(font, size, kLeftText, 1, 10, 240, "HHHHHHHHHH").Width();
      EXPECT_NEAR(width, natural * factors[size - 1], 2) << "font " << font << " size " << size;
    }
  }
}

// Each accented letter at every size: its base letter as it stands (the i without its dot), a
// mark above it or a cedilla below, all of it inside the room the letter takes, so that centred
// and left placed text stays where it was. That room is the base letter's, but for i and I,
// which are wider under a mark to keep it off the neighbours. The signs of
// their own have ink within their room.
TEST_F(ShippedFontTest, AccentedLettersAreTheirBaseLetterWithAMarkWithinItsWidth) {
  for (int font : {kSerifFont, kSansSerifFont}) {
    for (int size = 1; size <= 6; ++size) {
      // How far the pen moves over a text: measured by the capital I drawn after it.
      const int alone = TextBox(font, size, kLeftText, 2, 100, 200, "I").right;
      auto advance = [&](const std::string& text) {
        return TextBox(font, size, kLeftText, 2, 100, 200, text + "I").right - alone;
      };
      std::map<Pixels, unsigned char> seen;
      for (auto [code, base] : kAddedCharacters) {
        SCOPED_TRACE(::testing::Message() << "font " << font << " size " << size << " character "
                                          << int(code));
        const std::string accented(1, static_cast<char>(code));
        const int room = advance(accented);
        const Box drawn = TextBox(font, size, kLeftText, 2, 100, 200, accented);
        const Pixels ink = InkIn(drawn);
        EXPECT_FALSE(ink.empty());
        const auto [other, added] = seen.insert({ink, code});
        EXPECT_TRUE(added) << "drawn as character " << int(other->second);
        EXPECT_GE(drawn.left, 100) << "inside the room it takes";
        EXPECT_LE(drawn.right, 100 + room) << "inside the room it takes";
        if (base == 0) continue;

        const std::string plain(1, base);
        if (base == 'i' || base == 'I') {
          EXPECT_GE(room, advance(plain));
        } else {
          EXPECT_EQ(room, advance(plain)) << "the width of " << base;
        }
        const Box letter = TextBox(font, size, kLeftText, 2, 100, 200, base == 'i' ? "u" : plain);
        if (base != 'i' && room == advance(plain)) {
          const Pixels baseInk = InkIn(letter);
          EXPECT_TRUE(std::includes(ink.begin(), ink.end(), baseInk.begin(), baseInk.end()))
              << "all of " << base;
        }
        if (code == 0x80 || code == 0x87) {
          EXPECT_GT(drawn.bottom, letter.bottom) << "a cedilla below";
        } else {
          EXPECT_LT(drawn.top, letter.top) << "a mark above";
        }
      }
    }
  }
}

// The pixels a text sets, drawn alone at (100, 200) in white.
Pixels InkOf(int font, int size, int vertical, std::string_view text) {
  return InkIn(TextBox(font, size, kLeftText, vertical, 100, 200, text));
}
int TopRow(const Pixels& ink) {
  int top = kScreenHeight;
  for (auto [x, y] : ink) top = std::min(top, y);
  return top;
}
// The pixels of an accented letter above the top row of its letter: its mark. The letter is
// measured as it stands, and an i by a u, whose top is the i's stem's.
Pixels MarkOf(int font, int size, int vertical, unsigned char code, char base) {
  const int letterTop = TopRow(InkOf(font, size, vertical, base == 'i' ? "u" : std::string(1, base)));
  Pixels mark;
  for (auto [x, y] : InkOf(font, size, vertical, std::string(1, static_cast<char>(code)))) {
    if (y < letterTop) mark.insert({x, y});
  }
  return mark;
}

// The two placements the screens draw text with: centred on y, and the top of a fresh screen.
constexpr int kVerticals[] = {kCenterText, 2};
constexpr unsigned char kCedillas[] = {0x80, 0x87};

// However a size rounds the mark's place and the letter's, a blank pixel row parts the two, so
// that they read as a letter and its accent (ü, é, É, not one taller shape).
TEST_F(ShippedFontTest, AMarkAboveKeepsABlankRowOverItsLetterAtEverySize) {
  for (int font : {kSerifFont, kSansSerifFont}) {
    for (int size = 1; size <= 6; ++size) {
      for (int vertical : kVerticals) {
        for (auto [code, base] : kAddedCharacters) {
          if (base == 0 || std::count(std::begin(kCedillas), std::end(kCedillas), code)) continue;
          SCOPED_TRACE(::testing::Message() << "font " << font << " size " << size << " vertical "
                                            << vertical << " character " << int(code));
          const int letterTop =
              TopRow(InkOf(font, size, vertical, base == 'i' ? "u" : std::string(1, base)));
          const Pixels mark = MarkOf(font, size, vertical, code, base);
          ASSERT_FALSE(mark.empty());
          EXPECT_LT(TopRow(mark), letterTop - 1);
          for (auto [x, y] : mark) EXPECT_NE(y, letterTop - 1) << "the mark at x = " << x;
        }
      }
    }
  }
}

// The marks keep their shapes at every size: a tilde is a wave, rising from its left end to its
// right one over at least two rows (not a bar: Ñ read as N with a macron), and a ring leaves a
// pixel open in its middle (not a blob: å read as d).
TEST_F(ShippedFontTest, TildesWaveAndRingsStayOpenAtEverySize) {
  const std::pair<unsigned char, char> tildes[] = {
      {0xA4, 'n'}, {0xA5, 'N'}, {0xC6, 'a'}, {0xC7, 'A'}, {0xE4, 'o'}, {0xE5, 'O'}};
  const std::pair<unsigned char, char> rings[] = {{0x86, 'a'}, {0x8F, 'A'}};
  for (int font : {kSerifFont, kSansSerifFont}) {
    for (int size = 1; size <= 6; ++size) {
      for (int vertical : kVerticals) {
        SCOPED_TRACE(::testing::Message() << "font " << font << " size " << size << " vertical "
                                          << vertical);
        for (auto [code, base] : tildes) {
          const Pixels mark = MarkOf(font, size, vertical, code, base);
          ASSERT_FALSE(mark.empty()) << "character " << int(code);
          const auto [left, right] = std::minmax_element(mark.begin(), mark.end());
          int top = kScreenHeight, bottom = -1;
          for (auto [x, y] : mark) top = std::min(top, y), bottom = std::max(bottom, y);
          EXPECT_GE(bottom - top, 1) << "character " << int(code) << ": two rows or more";
          EXPECT_TRUE(mark.count({left->first, bottom})) << "character " << int(code) << ": left end low";
          EXPECT_TRUE(mark.count({right->first, top})) << "character " << int(code) << ": right end high";
        }
        for (auto [code, base] : rings) {
          // The blank pixels of the ring's box and a margin around it that are reached from the
          // margin without crossing the ring; one left over is the ring's middle.
          const Pixels ring = MarkOf(font, size, vertical, code, base);
          ASSERT_FALSE(ring.empty()) << "character " << int(code);
          Box box;
          for (auto [x, y] : ring) {
            box.left = std::min(box.left, x - 1), box.right = std::max(box.right, x + 1);
            box.top = std::min(box.top, y - 1), box.bottom = std::max(box.bottom, y + 1);
          }
          Pixels outside = {{box.left, box.top}};
          std::vector<std::pair<int, int>> todo = {{box.left, box.top}};
          while (!todo.empty()) {
            const auto [x, y] = todo.back();
            todo.pop_back();
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
              const std::pair<int, int> next = {x + dx, y + dy};
              if (next.first < box.left || next.first > box.right || next.second < box.top ||
                  next.second > box.bottom || ring.count(next) || !outside.insert(next).second) {
                continue;
              }
              todo.push_back(next);
            }
          }
          EXPECT_LT(outside.size() + ring.size(),
                    static_cast<std::size_t>(box.Width()) * static_cast<std::size_t>(box.Height()))
              << "character " << int(code) << ": the ring is closed round a blank pixel";
        }
      }
    }
  }
}

// An acute or a grave leans to its side at least as far as it rises, so that it reads as the
// accent it is (Á's acute stood nearly upright), and ends high on its own side.
TEST_F(ShippedFontTest, AcutesAndGravesLeanAtEverySize) {
  const std::pair<unsigned char, char> acutes[] = {{0x82, 'e'}, {0x90, 'E'}, {0xA0, 'a'},
                                                   {0xB5, 'A'}, {0xA3, 'u'}, {0xE9, 'U'}};
  const std::pair<unsigned char, char> graves[] = {{0x8A, 'e'}, {0xD4, 'E'}, {0x85, 'a'},
                                                   {0xB7, 'A'}, {0x97, 'u'}, {0xEB, 'U'}};
  for (int font : {kSerifFont, kSansSerifFont}) {
    for (int size = 1; size <= 6; ++size) {
      for (int vertical : kVerticals) {
        for (bool acute : {true, false}) {
          for (auto [code, base] : acute ? acutes : graves) {
            SCOPED_TRACE(::testing::Message() << "font " << font << " size " << size
                                              << " vertical " << vertical << " character "
                                              << int(code));
            const Pixels mark = MarkOf(font, size, vertical, code, base);
            ASSERT_FALSE(mark.empty());
            int top = kScreenHeight, bottom = -1;
            for (auto [x, y] : mark) top = std::min(top, y), bottom = std::max(bottom, y);
            const int width = std::prev(mark.end())->first - mark.begin()->first;
            EXPECT_GE(width, bottom - top);
            const auto high = acute ? std::prev(mark.end()) : mark.begin();
            EXPECT_EQ(high->second, top) << "its end on the " << (acute ? "right" : "left");
          }
        }
      }
    }
  }
}

// Between two l's, tall letters with serifs in the serif font, the marks keep two blank columns
// from them at the sizes the screens draw each font (the right dot of ë stood a pixel from the l
// of "Noël" in the menu); over i and I, which the marks widen by no more than keeps them off
// the neighbours, one.
TEST_F(ShippedFontTest, MarksKeepClearOfTheLettersBeside) {
  const std::pair<int, std::vector<int>> fontSizes[] = {{kSerifFont, {3}},
                                                        {kSansSerifFont, {1, 2, 3, 4, 5, 6}}};
  for (const auto& [font, sizes] : fontSizes) {
    for (int size : sizes) {
      for (auto [code, base] : kAddedCharacters) {
        if (base == 0 || std::count(std::begin(kCedillas), std::end(kCedillas), code)) continue;
        SCOPED_TRACE(::testing::Message() << "font " << font << " size " << size << " character "
                                          << int(code));
        const std::string accented(1, static_cast<char>(code));
        // Each glyph lands where it lands in the whole line: the first l alone, the second as
        // what "l" and the letter leave uncovered.
        const Pixels first = InkOf(font, size, kCenterText, "l");
        const Pixels front = InkOf(font, size, kCenterText, "l" + accented);
        const Pixels line = InkOf(font, size, kCenterText, "l" + accented + "l");
        const int letterTop =
            TopRow(InkOf(font, size, kCenterText, base == 'i' ? "u" : std::string(1, base)));
        Pixels ls = first;
        for (const auto& p : line) {
          if (!front.count(p)) ls.insert(p);
        }
        const int clear = base == 'i' || base == 'I' ? 1 : 2;
        for (auto [x, y] : front) {
          if (y >= letterTop || first.count({x, y})) continue;
          for (int dx = -clear; dx <= clear; ++dx) {
            EXPECT_FALSE(ls.count({x + dx, y})) << "the mark at (" << x << ", " << y << ")";
          }
        }
      }
    }
  }
}

// The light font dots i and j with one upright column of pixels over the stem at every size: a
// dot two pixels across, slanted, reads as an accent (Françaís, Huídige).
TEST_F(ShippedFontTest, TheSansSerifIAndJHaveAnUprightDot) {
  for (int size = 1; size <= 6; ++size) {
    for (int vertical : kVerticals) {
      const int stemTop = TopRow(InkOf(kSansSerifFont, size, vertical, "u"));
      for (const char* letter : {"i", "j"}) {
        SCOPED_TRACE(::testing::Message() << letter << " at size " << size << " vertical "
                                          << vertical);
        std::set<int> columns;
        for (auto [x, y] : InkOf(kSansSerifFont, size, vertical, letter)) {
          if (y < stemTop - 1) columns.insert(x);
        }
        EXPECT_EQ(columns.size(), 1u);
      }
    }
  }
}

// A hyphen joins two words: drawn as long as the equals sign, "Haut-gauche" read as a dash.
TEST_F(ShippedFontTest, TheSansSerifHyphenIsClearlyShorterThanTheEqualsSign) {
  for (int size = 1; size <= 6; ++size) {
    EXPECT_LE(3 * TextBox(kSansSerifFont, size, kLeftText, kCenterText, 100, 200, "-").Width(),
              2 * TextBox(kSansSerifFont, size, kLeftText, kCenterText, 100, 200, "=").Width())
        << "size " << size;
  }
}

// Text cut by the top or the bottom edge shows the part on the screen, down to its one outermost
// row: only text wholly off the screen is passed over. The tallest letters, accented capitals,
// and the deepest are among the text.
TEST_F(ShippedFontTest, TextCutByTheTopOrBottomEdgeShowsItsVisiblePart) {
  const std::string text = "\x8F\x90\x99\x9A\xB7\xD7gjy|";  // Å É Ö Ü À Î in code page 850
  for (int font : {0, kSerifFont, kSansSerifFont}) {
    for (int size : {1, 6}) {
      for (int vertical : {kCenterText, 2}) {
        SCOPED_TRACE(testing::Message() << "font " << font << " size " << size << " vertical "
                                        << vertical);
        const Box whole = TextBox(font, size, kLeftText, vertical, 10, 240, text);
        // Its top row on the last row of the screen.
        const Box low = TextBox(font, size, kLeftText, vertical, 10, 240 + 479 - whole.top, text);
        EXPECT_EQ(low.top, 479);
        // Its bottom row on the second row (a row further up may round to either side of 0).
        const Box high = TextBox(font, size, kLeftText, vertical, 10, 240 + 1 - whole.bottom, text);
        EXPECT_NEAR(high.bottom, 1, 1);
      }
    }
  }
}

TEST_F(ShippedFontTest, TextFitsTheScreensLayouts) {
  for (int font : {kSerifFont, kSansSerifFont}) {
    // From the capitals' top row to the baseline row.
    const int capital = TextBox(font, 3, kLeftText, 1, 300, 200, "H").Height() - 1;
    EXPECT_GE(capital, 10) << "font " << font;
    EXPECT_LE(capital, 12) << "font " << font;
    EXPECT_LE(TextBox(font, 1, kLeftText, 1, 300, 200, "Hgjy()\x8e\x8f\x80").Height(), 20)
        << "size 1 lines stand 20 pixels apart, font " << font;
    EXPECT_LE(TextBox(font, 3, kLeftText, 1, 300, 200, "Hgjy()\x8e\x8f\x80").Height(), 20)
        << "help lines at size 3 stand 20 pixels apart, font " << font;
  }
  const std::string help = "Jump a peg over its neighbour into the empty ";
  ASSERT_EQ(help.size(), 45u);
  const Box line = TextBox(kSansSerifFont, 3, kLeftText, 1, 210, 20, help);
  const double average = (line.right - 210) / 45.0;
  EXPECT_GE(average, 8);
  EXPECT_LE(average, 10);
}

TEST_F(ShippedFontTest, EveryShippedHelpLineEndsLeftOfTheBorder) {
  // Each text line cut into pieces of 45 characters, a hyphen after each full one: the widest a
  // display line of the help viewer gets.
  for (const auto& entry : std::filesystem::directory_iterator(ZELVARA_SOURCE_DIR "/data/lng")) {
    if (entry.path().extension() != ".hlp") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string textLine;
    while (std::getline(in, textLine)) {
      if (!textLine.empty() && textLine.back() == '\r') textLine.pop_back();
      for (std::size_t at = 0; at < textLine.size(); at += 45) {
        const std::string piece = textLine.substr(at, 45) + (at + 45 < textLine.size() ? "-" : "");
        const Box box = TextBox(kSansSerifFont, 3, kLeftText, 1, 210, 240, piece);
        EXPECT_LE(box.right, 638) << entry.path().filename() << ": \"" << piece << "\"";
      }
    }
  }
}

}  // namespace
