# The platform library of the Windows build (cmake/MingwW64.cmake): the runtime over the Windows
# host (src/host/windows/): a Win32 window or headless, Windows' file calls, and the PNG writer on
# zlib, the one library besides Windows' own that it needs (Debian's libz-mingw-w64-dev).
find_package(ZLIB REQUIRED)
file(GLOB ZELVARA_HOST_WINDOWS_SOURCES CONFIGURE_DEPENDS src/host/windows/*.cpp)
add_library(zelvara_platform STATIC ${ZELVARA_RUNTIME_SOURCES} ${ZELVARA_HOST_WINDOWS_SOURCES}
            ${ZELVARA_DESKTOP_PAGE})
target_link_libraries(zelvara_platform PRIVATE ZLIB::ZLIB PUBLIC gdi32 user32)
# Windows 7's calls and up; wide characters throughout.
target_compile_definitions(zelvara_platform PUBLIC _WIN32_WINNT=0x0601 UNICODE _UNICODE
                           WIN32_LEAN_AND_MEAN NOMINMAX)
