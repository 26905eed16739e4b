// The runtime's paths and texts are UTF-8; Windows' wide calls take UTF-16.
#pragma once

#include <string>
#include <string_view>

std::wstring Utf16FromUtf8(std::string_view utf8);
std::string Utf8FromUtf16(std::wstring_view utf16);
