// The graphics operations over the 640 x 480 screen of palette indexes, and the fonts they load.
#include "console/graph.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "console/font.h"
#include "dos/dosname.h"
#include "dos/hostfs.h"
#include "dos/system.h"

namespace {

ScreenPixels screen{};
DrawingState state;
bool pixelsDrawn = true;
bool graphicsOpen = false;
std::string fontFolder;

// A font is read when it is first selected after the screen opens; a file that cannot be read is
// not tried again until the screen opens anew.
struct LoadedFont {
  bool tried = false;
  std::optional<StrokedFont> font;
};
LoadedFont serifFont;
LoadedFont sansSerifFont;

// Pixels per font unit at the natural size (size 4). At size 3 this gives capitals of about 11
// pixels and the average sans-serif character between 8 and 9 pixels: the widest help lines, 45
// characters and a hyphen of long words, then still end left of the border at x = 639.
constexpr double kNaturalScale = 0.68;

void RequireGraphics() {
  if (graphicsOpen) return;
  std::printf("BGI Error: Graphics not initialized (use InitGraph)\r\n");
  std::fflush(stdout);
  Halt(1);
}

// The screen keeps only the low byte of a colour number, as the 256-colour mode did.
std::uint8_t PixelColor(int color) { return static_cast<std::uint8_t>(color); }

void PutPixel(long long x, long long y, std::uint8_t color) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
  screen[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)] = color;
}

// The point (dx, dy) from the centre in all four quadrants.
void PutMirrored(long long x, long long y, long long dx, long long dy, std::uint8_t color) {
  PutPixel(x + dx, y + dy, color);
  PutPixel(x - dx, y + dy, color);
  PutPixel(x + dx, y - dy, color);
  PutPixel(x - dx, y - dy, color);
}

// Fills a row from x1 to x2, both included, clipped.
void PutSpan(long long x1, long long x2, long long y, std::uint8_t color) {
  if (y < 0 || y >= kScreenHeight) return;
  x1 = std::max<long long>(x1, 0);
  x2 = std::min<long long>(x2, kScreenWidth - 1);
  if (x1 <= x2) std::fill_n(&screen[y * kScreenWidth + x1], x2 - x1 + 1, color);
}

std::uint8_t FillPixelColor() {
  return state.fillPattern == kEmptyFill ? 0 : PixelColor(state.fillColor);
}

// A Bresenham line, both ends included. The walk starts at the first step over the screen and
// stops at the last, so that a line whose ends lie far outside costs no more than a visible one.
void DrawLine(long long x1, long long y1, long long x2, long long y2, std::uint8_t color) {
  const long long dx = std::llabs(x2 - x1);
  const long long dy = std::llabs(y2 - y1);
  const bool xMajor = dx >= dy;
  const long long major = xMajor ? dx : dy;
  const long long minor = xMajor ? dy : dx;
  const long long majorStart = xMajor ? x1 : y1;
  const long long minorStart = xMajor ? y1 : x1;
  const int majorStep = (xMajor ? x2 >= x1 : y2 >= y1) ? 1 : -1;
  const int minorStep = (xMajor ? y2 >= y1 : x2 >= x1) ? 1 : -1;
  const long long majorLimit = xMajor ? kScreenWidth : kScreenHeight;

  // The steps t in 0..major whose major coordinate lies on the screen.
  long long first = 0;
  long long last = major;
  if (majorStep > 0) {
    first = std::max(first, -majorStart);
    last = std::min(last, majorLimit - 1 - majorStart);
  } else {
    first = std::max(first, majorStart - (majorLimit - 1));
    last = std::min(last, majorStart);
  }
  if (first > last) return;
  // At step t the minor offset is (2 t minor + major) / (2 major) rounded down: worked out once
  // for the first visible step, then carried on with the remainder as Bresenham's error term.
  const long long denominator = 2 * major;
  long long offset = 0;
  long long remainder = 0;
  if (major != 0) {
    // first * minor = whole * major + part, without the product itself, which can pass 64 bits
    // (first and minor are at most major, each up to 2^33): bit by bit through first, as long
    // multiplication does, keeping part below major.
    long long whole = 0, part = 0;
    for (int bit = 63 - std::countl_zero(static_cast<unsigned long long>(first)); bit >= 0; --bit) {
      whole *= 2;
      part *= 2;
      if (part >= major) part -= major, ++whole;
      if ((first >> bit & 1) != 0) part += minor;
      if (part >= major) part -= major, ++whole;
    }
    // (2 first minor + major) / (2 major) = whole + (2 part + major) / (2 major), whose second
    // term is 0 or 1 as 2 part + major < 3 major.
    const bool carry = 2 * part >= major;
    offset = whole + carry;
    remainder = 2 * part + major - (carry ? denominator : 0);
  }
  for (long long t = first; t <= last; ++t) {
    const long long a = majorStart + majorStep * t;
    const long long b = minorStart + minorStep * offset;
    if (xMajor) {
      PutPixel(a, b, color);
    } else {
      PutPixel(b, a, color);
    }
    remainder += 2 * minor;
    if (remainder >= denominator) {
      remainder -= denominator;
      ++offset;
    }
  }
}

