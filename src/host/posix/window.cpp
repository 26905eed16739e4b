// The window display (SDL2): shows the screen zoomed in a window or full screen, and turns the
// window's key events into the characters the program reads, as a PC keyboard gave them, and its
// mouse events into the pointer's, in the points of the screen.
//
// The screen's way to the window: the 640 x 480 buffer of 8-bit palette indexes is written
// straight into the window's own surface through the VGA palette, as large as the window holds:
// at a whole zoom each pixel a square, between two whole zooms the screen zoomed pixel by pixel
// by the next one and scaled smoothly down, black around it where the window's shape differs. No
// renderer and no OpenGL: the screen changes only between key reads, and plain memory writes are
// the lightest and fastest way to show it (the zoom 2 picture takes about 0.8 ms; a window of
// 1000 x 750 2.7 ms and the full screen of 1920 x 1080 4.6 ms, each pixel mixed from four). This
// happens only when the program waits for a key, and again whenever the window is uncovered or
// resized while it waits.
#include "host/posix/window.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "console/key_queue.h"
#include "dos/cp850.h"
#include "host/posix/desktop.h"
#include "host/posix/x11.h"

namespace {

// The window's keys for the entries of kPcKeys. Those that type a control character go by the key
// the player's layout puts there; the extended keys by their place on the keyboard, the keypad's
// second set of cursor keys included.
const PcKey* ControlKeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return &PcKeyNamed("Enter");
    case SDLK_ESCAPE: return &PcKeyNamed("Escape");
    case SDLK_BACKSPACE: return &PcKeyNamed("Backspace");
    case SDLK_TAB: return &PcKeyNamed("Tab");
    default: return nullptr;
  }
}

const PcKey* ExtendedKeyOf(SDL_Scancode key) {
  switch (key) {
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_KP_8: return &PcKeyNamed("ArrowUp");
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_KP_2: return &PcKeyNamed("ArrowDown");
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_KP_4: return &PcKeyNamed("ArrowLeft");
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_KP_6: return &PcKeyNamed("ArrowRight");
    case SDL_SCANCODE_HOME:
    case SDL_SCANCODE_KP_7: return &PcKeyNamed("Home");
    case SDL_SCANCODE_END:
    case SDL_SCANCODE_KP_1: return &PcKeyNamed("End");
    case SDL_SCANCODE_PAGEUP:
    case SDL_SCANCODE_KP_9: return &PcKeyNamed("PageUp");
    case SDL_SCANCODE_PAGEDOWN:
    case SDL_SCANCODE_KP_3: return &PcKeyNamed("PageDown");
    case SDL_SCANCODE_INSERT:
    case SDL_SCANCODE_KP_0: return &PcKeyNamed("Insert");
    case SDL_SCANCODE_DELETE:
    case SDL_SCANCODE_KP_PERIOD: return &PcKeyNamed("Delete");
    case SDL_SCANCODE_F1: return &PcKeyNamed("F1");
    case SDL_SCANCODE_F2: return &PcKeyNamed("F2");
    case SDL_SCANCODE_F3: return &PcKeyNamed("F3");
    case SDL_SCANCODE_F4: return &PcKeyNamed("F4");
    case SDL_SCANCODE_F5: return &PcKeyNamed("F5");
    case SDL_SCANCODE_F6: return &PcKeyNamed("F6");
    case SDL_SCANCODE_F7: return &PcKeyNamed("F7");
    case SDL_SCANCODE_F8: return &PcKeyNamed("F8");
    case SDL_SCANCODE_F9: return &PcKeyNamed("F9");
    case SDL_SCANCODE_F10: return &PcKeyNamed("F10");
    case SDL_SCANCODE_F11: return &PcKeyNamed("F11");
    case SDL_SCANCODE_F12: return &PcKeyNamed("F12");
    default: return nullptr;
  }
}

bool OnKeypad(SDL_Scancode key) {
  return key >= SDL_SCANCODE_KP_1 && key <= SDL_SCANCODE_KP_PERIOD;
}

// Whether the event waiting next is the text of the key just pressed.
bool TextFollows() {
  SDL_Event next;
  return SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
         next.type == SDL_TEXTINPUT;
}

