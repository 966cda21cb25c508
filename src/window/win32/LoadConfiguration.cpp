// The executable's load configuration, which the Windows loader reads
// before the program runs: DependentLoadFlags keep what it resolves then (the
// DLLs that the system's DLLs import in turn) to System32, never the
// program's folder. The linker links it by its fixed name, and the build
// lists it in the executable's header (cmake/pe-load-configuration.sh).

#include <cstddef>
#include <windows.h>

// mingw-w64's header stops at SEHandlerCount, 112 bytes, and calls the
// field that Windows 10 and later read as DependentLoadFlags Reserved1; the
// loader reads it where the structure's Size, which must equal the size in
// the header's entry, reaches past it.
static_assert(offsetof(IMAGE_LOAD_CONFIG_DIRECTORY64, Reserved1) == 78);
static_assert(sizeof(IMAGE_LOAD_CONFIG_DIRECTORY64) >= 80);

namespace {

constexpr IMAGE_LOAD_CONFIG_DIRECTORY64 searchSystem32Only() {
    IMAGE_LOAD_CONFIG_DIRECTORY64 configuration{};
    configuration.Size = sizeof configuration;
    configuration.Reserved1 = LOAD_LIBRARY_SEARCH_SYSTEM32;
    return configuration;
}

} // namespace

// NOLINTNEXTLINE(bugprone-reserved-identifier): the name that the loader's contract gives it
extern "C" constinit const IMAGE_LOAD_CONFIG_DIRECTORY64 _load_config_used = searchSystem32Only();
