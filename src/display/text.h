// Text as the screens draw it: each piece of text states its colour, font, size and placement.
#pragma once

#include <string_view>

// Every text of the program is centred vertically on its point; horizontally it starts at the
// point (kLeftText) or is centred on it (kCenterText).
struct TextStyle {
  int color;
  int font;  // kSerifFont or kSansSerifFont
  int size;
  int horizontal;
};

// Sets the graphics library's colour, font and justification to the style and writes the text.
void DrawText(const TextStyle& style, int x, int y, std::string_view text);

// The width in pixels that DrawText gives the text in the style's font and size.
int TextWidth(const TextStyle& style, std::string_view text);
