# Writes the C++ source that hands the window its icon: the bytes of the PNG file ICON, as the
# source file SOURCE. Run by the build: cmake -DICON=... -DSOURCE=... -P WindowIcon.cmake
file(READ ${ICON} bytes HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
file(WRITE ${SOURCE} "// The window's icon, the desktop entry's 64 x 64 one: written by cmake/WindowIcon.cmake.
#include \"host/posix/window_icon.h\"

namespace {
const unsigned char kIconPng[] = {
    ${bytes}};
const bool kIconSet = (SetWindowIcon(kIconPng, sizeof kIconPng), true);
}  // namespace
")
