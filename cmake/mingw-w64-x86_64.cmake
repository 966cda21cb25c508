# Cross build for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix).
# The posix flavour is the one whose libstdc++ has std::thread and friends;
# everything of the compiler's runtime is linked statically, so Velmarok.exe
# imports nothing but the system's DLLs.
#
# When Wine is installed, test programs run under it (wine64 is the 64-bit
# loader), on a Wine prefix of the build's own that the test run creates.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# At -O3, GCC 12 warns falsely (-Wrestrict, -Wmaybe-uninitialized) inside
# libstdc++'s string code, which -Werror would turn into errors.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of the Release build")

find_program(VELMAROK_WINE NAMES wine64 wine HINTS /usr/lib/wine /usr/lib64/wine)
if(VELMAROK_WINE)
    set(VELMAROK_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
    # No debug chatter, and no prompt to install Wine's Mono or Gecko.
    set(CMAKE_CROSSCOMPILING_EMULATOR
        ${CMAKE_COMMAND} -E env
            WINEPREFIX=${VELMAROK_WINEPREFIX}
            WINEDEBUG=-all
            WINEDLLOVERRIDES=mscoree,mshtml=
        ${VELMAROK_WINE})
endif()
