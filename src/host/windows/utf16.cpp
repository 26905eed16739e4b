// UTF-8 and UTF-16 by Windows' own conversion.
#include "host/windows/utf16.h"

#include <windows.h>

std::wstring Utf16FromUtf8(std::string_view utf8) {
  const int size = static_cast<int>(utf8.size());
  // The first call, with no buffer, only measures; as the length is passed, no terminating null is
  // counted, so the two UTF-8 bytes of ö give a string of one unit.
  std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

std::string Utf8FromUtf16(std::wstring_view utf16) {
  const int size = static_cast<int>(utf16.size());
  // Measured first here too: one UTF-16 unit may need up to three bytes, and an empty text
  // measures 0 and stays empty.
  std::string utf8(WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr),
                   '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, utf8.data(), static_cast<int>(utf8.size()),
                      nullptr, nullptr);
  return utf8;
}
