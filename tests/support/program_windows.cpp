// The parts of the fixtures that start processes and read PNG files, on Windows: the program
// started with CreateProcessW, and the screenshot read back on zlib's inflate.
#include <windows.h>
#include <zlib.h>

#include <random>
#include <stdexcept>

#include "support/fixtures.h"
#include "support/host_program.h"

namespace fs = std::filesystem;

namespace {

// A handle of a file that the child inherits as a standard one.
HANDLE Inheritable(const fs::path& file, bool writing) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(file.c_str(), writing ? GENERIC_WRITE : GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                     writing ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A word of a command line, quoted as Windows' C library splits it again.
std::wstring Quoted(const std::wstring& word) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : word) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

std::uint32_t NumberAt(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

}  // namespace

fs::path MakeTempFolder() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path folder = fs::temp_directory_path() / ("zelvara-test-" + std::to_string(random()));
    if (fs::create_directory(folder)) return folder;
  }
  throw std::runtime_error("cannot make a temporary folder");
}

// The child has no set-up of its own here: `inChild` is for the POSIX host's tests.
RunResult GameDir::Run(const std::vector<std::string>& args,
                       std::optional<std::string> standardInput,
                       const std::function<void()>&) const {
  const fs::path program = fs::path(ZELVARA_GAME_DIR) / "zelvara.exe";
  // Outside the game folder, which may be read-only and whose files the tests look at.
  const fs::path scratch = MakeTempFolder();
  const fs::path outputFile = scratch / "output";
  const fs::path inputFile = scratch / "input";
  WriteBytes(inputFile, standardInput.value_or(""));
  std::wstring commandLine = Quoted(program.wstring());
  for (const std::string& arg : args) commandLine += L" " + Quoted(fs::path(arg).wstring());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = Inheritable(inputFile, false);
  startup.hStdOutput = Inheritable(outputFile, true);
  startup.hStdError = startup.hStdOutput;
  PROCESS_INFORMATION child{};
  const bool started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                      0, nullptr, path().c_str(), &startup, &child);
  CloseHandle(startup.hStdInput);
  CloseHandle(startup.hStdOutput);
  DWORD exitCode = 127;
  if (started) {
    WaitForSingleObject(child.hProcess, INFINITE);
    GetExitCodeProcess(child.hProcess, &exitCode);
    CloseHandle(child.hProcess);
    CloseHandle(child.hThread);
  } else {
    ADD_FAILURE() << "cannot start " << program << ": error " << GetLastError();
  }
  RunResult result{static_cast<int>(exitCode), ReadBytes(outputFile)};
  fs::remove_all(scratch);
  return result;
}

// The screenshots this program writes: a 640 x 480 8-bit palette image, its rows unfiltered.
ScreenPixels ReadIndexedPng(const fs::path& file) {
  ScreenPixels pixels{};
  const std::string bytes = ReadBytes(file);
  std::string packed;
  bool palette8 = false;
  for (std::size_t at = 8; at + 12 <= bytes.size();) {
    const std::uint32_t size = NumberAt(bytes, at);
    const std::string type = bytes.substr(at + 4, 4);
    if (at + 12 + size > bytes.size()) break;
    if (type == "IHDR") {
      palette8 = NumberAt(bytes, at + 8) == kScreenWidth && NumberAt(bytes, at + 12) == kScreenHeight &&
                 bytes[at + 16] == 8 && bytes[at + 17] == 3 && bytes[at + 20] == 0;
    }
    if (type == "IDAT") packed += bytes.substr(at + 8, size);
    at += 12 + size;
  }
  std::string rows((kScreenWidth + 1) * kScreenHeight, '\0');
  uLongf size = static_cast<uLongf>(rows.size());
  if (!palette8 || uncompress(reinterpret_cast<Bytef*>(rows.data()), &size,
                              reinterpret_cast<const Bytef*>(packed.data()),
                              static_cast<uLong>(packed.size())) != Z_OK ||
      size != rows.size()) {
    ADD_FAILURE() << file << " is not a 640 x 480 8-bit indexed PNG";
    return pixels;
  }
  for (int y = 0; y < kScreenHeight; ++y) {
    if (rows[y * (kScreenWidth + 1)] != 0) {
      ADD_FAILURE() << file << ": row " << y << " is filtered";
      return pixels;
    }
    std::copy_n(rows.begin() + y * (kScreenWidth + 1) + 1, kScreenWidth, pixels.begin() + y * kScreenWidth);
  }
  return pixels;
}
