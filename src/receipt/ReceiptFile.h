#pragma once

// An open receipt file, read chunk by chunk: the reader's one call into the
// platform. Each platform has its own ReceiptFile<Platform>.cpp.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace velmarok {

class ReceiptFile {
public:
    // Opens path for reading when it names a regular file. Anything else (a
    // directory, a FIFO, a device) is refused without blocking.
    static std::optional<ReceiptFile> open(const std::string& path);

    // When nothing exists at path, the name of a file in its folder that is
    // path's last name in other letters (ASCII case ignored); on a file
    // system that ignores case itself there is none.
    static std::optional<std::string> nameInOtherLetters(const std::string& path);

    ReceiptFile(ReceiptFile&& other) noexcept;
    ReceiptFile& operator=(ReceiptFile&&) = delete;
    ReceiptFile(const ReceiptFile&) = delete;
    ReceiptFile& operator=(const ReceiptFile&) = delete;
    ~ReceiptFile();

    // Reads up to size bytes: the count read, 0 at the end of the file, no
    // value when reading failed.
    std::optional<std::size_t> read(char* buffer, std::size_t size);

    // The size that the file system gives for the file, when it gives one
    // other than 0 (files of /proc give 0, or a size they do not hold). It
    // only says how far a reading has come: the reading goes by read alone.
    std::optional<std::uint64_t> size() const;

private:
    // A file descriptor or a HANDLE, as the platform has it.
    explicit ReceiptFile(std::intptr_t handle) : handle_(handle) {}

    std::intptr_t handle_;
};

} // namespace velmarok
