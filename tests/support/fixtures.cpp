// Test fixtures shared by all suites.
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "dos/system.h"
#include "support/host_program.h"

namespace fs = std::filesystem;

// Gives the suites their files, folders, exit codes and screen comparisons. A ScratchDir makes a
// temporary folder the current directory, and GameDir fills one with copies of the game's data, a
// headless driver and an empty key file. ExitCodeOf turns the exception that ends the program into
// a value, and the pixel helpers work on whole screens stored row by row. The current directory
// belongs to the whole process, so scratch folders that overlap must end in reverse order.
void WriteBytes(const fs::path& file, std::string_view bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << file;
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    // Marks the test as failed but lets it run on, with an empty string as the content.
    ADD_FAILURE() << "cannot read " << file;
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The old directory is noted before the body changes it, for the destructor to return to.
ScratchDir::ScratchDir() : path_(MakeTempFolder()), previous_(fs::current_path()) {
  fs::current_path(path_);
}

// Leaves the folder before removing it, and first adds the owner's rights to it, since its entries
// cannot be deleted without write permission. Errors go into a variable because a destructor must
// not throw.
ScratchDir::~ScratchDir() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

void ScratchDir::Write(const std::string& name, std::string_view bytes) const {
  // A name must be relative: joining an absolute one would drop the scratch folder from the path.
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
  // A directory is listed in no particular order, so the names are sorted to give the same list
  // everywhere.
  std::sort(languages.begin(), languages.end());
  return languages;
}

std::optional<int> ExitCodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const ProgramExit& exit) {
    // Only ProgramExit is turned into a code; other exceptions pass through to the test.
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
      // Each language needs both its files in data/lng; copy_file throws if one is missing, and
      // the folder is not built.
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

ScreenPixels GameDir::Screenshot() const { return ReadIndexedPng(path() / "screen.png"); }

// The expected screen must be at least as long as the actual one, since mismatch checks only the
// end of the first. An index is split back into a place: with 640 pixels to a row, 1290 is (10,
// 2).
testing::AssertionResult SameScreen(const ScreenPixels& actual, const ScreenPixels& expected) {
  const auto first = std::mismatch(actual.begin(), actual.end(), expected.begin());
  if (first.first == actual.end()) return testing::AssertionSuccess();
  const auto at = first.first - actual.begin();
  std::size_t differing = 0;
  for (std::size_t i = 0; i < actual.size(); ++i) differing += actual[i] != expected[i];
  // The braces widen the colours to int, so that they print as numbers.
  return testing::AssertionFailure()
         << "the screens differ first at (" << at % kScreenWidth << ", " << at / kScreenWidth
         << "), colour " << int{*first.first} << " where " << int{*first.second}
         << " was expected; " << differing << " pixels differ in all";
}

// The box starts inside out, left at the width and right at -1, so the first difference sets all
// four sides and equal screens leave it empty.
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
      // The bounds are tested before the pixel is read, so parts of a rectangle beyond the screen
      // count as nothing.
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
