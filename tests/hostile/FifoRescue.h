#pragma once

// Keeps a press on a FIFO from hanging the test. A reader that opens a FIFO
// without O_NONBLOCK waits until some process opens it for writing; if the
// guard is still alive after its grace period and the path is a FIFO, it
// opens the FIFO itself
// (read and write, which never blocks on Linux) and closes it again. The
// waiting reader then sees an empty file and the press returns, and the
// test sees rescued() and fails instead of running into its timeout.

#include <atomic>
#include <filesystem>
#include <thread>

namespace velmarok::test {

class FifoRescue {
public:
    explicit FifoRescue(std::filesystem::path fifo);

    bool rescued() const { return rescued_; }

private:
    std::atomic<bool> rescued_ = false;
    std::jthread guard_;
};

} // namespace velmarok::test
