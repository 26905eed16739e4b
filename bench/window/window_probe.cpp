// Starts a program and watches the X display for its window: prints the milliseconds from the
// start until a window of the given name is mapped and shows its picture (a pixel that is not
// black across its middle row), then, a while later, the program's peak resident memory in KiB
// (VmHWM) and the CPU ticks it used in the last seconds, when it should have been idle; then
// ends it. For bench/window-start.
//
//   window_probe NAME SECONDS PROGRAM [ARGUMENT...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Whether the window's middle row shows anything but black.
bool ShowsPicture(Display* display, ::Window window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0 ||
      attributes.map_state != IsViewable) {
    return false;
  }
  XImage* row = XGetImage(display, window, 0, attributes.height / 2, attributes.width, 1,
                          AllPlanes, ZPixmap);
  if (row == nullptr) return false;
  bool drawn = false;
  for (int x = 0; x < attributes.width && !drawn; ++x) drawn = XGetPixel(row, x, 0) != 0;
  XDestroyImage(row);
  return drawn;
}

// A top-level window of that name showing its picture (the client window itself, or one child
// deep under a window manager's frame).
bool Visible(Display* display, ::Window parent, const char* name, int depth) {
  ::Window root = 0, up = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, parent, &root, &up, &children, &count) == 0) return false;
  bool found = false;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* title = nullptr;
    if (XFetchName(display, children[i], &title) != 0 && title != nullptr) {
      found = std::strcmp(title, name) == 0 && ShowsPicture(display, children[i]);
      XFree(title);
    }
    if (!found && depth > 0) found = Visible(display, children[i], name, depth - 1);
  }
  if (children != nullptr) XFree(children);
  return found;
}

long Field(pid_t pid, const char* field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field) + 1);
  }
  return -1;
}

// User and system ticks of the process so far.
long Ticks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string skip;
  for (int i = 3; i < 14; ++i) fields >> skip;
  long user = 0, system = 0;
  fields >> user >> system;
  return user + system;
}

}  // namespace

// Windows come and go while they are looked at; a question about one just gone is no failure.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s NAME SECONDS PROGRAM [ARGUMENT...]\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  XSetErrorHandler(IgnoreError);
  const double seconds = std::atof(argv[2]);
  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    signal(SIGINT, SIG_DFL);
    execvp(argv[3], argv + 3);
    _exit(127);
  }
  bool visible = false;
  while (!(visible = Visible(display, DefaultRootWindow(display), argv[1], 1)) &&
         Clock::now() - start < std::chrono::seconds(20) && waitpid(child, nullptr, WNOHANG) == 0) {
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  const double milliseconds =
      std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  long peak = -1, idleTicks = -1;
  if (visible) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // settled after the picture
    const long before = Ticks(child);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    idleTicks = Ticks(child) - before;
    peak = Field(child, "VmHWM:");
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  if (!visible) {
    std::fprintf(stderr, "%s: no window \"%s\" showed a picture\n", argv[3], argv[1]);
    return 1;
  }
  std::printf("%.1f %ld %ld\n", milliseconds, peak, idleTicks);
  return 0;
}
