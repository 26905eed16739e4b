// What a press of the pointer stands for: hit tests on the places the screens draw, and the keys a
// press, a drag or the wheel replaces.
#include "shell/pointer.h"

#include "display/board_view.h"
#include "game/board.h"

namespace {

constexpr int kHoleSpacing = 55;  // between two holes of a row
constexpr int kDragStep = 20;   // the help viewer's display lines are 20 pixels apart

bool IsPress(const Input& input) { return input.kind == Input::Kind::kPress; }
bool IsWheel(const Input& input) {
  return input.kind == Input::Kind::kWheelUp || input.kind == Input::Kind::kWheelDown;
}
char ArrowOfWheel(const Input& input) {
  return static_cast<char>(input.kind == Input::Kind::kWheelUp ? kUpScanCode : kDownScanCode);
}

int ItemUnder(std::span<const ScreenBox> items, int x, int y) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].Holds(x, y)) return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace

// With item 2 highlighted, a press on item 5 gives Down three times and Enter; a press on item 2
// itself gives Enter alone. The filter lets through only presses that hit an item, so the lookup
// after it cannot give 0.
std::string ReadListKeys(std::span<const ScreenBox> items, int highlighted) {
  const Input input = ReadInput([items](const Input& read) {
    return IsWheel(read) || (IsPress(read) && ItemUnder(items, read.x, read.y) != 0);
  });
  if (input.kind == Input::Kind::kKey) return std::string(1, static_cast<char>(input.key));
  if (IsWheel(input)) return std::string(1, ArrowOfWheel(input));
  const int item = ItemUnder(items, input.x, input.y);
  const int steps = item > highlighted ? item - highlighted : highlighted - item;
  return std::string(steps, static_cast<char>(item > highlighted ? kDownScanCode : kUpScanCode)) +
         static_cast<char>(kEnter);
}

std::uint8_t ReadKeyOrPress() {
  const Input input = ReadInput(IsPress);
  if (input.kind != Input::Kind::kKey) return kEnter;
  // An extended key is taken whole, so that its scan code is not left for the next screen.
  return input.key == kExtendedKey ? ReadKey() : input.key;
}

std::optional<Hole> HoleUnder(int x, int y) {
  std::optional<Hole> nearest;
  int nearestSquare = 0;
  for (std::uint8_t r = 1; r <= 7; ++r) {
    for (std::uint8_t c = 1; c <= RowLength[r]; ++c) {
      const int dx = x - HoleCenter[r][c].x, dy = y - HoleCenter[r][c].y;
      if (!nearest || dx * dx + dy * dy < nearestSquare) {
        nearest = Hole{r, c};
        nearestSquare = dx * dx + dy * dy;
      }
    }
  }
  // Within half the spacing: twice the distance at most the spacing.
  if (4 * nearestSquare > kHoleSpacing * kHoleSpacing) return std::nullopt;
  return nearest;
}

std::uint8_t JumpLandingIn(const BoardCells& board, Hole from, Hole to) {
  for (std::uint8_t d = 1; d <= 6; ++d) {
    // Fresh copies for each direction, since StepToLanding moves the coordinates it is given.
    std::uint8_t row = from.row, column = from.column;
    StepToLanding(row, column, d);
    if (Hole{row, column} == to && CanJump(board, from.row, from.column, d)) return d;
  }
  return 0;
}

// Not a pure test: a press sets the line from which later drags are measured, and Keys relies on
// it. After a press at y = 100, a drag to 119 does not scroll yet and one to 120 does.
bool HelpScroll::Scrolls(const Input& input) {
  if (IsPress(input)) lastY_ = input.y;
  if (IsWheel(input)) return true;
  return input.kind == Input::Kind::kDrag && lastY_ >= 0 &&
         (input.y - lastY_ >= kDragStep || lastY_ - input.y >= kDragStep);
}

std::string HelpScroll::Keys(const Input& input) {
  if (IsWheel(input)) return std::string(1, ArrowOfWheel(input));
  if (input.kind != Input::Kind::kDrag || lastY_ < 0) return {};
  // Whole lines only; the rest of the way counts towards the next line.
  const int lines = (input.y - lastY_) / kDragStep;
  // Pressed at 100 and drawn to 145, the text moves two lines and the mark goes to 140, so the 5
  // pixels left over are kept. Upwards the division rounds towards zero as well.
  lastY_ += lines * kDragStep;
  return std::string(lines < 0 ? -lines : lines,
                     static_cast<char>(lines < 0 ? kDownScanCode : kUpScanCode));
}