bool BoxOffScreen(long long x, long long y, long long xRadius, long long yRadius) {
  return x + xRadius < 0 || x - xRadius >= kScreenWidth || y + yRadius < 0 ||
         y - yRadius >= kScreenHeight;
}

using Points = std::vector<std::pair<long long, long long>>;

// The outlines' points and the disc's half widths are kept from one call to the next, so that a
// screen full of pegs (sixteen discs each) allocates nothing after its first disc.
Points octant, quadrant;
std::vector<long long> halfWidth;

// The points of one octant of the classic midpoint circle, from (0, r) towards the diagonal.
const Points& CircleOctant(long long radius) {
  Points& points = octant;
  points.clear();
  long long x = 0;
  long long y = radius;
  long long decision = 1 - radius;
  while (x <= y) {
    points.emplace_back(x, y);
    ++x;
    if (decision < 0) {
      decision += 2 * x + 1;
    } else {
      --y;
      decision += 2 * (x - y) + 1;
    }
  }
  return points;
}

// The outline of an ellipse as the offsets of one quadrant (x, y >= 0). A round one uses the
// midpoint circle, so that a filled disc and a circle of the same radius share their rim.
const Points& EllipseQuadrant(long long rx, long long ry) {
  Points& points = quadrant;
  points.clear();
  if (rx == ry) {
    for (auto [x, y] : CircleOctant(rx)) {
      points.emplace_back(x, y);
      points.emplace_back(y, x);
    }
    return points;
  }
  if (ry == 0) {
    for (long long x = 0; x <= rx; ++x) points.emplace_back(x, 0);
    return points;
  }
  // The two-region midpoint ellipse, its decision terms taken four times to stay whole.
  const long long rx2 = rx * rx;
  const long long ry2 = ry * ry;
  long long x = 0;
  long long y = ry;
  long long px = 0;
  long long py = 2 * rx2 * y;
  long long decision = 4 * ry2 - 4 * rx2 * ry + rx2;
  while (px < py) {
    points.emplace_back(x, y);
    ++x;
    px += 2 * ry2;
    if (decision < 0) {
      decision += 4 * ry2 + 4 * px;
    } else {
      --y;
      py -= 2 * rx2;
      decision += 4 * ry2 + 4 * px - 4 * py;
    }
  }
  decision = ry2 * (2 * x + 1) * (2 * x + 1) + 4 * rx2 * (y - 1) * (y - 1) - 4 * rx2 * ry2;
  while (y >= 0) {
    points.emplace_back(x, y);
    --y;
    py -= 2 * rx2;
    if (decision > 0) {
      decision += 4 * rx2 - 4 * py;
    } else {
      ++x;
      px += 2 * ry2;
      decision += 4 * rx2 - 4 * py + 4 * px;
    }
  }
  return points;
}

