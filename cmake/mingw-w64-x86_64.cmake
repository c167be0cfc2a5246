# Cross build of rukc.exe for 64-bit Windows with MinGW-w64 on Linux:
#   cmake -S . -B build-mingw -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# The posix thread model is needed: the win32 one lacks std::mutex and
# std::thread in GCC 12, and GoogleTest uses them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(RUKC_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${RUKC_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${RUKC_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${RUKC_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${RUKC_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static runtime: the .exe needs no DLL beyond the system's own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# ctest runs the .exe files (and gtest's test discovery) through Wine.
find_program(RUKC_WINE NAMES wine64 wine)
if(RUKC_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${RUKC_WINE})
endif()