// Where the picture stands in an area: as large as the area holds in the screen's shape, centred,
// and drawn from `zoom`, the whole zoom of its size or, `between` two, the next one above it. An
// area smaller than the screen shows it at zoom 1, cut off where the area ends.
struct Layout {
  SDL_Rect picture;
  int zoom = 1;
  bool between = false;
};

Layout LayoutIn(const SDL_Rect& area) {
  const int width = std::min(area.w, area.h * kScreenWidth / kScreenHeight);
  const int height = width * kScreenHeight / kScreenWidth;
  if (width < kScreenWidth || height < kScreenHeight) {
    const int cutWidth = std::min(kScreenWidth, area.w), cutHeight = std::min(kScreenHeight, area.h);
    return {{area.x + (area.w - cutWidth) / 2, area.y + (area.h - cutHeight) / 2, cutWidth,
             cutHeight}};
  }
  const int zoom = (width + kScreenWidth - 1) / kScreenWidth;
  return {{area.x + (area.w - width) / 2, area.y + (area.h - height) / 2, width, height}, zoom,
          width != kScreenWidth * zoom};
}

// A pixel of the picture between two whole zooms is made from the screen zoomed pixel by pixel by
// the next whole zoom, sampled at the pixel's centre between the two zoomed pixels nearest to
// it: from two screen pixels, `first` and `second`, the second weighing `weight` of 256. Inside a
// zoomed pixel the two are one.
struct Blend {
  int first, second, weight;
};

std::vector<Blend> Blends(int length, int screenLength, int zoom) {
  std::vector<Blend> blends(static_cast<std::size_t>(length));
  const long long zoomed = static_cast<long long>(screenLength) * zoom;
  for (int i = 0; i < length; ++i) {
    // The centre in zoomed pixels, with 8 bits of fraction, from the centre of the first one.
    const long long at = std::max(0LL, (2LL * i + 1) * zoomed * 256 / (2LL * length) - 128);
    const int first = static_cast<int>((at >> 8) / zoom);
    const int second = std::min(static_cast<int>(((at >> 8) + 1) / zoom), screenLength - 1);
    blends[static_cast<std::size_t>(i)] = {first, second, first == second ? 0 : static_cast<int>(at & 255)};
  }
  return blends;
}

