// The driver file: what each setting accepts, and the message for what it does not.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "console/driver.h"

namespace {

// Feeds driver texts to ParseDriverFile and holds the README's table of settings to what
// DriverSettings() gives. Each text is a row of one table: a row with an expected config must
// parse to exactly that, and a row without one must be refused with a message containing the given
// part. Expected configs start from the defaults or from Headless(), and With() changes only the
// fields that the text sets.
struct DriverText {
  const char* label;
  std::string text;
  std::optional<DriverConfig> expected;  // nothing: rejected
  // The empty default is found in every message, so a rejected row that leaves this out checks
  // only the rejection.
  const char* messagePart = "";          // found in the message of a rejected text
};

DriverConfig Headless() {
  DriverConfig config;
  config.output = DriverConfig::Output::kHeadless;
  return config;
}

// The config comes by value, so the change works on a copy. A plain function pointer takes only
// lambdas without captures.
DriverConfig With(DriverConfig config, void (*change)(DriverConfig&)) {
  change(config);
  return config;
}

const DriverText kDriverTexts[] = {
    {"empty file gives the window at zoom 2", "", DriverConfig{}},
    {"comments, blank lines and CR LF are skipped",
     "# drv/svga256.drv\r\n\r\n   \r\noutput = headless  # no display\r\n", Headless()},
    {"every setting",
     "output=headless\nscale = 8\nfullscreen = yes\nkeys = keys.bin\nscreenshot = shot.png\n"
     "frames = out/frames\nclock = 23:59:40 +10\n",
     With(Headless(),
          [](DriverConfig& c) {
            // The top of the range: 8 passes here, while rows below reject 0 and 9.
            c.scale = 8;
            c.fullscreen = true;
            c.keys = "keys.bin";
            c.screenshot = "shot.png";
            c.frames = "out/frames";
            // A clock line sets this flag besides the time. For 00:00:00 without a step, it is the
            // only field that leaves its default.
            c.virtualClock = true;
            c.clockHour = 23;
            c.clockMinute = 59;
            c.clockSecond = 40;
            c.clockStep = 10;
          })},
    {"keys from standard input", "output = headless\nkeys = -\n",
     With(Headless(), [](DriverConfig& c) { c.keys = "-"; })},
    {"a clock without a step stands still", "clock = 00:00:00",
     With(DriverConfig{}, [](DriverConfig& c) { c.virtualClock = true; })},
    {"the last of a repeated name holds", "scale = 3\nscale = 1\n",
     With(DriverConfig{}, [](DriverConfig& c) { c.scale = 1; })},
    {"unknown name", "output = headless\nzoom = 2\n", std::nullopt,
     "line 2: unknown name \"zoom\""},
    {"names are lower case", "Output = window\n", std::nullopt, "unknown name \"Output\""},
    {"a line without =", "headless\n", std::nullopt, "line 1: expected \"name = value\""},
    {"unknown output", "output = vga\n", std::nullopt, "bad value \"vga\" for output"},
    {"scale 0", "scale = 0\n", std::nullopt, "bad value \"0\" for scale"},
    {"scale 9", "scale = 9\n", std::nullopt, "bad value \"9\" for scale"},
    {"scale not a number", "scale = 2x\n", std::nullopt,
     "for scale (expected a whole number from 1 to 8)"},
    {"fullscreen true", "fullscreen = true\n", std::nullopt, "bad value \"true\" for fullscreen"},
    {"empty path", "keys =\n", std::nullopt, "bad value \"\" for keys"},
    {"hour 24", "clock = 24:00:00\n", std::nullopt, "bad value \"24:00:00\" for clock"},
    {"minute 60", "clock = 12:60:00\n", std::nullopt, "for clock"},
    {"one-digit hour", "clock = 9:00:00\n", std::nullopt, "for clock"},
    {"no seconds", "clock = 12:00\n", std::nullopt, "for clock"},
    {"negative step", "clock = 12:00:00 -1\n", std::nullopt, "for clock"},
    {"step not a number", "clock = 12:00:00 +x\n", std::nullopt, "for clock"},
};

TEST(DriverFile, ParsesEachTextOrNamesItsFault) {
  for (const DriverText& entry : kDriverTexts) {
    SCOPED_TRACE(entry.label);
    // Fresh for each row, so no message is carried over from the row before.
    std::string error;
    const std::optional<DriverConfig> config = ParseDriverFile(entry.text, error);
    if (entry.expected) {
      // Guards the dereference below; a failure here ends the whole test, leaving later rows
      // untried.
      ASSERT_TRUE(config.has_value()) << "rejected with: " << error;
      // Compares whole configs, so a setting the text does not name must keep its default.
      EXPECT_EQ(*config, *entry.expected) << "settings differ from the text";
    } else {
      EXPECT_FALSE(config.has_value()) << "a faulty driver text was accepted";
      EXPECT_NE(error.find(entry.messagePart), std::string::npos)
          << "message \"" << error << "\" lacks \"" << entry.messagePart << "\"";
    }
  }
}

// The README's table of settings names every setting, in order, with what it expects.
TEST(DriverFile, TheReadmeListsEverySettingWithWhatItExpects) {
  std::ifstream readme(std::string(ZELVARA_SOURCE_DIR) + "/README.md");
  ASSERT_TRUE(readme) << "README.md not found";
  std::string line;
  // If the header is reworded, this reads to the end of the file, and the empty list then fails
  // the comparison.
  while (std::getline(readme, line) && line != "| Name | Expects | Meaning |") {
  }
  std::getline(readme, line);  // the rule under the header
  std::vector<std::string> listed;
  while (std::getline(readme, line) && line.starts_with("| ")) {
    // Cuts before the second " | ", dropping the meaning: "| `scale` | 1-8 | Zoom |" has
    // separators at 9 and 15 and leaves "| `scale` | 1-8".
    listed.push_back(line.substr(0, line.find(" | ", line.find(" | ") + 3)));
  }
  std::vector<std::string> settings;
  for (const DriverSetting& setting : DriverSettings()) {
    // Built in the form of a cut README row, backquotes included.
    settings.push_back("| `" + std::string(setting.name) + "` | " + std::string(setting.expects));
  }
  EXPECT_EQ(listed, settings);
}

}  // namespace
