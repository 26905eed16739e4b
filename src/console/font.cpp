// Reading Hershey .jhf stroked fonts, and the built-in 8 x 8 bitmap font.
#include "console/font.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <string>

#include "dos/hostfs.h"

namespace {

// A real font file is about ten kilobytes; anything far beyond that is not a font.
constexpr std::uintmax_t kMaxFontFileSize = 1 << 20;

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A right-aligned decimal field of a glyph header; -1 if it holds anything else or no digit.
int HeaderField(std::string_view field) {
  int value = 0;
  bool digits = false;
  for (char c : field) {
    if (IsDigit(c)) {
      value = value * 10 + (c - '0');
      digits = true;
    } else if (c != ' ' || digits) {
      return -1;
    }
  }
  return digits ? value : -1;
}

// Our own glyphs, drawn for this program, for characters 32 to 126.
constexpr std::array<std::array<std::uint8_t, 8>, kLastGlyph - kFirstGlyph + 1> kBitmapFont = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // space
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x00, 0x10, 0x00},  // !
    {0x28, 0x28, 0x28, 0x00, 0x00, 0x00, 0x00, 0x00},  // "
    {0x28, 0x28, 0x7C, 0x28, 0x7C, 0x28, 0x28, 0x00},  // #
    {0x10, 0x3C, 0x50, 0x38, 0x14, 0x78, 0x10, 0x00},  // $
    {0x60, 0x64, 0x08, 0x10, 0x20, 0x4C, 0x0C, 0x00},  // %
    {0x30, 0x48, 0x50, 0x20, 0x54, 0x48, 0x34, 0x00},  // &
    {0x10, 0x10, 0x20, 0x00, 0x00, 0x00, 0x00, 0x00},  // '
    {0x08, 0x10, 0x20, 0x20, 0x20, 0x10, 0x08, 0x00},  // (
    {0x20, 0x10, 0x08, 0x08, 0x08, 0x10, 0x20, 0x00},  // )
    {0x00, 0x10, 0x54, 0x38, 0x54, 0x10, 0x00, 0x00},  // *
    {0x00, 0x10, 0x10, 0x7C, 0x10, 0x10, 0x00, 0x00},  // +
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x18, 0x18, 0x30},  // ,
    {0x00, 0x00, 0x00, 0x7C, 0x00, 0x00, 0x00, 0x00},  // -
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x30, 0x30, 0x00},  // .
    {0x00, 0x04, 0x08, 0x10, 0x20, 0x40, 0x00, 0x00},  // /
    {0x38, 0x44, 0x4C, 0x54, 0x64, 0x44, 0x38, 0x00},  // 0
    {0x10, 0x30, 0x10, 0x10, 0x10, 0x10, 0x38, 0x00},  // 1
    {0x38, 0x44, 0x04, 0x08, 0x10, 0x20, 0x7C, 0x00},  // 2
    {0x7C, 0x08, 0x10, 0x08, 0x04, 0x44, 0x38, 0x00},  // 3
    {0x08, 0x18, 0x28, 0x48, 0x7C, 0x08, 0x08, 0x00},  // 4
    {0x7C, 0x40, 0x78, 0x04, 0x04, 0x44, 0x38, 0x00},  // 5
    {0x18, 0x20, 0x40, 0x78, 0x44, 0x44, 0x38, 0x00},  // 6
    {0x7C, 0x04, 0x08, 0x10, 0x20, 0x20, 0x20, 0x00},  // 7
    {0x38, 0x44, 0x44, 0x38, 0x44, 0x44, 0x38, 0x00},  // 8
    {0x38, 0x44, 0x44, 0x3C, 0x04, 0x08, 0x30, 0x00},  // 9
    {0x00, 0x30, 0x30, 0x00, 0x30, 0x30, 0x00, 0x00},  // :
    {0x00, 0x30, 0x30, 0x00, 0x30, 0x30, 0x20, 0x00},  // ;
    {0x08, 0x10, 0x20, 0x40, 0x20, 0x10, 0x08, 0x00},  // <
    {0x00, 0x00, 0x7C, 0x00, 0x7C, 0x00, 0x00, 0x00},  // =
    {0x20, 0x10, 0x08, 0x04, 0x08, 0x10, 0x20, 0x00},  // >
    {0x38, 0x44, 0x04, 0x08, 0x10, 0x00, 0x10, 0x00},  // ?
    {0x38, 0x44, 0x5C, 0x54, 0x5C, 0x40, 0x3C, 0x00},  // @
    {0x10, 0x28, 0x44, 0x44, 0x7C, 0x44, 0x44, 0x00},  // A
    {0x78, 0x44, 0x44, 0x78, 0x44, 0x44, 0x78, 0x00},  // B
    {0x38, 0x44, 0x40, 0x40, 0x40, 0x44, 0x38, 0x00},  // C
    {0x70, 0x48, 0x44, 0x44, 0x44, 0x48, 0x70, 0x00},  // D
    {0x7C, 0x40, 0x40, 0x78, 0x40, 0x40, 0x7C, 0x00},  // E
    {0x7C, 0x40, 0x40, 0x78, 0x40, 0x40, 0x40, 0x00},  // F
    {0x38, 0x44, 0x40, 0x5C, 0x44, 0x44, 0x3C, 0x00},  // G
    {0x44, 0x44, 0x44, 0x7C, 0x44, 0x44, 0x44, 0x00},  // H
    {0x38, 0x10, 0x10, 0x10, 0x10, 0x10, 0x38, 0x00},  // I
    {0x1C, 0x08, 0x08, 0x08, 0x08, 0x48, 0x30, 0x00},  // J
    {0x44, 0x48, 0x50, 0x60, 0x50, 0x48, 0x44, 0x00},  // K
    {0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x7C, 0x00},  // L
    {0x44, 0x6C, 0x54, 0x54, 0x44, 0x44, 0x44, 0x00},  // M
    {0x44, 0x44, 0x64, 0x54, 0x4C, 0x44, 0x44, 0x00},  // N
    {0x38, 0x44, 0x44, 0x44, 0x44, 0x44, 0x38, 0x00},  // O
    {0x78, 0x44, 0x44, 0x78, 0x40, 0x40, 0x40, 0x00},  // P
    {0x38, 0x44, 0x44, 0x44, 0x54, 0x48, 0x34, 0x00},  // Q
    {0x78, 0x44, 0x44, 0x78, 0x50, 0x48, 0x44, 0x00},  // R
    {0x3C, 0x40, 0x40, 0x38, 0x04, 0x04, 0x78, 0x00},  // S
    {0x7C, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x00},  // T
    {0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x38, 0x00},  // U
    {0x44, 0x44, 0x44, 0x44, 0x44, 0x28, 0x10, 0x00},  // V
    {0x44, 0x44, 0x44, 0x54, 0x54, 0x54, 0x28, 0x00},  // W
    {0x44, 0x44, 0x28, 0x10, 0x28, 0x44, 0x44, 0x00},  // X
    {0x44, 0x44, 0x28, 0x10, 0x10, 0x10, 0x10, 0x00},  // Y
    {0x7C, 0x04, 0x08, 0x10, 0x20, 0x40, 0x7C, 0x00},  // Z
    {0x38, 0x20, 0x20, 0x20, 0x20, 0x20, 0x38, 0x00},  // [
    {0x00, 0x40, 0x20, 0x10, 0x08, 0x04, 0x00, 0x00},  // backslash
    {0x38, 0x08, 0x08, 0x08, 0x08, 0x08, 0x38, 0x00},  // ]
    {0x10, 0x28, 0x44, 0x00, 0x00, 0x00, 0x00, 0x00},  // ^
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7C},  // _
    {0x20, 0x10, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00},  // `
    {0x00, 0x00, 0x38, 0x04, 0x3C, 0x44, 0x3C, 0x00},  // a
    {0x40, 0x40, 0x58, 0x64, 0x44, 0x44, 0x78, 0x00},  // b
    {0x00, 0x00, 0x38, 0x40, 0x40, 0x44, 0x38, 0x00},  // c
    {0x04, 0x04, 0x34, 0x4C, 0x44, 0x44, 0x3C, 0x00},  // d
    {0x00, 0x00, 0x38, 0x44, 0x7C, 0x40, 0x38, 0x00},  // e
    {0x18, 0x24, 0x20, 0x70, 0x20, 0x20, 0x20, 0x00},  // f
    {0x00, 0x00, 0x3C, 0x44, 0x44, 0x3C, 0x04, 0x38},  // g
    {0x40, 0x40, 0x58, 0x64, 0x44, 0x44, 0x44, 0x00},  // h
    {0x10, 0x00, 0x30, 0x10, 0x10, 0x10, 0x38, 0x00},  // i
    {0x08, 0x00, 0x18, 0x08, 0x08, 0x08, 0x48, 0x30},  // j
    {0x40, 0x40, 0x48, 0x50, 0x60, 0x50, 0x48, 0x00},  // k
    {0x30, 0x10, 0x10, 0x10, 0x10, 0x10, 0x38, 0x00},  // l
    {0x00, 0x00, 0x68, 0x54, 0x54, 0x44, 0x44, 0x00},  // m
    {0x00, 0x00, 0x58, 0x64, 0x44, 0x44, 0x44, 0x00},  // n
    {0x00, 0x00, 0x38, 0x44, 0x44, 0x44, 0x38, 0x00},  // o
    {0x00, 0x00, 0x78, 0x44, 0x44, 0x78, 0x40, 0x40},  // p
    {0x00, 0x00, 0x3C, 0x44, 0x44, 0x3C, 0x04, 0x04},  // q
    {0x00, 0x00, 0x58, 0x64, 0x40, 0x40, 0x40, 0x00},  // r
    {0x00, 0x00, 0x38, 0x40, 0x38, 0x04, 0x78, 0x00},  // s
    {0x20, 0x20, 0x70, 0x20, 0x20, 0x24, 0x18, 0x00},  // t
    {0x00, 0x00, 0x44, 0x44, 0x44, 0x4C, 0x34, 0x00},  // u
    {0x00, 0x00, 0x44, 0x44, 0x44, 0x28, 0x10, 0x00},  // v
    {0x00, 0x00, 0x44, 0x44, 0x54, 0x54, 0x28, 0x00},  // w
    {0x00, 0x00, 0x44, 0x28, 0x10, 0x28, 0x44, 0x00},  // x
    {0x00, 0x00, 0x44, 0x44, 0x44, 0x3C, 0x04, 0x38},  // y
    {0x00, 0x00, 0x7C, 0x08, 0x10, 0x20, 0x7C, 0x00},  // z
    {0x08, 0x10, 0x10, 0x20, 0x10, 0x10, 0x08, 0x00},  // {
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x00},  // |
    {0x20, 0x10, 0x10, 0x08, 0x10, 0x10, 0x20, 0x00},  // }
    {0x00, 0x00, 0x20, 0x54, 0x08, 0x00, 0x00, 0x00},  // ~
}};