Rgb Mix(const Rgb& a, const Rgb& b, int weight) {
  const auto channel = [weight](int x, int y) {
    return static_cast<std::uint8_t>((x * (256 - weight) + y * weight + 128) >> 8);
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

// Fills the area outside the picture black.
void FillBorders(SDL_Surface* surface, const SDL_Rect& area, const SDL_Rect& picture) {
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  const SDL_Rect borders[] = {
      {area.x, area.y, area.w, picture.y - area.y},
      {area.x, picture.y + picture.h, area.w, area.y + area.h - picture.y - picture.h},
      {area.x, picture.y, picture.x - area.x, picture.h},
      {picture.x + picture.w, picture.y, area.x + area.w - picture.x - picture.w, picture.h},
  };
  for (const SDL_Rect& border : borders) {
    if (border.w > 0 && border.h > 0) SDL_FillRect(surface, &border, black);
  }
}

template <typename Pixel>
Pixel* PictureRow(SDL_Surface* surface, const SDL_Rect& picture, int y) {
  return reinterpret_cast<Pixel*>(static_cast<Uint8*>(surface->pixels) +
                                  (picture.y + y) * surface->pitch) +
         picture.x;
}

// Each screen pixel a square of the whole zoom, cut off where the picture ends.
template <typename Pixel>
void DrawWholeZoom(const ScreenPixels& screen, SDL_Surface* surface, const SDL_Rect& picture,
                   int zoom) {
  Pixel palette[256];
  for (int i = 0; i < 256; ++i) {
    const Rgb& c = VgaPalette()[i];
    palette[i] = static_cast<Pixel>(SDL_MapRGB(surface->format, c.r, c.g, c.b));
  }
  for (int y = 0; y < picture.h; y += zoom) {
    // One row of screen pixels widened, then copied down for the rest of the square's height.
    const std::uint8_t* from = &screen[(y / zoom) * kScreenWidth];
    Pixel* first = PictureRow<Pixel>(surface, picture, y);
    for (int x = 0; x < picture.w; ++from) {
      const Pixel colour = palette[*from];
      for (const int end = std::min(x + zoom, picture.w); x < end; ++x) first[x] = colour;
    }
    for (int copy = 1; copy < zoom && y + copy < picture.h; ++copy) {
      std::copy(first, first + picture.w, PictureRow<Pixel>(surface, picture, y + copy));
    }
  }
}

// Between two whole zooms: a screen row is widened once into the picture's width, and each
// picture row mixes the two widened rows it lies between.
template <typename Pixel>
void DrawBetweenZooms(const ScreenPixels& screen, SDL_Surface* surface, const SDL_Rect& picture,
                      int zoom) {
  const SDL_PixelFormat& format = *surface->format;
  const auto pack = [&format](const Rgb& c) {
    return static_cast<Pixel>((c.r >> format.Rloss) << format.Rshift |
                              (c.g >> format.Gloss) << format.Gshift |
                              (c.b >> format.Bloss) << format.Bshift | format.Amask);
  };
  const std::vector<Blend> columns = Blends(picture.w, kScreenWidth, zoom);
  const std::vector<Blend> rows = Blends(picture.h, kScreenHeight, zoom);
  std::vector<Rgb> upper(columns.size()), lower(columns.size());
  int upperRow = -1, lowerRow = -1;
  const auto widen = [&](int row, std::vector<Rgb>& into) {
    const std::uint8_t* from = &screen[row * kScreenWidth];
    for (std::size_t x = 0; x < columns.size(); ++x) {
      const Blend& c = columns[x];
      into[x] = Mix(VgaPalette()[from[c.first]], VgaPalette()[from[c.second]], c.weight);
    }
  };
  for (int y = 0; y < picture.h; ++y) {
    const Blend& r = rows[static_cast<std::size_t>(y)];
    if (r.first == lowerRow) {
      std::swap(upper, lower);
      std::swap(upperRow, lowerRow);
    }
    if (r.first != upperRow) widen(upperRow = r.first, upper);
    if (r.weight != 0 && r.second != lowerRow) widen(lowerRow = r.second, lower);
    Pixel* out = PictureRow<Pixel>(surface, picture, y);
    for (std::size_t x = 0; x < columns.size(); ++x) {
      out[x] = pack(r.weight == 0 ? upper[x] : Mix(upper[x], lower[x], r.weight));
    }
  }
}

// Draws the screen into the area of the surface as LayoutIn lays it out, black around it.
template <typename Pixel>
void DrawPicture(const ScreenPixels& screen, SDL_Surface* surface, const SDL_Rect& area) {
  const Layout layout = LayoutIn(area);
  FillBorders(surface, area, layout.picture);
  if (layout.between) {
    DrawBetweenZooms<Pixel>(screen, surface, layout.picture, layout.zoom);
  } else {
    DrawWholeZoom<Pixel>(screen, surface, layout.picture, layout.zoom);
  }
}

class WindowBackend : public DisplayBackend {
 public:
  explicit WindowBackend(SDL_Window* window)
      : window_(window), arrow_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)) {
    // The normal arrow, whatever the desktop shows elsewhere; nothing on the screens changes
    // while it merely moves.
    if (arrow_ != nullptr) SDL_SetCursor(arrow_);
  }

  ~WindowBackend() override { Close(); }

  void Present(const ScreenPixels& screen) override {
    shown_ = screen;
    Show();
  }

  int NextKey() override {
    SDL_Event event;
    while (keys_.Empty()) {
      // A blocking wait: while the player thinks, the process sleeps.
      if (SDL_WaitEvent(&event) == 0) return kKeysEnded;
      if (!Handle(event)) return kKeysEnded;
    }
    return keys_.Take();
  }

  // Events are handled as at a key wait: the window is drawn again when uncovered, keys are
  // queued for the reads to come, and Ctrl+Break, closing and the signals end the wait.
  bool Pause(int milliseconds) override {
    const Uint32 until = SDL_GetTicks() + static_cast<Uint32>(milliseconds);
    SDL_Event event;
    while (!SDL_TICKS_PASSED(SDL_GetTicks(), until)) {
      const int left = static_cast<int>(until - SDL_GetTicks());
      if (SDL_WaitEventTimeout(&event, left) == 1 && !Handle(event)) return false;
    }
    return true;
  }

  void Finish(const ScreenPixels&) override { Close(); }

 private:
  void Show() {
    if (const std::optional<WindowPicture> shown = ShowInWindow(window_, shown_)) picture_ = *shown;
  }

  // The point of the screen under a point of the window, by the picture as it was last shown;
  // false in the black around it.
  bool PointOnScreen(int windowX, int windowY, int& x, int& y) const {
    x = (windowX - picture_.x) * kScreenWidth / picture_.width;
    y = (windowY - picture_.y) * kScreenHeight / picture_.height;
    return windowX >= picture_.x && windowY >= picture_.y && x < kScreenWidth && y < kScreenHeight;
  }

  // A left click on the picture is a press; moved with the button held, it drags, also beyond
  // the picture's edge, where the point stays on the screen's; the wheel turns by notches. The
  // other buttons mean nothing.
  void Pointer(const SDL_Event& event) {
    int x = 0, y = 0;
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
      dragging_ = PointOnScreen(event.button.x, event.button.y, x, y);
      if (dragging_) keys_.AddPointer(Input::Kind::kPress, x, y);
    } else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT) {
      dragging_ = false;
    } else if (event.type == SDL_MOUSEMOTION && dragging_ &&
               (event.motion.state & SDL_BUTTON_LMASK) != 0) {
      PointOnScreen(event.motion.x, event.motion.y, x, y);
      keys_.AddPointer(Input::Kind::kDrag, std::clamp(x, 0, kScreenWidth - 1),
                       std::clamp(y, 0, kScreenHeight - 1));
    } else if (event.type == SDL_MOUSEWHEEL) {
      int notches = event.wheel.y;  // away from the player is up
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      for (; notches > 0; --notches) keys_.AddPointer(Input::Kind::kWheelUp);
      for (; notches < 0; ++notches) keys_.AddPointer(Input::Kind::kWheelDown);
    }
  }

  // False when the event ends the keys: the window closed, an interrupt signal, or Ctrl+Break.
  bool Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT: return false;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          Show();
        }
        return true;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION:
      case SDL_MOUSEWHEEL: Pointer(event); return true;
      case SDL_TEXTINPUT:
        // Typed characters come from the text input, so that the player's layout and Shift
        // count. The text is UTF-8; the program reads CP850 bytes, so a letter such as ö
        // arrives as its byte and one that CP850 lacks is not typed.
        for (unsigned char byte : Cp850FromUtf8(event.text.text)) {
          if (byte >= 32 && byte != 127) keys_.AddCharacter(byte);
        }
        return true;
      case SDL_KEYDOWN: return KeyDown(event.key.keysym, event.key.repeat != 0);
      default: return true;
    }
  }

  // Keys that type no text: Enter, Esc, Backspace, Tab, Ctrl+letter and the extended keys.
  bool KeyDown(const SDL_Keysym& key, bool repeated) {
    const bool ctrl = (key.mod & KMOD_CTRL) != 0;
    const bool alt = (key.mod & KMOD_ALT) != 0;
    if (key.scancode == SDL_SCANCODE_PAUSE && ctrl) return false;  // Ctrl+Break
    if (key.sym == SDLK_RETURN && alt) {
      if (repeated) return true;  // held down, it would flicker between the two
      const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
      SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      Show();
      return true;
    }
    if (const PcKey* control = ControlKeyOf(key.sym)) {
      keys_.Add(*control);
      return true;
    }
    if (ctrl && key.sym >= SDLK_a && key.sym <= SDLK_z) {
      keys_.AddControlLetter(static_cast<char>(key.sym));
      return true;
    }
    // The keypad types digits with NumLock on and is a second set of cursor keys with it off, as
    // on a PC. The system knows the lock's state best: when the key types a digit, its text is
    // the very next event.
    const PcKey* extended = ExtendedKeyOf(key.scancode);
    if (extended != nullptr && !(OnKeypad(key.scancode) && TextFollows())) keys_.Add(*extended);
    return true;
  }

  void Close() {
    if (window_ == nullptr) return;
    if (arrow_ != nullptr) SDL_FreeCursor(arrow_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
    window_ = nullptr;
  }

  SDL_Window* window_;
  SDL_Cursor* arrow_;
  ScreenPixels shown_{};  // drawn again when the window is uncovered or resized
  WindowPicture picture_;
  bool dragging_ = false;  // the left button went down on the picture and is held
  KeyQueue keys_;
};

