// Text as the screens draw it: each piece of text states its colour, font, size and placement.
#include "display/text.h"

#include "console/graph.h"

void DrawText(const TextStyle& style, int x, int y, std::string_view text) {
  SetColor(style.color);
  SetTextStyle(style.font, kHorizontalDir, style.size);
  SetTextJustify(style.horizontal, kCenterText);
  OutTextXY(x, y, text);
}

int TextWidth(const TextStyle& style, std::string_view text) {
  SetTextStyle(style.font, kHorizontalDir, style.size);
  return TextWidth(text);
}
