// The window's icon: the PNG the build links in, shown by the window manager in the task bar.
#include "host/posix/window_icon.h"

#include <png.h>

#include <vector>

#include "host/posix/window.h"

namespace {
const unsigned char* iconPng = nullptr;
std::size_t iconSize = 0;
}  // namespace

void SetWindowIcon(const unsigned char* png, std::size_t size) {
  iconPng = png;
  iconSize = size;
}

// An icon that cannot be read leaves the desktop's own: the game plays the same without it.
void ShowWindowIcon(SDL_Window* window) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (iconPng == nullptr || !png_image_begin_read_from_memory(&image, iconPng, iconSize)) return;
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.data(), int(image.width), int(image.height), 32, int(PNG_IMAGE_ROW_STRIDE(image)),
      SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}