// The largest zoom from 1 to `asked` at which the window and its frame fit the usable area of
// the display (the desktop without its panels).
int ZoomThatFits(int asked, const SDL_Rect& usable, int frameWidth, int frameHeight) {
  int zoom = asked;
  while (zoom > 1 && (kScreenWidth * zoom + frameWidth > usable.w ||
                      kScreenHeight * zoom + frameHeight > usable.h)) {
    --zoom;
  }
  return zoom;
}

// Makes a window opened at `zoom` as large as fits on its display with the frame the window
// manager has drawn around it (known only once the window is there), and centres the whole
// on the usable area. When a larger zoom fits the usable area only without the frame's sides (a
// zoom 2 window on a desktop 1280 pixels wide), the window is maximized instead: the window
// manager gives it the usable area less the title bar, which the picture fills.
void FitOnDesktop(SDL_Window* window, int zoom) {
  SDL_PumpEvents();  // the window manager tells the frame's size among the window's first events
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &usable) != 0) {
    return;
  }
  const int framed = ZoomThatFits(zoom, usable, left + right, top + bottom);
  const int width = kScreenWidth * framed, height = kScreenHeight * framed;
  SDL_SetWindowSize(window, width, height);
  SDL_SetWindowPosition(window, usable.x + std::max(0, usable.w - width - left - right) / 2 + left,
                        usable.y + std::max(0, usable.h - height - top - bottom) / 2 + top);
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  if (!full && ZoomThatFits(zoom, usable, 0, 0) > framed) SDL_MaximizeWindow(window);
}

}  // namespace

