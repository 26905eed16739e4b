// The graphics operations the screens draw with: the BGI-style calls over one 640 x 480 screen of
// 8-bit palette indexes with the VGA default palette.
//
// All drawing goes into that one buffer; a display backend only shows it, and only when the
// program waits for a key (see keyboard.h), since the screen never changes between key reads.
// The drawing state (colour, fill style, font and size, justification) is one global state, as
// the BGI library kept it. The screens do not lean on what an earlier call left set: each states
// the colour, fill, font and placement it draws with where it draws (display/text.h for text).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

using ScreenPixels = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;

struct Rgb {
  std::uint8_t r, g, b;
};
// The standard VGA default palette of mode 13h and the 256-colour modes, never changed.
const std::array<Rgb, 256>& VgaPalette();

// The first sixteen colours of the VGA palette, by their BGI names.
enum Color : int {
  kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5, kBrown = 6,
  kLightGray = 7, kDarkGray = 8, kLightBlue = 9, kLightGreen = 10, kLightCyan = 11,
  kLightRed = 12, kLightMagenta = 13, kYellow = 14, kWhite = 15
};

// Fonts of SetTextStyle.
constexpr int kSerifFont = 1;      // stroked serif (Hershey Roman Triplex)
constexpr int kSansSerifFont = 3;  // stroked sans-serif (Hershey Roman Simplex)
constexpr int kHorizontalDir = 0;
// Fill patterns of SetFillStyle.
constexpr int kEmptyFill = 0;  // the background colour
constexpr int kSolidFill = 1;  // solid in the fill colour
// Justification of SetTextJustify: the screens start text at x or centre it on x, and centre it
// on y. The BGI library's right and bottom placements are of no use to them and are left out.
constexpr int kLeftText = 0;
constexpr int kCenterText = 1;

struct DrawingState {
  int color = kWhite;
  int fillPattern = kSolidFill;
  int fillColor = kWhite;
  int font = 0;  // 0 is the built-in 8 x 8 bitmap font
  int charSize = 1;
  int horizJustify = kLeftText;
  int vertJustify = 2;  // top, as the BGI library started; the program always sets it
};

// Opening and closing the screen. The program installs the "SVGA256" driver with its detection
// routine and opens it with driver 0 (automatic detection, which chooses the first installed
// driver whose routine answers a mode) and the path "drv", where the driver file is looked for
// first. Whether the screen opened shows at the first drawing call (below).
using DetectRoutine = std::int16_t (*)();
std::int16_t InstallUserDriver(const std::string& name, DetectRoutine detect);
void InitGraph(std::int16_t driver, const std::string& driverPath);
void CloseGraph();
bool GraphicsOpen();
// For the platform's InitGraph and CloseGraph: marks the screen open (cleared, with the drawing
// state of a fresh start, fonts not yet loaded) or closed.
void SetGraphicsOpen(bool open);
// For InitGraph: the folder where the stroked-font files are looked for first (then the current
// directory), when a font is first selected.
void SetFontFolder(const std::string& folder);

// Every operation below needs an open screen. Without one, the first of them writes
// "BGI Error: Graphics not initialized (use InitGraph)" and ends the program with exit code 1.
void ClearViewport();
void SetColor(int color);
void SetFillStyle(int pattern, int color);
void Line(int x1, int y1, int x2, int y2);
void Circle(int x, int y, int radius);
void FillEllipse(int x, int y, int xRadius, int yRadius);
void Bar(int x1, int y1, int x2, int y2);
void SetTextStyle(int font, int direction, int charSize);
void SetTextJustify(int horiz, int vert);
void OutTextXY(int x, int y, std::string_view text);
// The width in pixels that OutTextXY gives the text in the current font and size.
int TextWidth(std::string_view text);

// Read access for the display backends, tests and benchmarks.
const ScreenPixels& Screen();
std::uint8_t GetPixel(int x, int y);  // 0 outside the screen
const DrawingState& CurrentDrawingState();
// For the key fuzz target, which plays the menu thousands of times a second for the paths
// through its screens: with the pixels off, every drawing call still needs the open screen and
// keeps the drawing state and the text widths as ever, but leaves the screen as it is.
void SetPixelsDrawn(bool drawn);
