// The real program in a real window on a virtual X display: keys typed into the window move the
// menu, and the window shows exactly the pixels of the headless screenshot for the same keys.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <SDL.h>
#include <png.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include "host/posix/desktop.h"
#include "support/fixtures.h"
#include "support/keys.h"
#include "support/process.h"

namespace {

using std::chrono::steady_clock;

bool Installed(const std::string& program) {
  return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

// Runs a command with the display set and returns its standard output.
std::string Output(const std::string& display, const std::string& command) {
  std::string text;
  std::FILE* pipe = popen(("DISPLAY=" + display + " " + command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  pclose(pipe);
  return text;
}

// A virtual X server on a display number that it picks itself from the free ones, with a screen
// of the given size ("1280x1024x24").
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const std::string& screen) {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      const std::string fd = std::to_string(ready[1]);
      std::freopen("/dev/null", "w", stderr);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
             "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ready[1]);
    // The server writes the number and the line end apart, and dies if the pipe is closed before
    // the line end: so read the whole line.
    std::string number;
    char c = 0;
    while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (c == '\n' && !number.empty()) name_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// A window manager on a display, which draws frames around windows and carries out full-screen
// requests. It is ready once it has published the desktop's work area, late in its start: a
// window mapped before then may never be managed.
class WindowManager {
 public:
  explicit WindowManager(const std::string& display) {
    pid_ = fork();
    if (pid_ == 0) {
      setenv("DISPLAY", display.c_str(), 1);
      std::freopen("/dev/null", "w", stdout);
      std::freopen("/dev/null", "w", stderr);
      execlp("openbox", "openbox", static_cast<char*>(nullptr));
      _exit(127);
    }
    for (auto until = steady_clock::now() + std::chrono::seconds(10);
         !ready_ && steady_clock::now() < until;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ready_ = Output(display, "xprop -root _NET_WORKAREA").find(" = ") != std::string::npos;
    }
  }
  ~WindowManager() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool ready() const { return ready_; }

 private:
  pid_t pid_ = -1;
  bool ready_ = false;
};

// The program started in a game folder with its output on the given display.
class WindowRun : public StartedGame {
 public:
  WindowRun(const GameDir& game, const std::string& display,
            const std::function<void()>& inChild = [] {})
      : StartedGame(game, [display, inChild] {
          setenv("DISPLAY", display.c_str(), 1);
          inChild();
        }) {}
  // Interrupts the program and returns its exit code.
  int Interrupt() {
    Signal(SIGINT);
    return Wait();
  }
  // Waits for the program to end by itself (killing it after a while) and returns its exit code.
  int Wait() { return EndWithin(std::chrono::seconds(10)); }
};

struct Image {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;
};

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The colour of a pixel from its value and a channel mask, scaled to 8 bits.
std::uint8_t Channel(std::uint32_t value, std::uint32_t mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  const std::uint32_t top = mask >> shift;
  return static_cast<std::uint8_t>(((value & mask) >> shift) * 255 / top);
}

// An X window dump (the format of xwd): a big-endian header, the colour map, then the pixels in
// the server's byte order. Only the 24 and 32 bits per pixel of a true-colour screen are read.
std::optional<Image> ReadXwd(const std::string& bytes) {
  if (bytes.size() < 100) return std::nullopt;
  const std::uint32_t headerSize = BigEndian(bytes, 0), format = BigEndian(bytes, 8),
                      width = BigEndian(bytes, 16), height = BigEndian(bytes, 20),
                      byteOrder = BigEndian(bytes, 28), bitsPerPixel = BigEndian(bytes, 44),
                      bytesPerLine = BigEndian(bytes, 48), redMask = BigEndian(bytes, 56),
                      greenMask = BigEndian(bytes, 60), blueMask = BigEndian(bytes, 64),
                      colours = BigEndian(bytes, 76);
  const std::size_t start = headerSize + colours * 12;
  const std::uint32_t pixelBytes = bitsPerPixel / 8;
  if (format != 2 || (pixelBytes != 3 && pixelBytes != 4) ||
      bytes.size() < start + std::size_t{bytesPerLine} * height) {
    return std::nullopt;
  }
  Image image{static_cast<int>(width), static_cast<int>(height), {}};
  image.pixels.reserve(std::size_t{width} * height);
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::size_t at = start + std::size_t{y} * bytesPerLine + x * pixelBytes;
      std::uint32_t value = 0;
      for (std::uint32_t i = 0; i < pixelBytes; ++i) {
        const std::uint32_t byte = static_cast<unsigned char>(bytes[at + i]);
        value |= byteOrder == 0 ? byte << (8 * i) : byte << (8 * (pixelBytes - 1 - i));
      }
      image.pixels.push_back(
          {Channel(value, redMask), Channel(value, greenMask), Channel(value, blueMask)});
    }
  }
  return image;
}

// What a window of a size should show: the screen zoomed by a whole factor at an offset, black
// around it.
struct Picture {
  int width, height, zoom, left = 0, top = 0;
};

// The window exactly as large as the screen zoomed by `zoom`.
Picture Zoomed(int zoom) { return {kScreenWidth * zoom, kScreenHeight * zoom, zoom}; }

// How many window pixels differ from the picture of the screen through the VGA palette; -1 when
// the window has another size.
int PixelsDiffering(const Image& window, const ScreenPixels& screen, const Picture& picture) {
  if (window.width != picture.width || window.height != picture.height) return -1;
  int differing = 0;
  for (int y = 0; y < window.height; ++y) {
    for (int x = 0; x < window.width; ++x) {
      const int sx = x - picture.left, sy = y - picture.top;
      const bool inside = sx >= 0 && sy >= 0 && sx < kScreenWidth * picture.zoom &&
                          sy < kScreenHeight * picture.zoom;
      const Rgb& want =
          inside ? VgaPalette()[screen[(sy / picture.zoom) * kScreenWidth + sx / picture.zoom]]
                 : VgaPalette()[0];
      const Rgb& got = window.pixels[std::size_t(y) * window.width + x];
      if (got.r != want.r || got.g != want.g || got.b != want.b) ++differing;
    }
  }
  return differing;
}

// Between two whole zooms, how many window pixels are not made from the screen pixels near the
// point they stand for, the picture being `width` x `height` in the middle of the window and
// black around it: each colour channel must lie within those of the 3 x 3 screen pixels around
// that point. A picture that leaves black bands, stands elsewhere or blurs over more than a
// screen pixel breaks it.
int PixelsOutOfPlace(const Image& window, const ScreenPixels& screen, int width, int height) {
  const int left = (window.width - width) / 2, top = (window.height - height) / 2;
  int outOfPlace = 0;
  for (int y = 0; y < window.height; ++y) {
    const int sy = (2 * (y - top) + 1) * kScreenHeight / (2 * height);
    for (int x = 0; x < window.width; ++x) {
      const Rgb& got = window.pixels[std::size_t(y) * window.width + x];
      const int sx = (2 * (x - left) + 1) * kScreenWidth / (2 * width);
      if (x < left || y < top || x >= left + width || y >= top + height) {
        outOfPlace += got.r != 0 || got.g != 0 || got.b != 0;
        continue;
      }
      Rgb low{255, 255, 255}, high{0, 0, 0};
      for (int ny = std::max(0, sy - 1); ny <= std::min(kScreenHeight - 1, sy + 1); ++ny) {
        for (int nx = std::max(0, sx - 1); nx <= std::min(kScreenWidth - 1, sx + 1); ++nx) {
          const Rgb& c = VgaPalette()[screen[ny * kScreenWidth + nx]];
          low = {std::min(low.r, c.r), std::min(low.g, c.g), std::min(low.b, c.b)};
          high = {std::max(high.r, c.r), std::max(high.g, c.g), std::max(high.b, c.b)};
        }
      }
      outOfPlace += got.r < low.r || got.r > high.r || got.g < low.g || got.g > high.g ||
                    got.b < low.b || got.b > high.b;
    }
  }
  return outOfPlace;
}

// A virtual display with the program's window open on it, at the given zoom.
class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "xwd", "setxkbmap"}) {
      if (!Installed(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    }
    ASSERT_NO_FATAL_FAILURE(StartDisplay("1280x1024x24", false));
  }

