// Glyphs for text: stroked fonts read from Hershey .jhf files, and the built-in 8 x 8 bitmap font.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

// Characters 32 to 126 have glyphs; every other byte (line ends, 26, control characters, bytes
// above 126) draws nothing and takes no width.
constexpr int kFirstGlyph = 32;
constexpr int kLastGlyph = 126;
constexpr bool HasGlyph(unsigned char c) { return c >= kFirstGlyph && c <= kLastGlyph; }

// A stroked glyph in font units: x to the right, y downwards, the baseline at y = 9 and the top of
// the capitals at y = -12. The glyph spans from `left` to `right` in x; the next one starts there.
struct StrokePoint {
  int x, y;
};
struct StrokedGlyph {
  int left = 0;
  int right = 0;
  std::vector<std::vector<StrokePoint>> strokes;  // each a polyline drawn with the pen down
};
constexpr int kStrokedBaseline = 9;
constexpr int kStrokedCapTop = -12;

// A font file may hold fewer glyphs than 32 to 126; the missing ones have no strokes and no width.
struct StrokedFont {
  std::array<StrokedGlyph, kLastGlyph - kFirstGlyph + 1> glyphs;
  const StrokedGlyph& Glyph(unsigned char c) const {
    assert(HasGlyph(c));
    return glyphs[c - kFirstGlyph];
  }
};

// Reads the text of a .jhf file: one glyph after the other for characters 32, 33, ..., each a
// 5-character number, a 3-digit count of coordinate pairs, then the pairs as characters offset by
// 'R' (the first pair the left and right bearings, " R" lifting the pen); a glyph may wrap onto
// further lines. Returns nothing for a damaged file.
std::optional<StrokedFont> ParseJhf(std::string_view text);
// Returns nothing when the file cannot be read or is damaged.
std::optional<StrokedFont> LoadJhfFile(const std::filesystem::path& file);

// The bitmap font: 8 rows of 8 pixels, bit 7 the leftmost. Only for characters that HasGlyph.
const std::array<std::uint8_t, 8>& BitmapGlyph(unsigned char c);
