// Fuzzes the DOS text-file reading (ReadLn, SkipLn, ReadChar, ReadInt, Eof) on arbitrary bytes:
// the same reads of the same bytes from memory and from a file on disk must agree, step by step
// and in how they end; every line read keeps the line rules, and the end of the file, once
// reached, stays.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/dosfile.h"

namespace {

enum Op : std::uint8_t { kReadLn, kSkipLn, kReadChar, kReadInt, kEof, kOpCount };

// Runs the reads and returns what they gave, one entry per step, the exit code last; copies
// every line read to `copy` with WriteLn.
std::vector<std::string> Transcript(TextFile& f, TextFile& copy,
                                    const std::vector<std::uint8_t>& ops, std::size_t steps) {
  std::vector<std::string> seen;
  const std::optional<int> exit = Survive([&] {
    Reset(f);
    Rewrite(copy);
    for (std::size_t step = 0; step < steps; ++step) {
      const bool atEnd = Eof(f);
      switch (ops[step % ops.size()] % kOpCount) {
        case kReadLn: {
          const std::string line = ReadLn(f);
          Check(line.size() <= 255);
          Check(line.find('\r') == std::string::npos && line.find('\x1a') == std::string::npos);
          Check(!atEnd || (line.empty() && Eof(f)));
          WriteLn(copy, line);
          seen.push_back("L" + line);
          break;
        }
        case kSkipLn:
          SkipLn(f);
          Check(!atEnd || Eof(f));
          seen.push_back("S");
          break;
        case kReadChar: {
          const std::uint8_t c = ReadChar(f);
          Check(!atEnd || (c == 26 && Eof(f)));
          seen.push_back("C" + std::to_string(c));
          break;
        }
        case kReadInt: {
          const std::int32_t number = ReadInt(f);
          Check(!atEnd || (number == 0 && Eof(f)));
          Write(copy, number);
          seen.push_back("I" + std::to_string(number));
          break;
        }
        default:
          seen.push_back(atEnd ? "E1" : "E0");
      }
    }
    Close(f);
    Close(copy);
  });
  seen.push_back(exit ? "exit " + std::to_string(*exit) : "done");
  return seen;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  EnterScratchFolder(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  std::vector<std::uint8_t> ops =
      input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange(1, 16));
  if (ops.empty()) ops.push_back(kReadLn);
  std::string bytes = input.ConsumeRemainingBytesAsString();
  const std::size_t steps = std::min<std::size_t>(2 * bytes.size() + 16, 20000);

  std::string memoryCopy;
  TextFile inMemory, copyInMemory;
  AssignMemory(inMemory, bytes);
  AssignMemory(copyInMemory, memoryCopy);
  const std::vector<std::string> fromMemory = Transcript(inMemory, copyInMemory, ops, steps);

  WriteFile("input.txt", bytes);
  TextFile onDisk, copyOnDisk;
  Assign(onDisk, "input.txt");
  Assign(copyOnDisk, "copy.txt");
  const std::vector<std::string> fromDisk = Transcript(onDisk, copyOnDisk, ops, steps);

  Check(fromMemory == fromDisk);
  if (fromDisk.back() == "done") Check(ReadFile("copy.txt") == memoryCopy);
  return 0;
}
