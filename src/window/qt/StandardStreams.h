#pragma once

// Descriptors 0, 1 and 2 are open before the toolkit starts. A program
// started with one of them closed would otherwise get its display connection
// there, and the first warning written to "standard error" would go into it.

namespace velmarok {

// Opens each of them that is closed on the null device.
void openStandardStreams();

} // namespace velmarok
