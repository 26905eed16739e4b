// Glyphs for text: stroked fonts read from Hershey .jhf files, and the built-in 8 x 8 bitmap font.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text bytes are the DOS Western European code page (CP850). The fonts draw characters 32 to
// 126 and its accented letters (composed from a base letter and a diacritic), with ß, « and »;
// every other byte (line ends, 26, control characters, box drawing, other signs) draws nothing
// and takes no width.
constexpr int kFirstGlyph = 32;
constexpr int kLastGlyph = 126;
bool HasGlyph(unsigned char c);

// A stroked glyph in font units: x to the right, y downwards, the baseline at y = 9 and the top of
// the capitals at y = -12. The glyph spans from `left` to `right` in x; the next one starts there.
struct StrokePoint {
  int x, y;
};
struct StrokedGlyph {
  int left = 0;
  int right = 0;
  std::vector<std::vector<StrokePoint>> strokes;  // each a polyline drawn with the pen down
  // An accented letter's mark above it: the strokes from `markFrom` on, whose lowest point is at
  // `markBottom`, over the letter whose top is at `letterTop`. Drawn at a small size, the two
  // could round onto neighbouring pixel rows and read as one shape, so the text drawing lifts
  // the mark by as many rows as keep one blank row between them.
  std::size_t markFrom = SIZE_MAX;  // no mark above
  int markBottom = 0;
  int letterTop = 0;
};
constexpr int kStrokedBaseline = 9;
constexpr int kStrokedCapTop = -12;

// A font file holds characters 32 to 126, or fewer: the missing ones have no strokes and no width.
// An accented letter whose base letter has no strokes is that base letter as it stands.
struct StrokedFont {
  std::array<StrokedGlyph, 256> glyphs;  // by character
  const StrokedGlyph& Glyph(unsigned char c) const {
    assert(HasGlyph(c));
    return glyphs[c];
  }
};

// Reads the text of a .jhf file: one glyph after the other for characters 32, 33, ..., each a
// 5-character number, a 3-digit count of coordinate pairs, then the pairs as characters offset by
// 'R' (the first pair the left and right bearings, " R" lifting the pen); a glyph may wrap onto
// further lines. The accented letters are then composed from the file's own letters, their marks
// drawn in the font's stroke style. Returns nothing for a damaged file.
std::optional<StrokedFont> ParseJhf(std::string_view text);
// Returns nothing when the file cannot be read or is damaged.
std::optional<StrokedFont> LoadJhfFile(const std::string& file);

// The bitmap font: 8 rows of 8 pixels, bit 7 the leftmost, and the rows above that cell which the
// mark of an accented letter reaches into (the last one just above the cell), so that its letter
// keeps the height and the place of the plain one. Only for characters that HasGlyph.
constexpr int kBitmapRowsAbove = 4;
const std::array<std::uint8_t, 8>& BitmapGlyph(unsigned char c);
const std::array<std::uint8_t, kBitmapRowsAbove>& BitmapRowsAbove(unsigned char c);
