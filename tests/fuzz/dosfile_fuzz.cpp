// Fuzzes the DOS text-file reading (ReadLn, SkipLn, ReadChar, ReadInt, Eof) on arbitrary bytes:
// the same reads of the same bytes from a string in memory and from a file through the host file
// table must agree, step by step and in how they end; every line read keeps the line rules, and
// the end of the file, once reached, stays.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

#include "dos/dosfile.h"
#include "fuzz_support.h"

namespace {

enum Op : std::uint8_t { kReadLn, kSkipLn, kReadChar, kReadInt, kEof, kOpCount };

// Runs the reads and returns what they gave, one entry per step, the exit code last; copies
// every line read to `copy` with WriteLn. Once the end is reached, one more round of the
// operations shows that it stays; further rounds would only repeat it.
std::string Transcript(TextFile& f, TextFile& copy, const std::vector<std::uint8_t>& ops,
                       std::size_t steps) {
  std::string seen;
  const std::optional<int> exit = Survive([&] {
    Reset(f);
    Rewrite(copy);
    std::size_t stepsAtEnd = 0;
    for (std::size_t step = 0; step < steps && stepsAtEnd <= ops.size(); ++step) {
      const bool atEnd = Eof(f);
      if (atEnd) ++stepsAtEnd;
      switch (ops[step % ops.size()] % kOpCount) {
        case kReadLn: {
          const std::string line = ReadLn(f);
          Check(line.size() <= 255);
          Check(line.find('\r') == std::string::npos && line.find('\x1a') == std::string::npos);
          Check(!atEnd || (line.empty() && Eof(f)));
          WriteLn(copy, line);
          seen += 'L';
          seen += static_cast<char>(line.size());  // at most 255, so the length is one byte
          seen += line;
          break;
        }
        case kSkipLn:
          SkipLn(f);
          Check(!atEnd || Eof(f));
          seen += 'S';
          break;
        case kReadChar: {
          const std::uint8_t c = ReadChar(f);
          Check(!atEnd || (c == 26 && Eof(f)));
          seen += 'C';
          seen += static_cast<char>(c);
          break;
        }
        case kReadInt: {
          const std::int32_t number = ReadInt(f);
          Check(!atEnd || (number == 0 && Eof(f)));
          Write(copy, number);
          seen += 'I';
          seen.append(reinterpret_cast<const char*>(&number), sizeof number);
          break;
        }
        default:
          seen += atEnd ? "E1" : "E0";
      }
    }
    Close(f);
    Close(copy);
  });
  seen += exit ? "exit " + std::to_string(*exit) : "done";
  return seen;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  UseMemoryHost();
  SaveMemoryFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RestoreMemoryFolder();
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
  const std::string fromMemory = Transcript(inMemory, copyInMemory, ops, steps);

  WriteFile("input.txt", bytes);
  TextFile onDisk, copyOnDisk;
  Assign(onDisk, "input.txt");
  Assign(copyOnDisk, "copy.txt");
  const std::string fromDisk = Transcript(onDisk, copyOnDisk, ops, steps);

  Check(fromMemory == fromDisk);
  if (fromDisk.ends_with("done")) Check(ReadFile("copy.txt") == memoryCopy);
  return 0;
}