const StrokedFont* SelectedStrokedFont() {
  if (state.font == kSerifFont && serifFont.font) return &*serifFont.font;
  if (state.font == kSansSerifFont && sansSerifFont.font) return &*sansSerifFont.font;
  return nullptr;
}

// The exact name when it exists; else, as on DOS, a name that differs only in letter case, so
// that the fonts are found wherever the driver file beside them is.
std::optional<StrokedFont> LoadFontFile(const std::string& file) {
  HostEntry entry;
  if (HostFiles().lookUp(file.c_str(), entry) == 0 && entry.kind != EntryKind::kNone) {
    return LoadJhfFile(file);
  }
  return LoadJhfFile(HostPath(file));
}

// Tries the font folder first, then the current directory.
void LoadFontOnce(LoadedFont& loaded, const char* fileName) {
  if (loaded.tried) return;
  loaded.tried = true;
  if (!fontFolder.empty()) loaded.font = LoadFontFile(fontFolder + "/" + fileName);
  if (!loaded.font) loaded.font = LoadFontFile(fileName);
}

double StrokedScale(int charSize) {
  static constexpr double kSizeFactors[] = {3.0 / 5, 2.0 / 3, 3.0 / 4, 1.0, 4.0 / 3, 5.0 / 3};
  return kNaturalScale * kSizeFactors[charSize - 1];
}

double StrokedWidth(const StrokedFont& font, std::string_view text) {
  double width = 0;
  for (unsigned char c : text) {
    if (HasGlyph(c)) width += (font.Glyph(c).right - font.Glyph(c).left) * StrokedScale(state.charSize);
  }
  return width;
}

void DrawStrokedText(const StrokedFont& font, int x, int y, std::string_view text) {
  const double scale = StrokedScale(state.charSize);
  // A glyph's own points lie within 50 font units of 'R', and an accent composed onto it sits just
  // above or below it (a dot of a damaged font is at most 94 units tall), so no point comes 200
  // units from the anchor: a text further above or below the screen than that draws nothing (a
  // hiscore row far down a long table) and is passed over.
  constexpr double kReach = 200;
  if (y + kReach * scale < 0 || y - kReach * scale >= kScreenHeight) return;
  const double width = StrokedWidth(font, text);
  double penX = x;
  if (state.horizJustify == kCenterText) penX -= width / 2;
  // The font unit row that lands on y: the middle of the capitals (centre) or their top.
  double anchorY = kStrokedCapTop;
  if (state.vertJustify == kCenterText) anchorY = (kStrokedCapTop + kStrokedBaseline) / 2.0;

  const std::uint8_t color = PixelColor(state.color);
  for (unsigned char c : text) {
    if (!HasGlyph(c)) continue;
    const StrokedGlyph& glyph = font.Glyph(c);
    auto screenX = [&](int u) { return std::llround(penX + (u - glyph.left) * scale); };
    auto screenY = [&](int v) { return std::llround(y + (v - anchorY) * scale); };
    // A mark above its letter keeps a blank row between them, whatever the rounding did.
    long long lift = 0;
    if (glyph.markFrom < glyph.strokes.size()) {
      lift = std::max(0LL, 2 - (screenY(glyph.letterTop) - screenY(glyph.markBottom)));
    }
    for (std::size_t s = 0; s < glyph.strokes.size(); ++s) {
      const std::vector<StrokePoint>& stroke = glyph.strokes[s];
      const long long up = s >= glyph.markFrom ? lift : 0;
      if (stroke.size() == 1) PutPixel(screenX(stroke[0].x), screenY(stroke[0].y) - up, color);
      for (std::size_t i = 1; i < stroke.size(); ++i) {
        DrawLine(screenX(stroke[i - 1].x), screenY(stroke[i - 1].y) - up, screenX(stroke[i].x),
                 screenY(stroke[i].y) - up, color);
      }
    }
    penX += (glyph.right - glyph.left) * scale;
  }
}

