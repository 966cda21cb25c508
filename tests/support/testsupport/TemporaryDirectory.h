#pragma once

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes out of scope.

#include <filesystem>
#include <string>
#include <string_view>

namespace velmarok::test {

class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes content byte for byte to the named file and returns its path.
    std::filesystem::path write(const std::string& name, std::string_view content) const;

private:
    std::filesystem::path path_;
};

} // namespace velmarok::test
