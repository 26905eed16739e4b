// TEMPORARY stand-ins until the graphics operations land; delete when graph.cpp exists.
#include "platform/graph.h"
namespace { ScreenPixels screen{}; DrawingState state; bool open = false; }
const std::array<Rgb, 256>& VgaPalette() { static std::array<Rgb, 256> p{}; return p; }
bool GraphicsOpen() { return open; }
// Opening and closing both clear the pixels and reset the drawing state, so colours, fill and font
// must be set again afterwards.
void SetGraphicsOpen(bool o) { open = o; screen.fill(0); state = DrawingState{}; }
void ClearViewport() { screen.fill(0); }
void SetColor(int c) { state.color = c; }
void SetFillStyle(int p, int c) { state.fillPattern = p; state.fillColor = c; }
// Leaves the pixels alone, like the other shapes and the text; only fills with 0 write them.
void Line(int, int, int, int) {}
void Circle(int, int, int) {}
void FillEllipse(int, int, int, int) {}
void Bar(int, int, int, int) {}
void SetTextStyle(int f, int, int s) { state.font = f; state.charSize = s; }
void SetTextJustify(int h, int v) { state.horizJustify = h; state.vertJustify = v; }
void OutTextXY(int, int, std::string_view) {}
const ScreenPixels& Screen() { return screen; }
// Pixels lie row by row: x 10, y 2 is index 2 * 640 + 10 = 1290. The point must be on the screen,
// as nothing here checks it.
std::uint8_t GetPixel(int x, int y) { return screen[y * kScreenWidth + x]; }
const DrawingState& CurrentDrawingState() { return state; }
void SetFontFolder(const std::string&) {}
