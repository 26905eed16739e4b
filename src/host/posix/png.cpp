// Screenshots: the screen as an 8-bit palette PNG, written with libpng.
#include "console/png.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>

namespace {

bool WritePng(std::FILE* out, const ScreenPixels& screen) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[256];
  for (int i = 0; i < 256; ++i) {
    palette[i] = {VgaPalette()[i].r, VgaPalette()[i].g, VgaPalette()[i].b};
  }
  png_set_PLTE(png, info, palette, 256);
  // A frame is written at every key wait, so it should cost little: palette images compress well
  // unfiltered, and the fastest compression halves the time of a whole run for a few kilobytes.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_write_info(png, info);
  for (int y = 0; y < kScreenHeight; ++y) {
    png_write_row(png, screen.data() + y * kScreenWidth);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

// Written beside the picture under another name and renamed over it when whole, so that a program
// ended meanwhile (killed, or its disk full) leaves the old picture or the new one, never half.
// Whatever stands at that name (a leftover, or a link someone put there) is removed, and the file
// is made anew, exclusively and never through a link.
bool WriteIndexedPng(const std::string& path, const ScreenPixels& screen) {
  const std::string part = path + ".part";
  unlink(part.c_str());
  const int fd = open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  std::FILE* out = fdopen(fd, "wb");
  if (out == nullptr) {
    close(fd);
    unlink(part.c_str());
    return false;
  }
  const bool written = WritePng(out, screen);
  if (std::fclose(out) == 0 && written && std::rename(part.c_str(), path.c_str()) == 0) return true;
  std::remove(part.c_str());
  return false;
}
