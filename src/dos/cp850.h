// The text bytes are the DOS Western European code page (CP850); the host speaks UTF-8. These
// convert between the two, by the code page's own table, for typed letters (the window's text
// input, the web page's key events) and for showing stored names on a terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 text (what a window's text input or a page's key event delivers) as CP850 bytes.
// Characters that CP850 lacks, and bytes that are no UTF-8, are left out.
std::string Cp850FromUtf8(std::string_view utf8);

// The length of the UTF-8 character that starts at `at`: 1 for an ASCII byte, 2 to 4 for a
// well-formed sequence, 0 where the bytes there are no UTF-8 character (a stray continuation byte,
// a cut, overlong or out-of-range sequence).
std::size_t Utf8CharacterLength(std::string_view text, std::size_t at);

// CP850 bytes as UTF-8 text, every byte a character (the line ends and other control bytes stay
// as they are).
std::string Utf8FromCp850(std::string_view bytes);

// Whether standard output is a terminal that shows UTF-8: on POSIX by its locale (LC_ALL,
// LC_CTYPE, LANG), on Windows by the console's code page. Each host has its own.
bool StandardOutputIsUtf8Terminal();
