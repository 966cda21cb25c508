#pragma once

// What a directory holds, entry by entry, so that a test can show that a
// press of Command1 wrote, created, renamed and touched nothing there.
//
// Each entry is described by its name, type, size, modification time in
// nanoseconds and permissions; a regular file also by a digest of its bytes
// and a symbolic link by its target. Links are never followed, and only a
// regular file is ever opened, so neither a FIFO nor a device is read.

#include <QStringList>

#include <filesystem>

namespace velmarok::test {

// One line per entry, sorted by name.
QStringList snapshotDirectory(const std::filesystem::path& directory);

} // namespace velmarok::test
