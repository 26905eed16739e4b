// Directory search by pattern and attribute, the way DOS answered it: names in a fixed order
// (byte order of their upper-case form, since DOS gave none and ours must be repeatable), patterns
// matched without regard to case, "*" standing for any run of characters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The attribute bits of an entry. Bit 0x08, a disk's volume label, no folder of the host has.
constexpr std::uint8_t kReadOnly = 0x01, kHidden = 0x02, kSysFile = 0x04, kDirectory = 0x10,
                       kArchive = 0x20, kAnyFile = 0x3F;

struct FoundEntry {
  std::string name;
  std::uint8_t attr = 0;
};

struct SearchRec {
  // No folder part. The name as it is on disk, even beyond the 12 characters DOS names had, so
  // that it opens again as found.
  std::string name;
  std::uint8_t attr = 0;
  std::vector<FoundEntry> pending;  // the entries still to deliver, the next one last
};

// The outcome of the last search: 0 when an entry was found, kNoMoreFiles when there was none
// more, 3 when the folder does not exist, and the host's error (5 and others) when the folder
// could not be listed: then nothing is known about its names.
inline constexpr int kNoMoreFiles = 18;
extern int DosError;

// Attribute 63 (kAnyFile) admits every entry, folders included; 32 (kArchive) ordinary files.
// Ordinary files are always admitted; hidden entries (names starting with "."), system entries
// (anything neither a file nor a folder, or a link to nothing) and folders only when their bit is
// in the attribute. "*" is any run of characters, "?" any one; "." and ".." are never found, nor
// names that would not open again as found (holding a "\", or longer than 79 characters with the
// pattern's folder part).
void FindFirst(const std::string& pattern, std::uint8_t attr, SearchRec& rec);
void FindNext(SearchRec& rec);
