// The browser display (web build): shows the screen on the page's canvas and turns the page's key
// events into the characters the program reads, the same bytes as the window gives, and the
// canvas's pointer events into the pointer's, in the points of the screen.
//
// The program's code stays as it is: a key read that finds the queue empty suspends the whole
// program (Asyncify) until a key event arrives, so the page stays responsive while the player
// thinks and no CPU is used. The canvas holds the 640 x 480 screen at its own size; the page
// shows it at the largest size that fits (web/index.html): a whole zoom pixel by pixel, and a
// size between two whole zooms as the next whole zoom scaled smoothly down.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "console/backend.h"
#include "console/key_queue.h"
#include "console/page.h"
#include "dos/cp850.h"
#include "host/web/web_files.h"

namespace {

KeyQueue keys;
bool keysEnded = false;

// The pixels are RGBA bytes in screen order, as an ImageData holds them. Each screen shown counts
// in Module.zelvaraFrames, with the time of the last in Module.zelvaraShownAt (for the tests and
// the latency measurement).
// They go to the page's screen of 640 x 480, which the page draws on its canvas at the size
// that fits (web/index.html). Only the box that holds every changed pixel is put and drawn
// again: scaling the whole screen to a size between two whole zooms takes several milliseconds
// of the page's time, a move of a peg changes a small part of it.
EM_JS(void, ShowOnCanvas, (const std::uint32_t* pixels, int width, int height, int left, int top,
                           int right, int bottom), {
  if (left < right) {
    const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4),
                                width, height);
    Module.zelvaraScreen.getContext('2d').putImageData(image, 0, 0, left, top, right - left,
                                                       bottom - top);
    Module.zelvaraShow(left, top, right, bottom);
  }
  Module.zelvaraFrames = (Module.zelvaraFrames || 0) + 1;
  Module.zelvaraShownAt = performance.now();
});

// Suspends the program until a key event wakes it. The page says then what the keys before
// changed (SayOnPage).
EM_ASYNC_JS(void, WaitForKeyEvent, (), {
  Module.zelvaraWaiting = true;
  if (Module.onZelvaraWait) Module.onZelvaraWait();
  await new Promise(resolve => { Module.zelvaraWake = resolve; });
  Module.zelvaraWaiting = false;
});

// Suspends the program for a while, the page going on meanwhile.
EM_ASYNC_JS(void, Sleep, (int milliseconds), {
  await new Promise(resolve => setTimeout(resolve, milliseconds));
});

// Resolving the promise only schedules the program's return: it goes on after this event.
EM_JS(void, WakeProgram, (), {
  if (Module.zelvaraWake) {
    Module.zelvaraWake();
    Module.zelvaraWake = null;
  }
});

EM_JS(void, TellPageTheEnd, (), {
  if (Module.onZelvaraEnd) Module.onZelvaraEnd();
});

// The parts are UTF-8 texts, each ended by a 0 byte (SayOnPage).
EM_JS(void, TellPageTheWords, (int what, const char* parts, int count, bool onRequest), {
  if (!Module.onZelvaraWords) return;
  const texts = [];
  for (let at = parts; texts.length < count; at += lengthBytesUTF8(texts.at(-1)) + 1) {
    texts.push(UTF8ToString(at));
  }
  Module.onZelvaraWords(what, texts, onRequest);
});

EM_JS(void, ReadWordsBack, (), {
  if (Module.onZelvaraReadBack) Module.onZelvaraReadBack();
});

EM_JS(void, TellPageTheState, (const char* language, const char* keys, int screen, bool practice), {
  if (Module.onZelvaraState) {
    Module.onZelvaraState(UTF8ToString(language), UTF8ToString(keys), screen, practice);
  }
});

// The kept game's record is web/files.js's. The program waits while it is read, not while it is
// stored: the record is replaced whole, the browser stores the replacements in their order, and a
// tab closed meanwhile keeps the game of the move before.
EM_JS(void, StoreKeptGame, (const char* bytes, int length), {
  Module.zelvaraKeepGame(HEAPU8.slice(bytes, bytes + length));
});
EM_ASYNC_JS(int, FindKeptGame, (), { return await Module.zelvaraTakeKeptGame(); });
EM_JS(int, KeptGameLength, (), { return Module.zelvaraKeptGameFound.length; });
EM_JS(void, CopyKeptGame, (char* to), {
  HEAPU8.set(Module.zelvaraKeptGameFound, to);
  Module.zelvaraKeptGameFound = null;
});

