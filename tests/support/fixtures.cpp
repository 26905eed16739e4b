// Test fixtures shared by all suites.
#include "support/fixtures.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "dos/system.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace {

fs::path MakeTempFolder() {
  std::string pattern = (fs::temp_directory_path() / "zelvara-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << file;
}

}  // namespace

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "cannot read " << file;
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

ScratchDir::ScratchDir() : path_(MakeTempFolder()), previous_(fs::current_path()) {
  fs::current_path(path_);
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

void ScratchDir::Write(const std::string& name, std::string_view bytes) const {
  WriteBytes(path_ / name, bytes);
}
std::string ScratchDir::Read(const std::string& name) const { return ReadBytes(path_ / name); }
bool ScratchDir::Exists(const std::string& name) const { return fs::exists(path_ / name); }
void ScratchDir::Remove(const std::string& name) const { fs::remove_all(path_ / name); }

const LanguageSet kTestLanguages = {"dutch", "english", "french", "german"};

LanguageSet ShippedLanguages() {
  LanguageSet languages;
  for (const auto& entry : fs::directory_iterator(fs::path(ZELVARA_SOURCE_DIR) / "data/lng")) {
    if (entry.path().extension() == ".lng") languages.push_back(entry.path().stem().string());
  }
  std::sort(languages.begin(), languages.end());
  return languages;
}

std::optional<int> ExitCodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
  return std::nullopt;
}

std::string HeadlessDriver(const std::string& extraLines) {
  return "output = headless\nkeys = keys.bin\nscreenshot = screen.png\nclock = 12:00:00 +1\n" +
         extraLines;
}

std::string ToolPath(const std::string& name) {
  return std::string(ZELVARA_GAME_DIR) + "/../tools/" + name;
}

// The settings and the languages come from data/, as shipped, and the fonts from the Hershey font
// data, not from the built game directory, whose files are the developer's own once played.
GameDir::GameDir(const LanguageSet& languages) {
  const fs::path data = fs::path(ZELVARA_SOURCE_DIR) / "data";
  fs::create_directories(path() / "lng");
  fs::create_directories(path() / "drv");
  fs::copy_file(data / "zelvara.ini", path() / "zelvara.ini");
  for (const std::string& language : languages) {
    for (const char* extension : {".lng", ".hlp"}) {
      const std::string file = language + extension;
      fs::copy_file(data / "lng" / file, path() / "lng" / file);
    }
  }
  for (const char* font : {"rowmant.jhf", "rowmans.jhf"}) {
    fs::copy_file(fs::path(ZELVARA_FONT_DIR) / font, path() / "drv" / font);
  }
  SetDriver("");
  SetKeys("");
}

void GameDir::SetDriver(const std::string& extraLines) {
  Write("drv/svga256.drv", HeadlessDriver(extraLines));
}

RunResult GameDir::Run(const std::vector<std::string>& args,
                       std::optional<std::string> standardInput,
                       const std::function<void()>& inChild) const {
  const std::string program = std::string(ZELVARA_GAME_DIR) + "/zelvara";
  // Outside the game folder, which may be read-only and whose files the tests look at.
  const fs::path scratch = MakeTempFolder();
  const fs::path outputFile = scratch / "output";
  const fs::path inputFile = scratch / "input";
  WriteBytes(inputFile, standardInput.value_or(""));
  pid_t child = fork();
  if (child == 0) {
    if (chdir(path().c_str()) != 0) _exit(126);
    std::FILE* in = std::freopen(inputFile.c_str(), "rb", stdin);
    std::FILE* out = std::freopen(outputFile.c_str(), "wb", stdout);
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
  RunResult result{ExitCodeOfStatus(status), ReadBytes(outputFile)};
  fs::remove_all(scratch);
  return result;
}

ScreenPixels GameDir::Screenshot() const { return ReadIndexedPng(path() / "screen.png"); }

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
  if (setjmp(png_jmpbuf(png))) {
    ADD_FAILURE() << "cannot decode PNG " << file;
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(in);
    return pixels;
  }
  png_init_io(png, in);
  png_read_info(png, info);
  if (png_get_image_width(png, info) != kScreenWidth ||
      png_get_image_height(png, info) != kScreenHeight ||
      png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
      png_get_bit_depth(png, info) != 8) {
    ADD_FAILURE() << file << " is not a 640 x 480 8-bit indexed PNG";
  } else {
    std::vector<png_bytep> rows(kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y) rows[y] = pixels.data() + y * kScreenWidth;
    png_read_image(png, rows.data());
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(in);
  return pixels;
}

testing::AssertionResult SameScreen(const ScreenPixels& actual, const ScreenPixels& expected) {
  const auto first = std::mismatch(actual.begin(), actual.end(), expected.begin());
  if (first.first == actual.end()) return testing::AssertionSuccess();
  const auto at = first.first - actual.begin();
  std::size_t differing = 0;
  for (std::size_t i = 0; i < actual.size(); ++i) differing += actual[i] != expected[i];
  return testing::AssertionFailure()
         << "the screens differ first at (" << at % kScreenWidth << ", " << at / kScreenWidth
         << "), colour " << int{*first.first} << " where " << int{*first.second}
         << " was expected; " << differing << " pixels differ in all";
}

PixelBox DifferingPixels(const ScreenPixels& a, const ScreenPixels& b) {
  PixelBox box;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (a[y * kScreenWidth + x] == b[y * kScreenWidth + x]) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
             std::max(box.bottom, y)};
    }
  }
  return box;
}

int CountPixels(const ScreenPixels& screen, int x1, int y1, int x2, int y2, int color) {
  int count = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight &&
          screen[y * kScreenWidth + x] == color) {
        ++count;
      }
    }
  }
  return count;
}

int CountScreenPixels(int x1, int y1, int x2, int y2, int color) {
  return CountPixels(Screen(), x1, y1, x2, y2, color);
}
