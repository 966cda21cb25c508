#include "receipt/ReceiptFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace velmarok {

namespace {
constexpr std::intptr_t NO_FILE = -1;
constexpr int READ_FLAGS = O_RDONLY | O_NONBLOCK;

int openIn(int folder, const char* path, int flags) {
    int fd;
    do {
        fd = ::openat(folder, path, flags | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// The system opens no path of PATH_MAX bytes or more, while folders nest
// deeper than that; such a path is walked from folder to folder, in pieces of
// whole names that each fit.
int openLongPath(const std::string& path, int flags) {
    std::size_t at = path.starts_with('/') ? 1 : 0;
    int folder = at == 1 ? openIn(AT_FDCWD, "/", O_PATH | O_DIRECTORY) : AT_FDCWD;
    while (folder != -1 && path.size() - at >= PATH_MAX) {
        const std::size_t slash = path.rfind('/', at + PATH_MAX - 1);
        int next = -1;
        if (slash != std::string::npos && slash > at) {
            next = openIn(folder, path.substr(at, slash - at).c_str(), O_PATH | O_DIRECTORY);
        }
        if (folder != AT_FDCWD) {
            ::close(folder);
        }
        folder = next;
        at = slash + 1;
    }
    if (folder == -1) {
        return -1;
    }
    const int fd = openIn(folder, path.c_str() + at, flags);
    if (folder != AT_FDCWD) {
        ::close(folder);
    }
    return fd;
}

char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return asciiUpper(x) == asciiUpper(y);
           });
}

struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};
} // namespace

// O_NONBLOCK keeps a FIFO or a device from blocking the open; such a path is
// then refused, so only a regular file is ever read.
std::optional<ReceiptFile> ReceiptFile::open(const std::string& path) {
    const int fd = path.size() < PATH_MAX ? openIn(AT_FDCWD, path.c_str(), READ_FLAGS)
                                          : openLongPath(path, READ_FLAGS);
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

// The folder is looked through only when nothing is at path, so a file that
// exists but cannot be opened is never said to be missing.
std::optional<std::string> ReceiptFile::nameInOtherLetters(const std::string& path) {
    struct stat status{};
    if (path.size() >= PATH_MAX || ::stat(path.c_str(), &status) == 0 || errno != ENOENT) {
        return std::nullopt;
    }
    const std::size_t slash = path.rfind('/');
    const std::string folderPath = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string_view name = slash == std::string::npos
                                      ? std::string_view(path)
                                      : std::string_view(path).substr(slash + 1);
    const std::unique_ptr<DIR, FolderCloser> folder(::opendir(folderPath.c_str()));
    if (!folder) {
        return std::nullopt;
    }
    while (const dirent* entry = ::readdir(folder.get())) {
        const std::string_view entryName = entry->d_name;
        if (entryName == name || !equalIgnoringAsciiCase(entryName, name)) {
            continue;
        }
        if (::fstatat(::dirfd(folder.get()), entry->d_name, &status, 0) == 0 &&
            S_ISREG(status.st_mode)) {
            return std::string(entryName);
        }
    }
    return std::nullopt;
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

std::optional<std::uint64_t> ReceiptFile::size() const {
    struct stat status{};
    if (::fstat(static_cast<int>(handle_), &status) != 0 || status.st_size <= 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(status.st_size);
}

} // namespace velmarok
