#include "receipt/ReceiptFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmarok {

namespace {
constexpr std::intptr_t NO_FILE = -1;
}

// O_NONBLOCK keeps a FIFO or a device from blocking the open; such a path is
// then refused, so only a regular file is ever read.
std::optional<ReceiptFile> ReceiptFile::open(const std::string& path) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat status{};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    return ReceiptFile(fd);
}

ReceiptFile::ReceiptFile(ReceiptFile&& other) noexcept : handle_(other.handle_) {
    other.handle_ = NO_FILE;
}

ReceiptFile::~ReceiptFile() {
    if (handle_ != NO_FILE) {
        ::close(static_cast<int>(handle_));
    }
}

std::optional<std::size_t> ReceiptFile::read(char* buffer, std::size_t size) {
    ssize_t count;
    do {
        count = ::read(static_cast<int>(handle_), buffer, size);
    } while (count < 0 && errno == EINTR);
    if (count < 0) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(count);
}

} // namespace velmarok