// The accented letters of CP850: each a base letter with a diacritic above it, or a cedilla below.
enum class Mark { kDiaeresis, kAcute, kGrave, kCircumflex, kTilde, kRing, kCedilla };
struct ComposedLetter {
  unsigned char code;
  char base;
  Mark mark;
};
constexpr ComposedLetter kComposedLetters[] = {
    {0x80, 'C', Mark::kCedilla},    {0x81, 'u', Mark::kDiaeresis},  {0x82, 'e', Mark::kAcute},
    {0x83, 'a', Mark::kCircumflex}, {0x84, 'a', Mark::kDiaeresis},  {0x85, 'a', Mark::kGrave},
    {0x86, 'a', Mark::kRing},       {0x87, 'c', Mark::kCedilla},    {0x88, 'e', Mark::kCircumflex},
    {0x89, 'e', Mark::kDiaeresis},  {0x8A, 'e', Mark::kGrave},      {0x8B, 'i', Mark::kDiaeresis},
    {0x8C, 'i', Mark::kCircumflex}, {0x8D, 'i', Mark::kGrave},      {0x8E, 'A', Mark::kDiaeresis},
    {0x8F, 'A', Mark::kRing},       {0x90, 'E', Mark::kAcute},      {0x93, 'o', Mark::kCircumflex},
    {0x94, 'o', Mark::kDiaeresis},  {0x95, 'o', Mark::kGrave},      {0x96, 'u', Mark::kCircumflex},
    {0x97, 'u', Mark::kGrave},      {0x98, 'y', Mark::kDiaeresis},  {0x99, 'O', Mark::kDiaeresis},
    {0x9A, 'U', Mark::kDiaeresis},  {0xA0, 'a', Mark::kAcute},      {0xA1, 'i', Mark::kAcute},
    {0xA2, 'o', Mark::kAcute},      {0xA3, 'u', Mark::kAcute},      {0xA4, 'n', Mark::kTilde},
    {0xA5, 'N', Mark::kTilde},      {0xB5, 'A', Mark::kAcute},      {0xB6, 'A', Mark::kCircumflex},
    {0xB7, 'A', Mark::kGrave},      {0xC6, 'a', Mark::kTilde},      {0xC7, 'A', Mark::kTilde},
    {0xD2, 'E', Mark::kCircumflex}, {0xD3, 'E', Mark::kDiaeresis},  {0xD4, 'E', Mark::kGrave},
    {0xD6, 'I', Mark::kAcute},      {0xD7, 'I', Mark::kCircumflex}, {0xD8, 'I', Mark::kDiaeresis},
    {0xDE, 'I', Mark::kGrave},      {0xE0, 'O', Mark::kAcute},      {0xE2, 'O', Mark::kCircumflex},
    {0xE3, 'O', Mark::kGrave},      {0xE4, 'o', Mark::kTilde},      {0xE5, 'O', Mark::kTilde},
    {0xE9, 'U', Mark::kAcute},      {0xEA, 'U', Mark::kCircumflex}, {0xEB, 'U', Mark::kGrave},
    {0xEC, 'y', Mark::kAcute},      {0xED, 'Y', Mark::kAcute},
};
// The signs with a glyph of their own.
constexpr unsigned char kSharpS = 0xE1, kLeftGuillemet = 0xAE, kRightGuillemet = 0xAF;

