#pragma once

// How a long reading of BON.TXT tells its caller how far it has come, and
// how the caller stops it: the reader asks after every read buffer, and
// reads on only when told to. The reading itself knows nothing of time; a
// window that shows a progress box keeps the clock.

#include <cstdint>
#include <optional>

namespace velmarok {

struct ReadingState {
    // Bytes read from the file so far, as the file holds them.
    std::uint64_t bytesRead = 0;
    // What the file system gives as the file's size, when it gives one; a
    // file may hold more or fewer bytes than that (a file of /proc, one that
    // grows while it is read).
    std::optional<std::uint64_t> fileSize;
    // The line ends read so far, empty lines included: the count of the
    // last line that was read whole.
    std::uint64_t lineEnds = 0;
};

class ReadingProgress {
public:
    virtual ~ReadingProgress() = default;
    // Called after every read buffer has been cut into lines and those lines
    // evaluated; false stops the reading there.
    virtual bool goOn(const ReadingState& state) = 0;
};

} // namespace velmarok
