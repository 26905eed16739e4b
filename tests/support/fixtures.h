// Test fixtures shared by all suites: a scratch game folder, an in-process screen with queued
// keys, and the runner of the real program for end-to-end tests.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graph.h"

// A fresh temporary folder that is the current directory while the object lives.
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

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// Opens the screen in-process on a test backend that takes its keys from a queue; when the
// queue is empty a read ends the program with 255, as Ctrl-Break does.
void OpenTestScreen();
void QueueKeys(std::string_view bytes);
// How many times the program waited for a key or a line since OpenTestScreen.
int KeyWaits();

// Runs f and returns the exit code that ended it, or nothing if f returned normally.
std::optional<int> ExitCodeOf(const std::function<void()>& f);

// Copies the shipped files (zelvara.ini, lng/, the two fonts of drv/) of the built game into a
// folder, and writes a headless driver file there.
void InstallGameFiles(const std::filesystem::path& folder);
std::string HeadlessDriver(const std::string& extraLines = {});

struct RunResult {
  int exitCode;
  std::string output;  // standard output and standard error together
};

// A temporary game directory for end-to-end runs of the real program: the shipped files, a
// headless driver with keys from "keys.bin", a screenshot to "screen.png" and a virtual clock.
class GameDir {
 public:
  GameDir();
  ~GameDir();
  GameDir(const GameDir&) = delete;
  GameDir& operator=(const GameDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void Write(const std::string& name, std::string_view bytes) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;
  void Remove(const std::string& name) const;

  // Rewrites drv/svga256.drv as the headless driver plus the given lines.
  void SetDriver(const std::string& extraLines);
  void SetKeys(std::string_view bytes) const { Write("keys.bin", bytes); }
  // Runs build/game/zelvara in this folder, standard input from /dev/null unless given.
  RunResult Run(const std::vector<std::string>& args = {},
                std::optional<std::string> standardInput = std::nullopt) const;
  // The screenshot of the last run.
  ScreenPixels Screenshot() const;

 private:
  std::filesystem::path path_;
};

// Reads an 8-bit indexed 640 x 480 PNG back into palette indexes (fails the test otherwise).
ScreenPixels ReadIndexedPng(const std::filesystem::path& file);

// Counts the pixels of a colour in a rectangle (corners included), for pixel checks.
int CountPixels(const ScreenPixels& screen, int x1, int y1, int x2, int y2, int color);
int CountScreenPixels(int x1, int y1, int x2, int y2, int color);  // on the in-process screen
