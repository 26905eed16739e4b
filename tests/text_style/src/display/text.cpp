// The one place that sets the text style and writes the text.
void DrawText() {
  SetTextStyle(kSansSerifFont, kHorizontalDir, 3);
  OutTextXY(0, 0, "");
}
