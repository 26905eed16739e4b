// The real program as a child process of an end-to-end test: its keys sent through a pipe as the
// test goes, and what /proc says of it, so that a test waits for a state of the program instead
// of for a time.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "support/fixtures.h"

// A child's end as an exit code: its own, or 128 + the signal that ended it, as a shell gives it.
int ExitCodeOfStatus(int status);

// The process state from /proc: 'S' asleep, 'R' running, 'Z' ended and not yet waited for, '?'
// when there is no such process.
char ProcessState(pid_t pid);

// Whether the program has taken every key written to the pipe (keysPipe, the test's end) and
// sleeps in the wait for the next one: in the poll before a read of its standard input, or in the
// read itself. A program only woken by the last keys still has them unread, or is not asleep.
bool WaitsForKeys(pid_t pid, int keysPipe);

// Whether a process has the file open (its folder lock file, say: then it is in the wait for the
// lock that the test holds). FileOpenElsewhere asks every process but the test's own, for a
// program the test does not know by its pid, such as a tool started through the shell.
bool FileOpenIn(pid_t pid, const std::filesystem::path& file);
bool FileOpenElsewhere(const std::filesystem::path& file);

// The real program started in a game folder, its pid known so that a signal can reach it: keys
// from the folder's driver file, standard input from /dev/null and standard output in the folder's
// ".output"; `inChild` sets the child up just before the program starts (its DISPLAY, say). It is
// killed at the end if it still runs.
class StartedGame {
 public:
  explicit StartedGame(const GameDir& game, const std::function<void()>& inChild = [] {});
  ~StartedGame();
  StartedGame(const StartedGame&) = delete;
  StartedGame& operator=(const StartedGame&) = delete;

  pid_t pid() const { return pid_; }
  void Signal(int number) const;
  // Waits for the program to end, killing it if it has not after the time given, and returns
  // its exit code (137 when it was killed).
  int EndWithin(std::chrono::milliseconds limit);
  std::string Output() const { return game_.Read(".output"); }

 private:
  const GameDir& game_;
  pid_t pid_ = -1;
};

// The real program in a game folder, its keys coming through a pipe as the test sends them, its
// standard output and error kept for Finish; `inChild` sets the child up just before the program
// starts.
class PipedGame {
 public:
  explicit PipedGame(const GameDir& game, const std::function<void()>& inChild = [] {});
  ~PipedGame();
  PipedGame(const PipedGame&) = delete;
  PipedGame& operator=(const PipedGame&) = delete;

  pid_t pid() const { return pid_; }
  void Send(const std::string& bytes) const;
  // Returns true once the game has taken every key sent and sleeps in the read of the next one;
  // fails the test and returns false if it ends first or does not come to it within the bound.
  bool AwaitKeyWait(std::chrono::seconds limit = std::chrono::seconds(30)) const;
  void Signal(int number) const;
  // Waits for the game to end with its keys still open, as StartedGame::EndWithin does.
  int EndWithin(std::chrono::milliseconds limit);
  // The keys end, so the game ends as at Ctrl-Break (unless it has ended already); its exit code
  // and all it wrote.
  RunResult Finish();

 private:
  int keys_[2] = {-1, -1};
  int output_[2] = {-1, -1};
  pid_t pid_ = -1;
  int exitCode_ = -1;
};
