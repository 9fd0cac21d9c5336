# Cross-builds for 64-bit Windows with MinGW-w64's GCC (Debian: g++-mingw-w64-x86-64-posix), and
# runs what it builds, the tests included, under Wine where Wine is installed (Debian: wine64).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
# A C compiler too, for GoogleTest's own project enables C.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian keeps wine64 off PATH. Programs run in a Wine prefix of the build folder's own.
find_program(PARI_DISPARI_WINE NAMES wine64 wine PATHS /usr/lib/wine)
find_program(PARI_DISPARI_WINESERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine)
if(PARI_DISPARI_WINE AND PARI_DISPARI_WINESERVER)
  set(PARI_DISPARI_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix")
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_CURRENT_LIST_DIR}/wine.sh ${PARI_DISPARI_WINE_PREFIX} ${PARI_DISPARI_WINE})
endif()
