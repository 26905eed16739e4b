// What the fixtures (fixtures.cpp) take from the host's own part (program_posix.cpp,
// program_windows.cpp), beside GameDir::Run and ReadIndexedPng, and give it.
#pragma once

#include <filesystem>
#include <string_view>

// A new, empty temporary folder.
std::filesystem::path MakeTempFolder();
// Writes bytes to a file, making its folders; fails the test when it cannot.
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);