constexpr bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }

// The bitmap font's marks, from their top row down. A blank row parts a mark from its letter:
// over a small letter the mark ends in the cell's top row, over a capital, which starts there,
// two rows above the cell, so that a capital with a mark is as tall as one without.
struct BitmapMark {
  std::array<std::uint8_t, 3> rows;
  int count;
};
constexpr BitmapMark BitmapMarkOf(Mark mark) {
  switch (mark) {
    case Mark::kDiaeresis: return {{0x28}, 1};
    case Mark::kAcute: return {{0x08, 0x10}, 2};
    case Mark::kGrave: return {{0x20, 0x10}, 2};
    case Mark::kCircumflex: return {{0x10, 0x28}, 2};
    case Mark::kTilde: return {{0x34, 0x58}, 2};
    case Mark::kRing: return {{0x10, 0x28, 0x10}, 3};
    case Mark::kCedilla: break;
  }
  return {{}, 0};
}

// A character of the bitmap font: its cell, and the rows above the cell that a mark reaches into.
struct BitmapCharacter {
  std::array<std::uint8_t, 8> rows{};
  std::array<std::uint8_t, kBitmapRowsAbove> above{};
};

BitmapCharacter ComposedBitmap(const ComposedLetter& letter) {
  BitmapCharacter character{kBitmapFont[letter.base - kFirstGlyph], {}};
  if (letter.mark == Mark::kCedilla) {
    character.rows[7] = 0x18;  // from the middle of c and C, a tail to the right: a hook
    return character;
  }
  if (letter.base == 'i') character.rows[0] = 0;  // the dot makes way for the mark
  const BitmapMark mark = BitmapMarkOf(letter.mark);
  // The row of the mark's last row, counted from the cell's top row (0) upwards as negative.
  const int last = IsCapital(letter.base) ? -2 : 0;
  for (int i = 0; i < mark.count; ++i) {
    const int row = last - (mark.count - 1) + i;
    if (row >= 0) {
      character.rows[row] = mark.rows[i];
    } else {
      character.above[kBitmapRowsAbove + row] = mark.rows[i];
    }
  }
  return character;
}

