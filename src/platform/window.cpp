// The window display (SDL2): shows the screen zoomed in a window or full screen, and turns the
// window's key events into the characters the program reads, as a PC keyboard gave them.
//
// The screen's way to the window: the 640 x 480 buffer of 8-bit palette indexes is turned into
// RGB through the VGA palette, copied into a streaming texture of the same size, and that texture
// is scaled to the window by a whole factor with nearest-neighbour sampling (black borders around
// it when the window is larger). This happens only when the program waits for a key, and again
// whenever the window is uncovered or resized while it waits.
#include <SDL.h>

#include <cstdio>
#include <deque>
#include <string>

#include "platform/cp850.h"
#include "platform/display.h"

namespace {

// The PC scan codes of the extended keys, which the program receives as 0 and then the code.
int ScanCodeOf(SDL_Scancode key) {
  switch (key) {
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_KP_8: return 72;
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_KP_2: return 80;
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_KP_4: return 75;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_KP_6: return 77;
    case SDL_SCANCODE_HOME:
    case SDL_SCANCODE_KP_7: return 71;
    case SDL_SCANCODE_END:
    case SDL_SCANCODE_KP_1: return 79;
    case SDL_SCANCODE_PAGEUP:
    case SDL_SCANCODE_KP_9: return 73;
    case SDL_SCANCODE_PAGEDOWN:
    case SDL_SCANCODE_KP_3: return 81;
    case SDL_SCANCODE_INSERT:
    case SDL_SCANCODE_KP_0: return 82;
    case SDL_SCANCODE_DELETE:
    case SDL_SCANCODE_KP_PERIOD: return 83;
    case SDL_SCANCODE_F11: return 133;
    case SDL_SCANCODE_F12: return 134;
    default: break;
  }
  if (key >= SDL_SCANCODE_F1 && key <= SDL_SCANCODE_F10) return 59 + (key - SDL_SCANCODE_F1);
  return -1;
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

class WindowBackend : public DisplayBackend {
 public:
  WindowBackend(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture)
      : window_(window), renderer_(renderer), texture_(texture) {
    for (int i = 0; i < 256; ++i) {
      const Rgb& c = VgaPalette()[i];
      palette_[i] = 0xFF000000u | (c.r << 16) | (c.g << 8) | c.b;
    }
  }

  ~WindowBackend() override { Close(); }

  void Present(const ScreenPixels& screen) override {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
      for (int y = 0; y < kScreenHeight; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + y * pitch);
        for (int x = 0; x < kScreenWidth; ++x) row[x] = palette_[screen[y * kScreenWidth + x]];
      }
      SDL_UnlockTexture(texture_);
    }
    Redraw();
  }

  int NextKey() override {
    SDL_Event event;
    while (keys_.empty()) {
      // A blocking wait: while the player thinks, the process sleeps.
      if (SDL_WaitEvent(&event) == 0) return kKeysEnded;
      if (!Handle(event)) return kKeysEnded;
    }
    const int key = keys_.front();
    keys_.pop_front();
    return key;
  }

  void Finish(const ScreenPixels&) override { Close(); }

 private:
  // False when the event ends the keys: the window closed, an interrupt signal, or Ctrl+Break.
  bool Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT: return false;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          Redraw();
        }
        return true;
      case SDL_TEXTINPUT:
        // Typed characters come from the text input, so that the player's layout and Shift
        // count. The text is UTF-8; the program reads CP850 bytes, so a letter such as ö
        // arrives as its byte and one that CP850 lacks is not typed.
        for (unsigned char byte : Cp850FromUtf8(event.text.text)) {
          if (byte >= 32 && byte != 127) keys_.push_back(byte);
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
      Redraw();
      return true;
    }
    switch (key.sym) {
      case SDLK_RETURN:
      case SDLK_KP_ENTER: keys_.push_back(13); return true;
      case SDLK_ESCAPE: keys_.push_back(27); return true;
      case SDLK_BACKSPACE: keys_.push_back(8); return true;
      case SDLK_TAB: keys_.push_back(9); return true;
      default: break;
    }
    if (ctrl && key.sym >= SDLK_a && key.sym <= SDLK_z) {
      keys_.push_back(1 + (key.sym - SDLK_a));
      return true;
    }
    // The keypad types digits with NumLock on and is a second set of cursor keys with it off, as
    // on a PC. The system knows the lock's state best: when the key types a digit, its text is
    // the very next event.
    const int scanCode = ScanCodeOf(key.scancode);
    if (scanCode >= 0 && !(OnKeypad(key.scancode) && TextFollows())) {
      keys_.push_back(0);
      keys_.push_back(scanCode);
    }
    return true;
  }

  void Redraw() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  void Close() {
    if (window_ == nullptr) return;
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
    window_ = nullptr;
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  Uint32 palette_[256];
  std::deque<int> keys_;
};

}  // namespace

std::unique_ptr<DisplayBackend> MakeWindowBackend(const DriverConfig& config) {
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
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_Window* window = SDL_CreateWindow(
      "Zelvara", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth * config.scale,
      kScreenHeight * config.scale,
      SDL_WINDOW_RESIZABLE | (config.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* texture = renderer != nullptr ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                                 SDL_TEXTUREACCESS_STREAMING,
                                                                 kScreenWidth, kScreenHeight)
                                             : nullptr;
  // The zoom is always a whole factor, so every screen pixel becomes an equal square.
  if (texture == nullptr || SDL_RenderSetLogicalSize(renderer, kScreenWidth, kScreenHeight) != 0 ||
      SDL_RenderSetIntegerScale(renderer, SDL_TRUE) != 0) {
    std::printf("Cannot open a window: %s\n", SDL_GetError());
    if (texture != nullptr) SDL_DestroyTexture(texture);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();
    return nullptr;
  }
  // Smaller than the screen at zoom 1, the whole factor would be 0.
  SDL_SetWindowMinimumSize(window, kScreenWidth, kScreenHeight);
  SDL_StartTextInput();
  return std::make_unique<WindowBackend>(window, renderer, texture);
}
