// The window display on Windows: the screen as a 640 x 480 DIB of 8-bit palette indexes, drawn
// into the window by StretchDIBits as large as it fits, sharp at any size, black around it;
// the window's keys turned into the characters the program reads, as a PC keyboard gave them, and
// its mouse into the pointer's events, in the points of the screen. Windows draws the window only
// when the program waits for a key, and again when it is uncovered or resized meanwhile; the
// waits sleep in the message queue and use no CPU.
#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdio>

#include "console/key_queue.h"
#include "dos/cp850.h"
#include "host/windows/backends.h"
#include "host/windows/utf16.h"

namespace {

constexpr wchar_t kClassName[] = L"Zelvara";
// Posted by the console's handler: Ctrl+C or Ctrl+Break in the console the game was started from.
constexpr UINT kInterrupted = WM_APP;

HWND consoleWindow = nullptr;  // the window an interrupt in the console ends

BOOL WINAPI OnConsoleEvent(DWORD) {
  if (consoleWindow != nullptr) PostMessageW(consoleWindow, kInterrupted, 0, 0);
  return TRUE;
}

// The extended keys of kPcKeys by their virtual keys. The keypad's cursor keys with NumLock off
// come as these too, and its digits with NumLock on as typed characters, as on a PC.
const PcKey* ExtendedKeyOf(WPARAM key) {
  switch (key) {
    case VK_UP: return &PcKeyNamed("ArrowUp");
    case VK_DOWN: return &PcKeyNamed("ArrowDown");
    case VK_LEFT: return &PcKeyNamed("ArrowLeft");
    case VK_RIGHT: return &PcKeyNamed("ArrowRight");
    case VK_HOME: return &PcKeyNamed("Home");
    case VK_END: return &PcKeyNamed("End");
    case VK_PRIOR: return &PcKeyNamed("PageUp");
    case VK_NEXT: return &PcKeyNamed("PageDown");
    case VK_INSERT: return &PcKeyNamed("Insert");
    case VK_DELETE: return &PcKeyNamed("Delete");
    case VK_F1: return &PcKeyNamed("F1");
    case VK_F2: return &PcKeyNamed("F2");
    case VK_F3: return &PcKeyNamed("F3");
    case VK_F4: return &PcKeyNamed("F4");
    case VK_F5: return &PcKeyNamed("F5");
    case VK_F6: return &PcKeyNamed("F6");
    case VK_F7: return &PcKeyNamed("F7");
    case VK_F8: return &PcKeyNamed("F8");
    case VK_F9: return &PcKeyNamed("F9");
    case VK_F10: return &PcKeyNamed("F10");
    case VK_F11: return &PcKeyNamed("F11");
    case VK_F12: return &PcKeyNamed("F12");
    default: return nullptr;
  }
}

const PcKey* ControlKeyOf(WPARAM key) {
  switch (key) {
    case VK_RETURN: return &PcKeyNamed("Enter");
    case VK_ESCAPE: return &PcKeyNamed("Escape");
    case VK_BACK: return &PcKeyNamed("Backspace");
    case VK_TAB: return &PcKeyNamed("Tab");
    default: return nullptr;
  }
}

bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

class WindowBackend : public DisplayBackend {
 public:
  WindowBackend() {
    info_.header.biSize = sizeof info_.header;
    info_.header.biWidth = kScreenWidth;
    info_.header.biHeight = -kScreenHeight;  // the first row at the top
    info_.header.biPlanes = 1;
    info_.header.biBitCount = 8;
    info_.header.biCompression = BI_RGB;
    info_.header.biClrUsed = 256;
    for (int i = 0; i < 256; ++i) {
      info_.colors[i] = {VgaPalette()[i].b, VgaPalette()[i].g, VgaPalette()[i].r, 0};
    }
  }
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;
  ~WindowBackend() override { Close(); }

