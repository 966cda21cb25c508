#pragma once

// The directory that holds the running executable, asked of the system at
// every call: never argv[0], a cached or a decoded path. One implementation
// per platform.

#include <string>

namespace velmarok {

// On Linux the directory's bytes as the file system has them; on Windows its
// UTF-8 form.
std::string executableDirectory();

} // namespace velmarok
