// Fuzzes the stroked-font reader: an arbitrary file in place of a font either loads or is refused
// (the text then falls back to the bitmap font), and text drawn with it never fails, in every
// size and placement.
#include <string>

#include "console/font.h"
#include "console/graph.h"
#include "fuzz_support.h"

namespace {

std::string AllGlyphs() {
  std::string text;
  for (int c = 0; c < 256; ++c) text += static_cast<char>(c);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  UseMemoryHost();
  SaveMemoryFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<StrokedFont> font = ParseJhf(bytes);
  if (font) {
    for (const StrokedGlyph& glyph : font->glyphs) {
      Check(glyph.left <= glyph.right);
      for (const auto& stroke : glyph.strokes) Check(!stroke.empty());
    }
  }
  // The file where the game looks for its serif font; a new screen loads it at the first use.
  RestoreMemoryFolder();
  WriteFile("rowmant.jhf", bytes);
  OpenTestScreen({.afterwards = kEnter});
  static const std::string text = AllGlyphs();
  if (!font) {
    // Refused: the text falls back to the bitmap font, the same for every such file, so one
    // character is enough to go through the loading.
    SetTextStyle(kSerifFont, kHorizontalDir, 1);
    OutTextXY(320, 240, "A");
    return 0;
  }
  for (int charSize = 1; charSize <= 6; ++charSize) {
    SetTextStyle(kSerifFont, kHorizontalDir, charSize);
    SetTextJustify(charSize % 3, charSize % 2 == 0 ? 1 : 2);
    OutTextXY(charSize * 100, 240, text);
  }
  // Far off the screen, in the largest size, where the coordinates are largest.
  OutTextXY(-1000, 10000, text);
  return 0;
}
