// The window's icon: the program's build hands it over before the window opens.
#pragma once

#include <cstddef>

// Sets the icon the window shows, from the bytes of a PNG file, which must last for the run. A
// window opened without one shows the desktop's own.
void SetWindowIcon(const unsigned char* png, std::size_t size);