// Every drawable character's bitmap, and whether it has one.
struct BitmapTable {
  std::array<BitmapCharacter, 256> characters{};
  std::array<bool, 256> drawable{};
};
const BitmapTable& Bitmaps() {
  static const BitmapTable table = [] {
    BitmapTable t;
    for (int c = kFirstGlyph; c <= kLastGlyph; ++c) {
      t.characters[c].rows = kBitmapFont[c - kFirstGlyph];
      t.drawable[c] = true;
    }
    for (const ComposedLetter& letter : kComposedLetters) {
      t.characters[letter.code] = ComposedBitmap(letter);
      t.drawable[letter.code] = true;
    }
    t.characters[kSharpS].rows = {0x38, 0x44, 0x44, 0x58, 0x44, 0x44, 0x58, 0x40};
    t.characters[kLeftGuillemet].rows = {0x00, 0x00, 0x12, 0x24, 0x48, 0x24, 0x12, 0x00};
    t.characters[kRightGuillemet].rows = {0x00, 0x00, 0x48, 0x24, 0x12, 0x24, 0x48, 0x00};
    for (unsigned char c : {kSharpS, kLeftGuillemet, kRightGuillemet}) t.drawable[c] = true;
    return t;
  }();
  return table;
}

// Stroked marks in font units, drawn with the pen of the font: Simplex draws every stroke once;
// Triplex draws its letters with strokes side by side (a capital I of three stems and serifs),
// so its marks are drawn again at the offsets given.
using Strokes = std::vector<std::vector<StrokePoint>>;
struct StrokedShape {
  Strokes strokes;
  std::vector<StrokePoint> heavyCopies;
};
const std::vector<StrokePoint> kBeside = {{-1, 0}, {1, 0}};

