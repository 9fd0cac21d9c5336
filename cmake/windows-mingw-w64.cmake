# Cross-builds for 64-bit Windows with MinGW-w64's GCC (Debian: g++-mingw-w64-x86-64-posix), and
# runs what it builds, the tests included, under Wine where Wine is installed (Debian: wine64).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian keeps wine64 off PATH. Wine's prefix (its C: drive) lives in the build folder, made by the
# first program that runs there, and Wine's menu builder is off, so that nothing is written to the
# home folder; Wine's own diagnostics stay off the programs' output.
find_program(PARI_DISPARI_WINE NAMES wine64 wine PATHS /usr/lib/wine)
find_program(PARI_DISPARI_WINESERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine)
find_program(PARI_DISPARI_ENV env)
if(PARI_DISPARI_WINE AND PARI_DISPARI_WINESERVER AND PARI_DISPARI_ENV)
  set(PARI_DISPARI_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix")
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${PARI_DISPARI_ENV} "WINEPREFIX=${PARI_DISPARI_WINE_PREFIX}" WINEDEBUG=-all
      WINEDLLOVERRIDES=winemenubuilder.exe=d ${PARI_DISPARI_WINE})
endif()