// The browser's own keys stay its own, so that the page can always be reloaded, left or closed:
// reloading (F5, Ctrl+R), the address bar (F6, Ctrl+L), tabs and windows (Ctrl+T, Ctrl+W,
// Ctrl+N, Ctrl+Tab), back and forward (Alt+Left, Alt+Right), and whatever is pressed with the
// system's own modifier (Meta). The program never sees them, so no key assignment takes them.
bool IsBrowserKey(const EmscriptenKeyboardEvent& event) {
  const std::string_view key = event.key;
  if (event.metaKey != 0 || key == "F5" || key == "F6") return true;
  if (event.altKey != 0 && event.ctrlKey == 0) return key == "ArrowLeft" || key == "ArrowRight";
  if (event.ctrlKey == 0 || event.altKey != 0) return false;
  if (key == "Tab") return true;
  const char letter = key.size() == 1 ? static_cast<char>(key[0] | 0x20) : 0;
  return std::string_view("rltwn").find(letter) != std::string_view::npos && letter != 0;
}

bool IsOneCharacter(std::string_view key) {
  int characters = 0;
  for (char c : key) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return characters == 1;
}

// Queues the bytes of a key press; false for a key the program never sees, which the browser then
// handles as usual.
bool QueueKey(const EmscriptenKeyboardEvent& event) {
  if (IsBrowserKey(event)) return false;
  const std::string_view key = event.key;
  const bool ctrl = event.ctrlKey != 0;
  const bool alt = event.altKey != 0;
  // Ctrl+Break: its browser name is Pause, or Cancel where the system turns Ctrl+Pause into it.
  if (ctrl && (key == "Pause" || key == "Cancel" || std::strcmp(event.code, "Pause") == 0)) {
    keysEnded = true;
    return true;
  }
  // Alt+Enter is the window's full-screen switch, which the browser's own keys are in the page;
  // there it reads the spoken words of the screen back (SayOnPage), and the program never sees it
  // (the wait it wakes finds no key and goes on waiting).
  if (key == "Enter" && alt) {
    ReadWordsBack();
    return true;
  }
  // The page's key names are the table's own. The keypad's keys have the names of the cursor keys
  // with NumLock off and type their digits with it on, as on a PC.
  if (const PcKey* named = FindPcKey(key)) {
    keys.Add(*named);
    return true;
  }

  // A key that types a character has that character as its name ("a", "ö", "€"); the other keys'
  // names are words ("Enter", "F1", and "Dead" for a dead key, which types nothing by itself).
  if (IsOneCharacter(key)) {
    const bool altGr = ctrl && alt;  // how some systems report the key that types a layout's extras
    if (ctrl && !altGr) {
      const char letter = static_cast<char>(key[0] | 0x20);
      if (letter < 'a' || letter > 'z') return false;
      keys.AddControlLetter(letter);
      return true;
    }
    // The program reads CP850 bytes, as the window gives them: a character that CP850 lacks is not
    // typed. With the system's own modifier, the keys are its shortcuts.
    const std::string typed = Cp850FromUtf8(key);
    const unsigned char byte = typed.empty() ? 0 : typed[0];
    if (byte < 32 || byte == 127 || event.metaKey != 0) return false;
    keys.AddCharacter(byte);
    return true;
  }
  return false;
}

// Held down, a key repeats through the browser's own repeated key-down events, as in the window.
EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
  const bool handled = QueueKey(*event);
  if (handled) WakeProgram();
  return handled;  // true keeps the browser from acting on the key too (scrolling, leaving)
}

// The canvas's pointer events, a mouse's and a finger's alike, in the points of the screen
// (the canvas is zoomed by the page): a press of the main button or a touch on the canvas, the
// pointer moved while it is held (a drag, also beyond the canvas's edge, where the point stays on
// the screen's), and the wheel by notches. The canvas takes a finger's gestures for itself, so
// that a drag or a double tap neither scrolls nor zooms the page.
EM_JS(void, ListenToThePointer, (int press, int drag, int wheelUp, int wheelDown), {
  const canvas = Module.canvas;
  if (canvas.zelvaraPointer) return;
  canvas.zelvaraPointer = true;
  canvas.style.touchAction = 'none';
  const point = (event, clamp) => {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - box.left) * 640 / box.width);
    const y = Math.floor((event.clientY - box.top) * 480 / box.height);
    if (clamp) return [Math.min(Math.max(x, 0), 639), Math.min(Math.max(y, 0), 479)];
    return x >= 0 && x < 640 && y >= 0 && y < 480 ? [x, y] : null;
  };
  let held = null;  // the pointer pressed on the canvas, while it is held
  canvas.addEventListener('pointerdown', (event) => {
    if (!event.isPrimary || event.button !== 0) return;
    const at = point(event, false);
    if (!at) return;
    held = event.pointerId;
    canvas.setPointerCapture(held);
    _ZelvaraPointer(press, at[0], at[1]);
  });
  canvas.addEventListener('pointermove', (event) => {
    if (event.pointerId !== held) return;
    const at = point(event, true);
    _ZelvaraPointer(drag, at[0], at[1]);
  });
  const release = (event) => { if (event.pointerId === held) held = null; };
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', release);
  // A notch of a mouse wheel is 100 pixels or 3 lines in the browsers; a touchpad's small steps
  // add up to notches.
  let turned = 0;
  canvas.addEventListener('wheel', (event) => {
    event.preventDefault();
    turned += event.deltaMode === 0 ? event.deltaY / 100
            : event.deltaMode === 1 ? event.deltaY / 3 : event.deltaY;
    for (; turned >= 1; turned -= 1) _ZelvaraPointer(wheelDown, 0, 0);
    for (; turned <= -1; turned += 1) _ZelvaraPointer(wheelUp, 0, 0);
  }, {passive: false});
});

}  // namespace

