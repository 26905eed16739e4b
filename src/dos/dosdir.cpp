// Directory search by pattern and attribute, answered the way DOS did, in a fixed order.
#include "dos/dosdir.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "dos/dosname.h"
#include "dos/hostfs.h"

int DosError = 0;

namespace {
std::string UpperCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), UpperAscii);
  return text;
}

// "*" any run of characters (none included), "?" exactly one; letter case does not count.
bool Matches(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0, starAt = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      starName = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || UpperAscii(pattern[p]) == UpperAscii(name[n]))) {
      ++p;
      ++n;
    } else if (starAt != std::string_view::npos) {
      p = starAt + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::uint8_t AttributesOf(const std::string& path, const std::string& name) {
  std::uint8_t attr = name.starts_with('.') ? kHidden : 0;
  HostEntry entry;
  // A link that leads nowhere still takes its name: it counts as a system entry.
  if (HostFiles().lookUp(path.c_str(), entry) != 0) return attr | kSysFile;
  switch (entry.kind) {
    case EntryKind::kFolder: attr |= kDirectory; break;
    case EntryKind::kFile: attr |= kArchive; break;
    case EntryKind::kNone:
    case EntryKind::kOther: attr |= kSysFile; break;
  }
  if (entry.readOnly) attr |= kReadOnly;
  return attr;
}

// Ordinary files are always found; hidden and system entries and folders only when asked for.
bool Admitted(std::uint8_t entry, std::uint8_t wanted) {
  return (entry & (kHidden | kSysFile | kDirectory) & ~wanted) == 0;
}
}  // namespace

void FindFirst(const std::string& pattern, std::uint8_t attr, SearchRec& rec) {
  rec.pending.clear();
  std::string cut = pattern.substr(0, kMaxDosNameLength);
  std::size_t slash = cut.find_last_of("\\/");
  std::string folder = slash == std::string::npos ? "." : HostPath(cut.substr(0, slash + 1));
  std::string namePattern = slash == std::string::npos ? cut : cut.substr(slash + 1);
  const std::size_t folderLength = slash == std::string::npos ? 0 : slash + 1;

  std::vector<std::string> names;
  if (const int error = HostFiles().listFolder(folder.c_str(), names)) {
    DosError = error;
    return;
  }
  for (const std::string& name : names) {
    // Only names that open again as found: "\" separates folders in a DOS name, and a name too
    // long with its folder would be cut. DOS had neither.
    if (name.find('\\') != std::string::npos || folderLength + name.size() > kMaxDosNameLength ||
        !Matches(namePattern, name)) {
      continue;
    }
    std::uint8_t found = AttributesOf(folder + "/" + name, name);
    if (Admitted(found, attr)) rec.pending.push_back({name, found});
  }
  // The next entry to deliver goes last; ties of the upper-case form fall back to the bytes.
  std::sort(rec.pending.begin(), rec.pending.end(), [](const FoundEntry& a, const FoundEntry& b) {
    std::string ua = UpperCase(a.name), ub = UpperCase(b.name);
    return ua != ub ? ua > ub : a.name > b.name;
  });
  FindNext(rec);
}

void FindNext(SearchRec& rec) {
  if (rec.pending.empty()) {
    DosError = kNoMoreFiles;
    return;
  }
  rec.name = rec.pending.back().name;
  rec.attr = rec.pending.back().attr;
  rec.pending.pop_back();
  DosError = 0;
}
