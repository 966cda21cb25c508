#include "hostile/FifoRescue.h"

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <system_error>
#include <unistd.h>

namespace velmarok::test {
namespace {

// Far longer than any press of Command1 takes, also under the sanitizers.
constexpr std::chrono::seconds GRACE_PERIOD{10};

} // namespace

FifoRescue::FifoRescue(std::filesystem::path fifo)
    : guard_([this, fifo = std::move(fifo)](std::stop_token stop) {
          std::mutex mutex;
          std::condition_variable_any wake;
          std::unique_lock lock(mutex);
          wake.wait_for(lock, stop, GRACE_PERIOD, [] { return false; });
          // Any other file is left alone: opening it could not help a reader.
          std::error_code ignored;
          if (stop.stop_requested() || !std::filesystem::is_fifo(fifo, ignored)) {
              return;
          }
          const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
          if (fd >= 0) {
              rescued_ = true;
              ::close(fd);
          }
      }) {}

} // namespace velmarok::test
