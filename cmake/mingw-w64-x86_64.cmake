# Cross-build for 64-bit Windows with Debian's mingw-w64 (the POSIX-threads
# compiler, whose C++ library has std::thread):
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# The programs are linked statically, so zorv.exe needs no DLL beside it.
# The build's own programs (the unit tests) run under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZORV_MINGW_TARGET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZORV_MINGW_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZORV_MINGW_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZORV_MINGW_TARGET}-windres)

# Libraries and headers of the target only; programs of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${ZORV_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Debian's wine64 package puts its loader here, not on PATH.
find_program(ZORV_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(ZORV_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZORV_WINE})
endif()
# Under wine the build machine's files are on drive Z:, so a path the tests
# are given at build time ("/home/...") is written "Z:/home/..." for them.
set(ZORV_TARGET_PATH_PREFIX "Z:")
