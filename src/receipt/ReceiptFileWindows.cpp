#include "receipt/ReceiptFile.h"

#define WIN32_LEAN_AND_MEAN
#include <climits>
#include <string>
#include <windows.h>

namespace velmarok {

namespace {

// INVALID_HANDLE_VALUE, which is the HANDLE -1.
constexpr std::intptr_t NO_FILE = -1;

HANDLE asHandle(std::intptr_t handle) {
    // Win32 writes "no file" as the integer -1 made a HANDLE.
    return reinterpret_cast<HANDLE>(handle); // NOLINT(performance-no-int-to-ptr)
}

// The path comes as UTF-8; text that is not UTF-8 names no file.
std::optional<std::wstring> widen(const std::string& path) {
    if (path.empty() || path.size() > INT_MAX) {
        return std::nullopt;
    }
    const int length = static_cast<int>(path.size());
    const int wideLength =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), length, nullptr, 0);
    if (wideLength == 0) {
        return std::nullopt;
    }
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), length, wide.data(),
                        wideLength);
    return wide;
}

// A path of MAX_PATH characters or more opens only in its \\?\ form, which
// Windows takes literally: it must be a full path with backslashes alone, so
// GetFullPathNameW makes one first. Shorter paths are left as they are.
std::wstring openablePath(const std::wstring& path) {
    if (path.size() < MAX_PATH || path.starts_with(LR"(\\?\)")) {
        return path;
    }
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) {
        return path;
    }
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) {
        return path;
    }
    full.resize(length);
    if (full.starts_with(LR"(\\.\)")) {
        return full;
    }
    if (full.starts_with(LR"(\\)")) {
        return LR"(\\?\UNC\)" + full.substr(2);
    }
    return LR"(\\?\)" + full;
}

} // namespace

// The file is shared for reading, writing and deleting, so a receipt that
// another program holds open still reads. Without FILE_FLAG_BACKUP_SEMANTICS
// a directory does not open at all; a pipe, console or other device opens
// without waiting and is then refused, so only a file on disk is ever read.
std::optional<ReceiptFile> ReceiptFile::open(const std::string& path) {
    const std::optional<std::wstring> wide = widen(path);
    if (!wide) {
        return std::nullopt;
    }
    const HANDLE file = CreateFileW(openablePath(*wide).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return std::nullopt;
    }
    return ReceiptFile(reinterpret_cast<std::intptr_t>(file));
}

// Windows' file systems find a name in any letters already.
std::optional<std::string> ReceiptFile::nameInOtherLetters(const std::string& /*path*/) {
    return std::nullopt;
}

ReceiptFile::ReceiptFile(ReceiptFile&& other) noexcept : handle_(other.handle_) {
    other.handle_ = NO_FILE;
}

ReceiptFile::~ReceiptFile() {
    if (handle_ != NO_FILE) {
        CloseHandle(asHandle(handle_));
    }
}

std::optional<std::size_t> ReceiptFile::read(char* buffer, std::size_t size) {
    const DWORD request = size > MAXDWORD ? MAXDWORD : static_cast<DWORD>(size);
    DWORD count = 0;
    if (!ReadFile(asHandle(handle_), buffer, request, &count, nullptr)) {
        return std::nullopt;
    }
    return count;
}

std::optional<std::uint64_t> ReceiptFile::size() const {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(asHandle(handle_), &size) || size.QuadPart <= 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(size.QuadPart);
}

} // namespace velmarok
