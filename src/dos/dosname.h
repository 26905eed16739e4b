// DOS names on the host: "\" as the separator, names cut to 79 characters, and letter case that
// does not count, as DOS did not tell it apart. The text files, the directory search, the driver
// file and the fonts all find their files through HostPath.
#pragma once

#include <cstddef>
#include <string>

// A DOS name is cut to this many characters.
constexpr std::size_t kMaxDosNameLength = 79;

// Letter case as DOS saw it: only the letters a to z change.
char UpperAscii(char c);

// The host path that a DOS name stands for (separators turned, letter case resolved): each part
// keeps its exact name when that exists; otherwise a name that differs only in letter case
// stands in for it, the first in byte order. A folder on the way that cannot be listed ends the
// program with the error, as a name cannot be said to be missing there.
std::string HostPath(const std::string& dosName);

// Whether anything stands at a host path, a link to nothing included. A name that cannot be
// looked up ends the program with the error.
bool EntryExists(const std::string& hostPath);
