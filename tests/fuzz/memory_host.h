// A folder in memory under the host file table, for the fuzz targets: every file a reader opens,
// writes, renames, lists or locks lives in the process, so a run makes no system call and leaves
// nothing behind. There are no links, no owners and one current folder; absolute paths and paths
// that climb out of it name nothing.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Puts the memory folder in force in HostFiles(), empty.
void UseMemoryHost();
// The files every run starts from: RestoreMemoryFolder puts the folder back as it was at the
// last SaveMemoryFolder, and forgets any descriptor left open.
void SaveMemoryFolder();
void RestoreMemoryFolder();

// Writes bytes to a file of the memory folder ("/" separates; parent folders are made).
void WriteFile(const std::string& name, std::string_view bytes);
// A real file copied into the memory folder under a name.
void CopyRealFile(const std::filesystem::path& from, const std::string& name);
std::string ReadFile(const std::string& name);  // empty when there is no such file
bool FileExists(const std::string& name);