// The marks above a letter, centred on x = 0 and standing on y = 0; the cedilla hangs from the
// middle of the letter's foot at y = 0.
StrokedShape MarkShape(Mark mark) {
  switch (mark) {
    // Leaning half as far again as they rise, so that they read as accents and not as upright
    // strokes at the small sizes.
    case Mark::kAcute: return {{{{-3, 0}, {3, -4}}}, kBeside};
    case Mark::kGrave: return {{{{3, 0}, {-3, -4}}}, kBeside};
    case Mark::kCircumflex: return {{{{-4, 0}, {0, -4}, {4, 0}}}, {}};
    // Three units tall, so that its crests and its troughs land on different pixel rows even at
    // the smallest size: two drew a flat bar there over a capital.
    case Mark::kTilde: return {{{{-5, 0}, {-3, -3}, {-1, -3}, {1, 0}, {3, 0}, {5, -3}}}, {}};
    // Six units across, so that the smallest size still leaves a pixel open in its middle; drawn
    // once in either font, as a second ring beside it would fill that pixel.
    case Mark::kRing:
      return {{{{-1, -6}, {1, -6}, {3, -4}, {3, -2}, {1, 0}, {-1, 0}, {-3, -2}, {-3, -4}, {-1, -6}}},
              {}};
    case Mark::kCedilla: return {{{{0, 0}, {0, 2}, {2, 3}, {2, 5}, {0, 6}, {-2, 6}}}, kBeside};
    case Mark::kDiaeresis: break;  // the font's own full stop, twice
  }
  return {};
}

