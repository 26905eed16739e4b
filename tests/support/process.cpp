// The real program as a child process of an end-to-end test (support/process.h).
#include "support/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

int ExitCodeOfStatus(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

char ProcessState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The name in parentheses may hold anything, ") " too: the state follows the last one.
  const std::size_t end = line.rfind(") ");
  return end != std::string::npos && end + 2 < line.size() ? line[end + 2] : '?';
}

bool WaitsForKeys(pid_t pid, int keysPipe) {
  int unread = 0;
  if (ioctl(keysPipe, FIONREAD, &unread) != 0 || unread != 0) return false;
  const auto readsKeys = [&] {
    std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
    long number = -1;
    std::string fd;
    return static_cast<bool>(in >> number >> fd) &&
           (number == SYS_ppoll || (number == SYS_read && fd == "0x0"));
  };
  // Asked twice, around the state, so that the sleep seen is the one in that call.
  return readsKeys() && ProcessState(pid) == 'S' && readsKeys();
}

bool FileOpenIn(pid_t pid, const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path wanted = fs::weakly_canonical(file, error);
  for (fs::directory_iterator fd("/proc/" + std::to_string(pid) + "/fd", error), end;
       !error && fd != end; fd.increment(error)) {
    std::error_code unreadable;
    if (fs::read_symlink(fd->path(), unreadable) == wanted) return true;
  }
  return false;
}

bool FileOpenElsewhere(const std::filesystem::path& file) {
  std::error_code error;
  for (std::filesystem::directory_iterator entry("/proc", error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = std::stoi(name);
    if (pid != getpid() && FileOpenIn(pid, file)) return true;
  }
  return false;
}

StartedGame::StartedGame(const GameDir& game, const std::function<void()>& inChild)
    : game_(game) {
  const std::string program = std::string(ZELVARA_GAME_DIR) + "/zelvara";
  pid_ = fork();
  if (pid_ == 0) {
    if (chdir(game.path().c_str()) != 0) _exit(126);
    signal(SIGINT, SIG_DFL);  // an interrupt reaches the program, even if ours ignores it
    std::freopen("/dev/null", "r", stdin);
    std::freopen(".output", "w", stdout);
    inChild();
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
}

StartedGame::~StartedGame() {
  if (pid_ > 0) EndWithin(std::chrono::milliseconds(0));
}

void StartedGame::Signal(int number) const { kill(pid_, number); }

namespace {

// Waits for the child to end, kills it if it has not after the time given, and returns its exit
// code.
int EndOf(pid_t pid, std::chrono::milliseconds limit) {
  for (auto until = std::chrono::steady_clock::now() + limit;
       std::chrono::steady_clock::now() < until;) {
    siginfo_t ended{};
    if (waitid(P_PID, pid, &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == pid) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(pid, SIGKILL);  // a program that has ended, not yet waited for, is not touched by this
  int status = 0;
  waitpid(pid, &status, 0);
  return ExitCodeOfStatus(status);
}

}  // namespace

int StartedGame::EndWithin(std::chrono::milliseconds limit) {
  const int code = EndOf(pid_, limit);
  pid_ = -1;
  return code;
}

PipedGame::PipedGame(const GameDir& game, const std::function<void()>& inChild) {
  signal(SIGPIPE, SIG_IGN);  // a program that ended early fails Send instead of the test
  // Close-on-exec, so that another game started meanwhile does not keep this one's keys open.
  if (pipe2(keys_, O_CLOEXEC) != 0 || pipe2(output_, O_CLOEXEC) != 0) std::abort();
  pid_ = fork();
  if (pid_ == 0) {
    const std::string program = std::string(ZELVARA_GAME_DIR) + "/zelvara";
    if (chdir(game.path().c_str()) != 0 || dup2(keys_[0], STDIN_FILENO) < 0 ||
        dup2(output_[1], STDOUT_FILENO) < 0 || dup2(output_[1], STDERR_FILENO) < 0) {
      _exit(126);
    }
    signal(SIGINT, SIG_DFL);  // an interrupt reaches the program, even if ours ignores it
    inChild();
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(keys_[0]);
  close(output_[1]);
}

PipedGame::~PipedGame() {
  if (output_[0] >= 0) Finish();
}

void PipedGame::Send(const std::string& bytes) const {
  if (write(keys_[1], bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    ADD_FAILURE() << "cannot send keys";
  }
}

bool PipedGame::AwaitKeyWait(std::chrono::seconds limit) const {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!WaitsForKeys(pid_, keys_[1])) {
    if (ProcessState(pid_) == 'Z') {
      ADD_FAILURE() << "the game ended before it waited for a key";
      return false;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "the game never came to wait for a key";
      return false;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return true;
}

void PipedGame::Signal(int number) const { kill(pid_, number); }

int PipedGame::EndWithin(std::chrono::milliseconds limit) {
  exitCode_ = EndOf(pid_, limit);
  pid_ = -1;
  return exitCode_;
}

RunResult PipedGame::Finish() {
  close(keys_[1]);
  keys_[1] = -1;
  std::string output;
  char buffer[4096];
  for (ssize_t n; (n = read(output_[0], buffer, sizeof buffer)) > 0;) output.append(buffer, n);
  close(output_[0]);
  output_[0] = -1;
  if (pid_ > 0) {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    exitCode_ = ExitCodeOfStatus(status);
  }
  return {exitCode_, output};
}