// Called by the page's pointer listeners above.
extern "C" EMSCRIPTEN_KEEPALIVE void ZelvaraPointer(int kind, int x, int y) {
  keys.AddPointer(static_cast<Input::Kind>(kind), x, y);
  WakeProgram();
}

namespace {

class CanvasBackend : public DisplayBackend {
 public:
  CanvasBackend() {
    for (int i = 0; i < 256; ++i) {
      const Rgb& c = VgaPalette()[i];
      palette_[i] = 0xFF000000u | (c.b << 16) | (c.g << 8) | c.r;  // RGBA in memory order
    }
  }

  // The page's screen holds the pixels shown last, as pixels_ does: both start all zero.
  void Present(const ScreenPixels& screen) override {
    int left = kScreenWidth, top = kScreenHeight, right = 0, bottom = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const int i = y * kScreenWidth + x;
        const std::uint32_t colour = palette_[screen[i]];
        if (colour == pixels_[i]) continue;
        pixels_[i] = colour;
        left = std::min(left, x);
        right = std::max(right, x + 1);
        top = std::min(top, y);
        bottom = y + 1;
      }
    }
    ShowOnCanvas(pixels_, kScreenWidth, kScreenHeight, left, top, right, bottom);
  }

  // Between two keys another tab may store the files anew.
  int NextKey() override {
    ForgetStoredReads();
    while (keys.Empty() && !keysEnded) WaitForKeyEvent();
    if (keys.Empty()) return kKeysEnded;
    return keys.Take();
  }

  bool Pause(int milliseconds) override {
    Sleep(milliseconds);
    return !keysEnded;
  }

  // After the end the page takes no keys at all: they are all the browser's again.
  void Finish(const ScreenPixels& screen) override {
    Present(screen);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    TellPageTheEnd();
  }

 private:
  std::uint32_t palette_[256];
  std::uint32_t pixels_[kScreenWidth * kScreenHeight] = {};
};

}  // namespace

// The web build has the one back end, the page's canvas, whatever the driver file says.
std::unique_ptr<DisplayBackend> MakeDisplayBackend(const DriverConfig&) {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, OnKeyDown);
  ListenToThePointer(static_cast<int>(Input::Kind::kPress), static_cast<int>(Input::Kind::kDrag),
                     static_cast<int>(Input::Kind::kWheelUp),
                     static_cast<int>(Input::Kind::kWheelDown));
  return std::make_unique<CanvasBackend>();
}

void ShowEndWithoutScreen() { TellPageTheEnd(); }

void ShowPageState(const PageState& state) {
  const std::string language(state.languageFile);
  TellPageTheState(language.c_str(), Utf8FromCp850(state.directionKeys).c_str(),
                   static_cast<int>(state.screen), state.practiceMode);
}

void KeepGame(std::string_view bytes) {
  StoreKeptGame(bytes.data(), static_cast<int>(bytes.size()));
}

std::optional<KeptGame> TakeKeptGame() {
  const int secondsMore = FindKeptGame();
  if (secondsMore < 0) return std::nullopt;
  KeptGame kept{std::string(static_cast<std::size_t>(KeptGameLength()), '\0'), secondsMore};
  CopyKeptGame(kept.bytes.data());
  return kept;
}

void SayOnPage(Spoken what, std::initializer_list<std::string_view> parts, bool onRequest) {
  std::string texts;
  // The control characters that a name or a help line may hold are not said (nor is a 0 byte,
  // which would end the part).
  for (const std::string_view part : parts) {
    for (const char c : Utf8FromCp850(part)) {
      if (static_cast<unsigned char>(c) >= 32) texts += c;
    }
    texts += '\0';
  }
  TellPageTheWords(static_cast<int>(what), texts.c_str(), static_cast<int>(parts.size()),
                   onRequest);
}