// The signs of their own, with their bearings: ß as tall as an ascender, the guillemets at the
// height of the small letters.
struct OwnGlyph {
  unsigned char code;
  int left, right;
  StrokedShape shape;
};
std::vector<OwnGlyph> OwnGlyphs() {
  return {
      {kSharpS,
       -9,
       10,
       {{{{-6, 9}, {-6, -7}, {-5, -10}, {-3, -12}, {0, -12}, {2, -11}, {3, -9}, {3, -7}, {1, -4},
          {-1, -3}, {1, -3}, {4, -2}, {6, 0}, {7, 3}, {6, 6}, {4, 8}, {1, 9}, {-1, 9}}},
        kBeside}},
      {kLeftGuillemet, -8, 8, {{{{-1, -3}, {-5, 1}, {-1, 5}}, {{5, -3}, {1, 1}, {5, 5}}}, {}}},
      {kRightGuillemet, -8, 8, {{{{1, -3}, {5, 1}, {1, 5}}, {{-5, -3}, {-1, 1}, {-5, 5}}}, {}}},
  };
}

void AddShape(StrokedGlyph& glyph, const StrokedShape& shape, StrokePoint at, bool heavy) {
  std::vector<StrokePoint> offsets = {{0, 0}};
  if (heavy) offsets.insert(offsets.end(), shape.heavyCopies.begin(), shape.heavyCopies.end());
  for (StrokePoint offset : offsets) {
    for (const std::vector<StrokePoint>& stroke : shape.strokes) {
      std::vector<StrokePoint>& copy = glyph.strokes.emplace_back();
      for (StrokePoint p : stroke) copy.push_back({p.x + at.x + offset.x, p.y + at.y + offset.y});
    }
  }
}

// The lowest and highest y of a glyph's strokes, and the middle of its ink in x near one of them.
struct Ink {
  int top = 0, bottom = 0;
  bool any = false;
};
Ink InkOf(const Strokes& strokes) {
  Ink ink;
  for (const std::vector<StrokePoint>& stroke : strokes) {
    for (StrokePoint p : stroke) {
      ink.top = ink.any ? std::min(ink.top, p.y) : p.y;
      ink.bottom = ink.any ? std::max(ink.bottom, p.y) : p.y;
      ink.any = true;
    }
  }
  return ink;
}
// Over the points within 3 units of row y, so that the tail of an a or the serifs at a foot do
// not pull a mark off the letter's middle.
int MiddleNear(const Strokes& strokes, int y) {
  int left = 0, right = 0;
  bool any = false;
  for (const std::vector<StrokePoint>& stroke : strokes) {
    for (StrokePoint p : stroke) {
      if (std::abs(p.y - y) > 3) continue;
      left = any ? std::min(left, p.x) : p.x;
      right = any ? std::max(right, p.x) : p.x;
      any = true;
    }
  }
  return (left + right) / 2;
}

constexpr int kSmallLetterTop = -5;  // the top of a, c, e, i's stem, ... in both fonts

// The light font's dot: a short upright stroke, a pixel wide at every size, standing on y = 0.
const Strokes kUprightDot = {{{0, -1}, {0, 0}}};