  // A virtual display with a screen of the given size, and a window manager on it if asked.
  void StartDisplay(const std::string& screen, bool windowManager) {
    manager_.reset();
    display_ = std::make_unique<VirtualDisplay>(screen);
    ASSERT_FALSE(display_->name().empty()) << "Xvfb did not start";
    if (!windowManager) return;
    for (const char* tool : {"openbox", "xprop", "xwininfo"}) {
      if (!Installed(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    }
    manager_ = std::make_unique<WindowManager>(display_->name());
    ASSERT_TRUE(manager_->ready()) << "the window manager did not start";
  }

  // Starts the program with the given lines of its driver file after "output = window".
  void Open(const std::string& driver) {
    game_.Write("drv/svga256.drv", "output = window\n" + driver);
    run_ = std::make_unique<WindowRun>(game_, display_->name());
    ASSERT_NO_FATAL_FAILURE(FindWindow());
  }
  void Open(int scale) { Open("scale = " + std::to_string(scale) + "\n"); }

  // The window back end in this test's own process, at zoom 1 on the virtual display; the
  // process's DISPLAY is as it was once the window is open.
  std::unique_ptr<DisplayBackend> WindowInThisProcess() {
    const char* previous = std::getenv("DISPLAY");
    const std::string previousDisplay = previous != nullptr ? previous : "";
    setenv("DISPLAY", display_->name().c_str(), 1);
    DriverConfig config;
    config.scale = 1;
    std::unique_ptr<DisplayBackend> window = MakeWindowBackend(config);
    if (previous != nullptr) {
      setenv("DISPLAY", previousDisplay.c_str(), 1);
    } else {
      unsetenv("DISPLAY");
    }
    return window;
  }

  // Waits for the window and puts the pointer over it.
  void FindWindow() {
    for (auto until = steady_clock::now() + std::chrono::seconds(20);
         window_.empty() && steady_clock::now() < until;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      std::istringstream found(Output(display_->name(), "xdotool search --name '^Zelvara$'"));
      found >> window_;
    }
    ASSERT_FALSE(window_.empty()) << "no window appeared; the program said: "
                                  << (run_ ? run_->Output() : "");
    // Without a window manager the keyboard goes to the window under the pointer.
    Output(display_->name(), "xdotool mousemove --window " + window_ + " 100 100");
  }

  void Type(const std::string& keys) {
    Output(display_->name(), "xdotool key --delay 100 " + keys);
  }

  // Moves the pointer to a point of the window and clicks a button there (4 and 5 are the wheel).
  void Click(int x, int y, int button = 1) {
    Output(display_->name(), "xdotool mousemove --window " + window_ + " " + std::to_string(x) +
                                 " " + std::to_string(y) + " click " + std::to_string(button));
  }

  // Waits until the measure of the window's picture is 0; the measure still given after a while
  // (-1 for a window of another size). With no time at all, it looks once.
  int WaitForPicture(const std::function<int(const Image&)>& measure,
                     std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    int differing = -1;
    const std::string dump = (game_.path() / "window.xwd").string();
    const auto until = steady_clock::now() + limit;
    do {
      if (limit.count() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
      Output(display_->name(), "xwd -silent -id " + window_ + " -out " + dump);
      std::ifstream in(dump, std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      const std::optional<Image> image = ReadXwd(bytes.str());
      if (image) differing = measure(*image);
    } while (differing != 0 && steady_clock::now() < until);
    return differing;
  }

  // Waits until the window shows the picture of the screen; the pixels still differing after a
  // while, or -1 when the window has another size.
  int PixelsDifferingFrom(const ScreenPixels& expected, const Picture& picture) {
    return WaitForPicture(
        [&](const Image& image) { return PixelsDiffering(image, expected, picture); });
  }

  int PixelsDifferingFrom(const ScreenPixels& expected, int zoom) {
    return PixelsDifferingFrom(expected, Zoomed(zoom));
  }

  std::unique_ptr<VirtualDisplay> display_;
  std::unique_ptr<WindowManager> manager_;  // ends before its display
  GameDir game_;
  std::unique_ptr<WindowRun> run_;
  std::string window_;
};

TEST_F(WindowTest, TypedKeysShowTheSamePixelsAsTheHeadlessScreenshot) {
  // Down, Down on the keypad with NumLock off, and a typed capital H (which acts as Up):
  // the highlight ends on item 2.
  GameDir headless;
  headless.SetKeys(kDownArrow + kDownArrow + "H");
  ASSERT_EQ(headless.Run().exitCode, 255);

  const int scale = 2;
  ASSERT_NO_FATAL_FAILURE(Open(scale));
  Type("Down KP_Down H");
  EXPECT_EQ(PixelsDifferingFrom(headless.Screenshot(), scale), 0)
      << "the window (zoom " << scale << ") differs from the headless screenshot for the same keys";
  EXPECT_EQ(run_->Interrupt(), 255) << "an interrupt ends the program as Ctrl+Break does";
}

// The task bar shows the desktop entry's icon, the board in its start position, pixel for pixel.
TEST_F(WindowTest, TheWindowShowsTheIconOfTheDesktopEntry) {
  if (!Installed("xprop")) GTEST_SKIP() << "xprop is not installed (scripts/setup installs it)";
  ASSERT_NO_FATAL_FAILURE(Open(1));
  std::istringstream shown(Output(display_->name(), "xprop -id " + window_ + " -notype 32c _NET_WM_ICON"));
  std::string name;
  std::getline(shown, name, '=');
  std::vector<unsigned long> values;
  for (std::string value; std::getline(shown, value, ',');) values.push_back(std::stoul(value));

  png_image icon{};
  icon.version = PNG_IMAGE_VERSION;
  const std::string file = std::string(ZELVARA_GAME_DIR) + "/../install/icons/64x64/zelvara.png";
  ASSERT_TRUE(png_image_begin_read_from_file(&icon, file.c_str())) << icon.message;
  icon.format = PNG_FORMAT_ARGB;
  std::vector<png_byte> argb(PNG_IMAGE_SIZE(icon));
  ASSERT_TRUE(png_image_finish_read(&icon, nullptr, argb.data(), 0, nullptr));
  ASSERT_EQ(values.size(), 2 + argb.size() / 4) << name;
  EXPECT_EQ(values[0], 64u);
  EXPECT_EQ(values[1], 64u);
  int differing = 0;
  for (std::size_t i = 0; i < argb.size() / 4; ++i) {
    const png_byte* p = &argb[i * 4];
    const unsigned long pixel = (unsigned long)(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
    differing += values[2 + i] != pixel;
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(run_->Interrupt(), 255);
}

// The desktop's menu entry names the window's class, so that the task bar puts the running
// game under its entry.
TEST_F(WindowTest, TheWindowsClassIsTheOneTheDesktopEntryNames) {
  if (!Installed("xprop")) GTEST_SKIP() << "xprop is not installed (scripts/setup installs it)";
  std::ifstream entry(std::string(ZELVARA_SOURCE_DIR) + "/data/io.github.zelvara.zelvara.desktop");
  std::string named;
  for (std::string line; std::getline(entry, line);) {
    if (line.rfind("StartupWMClass=", 0) == 0) named = line.substr(15);
  }
  ASSERT_FALSE(named.empty()) << "the desktop entry names no window class";
  ASSERT_NO_FATAL_FAILURE(Open(1));
  const std::string shown = Output(display_->name(), "xprop -id " + window_ + " WM_CLASS");
  EXPECT_NE(shown.find("\"" + named + "\""), std::string::npos) << shown;
  EXPECT_EQ(run_->Interrupt(), 255);
}

TEST_F(WindowTest, CtrlBreakEndsTheProgramWith255) {
  GameDir headless;
  ASSERT_EQ(headless.Run().exitCode, 255);
  ASSERT_NO_FATAL_FAILURE(Open(1));
  ASSERT_EQ(PixelsDifferingFrom(headless.Screenshot(), 1), 0) << "the menu is not shown at zoom 1";
  Type("ctrl+Pause");
  EXPECT_EQ(run_->Wait(), 255);
  EXPECT_EQ(run_->Output(), "");
}

// While another program holds the folder lock the game waits for it at the end of a game, and
// the window stays alive: drawn again when it is uncovered, and Ctrl+Break, an interrupt or
// closing the window (Alt+F4 of the window manager) end the program at once.
TEST_F(WindowTest, WaitingForAHeldLockTheWindowIsDrawnAndCtrlBreakAnInterruptOrClosingEndIt) {
  GameDir headless;  // the game given up at once, the final board waiting for its key
  headless.SetKeys("\r\x1b");
  ASSERT_EQ(headless.Run().exitCode, 255);
  for (const char* ending : {"ctrl+Pause", "interrupt", "alt+F4"}) {
    SCOPED_TRACE(ending);
    const bool closing = std::string(ending) == "alt+F4";
    if (closing) {
      ASSERT_NO_FATAL_FAILURE(StartDisplay("1280x1024x24", true));
    }
    const int lock = open((game_.path() / "zelvara.lck").c_str(),
                          O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    window_.clear();
    ASSERT_NO_FATAL_FAILURE(Open(1));
    Type("Return Escape x");
    // In the wait for the lock once it has the lock file open.
    const std::filesystem::path lockFile = game_.path() / "zelvara.lck";
    for (auto until = steady_clock::now() + std::chrono::seconds(30);
         !FileOpenIn(run_->pid(), lockFile) && steady_clock::now() < until;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(FileOpenIn(run_->pid(), lockFile)) << "the game never came to wait for the lock";
    if (!closing) {
      // Unmapped and mapped again, the window is black until the program draws it anew.
      Output(display_->name(), "xdotool windowunmap --sync " + window_);
      Output(display_->name(), "xdotool windowmap --sync " + window_);
      EXPECT_EQ(PixelsDifferingFrom(headless.Screenshot(), 1), 0) << "not drawn while it waits";
      // The keyboard went elsewhere when the window was unmapped.
      Output(display_->name(), "xdotool windowfocus --sync " + window_);
    }
    const auto start = steady_clock::now();
    if (std::string(ending) == "interrupt") {
      EXPECT_EQ(run_->Interrupt(), 255);
    } else {
      Type(ending);
      EXPECT_EQ(run_->Wait(), 255);
    }
    EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(3));
    close(lock);
  }
}

// The menu as a headless run leaves it.
ScreenPixels Menu() {
  GameDir headless;
  EXPECT_EQ(headless.Run().exitCode, 255);
  return headless.Screenshot();
}

TEST_F(WindowTest, WhenTheDisplayGoesAwayTheProgramEndsWith255) {
  ASSERT_NO_FATAL_FAILURE(Open(1));
  ASSERT_EQ(PixelsDifferingFrom(Menu(), 1), 0);
  display_.reset();  // the X server ends, as when the session is closed
  EXPECT_EQ(run_->Wait(), 255) << "137: still running after 10 s";
}

TEST_F(WindowTest, FullScreenShowsTheWholeZoomInBlackBordersAndAltEnterLeavesIt) {
  ASSERT_NO_FATAL_FAILURE(StartDisplay("1280x1024x24", true));
  const ScreenPixels menu = Menu();
  ASSERT_NO_FATAL_FAILURE(Open("scale = 1\nfullscreen = yes\n"));
  EXPECT_EQ(PixelsDifferingFrom(menu, Picture{1280, 1024, 2, 0, 32}), 0)
      << "full screen on 1280 x 1024: zoom 2, centred, black above and below";
  Type("alt+Return");
  EXPECT_EQ(PixelsDifferingFrom(menu, 1), 0) << "back in the window at zoom 1";
  EXPECT_EQ(run_->Interrupt(), 255);
}

// Full screen at zoom 2 with black bands above and below: a click is taken at the point of the
// screen under it, so "New game" and then a peg are pressed as their keys would choose them.
TEST_F(WindowTest, ClicksOnNewGameAndAPegAreTakenThroughTheZoomAndTheBorders) {
  ASSERT_NO_FATAL_FAILURE(StartDisplay("1280x1024x24", true));
  // Both clocks stand still, so that the time shown is 0 however long the clicks take.
  GameDir headless;
  headless.SetDriver("clock = 12:00:00\n");
  headless.SetKeys("\rww\r");  // New game, the cursor up-left twice to (2, 2), Enter
  ASSERT_EQ(headless.Run().exitCode, 255);
  ASSERT_NO_FATAL_FAILURE(Open("scale = 1\nfullscreen = yes\nclock = 12:00:00\n"));
  const Picture full{1280, 1024, 2, 0, 32};
  ASSERT_EQ(PixelsDifferingFrom(Menu(), full), 0);
  Click(0 + 2 * 262, 32 + 2 * 54);   // the text of "New game"
  Click(0 + 2 * 600, 32 + 2 * 470);  // beside the board: nothing
  Click(0 + 2 * 368, 32 + 2 * 130);  // the peg in (2, 2)
  EXPECT_EQ(PixelsDifferingFrom(headless.Screenshot(), full), 0)
      << "the clicks did not select the peg as New game and the keys w w Enter do";
  EXPECT_EQ(run_->Interrupt(), 255);
}

// The wheel moves the menu's highlight as the arrows do; the other buttons, a click in the black
// around the picture and the pointer merely moving change nothing.
TEST_F(WindowTest, TheWheelMovesTheMenuAndNothingElseOfTheMouseDoes) {
  GameDir headless;
  headless.SetKeys(Times(3, kDownArrow) + kUpArrow);
  ASSERT_EQ(headless.Run().exitCode, 255);
  ASSERT_NO_FATAL_FAILURE(Open(1));
  Click(262, 84, 3);  // the right button on the second item
  Click(262, 84, 2);
  Click(262, 114, 5);
  Click(300, 300, 5);
  Output(display_->name(), "xdotool mousemove --window " + window_ + " 262 144");
  Click(262, 144, 5);
  Click(262, 144, 4);
  EXPECT_EQ(PixelsDifferingFrom(headless.Screenshot(), 1), 0)
      << "three notches down and one up should leave the highlight on item 3";
  EXPECT_EQ(run_->Interrupt(), 255);
}

// A drag with the left button held scrolls the help text a line for every 20 pixels, the text
// following the pointer, also where the pointer leaves the window.
TEST_F(WindowTest, ADragScrollsTheHelpText) {
  GameDir headless;
  headless.SetKeys(ChooseMenuItem(kHelpItem) + Times(5, kDownArrow) + kUpArrow);
  ASSERT_EQ(headless.Run().exitCode, 255);
  ASSERT_NO_FATAL_FAILURE(Open(1));
  Click(262, 174);  // Help
  Output(display_->name(), "xdotool mousemove --window " + window_ +
                               " 400 300 mousedown 1 mousemove --window " + window_ +
                               " 400 279 mousemove --window " + window_ + " 400 200 mouseup 1");
  // Pressed inside, dragged down out of the window: the point stops at the screen's last row.
  Output(display_->name(), "xdotool mousemove --window " + window_ +
                               " 400 440 mousedown 1 mousemove --window " + window_ +
                               " 400 700 mouseup 1");
  EXPECT_EQ(PixelsDifferingFrom(headless.Screenshot(), 1), 0)
      << "a drag of 100 pixels up shows the text five lines on, one of 39 down one line back";
  EXPECT_EQ(run_->Interrupt(), 255);
}

// Without a window manager nobody carries out a full-screen request: the window keeps its size,
// and so does the picture in it.
TEST_F(WindowTest, AFullScreenRequestNobodyCarriesOutLeavesACorrectPicture) {
  const ScreenPixels menu = Menu();
  ASSERT_NO_FATAL_FAILURE(Open("scale = 1\nfullscreen = yes\n"));
  EXPECT_EQ(PixelsDifferingFrom(menu, 1), 0) << "after fullscreen = yes";
  Type("alt+Return alt+Return");
  EXPECT_EQ(PixelsDifferingFrom(menu, 1), 0) << "after Alt+Enter twice";
  EXPECT_EQ(run_->Interrupt(), 255);
}

TEST_F(WindowTest, TheWindowStartsAtTheLargestZoomThatFitsTheDesktopWithItsFrame) {
  const struct {
    const char* screen;
    int scale, zoom;
  } kCases[] = {
      {"1024x768x24", 3, 1},
      {"1400x1000x24", 3, 2},
  };
  const ScreenPixels menu = Menu();
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.screen) + ", scale = " + std::to_string(c.scale));
    run_.reset();
    window_.clear();
    ASSERT_NO_FATAL_FAILURE(StartDisplay(c.screen, true));
    ASSERT_NO_FATAL_FAILURE(Open(c.scale));
    EXPECT_EQ(PixelsDifferingFrom(menu, c.zoom), 0);
    // The frame lies on the screen: the window's place, less the frame's sizes around it.
    std::istringstream info(Output(display_->name(), "xwininfo -id " + window_));
    int x = -1, y = -1, width = 0, height = 0;
    for (std::string line; std::getline(info, line);) {
      std::sscanf(line.c_str(), " Absolute upper-left X: %d", &x);
      std::sscanf(line.c_str(), " Absolute upper-left Y: %d", &y);
      std::sscanf(line.c_str(), " Width: %d", &width);
      std::sscanf(line.c_str(), " Height: %d", &height);
    }
    const std::string extents =
        Output(display_->name(), "xprop -id " + window_ + " _NET_FRAME_EXTENTS");
    int left = 0, right = 0, top = 0, bottom = 0;
    ASSERT_EQ(std::sscanf(extents.c_str(), "_NET_FRAME_EXTENTS(CARDINAL) = %d, %d, %d, %d", &left,
                          &right, &top, &bottom),
              4)
        << extents;
    EXPECT_GT(top, 0) << "the window manager drew no title bar";
    int screenWidth = 0, screenHeight = 0;
    std::sscanf(c.screen, "%dx%d", &screenWidth, &screenHeight);
    EXPECT_GE(x - left, 0);
    EXPECT_GE(y - top, 0);
    EXPECT_LE(x + width + right, screenWidth);
    EXPECT_LE(y + height + bottom, screenHeight);
    EXPECT_EQ(run_->Interrupt(), 255);
  }
}

// Zoom 2 fits a desktop of 1280 x 1024 only without the frame's sides: the window opens maximized
// (the window manager takes the sides away), and the zoom 2 picture fills its width. On one of
// 1300 x 970 the maximized window is lower than zoom 2, and the picture between the two whole
// zooms fills its height.
TEST_F(WindowTest, AZoomThatFitsOnlyWithoutTheFramesSidesOpensMaximized) {
  const ScreenPixels menu = Menu();
  ASSERT_NO_FATAL_FAILURE(StartDisplay("1280x1024x24", true));
  ASSERT_NO_FATAL_FAILURE(Open(2));
  EXPECT_EQ(WaitForPicture([&](const Image& window) {
              if (window.width != 1280 || window.height < 960) return -1;
              return PixelsDiffering(window, menu,
                                     {1280, window.height, 2, 0, (window.height - 960) / 2});
            }),
            0);
  EXPECT_EQ(run_->Interrupt(), 255);

  run_.reset();
  window_.clear();
  ASSERT_NO_FATAL_FAILURE(StartDisplay("1300x970x24", true));
  ASSERT_NO_FATAL_FAILURE(Open(2));
  EXPECT_EQ(WaitForPicture([&](const Image& window) {
              if (window.width != 1300 || window.height <= 480 || window.height >= 960) return -1;
              return PixelsOutOfPlace(window, menu, window.height * kScreenWidth / kScreenHeight,
                                      window.height);
            }),
            0)
      << "the picture does not fill the height of the maximized window";
  EXPECT_EQ(run_->Interrupt(), 255);
}

// Between two whole zooms the picture fills the window (in the screen's shape) and is made from
// the screen pixels where it stands, and a click is taken at the point of the screen under it.
TEST_F(WindowTest, BetweenTwoWholeZoomsThePictureFillsTheWindowAndClicksFindTheirPlace) {
  GameDir headless;
  headless.SetDriver("clock = 12:00:00\n");
  headless.SetKeys("\rww\r");  // New game, the cursor up-left twice to (2, 2), Enter
  ASSERT_EQ(headless.Run().exitCode, 255);
  const ScreenPixels menu = Menu();
  ASSERT_NO_FATAL_FAILURE(Open("scale = 1\nclock = 12:00:00\n"));
  // Wholly on the screen, or the window's dump is cut at its edge.
  Output(display_->name(), "xdotool windowmove --sync " + window_ + " 0 0");
  for (const auto& size : {std::pair{1000, 750}, std::pair{1100, 825}}) {
    // Named apart from the pair: the lambda below takes them, which clang 14 refuses for a
    // structured binding.
    const int width = size.first, height = size.second;
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    Output(display_->name(), "xdotool windowsize --sync " + window_ + " " +
                                 std::to_string(width) + " " + std::to_string(height));
    EXPECT_EQ(WaitForPicture([&](const Image& window) {
                if (window.width != width || window.height != height) return -1;
                return PixelsOutOfPlace(window, menu, width, height);
              }),
              0);
  }
  // At 1100 x 825, "New game" and the peg in (2, 2) where the window shows them.
  Click(262 * 1100 / 640, 54 * 825 / 480);
  Click(368 * 1100 / 640, 130 * 825 / 480);
  Output(display_->name(), "xdotool windowsize --sync " + window_ + " 640 480");
  EXPECT_EQ(PixelsDifferingFrom(headless.Screenshot(), 1), 0)
      << "the clicks did not select the peg as New game and the keys w w Enter do";
  EXPECT_EQ(run_->Interrupt(), 255);
}

// Held down, Alt+Enter repeats (the X server's autorepeat, after its delay); only its first press
// toggles full screen, so the window stays full screen however long the keys are held.
TEST_F(WindowTest, AltEnterHeldDownTogglesFullScreenOnce) {
  ASSERT_NO_FATAL_FAILURE(StartDisplay("1280x1024x24", true));
  const ScreenPixels menu = Menu();
  const Picture full{1280, 1024, 2, 0, 32};
  ASSERT_NO_FATAL_FAILURE(Open(1));
  ASSERT_EQ(PixelsDifferingFrom(menu, 1), 0);
  Output(display_->name(), "xdotool keydown alt+Return");
  EXPECT_EQ(PixelsDifferingFrom(menu, full), 0) << "Alt+Enter did not go full screen";
  // Well past the delay before the keys repeat, every look finds it full screen still.
  int windowed = 0;
  for (int look = 0; look < 10; ++look) {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    windowed += WaitForPicture(
                    [&](const Image& window) { return PixelsDiffering(window, menu, full); },
                    std::chrono::milliseconds(0)) != 0;
  }
  Output(display_->name(), "xdotool keyup Return keyup alt");
  EXPECT_EQ(windowed, 0) << "the repeated Alt+Enter toggled full screen again";
  EXPECT_EQ(run_->Interrupt(), 255);
}

// An interrupt that whoever started the program set to be ignored stays ignored, as SDL leaves it.
TEST_F(WindowTest, AnInterruptTheCallerIgnoresLeavesTheGameRunning) {
  const std::string display = display_->name();
  game_.Write("drv/svga256.drv", "output = window\nscale = 1\nclock = 12:00:00\n");
  run_ = std::make_unique<WindowRun>(game_, display, [] { signal(SIGINT, SIG_IGN); });
  ASSERT_NO_FATAL_FAILURE(FindWindow());
  ASSERT_EQ(PixelsDifferingFrom(Menu(), 1), 0);
  run_->Signal(SIGINT);
  Type("Return");  // the menu still reads keys: Enter starts a game
  GameDir headless;
  headless.SetDriver("clock = 12:00:00\n");
  headless.SetKeys("\r");
  ASSERT_EQ(headless.Run().exitCode, 255);
  EXPECT_EQ(PixelsDifferingFrom(headless.Screenshot(), 1), 0) << "the interrupt ended the game";
  run_->Signal(SIGTERM);
  EXPECT_EQ(run_->Wait(), 255);
}

TEST(WindowOutput, WithoutADisplayTheScreenStaysClosed) {
  GameDir game;
  game.Write("drv/svga256.drv", "output = window\n");
  std::vector<std::pair<std::string, std::string>> saved;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
    unsetenv(name);
  }
  const RunResult run = game.Run();
  for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("Cannot open a window"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("BGI Error: Graphics not initialized (use InitGraph)"),
            std::string::npos)
      << run.output;
}

// Each notch away from the player is Up, towards the player Down, also where SDL reports the
// wheel flipped (natural scrolling), whose numbers then stand the other way round.
TEST_F(WindowTest, TheWheelTurnsTheWayThePlayerTurnsItFlippedOrNot) {
  const std::unique_ptr<DisplayBackend> window = WindowInThisProcess();
  ASSERT_NE(window, nullptr);
  const struct {
    int y;
    bool flipped;
  } kTurns[] = {{1, false}, {-2, false}, {-1, true}, {2, true}};
  for (const auto& turn : kTurns) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = turn.y;
    event.wheel.direction = turn.flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  std::vector<Input::Kind> read;
  for (int code; (code = window->NextKey()) != kKeysEnded;) read.push_back(PointerEventOf(code).kind);
  window->Finish(ScreenPixels{});
  using enum Input::Kind;
  EXPECT_EQ(read, (std::vector{kWheelUp, kWheelDown, kWheelDown, kWheelUp, kWheelDown, kWheelDown}));
}

TEST_F(WindowTest, KeysArriveAsAPcKeyboardGaveThem) {
  const struct {
    const char* typed;  // as xdotool names it
    std::vector<int> read;
  } kKeys[] = {
      {"a", {'a'}},
      {"A", {'A'}},
      {"exclam", {'!'}},
      // Letters beyond ASCII arrive as their CP850 bytes; one that CP850 lacks is not typed.
      {"odiaeresis", {0x94}},
      {"Udiaeresis", {0x9A}},
      {"ssharp", {0xE1}},
      {"dead_acute e", {0x82}},
      {"EuroSign", {}},
      {"ctrl+a", {1}},
      {"ctrl+z", {26}},
      {"Return", {13}},
      {"KP_Enter", {13}},
      {"Escape", {27}},
      {"BackSpace", {8}},
      {"Tab", {9}},
      {"Up", {0, 72}},
      {"Down", {0, 80}},
      {"Left", {0, 75}},
      {"Right", {0, 77}},
      {"Home", {0, 71}},
      {"End", {0, 79}},
      {"Prior", {0, 73}},
      {"Next", {0, 81}},
      {"Insert", {0, 82}},
      {"Delete", {0, 83}},
      {"F1", {0, 59}},
      {"F10", {0, 68}},
      {"F11", {0, 133}},
      {"F12", {0, 134}},
      // The keypad with NumLock off (as the virtual display starts) is a set of cursor keys.
      {"KP_Home", {0, 71}},
      {"KP_Up", {0, 72}},
      {"KP_Prior", {0, 73}},
      {"KP_Left", {0, 75}},
      {"KP_Begin", {}},
      {"KP_Right", {0, 77}},
      {"KP_End", {0, 79}},
      {"KP_Down", {0, 80}},
      {"KP_Next", {0, 81}},
      {"KP_Insert", {0, 82}},
      {"KP_Delete", {0, 83}},
      // With NumLock on it types digits.
      {"Num_Lock", {}},
      {"KP_7", {'7'}},
      {"KP_Decimal", {'.'}},
      {"Num_Lock", {}},
      {"Pause", {}},
  };
  std::string typed;
  std::vector<int> expected;
  for (const auto& key : kKeys) {
    typed += std::string(" ") + key.typed;
    expected.insert(expected.end(), key.read.begin(), key.read.end());
  }

  const std::unique_ptr<DisplayBackend> window = WindowInThisProcess();
  ASSERT_NE(window, nullptr);
  const ScreenPixels screen{};
  window->Present(screen);
  ASSERT_NO_FATAL_FAILURE(FindWindow());
  // A German layout, whose keys type ö, Ü, ß and é (a dead key) as a player's would.
  Output(display_->name(), "setxkbmap de");
  Type(typed + " ctrl+Pause");

  // Should a key go missing, the read would wait for ever: an interrupt ends the keys instead.
  std::atomic<bool> done = false;
  std::thread watchdog([&done] {
    for (auto until = steady_clock::now() + std::chrono::seconds(20);
         !done && steady_clock::now() < until;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!done) kill(getpid(), SIGINT);
  });
  std::vector<int> read;
  for (int key; (key = window->NextKey()) != kKeysEnded;) read.push_back(key);
  done = true;
  watchdog.join();
  window->Finish(screen);
  EXPECT_EQ(read, expected) << "typed:" << typed << ", then Ctrl+Break to end the keys";
}

}  // namespace