std::optional<WindowPicture> ShowInWindow(SDL_Window* window, const ScreenPixels& screen) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return std::nullopt;  // shown at the next size change or uncovering
  int width = surface->w, height = surface->h;
  RealWindowSize(window, width, height);
  const SDL_Rect area{0, 0, std::min(width, surface->w), std::min(height, surface->h)};
  if (SDL_LockSurface(surface) != 0) return std::nullopt;
  if (surface->format->BytesPerPixel == 4) {
    DrawPicture<Uint32>(screen, surface, area);
  } else {
    DrawPicture<Uint16>(screen, surface, area);
  }
  SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurfaceRects(window, &area, 1);
  const SDL_Rect picture = LayoutIn(area).picture;
  return WindowPicture{picture.x, picture.y, picture.w, picture.h};
}

std::unique_ptr<DisplayBackend> MakeWindowBackend(const DriverConfig& config) {
  // The window's own surface in memory, never a texture of an OpenGL stack, which SDL would
  // otherwise try first.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  HandleXErrors();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::printf("Cannot open a window: %s\n", SDL_GetError());
    return nullptr;
  }
  // Without a display SDL falls back to drivers that show nothing; the program would then wait
  // for keys from a window nobody can see.
  const std::string driver = SDL_GetCurrentVideoDriver();
  if (driver == "offscreen" || driver == "dummy") {
    std::printf("Cannot open a window: no display (use output = headless to run without one)\n");
    SDL_Quit();
    return nullptr;
  }
  // A zoom too large for the desktop becomes the largest that fits, first without the window's
  // frame, then with it.
  SDL_Rect usable;
  const int zoom = SDL_GetDisplayUsableBounds(0, &usable) == 0
                       ? ZoomThatFits(config.scale, usable, 0, 0)
                       : config.scale;
  SDL_Window* window = SDL_CreateWindow(
      "Zelvara", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth * zoom,
      kScreenHeight * zoom,
      SDL_WINDOW_RESIZABLE | (config.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  if (window != nullptr) FitOnDesktop(window, zoom);
  if (window != nullptr) ShowWindowIcon(window);
  SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  if (surface == nullptr || (surface->format->BytesPerPixel != 4 &&
                             surface->format->BytesPerPixel != 2)) {
    std::printf("Cannot open a window: %s\n",
                surface == nullptr ? SDL_GetError() : "the display's colours are not supported");
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();
    return nullptr;
  }
  // Smaller than the screen at zoom 1, the picture would be cut off.
  SDL_SetWindowMinimumSize(window, kScreenWidth, kScreenHeight);
  SDL_StartTextInput();
  return std::make_unique<WindowBackend>(window);
}
