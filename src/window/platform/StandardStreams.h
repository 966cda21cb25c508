#pragma once

// Descriptors 0, 1 and 2 are open before the toolkit starts. A program
// started with one of them closed would otherwise get its display connection
// there, and the first warning written to "standard error" would go into it.
// A program whose standard error is a pipe that no one reads any more
// (`Velmarok 2>&1 | true`) would be ended by the first warning Qt writes.

namespace velmarok {

// Opens each of them that is closed on the null device, and lets a write to
// a pipe without a reader fail instead of ending the program.
void openStandardStreams();

} // namespace velmarok