// The bitmap font draws each of its pixels as a square of charSize pixels.
void DrawBitmapText(int x, int y, std::string_view text) {
  const long long cell = 8LL * state.charSize;
  long long count = 0;
  for (unsigned char c : text) count += HasGlyph(c) ? 1 : 0;
  long long left = x;
  if (state.horizJustify == kCenterText) left -= count * cell / 2;
  long long top = y;
  if (state.vertJustify == kCenterText) top -= cell / 2;
  // Wholly above or below the screen, marks over the cell included.
  if (top - kBitmapRowsAbove * state.charSize >= kScreenHeight || top + cell <= 0) return;

  const std::uint8_t color = PixelColor(state.color);
  auto drawRow = [&](std::uint8_t bits, long long y) {
    for (int column = 0; column < 8; ++column) {
      if ((bits & (0x80 >> column)) == 0) continue;
      const long long px = left + column * state.charSize;
      for (int dy = 0; dy < state.charSize; ++dy) PutSpan(px, px + state.charSize - 1, y + dy, color);
    }
  };
  for (unsigned char c : text) {
    if (!HasGlyph(c)) continue;
    const std::array<std::uint8_t, 8>& rows = BitmapGlyph(c);
    for (int row = 0; row < 8; ++row) drawRow(rows[row], top + row * state.charSize);
    const std::array<std::uint8_t, kBitmapRowsAbove>& above = BitmapRowsAbove(c);
    for (int row = 0; row < kBitmapRowsAbove; ++row) {
      drawRow(above[row], top + (row - kBitmapRowsAbove) * state.charSize);
    }
    left += cell;
  }
}

}  // namespace

