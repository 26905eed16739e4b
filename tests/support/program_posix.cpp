// The parts of the fixtures that start processes and read PNG files, on a POSIX host.
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>

#include "support/fixtures.h"
#include "support/host_program.h"
#include "support/process.h"

namespace fs = std::filesystem;

fs::path MakeTempFolder() {
  std::string pattern = (fs::temp_directory_path() / "zelvara-test-XXXXXX").string();
  // mkdtemp replaces the X's inside pattern itself, so the string returned below holds the name of
  // the folder just made.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

RunResult GameDir::Run(const std::vector<std::string>& args,
                       std::optional<std::string> standardInput,
                       const std::function<void()>& inChild) const {
  const std::string program = std::string(ZELVARA_GAME_DIR) + "/zelvara";
  // Outside the game folder, which may be read-only and whose files the tests look at.
  const fs::path scratch = MakeTempFolder();
  const fs::path outputFile = scratch / "output";
  const fs::path inputFile = scratch / "input";
  // Written even when no input is given, so that the child reads an empty file instead of the
  // test's own standard input.
  WriteBytes(inputFile, standardInput.value_or(""));
  pid_t child = fork();
  if (child == 0) {
    // The child leaves by _exit, which neither flushes stdio buffers copied by fork nor runs the
    // test's exit handlers. Code 126 means its set-up failed, 127 that execv did.
    if (chdir(path().c_str()) != 0) _exit(126);
    std::FILE* in = std::freopen(inputFile.c_str(), "rb", stdin);
    std::FILE* out = std::freopen(outputFile.c_str(), "wb", stdout);
    // Standard error shares the open file of standard output, and with it the file position, so
    // neither overwrites the other.
    if (in == nullptr || out == nullptr || dup2(fileno(stdout), STDERR_FILENO) < 0) _exit(126);
    inChild();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // The output must be read before the scratch folder is removed.
  RunResult result{ExitCodeOfStatus(status), ReadBytes(outputFile)};
  fs::remove_all(scratch);
  return result;
}

ScreenPixels ReadIndexedPng(const fs::path& file) {
  // The classic reading interface, since it hands back the stored palette indexes unchanged.
  ScreenPixels pixels{};
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (in == nullptr) {
    ADD_FAILURE() << "cannot open PNG " << file;
    return pixels;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here with a nonzero value, so this branch also ends
  // failures of the calls below.
  if (setjmp(png_jmpbuf(png))) {
    ADD_FAILURE() << "cannot decode PNG " << file;
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(in);
    return pixels;
  }
  png_init_io(png, in);
  png_read_info(png, info);
  // Checked before any row is read: only at this size, at one byte a pixel, do the rows fit the
  // screen's array exactly.
  if (png_get_image_width(png, info) != kScreenWidth ||
      png_get_image_height(png, info) != kScreenHeight ||
      png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
      png_get_bit_depth(png, info) != 8) {
    ADD_FAILURE() << file << " is not a 640 x 480 8-bit indexed PNG";
  } else {
    std::vector<png_bytep> rows(kScreenHeight);
    // Each row pointer leads into pixels, so libpng decodes straight into the result; row 2 starts
    // at byte 2 * 640 = 1280.
    for (int y = 0; y < kScreenHeight; ++y) rows[y] = pixels.data() + y * kScreenWidth;
    png_read_image(png, rows.data());
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(in);
  return pixels;
}
