// Test fixtures shared by all suites: a scratch game folder, the in-process screen
// (support/test_screen.h), and the runner of the real program for end-to-end tests.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "console/graph.h"
#include "dos/system.h"
#include "support/test_screen.h"

// The whole of a file, byte for byte; fails the test when the file cannot be read.
std::string ReadBytes(const std::filesystem::path& file);

// A fresh temporary folder that is the current directory while the object lives, and is removed
// with all it holds at the end, read-only files and folders included.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes bytes to a file below the folder (parent folders are made); "/" separates.
  void Write(const std::string& name, std::string_view bytes) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;
  void Remove(const std::string& name) const;  // a file, or a folder with all it holds

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// Languages by the name of their files in data/lng, without ".lng" and ".hlp".
using LanguageSet = std::vector<std::string>;
// What a game folder holds unless a test names other languages: Dutch, English, French and
// German, the list that tests count positions in. Adding a language to data/lng leaves it as it is.
extern const LanguageSet kTestLanguages;
// Every language in data/lng, sorted by name.
LanguageSet ShippedLanguages();

// Runs f and returns the exit code that ended it, or nothing if f returned normally. A run-time
// error ends with its RunErrorNumber (dos/system.h).
std::optional<int> ExitCodeOf(const std::function<void()>& f);

std::string HeadlessDriver(const std::string& extraLines = {});

// A tool built with the game, by its name ("zelvara-hiscore", "zelvara-solve").
std::string ToolPath(const std::string& name);

struct RunResult {
  int exitCode;
  std::string output;  // standard output and standard error together
};

// A scratch folder laid out as a game directory, for the real program and for in-process tests
// that read the game's files: zelvara.ini and the languages from data/, the two stroked fonts of
// the Hershey font data, and a headless driver with keys from "keys.bin" (empty), a screenshot to
// "screen.png" and a virtual clock.
class GameDir : public ScratchDir {
 public:
  explicit GameDir(const LanguageSet& languages = kTestLanguages);

  // Rewrites drv/svga256.drv as the headless driver plus the given lines.
  void SetDriver(const std::string& extraLines);
  void SetKeys(std::string_view bytes) const { Write("keys.bin", bytes); }
  // Runs build/game/zelvara in this folder on the given standard input (none unless given);
  // `inChild` sets up the child just before the program starts (a closed descriptor, a limit).
  RunResult Run(const std::vector<std::string>& args = {},
                std::optional<std::string> standardInput = std::nullopt,
                const std::function<void()>& inChild = [] {}) const;
  // The screenshot of the last run.
  ScreenPixels Screenshot() const;
};

// Reads an 8-bit indexed 640 x 480 PNG back into palette indexes (fails the test otherwise).
ScreenPixels ReadIndexedPng(const std::filesystem::path& file);

// Whether two screens are the same; if not, says where the first differing pixel is, with its two
// colours, and how many pixels differ.
testing::AssertionResult SameScreen(const ScreenPixels& actual, const ScreenPixels& expected);

// Counts the pixels of a colour in a rectangle (corners included), for pixel checks.
int CountPixels(const ScreenPixels& screen, int x1, int y1, int x2, int y2, int color);
int CountScreenPixels(int x1, int y1, int x2, int y2, int color);  // on the in-process screen

// The smallest rectangle holding every pixel where two screens differ; none (left > right) when
// they are equal.
struct PixelBox {
  int left = kScreenWidth, top = kScreenHeight, right = -1, bottom = -1;
};
PixelBox DifferingPixels(const ScreenPixels& a, const ScreenPixels& b);
