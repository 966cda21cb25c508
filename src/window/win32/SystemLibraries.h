#pragma once

// Velmarok.exe loads libraries from the system only, never from its own
// folder, where anything downloaded beside it may lie under a system
// library's name.

#include <array>

namespace velmarok::win32 {

// Libraries that the system's DLLs load by name once the program runs (under
// Wine, the common controls and the drawing of the window): Wine's loader
// looks for these in the program's folder first, whatever the program's
// search rule, unless they are loaded already.
inline constexpr std::array SYSTEM_LOADED_BY_NAME = {L"uxtheme.dll", L"msimg32.dll"};

// The program's first step, before anything can load a library: every load
// by name from then on looks in System32 only, the program's own and those
// the system's DLLs make, and SYSTEM_LOADED_BY_NAME are loaded from there at
// once, so that a later load by name finds them loaded.
void loadOnlySystemLibraries();

} // namespace velmarok::win32
