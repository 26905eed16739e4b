// DOS names on the host: the letter case resolved part by part through the host file table.
#include "dos/dosname.h"

#include <algorithm>
#include <vector>

#include "dos/hostfs.h"
#include "dos/system.h"

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return UpperAscii(x) == UpperAscii(y);
         });
}

// Of the names in `folder`, the first in byte order that differs from `part` only in letter case.
// A folder that is not there holds none; one that cannot be listed is no answer, and ends the
// program with its error.
std::string MatchIgnoringCase(const std::string& folder, const std::string& part) {
  std::string best;
  std::vector<std::string> names;
  const int error = HostFiles().listFolder(folder.c_str(), names);
  if (error == kPathNotFound) return best;
  if (error != 0) {
    RunError(static_cast<RunErrorNumber>(error), "list", folder, ErrorInWords(error));
  }
  for (const std::string& name : names) {
    if (SameIgnoringCase(name, part) && (best.empty() || name < best)) best = name;
  }
  return best;
}

}  // namespace

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EntryExists(const std::string& hostPath) {
  HostEntry entry;
  if (const int error = HostFiles().lookUp(hostPath.c_str(), entry)) {
    RunError(static_cast<RunErrorNumber>(error), "look up", hostPath, ErrorInWords(error));
  }
  return entry.kind != EntryKind::kNone || entry.link;
}

std::string HostPath(const std::string& dosName) {
  std::string name = dosName.substr(0, kMaxDosNameLength);
  std::replace(name.begin(), name.end(), '\\', '/');
  bool absolute = name.starts_with('/');
  std::string path(absolute ? 1 : 0, '/');
  std::size_t start = absolute ? 1 : 0;
  // Past the first part that matches nothing, the rest is kept as it is.
  bool resolving = true;
  while (true) {
    std::size_t end = std::min(name.find('/', start), name.size());
    std::string part = name.substr(start, end - start);
    if (resolving && !part.empty() && part != "." && part != ".." && !EntryExists(path + part)) {
      std::string match = MatchIgnoringCase(path.empty() ? "." : path, part);
      if (match.empty()) {
        resolving = false;
      } else {
        part = match;
      }
    }
    path += part;
    if (end == name.size()) return path;
    path += '/';
    start = end + 1;
  }
}
