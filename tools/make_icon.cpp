// Draws the icon of the desktop entry: the board in its start position, drawn by the game's own
// routines, cut out of the screen and scaled down to a square PNG. Usage:
// zelvara_make_icon SIZE FILE [maskable]. A maskable icon (the page's, for a phone's home screen,
// which cuts it to a shape of its own) is black to its edges, the board within the circle of 40%
// of its side around its centre that every such shape keeps.
#include <png.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "console/display.h"
#include "console/graph.h"
#include "display/board_view.h"
#include "dos/system.h"
#include "game/board.h"
#include "host/posix/desktop.h"

namespace {

// How far the black board reaches beyond the centres of its outer holes: a hole's radius and a bit.
constexpr int kWiden = 26;

std::array<ScreenPoint, 6> BoardCorners() {
  return {HoleCenter[1][1], HoleCenter[1][4], HoleCenter[4][7],
          HoleCenter[7][4], HoleCenter[7][1], HoleCenter[4][1]};
}

// The board stands on its black hexagon, as on the game's screen; only what lies beyond it is
// see-through. The hexagon joins the centres of the six corner holes, widened on every side.
bool OnBoard(double x, double y) {
  const std::array<ScreenPoint, 6> corners = BoardCorners();
  bool inside = true;
  double nearest = 1e9;
  for (int i = 0; i < 6; ++i) {
    const double ax = corners[i].x, ay = corners[i].y;
    const double bx = corners[(i + 1) % 6].x, by = corners[(i + 1) % 6].y;
    const double dx = bx - ax, dy = by - ay;
    // The corners go round clockwise on the screen, so the inside is right of every edge.
    if (dx * (y - ay) - dy * (x - ax) < 0) inside = false;
    const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    nearest = std::min(nearest, std::hypot(x - ax - t * dx, y - ay - t * dy));
  }
  return inside || nearest <= kWiden;
}

struct Square {
  int x, y, side;
};

// The smallest square around the hexagon, with a pixel of room.
Square SquareAroundBoard() {
  int x1 = kScreenWidth, y1 = kScreenHeight, x2 = 0, y2 = 0;
  for (const ScreenPoint& p : BoardCorners()) {
    x1 = std::min<int>(x1, p.x), y1 = std::min<int>(y1, p.y);
    x2 = std::max<int>(x2, p.x), y2 = std::max<int>(y2, p.y);
  }
  const int side = std::max(x2 - x1, y2 - y1) + 2 * kWiden + 2;
  return {(x1 + x2 - side) / 2, (y1 + y2 - side) / 2, side};
}

// The square whose circle of 40% of its side around the same centre holds the whole board.
Square MaskableSquare() {
  const Square around = SquareAroundBoard();
  const double cx = around.x + around.side / 2.0, cy = around.y + around.side / 2.0;
  double reach = 0;
  for (const ScreenPoint& p : BoardCorners()) {
    reach = std::max(reach, std::hypot(p.x - cx, p.y - cy));
  }
  const int side = static_cast<int>(std::ceil((reach + kWiden) / 0.4));
  return {static_cast<int>(cx - side / 2.0), static_cast<int>(cy - side / 2.0), side};
}

// Averages the screen pixels under each icon pixel, weighted by how much of them it covers. Only
// the board is drawn, unless the icon is opaque: then the rest is black, beyond the screen too.
std::vector<png_byte> Scale(const ScreenPixels& screen, const Square& square, int size,
                            bool opaque) {
  const int side = square.side;
  const std::array<Rgb, 256>& palette = VgaPalette();
  std::vector<png_byte> rgba(size * size * 4);
  for (int iy = 0; iy < size; ++iy) {
    for (int ix = 0; ix < size; ++ix) {
      const double x0 = double(ix) * side / size, x1 = double(ix + 1) * side / size;
      const double y0 = double(iy) * side / size, y1 = double(iy + 1) * side / size;
      double r = 0, g = 0, b = 0, covered = 0, area = 0;
      for (int y = int(y0); y < y1 && y < side; ++y) {
        const double h = std::min<double>(y + 1, y1) - std::max<double>(y, y0);
        for (int x = int(x0); x < x1 && x < side; ++x) {
          const double w = (std::min<double>(x + 1, x1) - std::max<double>(x, x0)) * h;
          area += w;
          const int sx = square.x + x, sy = square.y + y;
          if (!OnBoard(sx + 0.5, sy + 0.5)) {
            covered += opaque ? w : 0;
            continue;
          }
          const Rgb& c = palette[screen[sy * kScreenWidth + sx]];
          r += w * c.r, g += w * c.g, b += w * c.b, covered += w;
        }
      }
      png_byte* out = &rgba[(iy * size + ix) * 4];
      if (covered > 0) {
        out[0] = png_byte(r / covered + 0.5);
        out[1] = png_byte(g / covered + 0.5);
        out[2] = png_byte(b / covered + 0.5);
        out[3] = png_byte(255 * covered / area + 0.5);
      }
    }
  }
  return rgba;
}

}  // namespace

int main(int argc, char** argv) {
  int size = 0;
  const bool maskable = argc == 4 && std::string_view(argv[3]) == "maskable";
  const std::string_view sizeText = argc == 3 || maskable ? argv[1] : "";
  std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
  if (size < 16 || size > 512) {
    std::fprintf(stderr, "usage: zelvara_make_icon SIZE FILE [maskable] (SIZE 16 to 512)\n");
    return 2;
  }
  SetCommandLine(1, argv);
  DriverConfig headless;
  headless.output = DriverConfig::Output::kHeadless;
  OpenGraphicsWith(MakeHeadlessBackend(headless));
  BoardCells board;
  InitBoard(board);
  DrawBoardGrid();
  DrawAllPegs(board);

  std::vector<png_byte> rgba =
      Scale(Screen(), maskable ? MaskableSquare() : SquareAroundBoard(), size, maskable);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = size;
  image.height = size;
  image.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&image, argv[2], 0, rgba.data(), 0, nullptr)) {
    std::fprintf(stderr, "zelvara_make_icon: cannot write %s: %s\n", argv[2], image.message);
    return 1;
  }
  return 0;
}