const std::array<Rgb, 256>& VgaPalette() {
  static const std::array<Rgb, 256> palette = [] {
    std::array<Rgb, 256> p{};
    // The DAC holds 6 bits a channel; widen them to 8 as the display showed them.
    auto set = [&p](int index, int r, int g, int b) {
      auto widen = [](int v) { return static_cast<std::uint8_t>((v << 2) | (v >> 4)); };
      p[index] = {widen(r), widen(g), widen(b)};
    };
    // The 16 EGA colours.
    static constexpr int kEga[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                        {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                        {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                        {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
    for (int i = 0; i < 16; ++i) set(i, kEga[i][0], kEga[i][1], kEga[i][2]);
    // The grey ramp from black to white.
    static constexpr int kGreys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    for (int i = 0; i < 16; ++i) set(16 + i, kGreys[i], kGreys[i], kGreys[i]);
    // Nine ramps of 24 hues (blue, magenta, red, yellow, green, cyan and back): high, medium and
    // low intensity, each in high, medium and low saturation.
    static constexpr int kLevels[9][5] = {
        {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
        {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
        {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
    // For each hue the level (0 to 4) of red, green and blue.
    static constexpr int kHues[24][3] = {
        {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
        {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
        {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4}};
    for (int ramp = 0; ramp < 9; ++ramp) {
      for (int hue = 0; hue < 24; ++hue) {
        const int* level = kLevels[ramp];
        set(32 + ramp * 24 + hue, level[kHues[hue][0]], level[kHues[hue][1]], level[kHues[hue][2]]);
      }
    }
    // 248 to 255 stay black.
    return p;
  }();
  return palette;
}

bool GraphicsOpen() { return graphicsOpen; }

void SetGraphicsOpen(bool open) {
  graphicsOpen = open;
  if (!open) return;
  screen.fill(0);
  state = DrawingState{};
  serifFont = {};
  sansSerifFont = {};
}

void SetFontFolder(const std::string& folder) { fontFolder = folder; }

void ClearViewport() {
  RequireGraphics();
  if (!pixelsDrawn) return;
  screen.fill(0);
}

void SetColor(int color) {
  RequireGraphics();
  state.color = color;
}

// Only the empty and the solid pattern are known; any other is drawn solid.
void SetFillStyle(int pattern, int color) {
  RequireGraphics();
  state.fillPattern = pattern;
  state.fillColor = color;
}

void Line(int x1, int y1, int x2, int y2) {
  RequireGraphics();
  if (!pixelsDrawn) return;
  DrawLine(x1, y1, x2, y2, PixelColor(state.color));
}

void Circle(int x, int y, int radius) {
  RequireGraphics();
  if (!pixelsDrawn || radius < 0 || BoxOffScreen(x, y, radius, radius)) return;
  const std::uint8_t color = PixelColor(state.color);
  for (auto [a, b] : CircleOctant(radius)) {
    PutMirrored(x, y, a, b, color);
    PutMirrored(x, y, b, a, color);
  }
}

// The interior is filled out to the outline in the fill style, then the outline is drawn over it in
// the drawing colour, as the BGI library did: a disc with fill colour 0 and drawing colour 15 has
// a white rim.
void FillEllipse(int x, int y, int xRadius, int yRadius) {
  RequireGraphics();
  if (!pixelsDrawn || xRadius < 0 || yRadius < 0 || BoxOffScreen(x, y, xRadius, yRadius)) return;
  const Points& outline = EllipseQuadrant(xRadius, yRadius);
  halfWidth.assign(static_cast<std::size_t>(yRadius) + 1, -1);
  for (auto [dx, dy] : outline) halfWidth[dy] = std::max(halfWidth[dy], dx);
  const std::uint8_t fill = FillPixelColor();
  for (long long dy = 0; dy <= yRadius; ++dy) {
    PutSpan(x - halfWidth[dy], x + halfWidth[dy], y + dy, fill);
    if (dy != 0) PutSpan(x - halfWidth[dy], x + halfWidth[dy], y - dy, fill);
  }
  const std::uint8_t color = PixelColor(state.color);
  for (auto [dx, dy] : outline) PutMirrored(x, y, dx, dy, color);
}

void Bar(int x1, int y1, int x2, int y2) {
  RequireGraphics();
  if (!pixelsDrawn) return;
  const std::uint8_t fill = FillPixelColor();
  const long long top = std::max(std::min(y1, y2), 0);
  const long long bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
  for (long long y = top; y <= bottom; ++y) PutSpan(std::min(x1, x2), std::max(x1, x2), y, fill);
}

// Fonts 1 and 3 are the stroked ones; any other number, or a stroked font whose file cannot be
// read, gives the bitmap font. Only the horizontal direction exists.
void SetTextStyle(int font, int /*direction*/, int charSize) {
  RequireGraphics();
  if (font == kSerifFont) LoadFontOnce(serifFont, "rowmant.jhf");
  if (font == kSansSerifFont) LoadFontOnce(sansSerifFont, "rowmans.jhf");
  state.font = font;
  state.charSize = std::clamp(charSize, 1, 6);
  if (SelectedStrokedFont() == nullptr) {
    // A missing font leaves the bitmap font at its own size, quietly, as the BGI library did.
    if (font == kSerifFont || font == kSansSerifFont) state.charSize = 1;
    state.font = 0;
  }
}

// Horizontal 1 centres on x and any other value starts at x; vertical 1 centres on y and any other
// value puts the top on y, as at the start (2). The values are kept as given.
void SetTextJustify(int horiz, int vert) {
  RequireGraphics();
  state.horizJustify = horiz;
  state.vertJustify = vert;
}

void OutTextXY(int x, int y, std::string_view text) {
  RequireGraphics();
  if (!pixelsDrawn) return;
  if (const StrokedFont* font = SelectedStrokedFont()) {
    DrawStrokedText(*font, x, y, text);
  } else {
    DrawBitmapText(x, y, text);
  }
}

int TextWidth(std::string_view text) {
  RequireGraphics();
  if (const StrokedFont* font = SelectedStrokedFont()) {
    return static_cast<int>(std::lround(StrokedWidth(*font, text)));
  }
  int glyphs = 0;
  for (unsigned char c : text) glyphs += HasGlyph(c) ? 1 : 0;
  return glyphs * 8 * state.charSize;
}

const ScreenPixels& Screen() { return screen; }

std::uint8_t GetPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
  return screen[y * kScreenWidth + x];
}

const DrawingState& CurrentDrawingState() { return state; }

void SetPixelsDrawn(bool drawn) { pixelsDrawn = drawn; }
