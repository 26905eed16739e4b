// The key file's notation: key bytes as they stand, pointer events after 0 and 255, and a
// mistyped event ending the keys instead of being played as keys.
#include "console/key_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/backend.h"
#include "console/keyboard.h"
#include "support/fixtures.h"

namespace {

// Everything a reader gives for the bytes, up to the end of the keys.
std::vector<int> Read(const std::string& bytes, std::string* error = nullptr) {
  // The cast keeps a byte of 0xFF at 255; as a signed char it would come out as -1, the very value
  // that tells the reader its input has ended.
  std::size_t at = 0;
  KeyFileReader reader([&] { return at < bytes.size() ? static_cast<unsigned char>(bytes[at++]) : -1; });
  std::vector<int> codes;
  // Plain end of input and a mistyped event both stop the loop, so a test has to look at the error
  // to tell them apart.
  for (int code = reader.Next(); code != kKeysEnded; code = reader.Next()) codes.push_back(code);
  if (error != nullptr) *error = reader.error();
  return codes;
}

// Expected codes go through the same encoding function as the program's, so the tests pin down
// which event is read and not its number.
int PressAt(int x, int y) { return PointerEventCode(Input::Kind::kPress, x, y); }
const int kUp = PointerEventCode(Input::Kind::kWheelUp);
const int kDown = PointerEventCode(Input::Kind::kWheelDown);

TEST(KeyFile, ReadsKeysAndPointerEvents) {
  // Bytes holding a 0 are given with their length, because a string made from a bare literal stops
  // at the first 0. In "\0\xFE\0\0" the third byte opens a second pair, whose own second byte is
  // 0.
  const struct {
    const char* what;
    std::string bytes;
    std::vector<int> codes;
  } cases[] = {
      {"plain keys", "a\r\x1b", {'a', 13, 27}},
      {"an extended key", std::string("\0H\0P", 4), {0, 'H', 0, 'P'}},
      {"a 0 at the very end", std::string("x\0", 2), {'x', 0}},
      {"every byte after a 0 but 255", std::string("\0\xFE\0\0", 4), {0, 254, 0, 0}},
      {"a press", Press(250, 50) + "k", {PressAt(250, 50), 'k'}},
      {"the corners of the screen", Press(0, 0) + Press(639, 479),
       {PressAt(0, 0), PressAt(639, 479)}},
      {"leading zeros", std::string("\0\xFFP007,0042;", 12), {PressAt(7, 42)}},
      {"a drag", Drag(300, 120), {PointerEventCode(Input::Kind::kDrag, 300, 120)}},
      {"notches towards the player", Wheel(3), {kDown, kDown, kDown}},
      {"notches away", Wheel(-2) + "\r", {kUp, kUp, 13}},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(Read(c.bytes, &error), c.codes) << c.what;
    EXPECT_EQ(error, "") << c.what;
  }
}

TEST(KeyFile, AMistypedPointerEventEndsTheKeysAndSaysWhere) {
  // The limits are tried from just outside: 640 and 480 follow the last valid 639 and 479. P00001
  // is refused for its five digits although its value is on the screen, while the four of 0042
  // pass in the test above.
  const struct {
    const char* what;
    std::string event;  // after "ab", 0 and 255
    const char* said;
  } cases[] = {
      {"an unknown letter", "X1,2;", "is none of P, M and W"},
      {"a small letter", "p1,2;", "is none of P, M and W"},
      {"the file ends", "", "is none of P, M and W"},
      {"no y", "P12;", "has no point"},
      {"no end", "P12,30", "has no point"},
      {"a blank", "P12, 30;", "has no point"},
      {"a negative x", "P-1,3;", "has no point"},
      {"too many digits", "P00001,3;", "has no point"},
      {"x beyond the screen", "P640,0;", "outside the screen"},
      {"y beyond the screen", "P0,480;", "outside the screen"},
      {"no notches", "W0;", "notches from -9 to 9"},
      {"too many notches", "W10;", "notches from -9 to 9"},
      {"no number", "W;", "notches from -9 to 9"},
  };
  for (const auto& c : cases) {
    std::string error;
    // The keys "cd" stand behind every event, so a reader that carried on after the mistake would
    // add codes to the expected two.
    EXPECT_EQ(Read("ab" + std::string("\0\xFF", 2) + c.event + "cd", &error),
              (std::vector<int>{'a', 'b'}))
        << c.what << ": nothing after the event is played";
    EXPECT_NE(error.find(c.said), std::string::npos) << c.what << ": " << error;
    // Only the presence of a byte position is checked, not its number.
    EXPECT_NE(error.find("before byte "), std::string::npos) << c.what << ": " << error;
  }
}

// The screens that do not answer to the pointer pass its events over within the wait they came
// in; the others get the ones they ask for, in order with the keys.
TEST(ReadInput, PointerEventsComeInOrderWithTheKeysOrArePassedOver) {
  OpenTestScreen();
  QueueKeys(std::string("a").append(Press(10, 20)).append(Wheel(1)).append("b").append(Press(30, 40))
                .append(std::string("\0H", 2)));
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_EQ(ReadKey(), 'b') << "the press and the notch are passed over";
  EXPECT_EQ(KeyWaits(), 2);
  // ReadInput returns keys and those pointer events the predicate accepts; here that leaves out
  // the wheel.
  const auto presses = [](const Input& input) { return input.kind == Input::Kind::kPress; };
  // This is the third wait. The 0 below takes the fourth and the H comes within it, which is why
  // the count ends at 4 after five inputs.
  EXPECT_EQ(ReadInput(presses), (Input{.kind = Input::Kind::kPress, .x = 30, .y = 40}));
  EXPECT_EQ(ReadInput(presses), (Input{.key = 0}));
  EXPECT_EQ(ReadInput(presses), (Input{.key = 'H'}));
  EXPECT_EQ(KeyWaits(), 4) << "a scan code comes without a wait of its own";
}

TEST(ReadLineFromKeyboard, APressEndsTheLineAsEnterDoes) {
  OpenTestScreen();
  // The notch must be passed over and the press must end the line. If the press did not, the line
  // would swallow the c and run into the end of the keys.
  QueueKeys(std::string("ab").append(Wheel(1)).append(Press(5, 5)).append("c"));
  ReadLineFromKeyboard();
  EXPECT_EQ(ReadKey(), 'c');
}

}  // namespace
