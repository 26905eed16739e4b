// A screen that writes a text with the style an earlier call left, which the text_style check
// must name, beside what it allows.
void DrawScreen() {
  DrawText(kTitleText, 100, 50, "title");  // OutTextXY( in a comment is no call
  OutTextXY(220, 50, "left over");
  SetTextJustify(kLeftText, kCenterText);
}