// Adds the letter's mark to the glyph: above the letter, or the cedilla below it.
void AddMark(StrokedGlyph& glyph, const StrokedFont& font, const ComposedLetter& letter,
             bool heavy) {
  const Ink ink = InkOf(glyph.strokes);
  if (letter.mark == Mark::kCedilla) {
    AddShape(glyph, MarkShape(Mark::kCedilla), {MiddleNear(glyph.strokes, ink.bottom), ink.bottom},
             heavy);
    return;
  }
  // Capitals keep their marks closer, so that they stay within the line.
  const int markBottom = ink.top - (IsCapital(letter.base) ? 3 : 4);
  const int middle = MiddleNear(glyph.strokes, ink.top);
  if (letter.mark != Mark::kDiaeresis) {
    AddShape(glyph, MarkShape(letter.mark), {middle, markBottom}, heavy);
    return;
  }
  // Triplex's full stop is a dot of some weight; Simplex's, a diamond two units across, would be
  // drawn as a dash one pixel tall at the small sizes, so its dots are short upright strokes,
  // a pixel wide at every size. Four units from the middle, the two stay apart even at the
  // smallest size, inside a U, and, heavy as they are, clear of the letter after an e ("Noël").
  const Strokes stop = heavy ? font.glyphs['.'].strokes : kUprightDot;
  const Ink dot = InkOf(stop);
  if (!dot.any) return;
  constexpr int kApart = 4;
  // Over a capital they keep a unit more above it than the other marks, or the smallest size
  // would draw them on its top row, or on the stems of a U as if these were taller.
  const int dotsBottom = IsCapital(letter.base) ? markBottom - 2 : markBottom;
  const int dotMiddle = MiddleNear(stop, dot.top);
  for (int side : {-1, 1}) {
    AddShape(glyph, {stop, {}}, {middle + side * kApart - dotMiddle, dotsBottom - dot.bottom}, false);
  }
}

// The base letter's glyph with the mark, as wide as the base letter; only a mark wider than a
// narrow letter (any mark over i and I) widens it, by as much as keeps two
// units of room on each side, a pixel at the small sizes, so that it does not touch the letters
// beside it.
StrokedGlyph ComposedGlyph(const StrokedFont& font, const ComposedLetter& letter, bool heavy) {
  StrokedGlyph glyph = font.glyphs[static_cast<unsigned char>(letter.base)];
  if (glyph.strokes.empty()) return glyph;
  if (letter.base == 'i') {  // the dot makes way for the mark
    std::erase_if(glyph.strokes, [](const std::vector<StrokePoint>& stroke) {
      return std::all_of(stroke.begin(), stroke.end(),
                         [](StrokePoint p) { return p.y < kSmallLetterTop; });
    });
  }
  const std::size_t baseStrokes = glyph.strokes.size();
  const int letterTop = InkOf(glyph.strokes).top;
  AddMark(glyph, font, letter, heavy);
  if (letter.mark != Mark::kCedilla) {
    glyph.markFrom = baseStrokes;
    glyph.markBottom = InkOf(Strokes(glyph.strokes.begin() + baseStrokes, glyph.strokes.end())).bottom;
    glyph.letterTop = letterTop;
  }
  for (std::size_t i = baseStrokes; i < glyph.strokes.size(); ++i) {
    for (StrokePoint p : glyph.strokes[i]) {
      glyph.left = std::min(glyph.left, p.x - 2);
      glyph.right = std::max(glyph.right, p.x + 2);
    }
  }
  return glyph;
}

// Two glyphs of the light font that read as other signs at the sizes the screens use. Its i and j
// are dotted with a diamond two units across, which the small sizes draw as a slanted dash, an
// accent (the i of "Français" read as í): they take the upright dot of the diaeresis instead,
// in the diamond's place. Its hyphen is as long as the equals sign, a dash in "Haut-gauche":
// it is drawn less than half as long, with room as narrow.
void MendLightGlyphs(StrokedFont& font) {
  for (unsigned char c : {'i', 'j'}) {
    for (std::vector<StrokePoint>& stroke : font.glyphs[c].strokes) {
      const Ink ink = InkOf({stroke});
      if (ink.bottom >= kSmallLetterTop) continue;
      const int middle = MiddleNear({stroke}, ink.top);
      stroke.clear();
      for (StrokePoint p : kUprightDot.front()) stroke.push_back({p.x + middle, p.y + ink.bottom});
    }
  }
  StrokedGlyph& hyphen = font.glyphs['-'];
  if (!hyphen.strokes.empty()) hyphen = {-7, 7, {{{-4, 0}, {4, 0}}}};
}