  bool Open(int zoom, bool fullscreen) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &WindowBackend::Receive;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);
    // A zoom too large for the desktop becomes the largest at which the window and its frame fit
    // the work area (the desktop without its task bar).
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
    RECT frame{};
    for (;; --zoom) {
      frame = {0, 0, kScreenWidth * zoom, kScreenHeight * zoom};
      AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
      if (zoom == 1 || (frame.right - frame.left <= work.right - work.left &&
                        frame.bottom - frame.top <= work.bottom - work.top)) {
        break;
      }
    }
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    window_ = CreateWindowExW(0, kClassName, L"Zelvara", kStyle,
                              work.left + std::max(0L, (work.right - work.left - width) / 2),
                              work.top + std::max(0L, (work.bottom - work.top - height) / 2),
                              width, height, nullptr, nullptr, instance, this);
    if (window_ == nullptr) return false;
    RECT smallest{0, 0, kScreenWidth, kScreenHeight};
    AdjustWindowRectEx(&smallest, kStyle, FALSE, 0);
    smallest_ = {smallest.right - smallest.left, smallest.bottom - smallest.top};
    if (fullscreen) ToggleFullScreen();
    ShowWindow(window_, SW_SHOW);
    consoleWindow = window_;
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
    return true;
  }

  void Present(const ScreenPixels& screen) override {
    shown_ = screen;
    InvalidateRect(window_, nullptr, FALSE);
    UpdateWindow(window_);
  }

  int NextKey() override {
    while (keys_.Empty()) {
      MSG message;
      if (ended_ || GetMessageW(&message, nullptr, 0, 0) <= 0) return kKeysEnded;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    return keys_.Take();
  }

  // Messages are handled as at a key wait: the window is drawn again when uncovered, keys are
  // queued for the reads to come, and Ctrl+Break, closing and an interrupt end the wait.
  bool Pause(int milliseconds) override {
    const ULONGLONG until = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    for (ULONGLONG now = GetTickCount64(); !ended_ && now < until; now = GetTickCount64()) {
      MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(until - now), QS_ALLINPUT,
                                  MWMO_INPUTAVAILABLE);
      MSG message;
      while (!ended_ && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
    return !ended_;
  }

  void Finish(const ScreenPixels&) override { Close(); }

 private:
  static LRESULT CALLBACK Receive(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
      const auto* created = reinterpret_cast<const CREATESTRUCTW*>(l);
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created->lpCreateParams));
    }
    auto* self = reinterpret_cast<WindowBackend*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self != nullptr ? self->Handle(window, message, w, l) : DefWindowProcW(window, message, w, l);
  }

  LRESULT Handle(HWND window, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
      case WM_PAINT: Paint(); return 0;
      case WM_ERASEBKGND: return 1;  // the painting covers every pixel
      case WM_GETMINMAXINFO:
        // Smaller than the screen at zoom 1, the picture would be cut off.
        reinterpret_cast<MINMAXINFO*>(l)->ptMinTrackSize = smallest_;
        return 0;
      case WM_CLOSE:
      case kInterrupted: ended_ = true; return 0;
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        if (KeyDown(w, l)) return 0;
        break;
      case WM_CHAR: Typed(static_cast<wchar_t>(w)); return 0;
      case WM_SYSCHAR: return 0;  // Alt with a letter: no menu to open, and no beep
      case WM_LBUTTONDOWN: {
        int x = 0, y = 0;
        dragging_ = PointOnScreen(GET_X_LPARAM(l), GET_Y_LPARAM(l), x, y);
        if (dragging_) {
          SetCapture(window);  // a drag goes on beyond the window's edge
          keys_.AddPointer(Input::Kind::kPress, x, y);
        }
        return 0;
      }
      case WM_LBUTTONUP:
        if (dragging_) ReleaseCapture();
        dragging_ = false;
        return 0;
      case WM_MOUSEMOVE:
        if (dragging_ && (w & MK_LBUTTON) != 0) {
          int x = 0, y = 0;
          PointOnScreen(GET_X_LPARAM(l), GET_Y_LPARAM(l), x, y);
          keys_.AddPointer(Input::Kind::kDrag, std::clamp(x, 0, kScreenWidth - 1),
                           std::clamp(y, 0, kScreenHeight - 1));
        }
        return 0;
      case WM_MOUSEWHEEL:
        // A wheel with finer steps than notches adds them up; away from the player is up.
        wheel_ += GET_WHEEL_DELTA_WPARAM(w);
        for (; wheel_ >= WHEEL_DELTA; wheel_ -= WHEEL_DELTA) keys_.AddPointer(Input::Kind::kWheelUp);
        for (; wheel_ <= -WHEEL_DELTA; wheel_ += WHEEL_DELTA) keys_.AddPointer(Input::Kind::kWheelDown);
        return 0;
      default: break;
    }
    return DefWindowProcW(window, message, w, l);
  }

  // Keys that type no text: Enter, Esc, Backspace, Tab, Ctrl+letter and the extended keys. False
  // for the keys the window leaves to Windows (Alt+F4, Alt+Space).
  bool KeyDown(WPARAM key, LPARAM l) {
    const bool alt = (l & (1 << 29)) != 0;
    const bool repeated = (l & (1 << 30)) != 0;
    if (key == VK_CANCEL) {  // Ctrl+Break
      ended_ = true;
      return true;
    }
    if (key == VK_RETURN && alt) {
      if (!repeated) ToggleFullScreen();  // held down, it would flicker between the two
      return true;
    }
    if (alt) return false;  // Alt+F4 closes the window, Alt+Space opens its menu
    if (const PcKey* control = ControlKeyOf(key)) {
      keys_.Add(*control);
      return true;
    }
    // Ctrl with a letter, but not AltGr (Ctrl and Alt), which types a character of the layout.
    if (Held(VK_CONTROL) && !Held(VK_MENU) && key >= 'A' && key <= 'Z') {
      keys_.AddControlLetter(static_cast<char>(key - 'A' + 'a'));
      return true;
    }
    if (const PcKey* extended = ExtendedKeyOf(key)) keys_.Add(*extended);
    return true;
  }

  // Typed characters come as the layout gives them, Shift and dead keys included, in UTF-16;
  // the program reads CP850 bytes, by the code page table every host uses, so a letter such as ö
  // arrives as its byte and one that CP850 lacks is not typed. The control characters came as
  // keys already.
  void Typed(wchar_t c) {
    if (c < 32 || c == 127) return;
    for (unsigned char byte : Cp850FromUtf8(Utf8FromUtf16(std::wstring_view(&c, 1)))) {
      keys_.AddCharacter(byte);
    }
  }

  // Where the picture stands in the client area: as large as the area holds in the screen's
  // shape, centred. An area smaller than the screen shows it at zoom 1, cut off where it ends.
  RECT Picture() const {
    RECT client{};
    GetClientRect(window_, &client);
    int width = std::min<int>(client.right, client.bottom * kScreenWidth / kScreenHeight);
    int height = width * kScreenHeight / kScreenWidth;
    if (width < kScreenWidth || height < kScreenHeight) width = kScreenWidth, height = kScreenHeight;
    const int x = (static_cast<int>(client.right) - width) / 2;
    const int y = (static_cast<int>(client.bottom) - height) / 2;
    return {x, y, x + width, y + height};
  }

  bool PointOnScreen(int windowX, int windowY, int& x, int& y) const {
    const RECT picture = Picture();
    const int width = picture.right - picture.left, height = picture.bottom - picture.top;
    x = (windowX - picture.left) * kScreenWidth / width;
    y = (windowY - picture.top) * kScreenHeight / height;
    return windowX >= picture.left && windowY >= picture.top && x < kScreenWidth && y < kScreenHeight;
  }

  // At a whole zoom every screen pixel is a square of whole pixels, none blended with its
  // neighbours. Between two, the screen is zoomed pixel by pixel to the next whole zoom and that
  // scaled smoothly down, so that the pixels stay sharp and the screen is never cut off.
  void Paint() {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window_, &paint);
    RECT client{};
    GetClientRect(window_, &client);
    const RECT picture = Picture();
    const int width = picture.right - picture.left, height = picture.bottom - picture.top;
    const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    const RECT borders[] = {
        {0, 0, client.right, picture.top},
        {0, picture.bottom, client.right, client.bottom},
        {0, picture.top, picture.left, picture.bottom},
        {picture.right, picture.top, client.right, picture.bottom},
    };
    for (const RECT& border : borders) {
      if (border.right > border.left && border.bottom > border.top) FillRect(dc, &border, black);
    }
    const auto* bitmap = reinterpret_cast<const BITMAPINFO*>(&info_);
    const int zoom = (width + kScreenWidth - 1) / kScreenWidth;
    if (width == kScreenWidth * zoom) {
      SetStretchBltMode(dc, COLORONCOLOR);
      StretchDIBits(dc, picture.left, picture.top, width, height, 0, 0, kScreenWidth,
                    kScreenHeight, shown_.data(), bitmap, DIB_RGB_COLORS, SRCCOPY);
    } else {
      const HDC zoomed = CreateCompatibleDC(dc);
      const HBITMAP pixels = CreateCompatibleBitmap(dc, kScreenWidth * zoom, kScreenHeight * zoom);
      const HGDIOBJ before = SelectObject(zoomed, pixels);
      SetStretchBltMode(zoomed, COLORONCOLOR);
      StretchDIBits(zoomed, 0, 0, kScreenWidth * zoom, kScreenHeight * zoom, 0, 0, kScreenWidth,
                    kScreenHeight, shown_.data(), bitmap, DIB_RGB_COLORS, SRCCOPY);
      SetStretchBltMode(dc, HALFTONE);
      SetBrushOrgEx(dc, 0, 0, nullptr);
      StretchBlt(dc, picture.left, picture.top, width, height, zoomed, 0, 0, kScreenWidth * zoom,
                 kScreenHeight * zoom, SRCCOPY);
      SelectObject(zoomed, before);
      DeleteObject(pixels);
      DeleteDC(zoomed);
    }
    EndPaint(window_, &paint);
  }

  // Full screen is the whole monitor without a frame; back in the window, it stands where it was.
  void ToggleFullScreen() {
    const LONG_PTR style = GetWindowLongPtrW(window_, GWL_STYLE);
    if ((style & WS_OVERLAPPEDWINDOW) != 0) {
      MONITORINFO monitor{};
      monitor.cbSize = sizeof monitor;
      placement_.length = sizeof placement_;
      if (!GetWindowPlacement(window_, &placement_) ||
          !GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
        return;
      }
      SetWindowLongPtrW(window_, GWL_STYLE, (style & ~WS_OVERLAPPEDWINDOW) | WS_POPUP);
      const RECT& all = monitor.rcMonitor;
      SetWindowPos(window_, HWND_TOP, all.left, all.top, all.right - all.left,
                   all.bottom - all.top, SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    } else {
      SetWindowLongPtrW(window_, GWL_STYLE, (style & ~WS_POPUP) | WS_OVERLAPPEDWINDOW);
      SetWindowPlacement(window_, &placement_);
      SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    }
    InvalidateRect(window_, nullptr, FALSE);
  }

  void Close() {
    if (window_ == nullptr) return;
    consoleWindow = nullptr;
    DestroyWindow(window_);
    window_ = nullptr;
  }

  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
  } info_{};
  HWND window_ = nullptr;
  ScreenPixels shown_{};  // drawn again when the window is uncovered or resized
  POINT smallest_{};  // the window's size at zoom 1
  WINDOWPLACEMENT placement_{};  // where the window stood before full screen
  bool ended_ = false;  // closed, Ctrl+Break or an interrupt
  bool dragging_ = false;  // the left button went down on the picture and is held
  int wheel_ = 0;  // wheel turns not yet a whole notch
  KeyQueue keys_;
};

}  // namespace

std::unique_ptr<DisplayBackend> MakeWindowBackend(const DriverConfig& config) {
  auto backend = std::make_unique<WindowBackend>();
  if (!backend->Open(config.scale, config.fullscreen)) {
    std::printf("Cannot open a window: error %lu\n", GetLastError());
    return nullptr;
  }
  // Started by itself (from the Start menu or Explorer), the game got a console window of its
  // own, which would only stand empty beside the game's: it goes. Started from a console, the
  // game keeps it for its messages.
  DWORD attached[2];
  if (GetConsoleProcessList(attached, 2) == 1) FreeConsole();
  return backend;
}