void ComposeLetters(StrokedFont& font) {
  const bool heavy = font.glyphs['I'].strokes.size() > 1;
  if (!heavy) MendLightGlyphs(font);
  for (const ComposedLetter& letter : kComposedLetters) {
    font.glyphs[letter.code] = ComposedGlyph(font, letter, heavy);
  }
  for (const OwnGlyph& own : OwnGlyphs()) {
    StrokedGlyph& glyph = font.glyphs[own.code];
    glyph = {own.left, own.right, {}};
    AddShape(glyph, own.shape, {0, 0}, heavy);
  }
}

}  // namespace

bool HasGlyph(unsigned char c) { return Bitmaps().drawable[c]; }

std::optional<StrokedFont> ParseJhf(std::string_view text) {
  StrokedFont font;
  std::size_t pos = 0;
  std::size_t glyphsRead = 0;
  for (;;) {
    while (pos < text.size() && IsLineEnd(text[pos])) ++pos;
    if (pos == text.size()) break;
    if (text.size() - pos < 8) return std::nullopt;
    const int number = HeaderField(text.substr(pos, 5));
    const int pairs = HeaderField(text.substr(pos + 5, 3));
    if (number < 0 || pairs < 1) return std::nullopt;
    pos += 8;

    // The pairs may run on over further lines; the line ends between them are not part of them.
    std::string coords;
    while (coords.size() < 2u * pairs && pos < text.size()) {
      const char c = text[pos++];
      if (IsLineEnd(c)) continue;
      if (c < ' ' || c > '~') return std::nullopt;
      coords += c;
    }
    if (coords.size() < 2u * pairs) return std::nullopt;
    while (pos < text.size() && !IsLineEnd(text[pos])) {
      if (text[pos] != ' ' && text[pos] != '\t') return std::nullopt;
      ++pos;
    }

    StrokedGlyph glyph;
    glyph.left = coords[0] - 'R';
    glyph.right = coords[1] - 'R';
    if (glyph.right < glyph.left) return std::nullopt;
    bool penUp = true;
    for (std::size_t i = 2; i < coords.size(); i += 2) {
      if (coords[i] == ' ' && coords[i + 1] == 'R') {
        penUp = true;
        continue;
      }
      if (penUp) glyph.strokes.emplace_back();
      penUp = false;
      glyph.strokes.back().push_back({coords[i] - 'R', coords[i + 1] - 'R'});
    }
    // Files often carry a glyph beyond 126 (DEL); it is read like the others and not kept.
    if (kFirstGlyph + glyphsRead <= kLastGlyph) {
      font.glyphs[kFirstGlyph + glyphsRead] = std::move(glyph);
    }
    ++glyphsRead;
  }
  if (glyphsRead == 0) return std::nullopt;
  ComposeLetters(font);
  return font;
}

// Read through the host file table, as every game file is. Only a regular file of a sane size
// is read, so a link to an endless device or a pipe is refused, not read forever.
std::optional<StrokedFont> LoadJhfFile(const std::string& file) {
  HostFile fd = kNoHostFile;
  if (HostFiles().openToRead(file.c_str(), fd) != 0) return std::nullopt;
  std::string text;
  bool whole = true;
  while (whole) {
    char buffer[4096];
    std::size_t count = 0;
    if (HostFiles().read(fd, buffer, sizeof buffer, count) != 0 ||
        text.size() + count > kMaxFontFileSize) {
      whole = false;
    } else if (count == 0) {
      break;
    } else {
      text.append(buffer, count);
    }
  }
  HostFiles().close(fd);
  if (!whole) return std::nullopt;
  return ParseJhf(text);
}

const std::array<std::uint8_t, 8>& BitmapGlyph(unsigned char c) {
  assert(HasGlyph(c));
  return Bitmaps().characters[c].rows;
}

const std::array<std::uint8_t, kBitmapRowsAbove>& BitmapRowsAbove(unsigned char c) {
  assert(HasGlyph(c));
  return Bitmaps().characters[c].above;
}
