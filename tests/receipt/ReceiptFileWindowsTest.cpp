// How the reader meets the Windows file system: wide paths given as UTF-8,
// long paths, files other programs hold open, and things that are not files.

#include "receipt/ReceiptReader.h"
#include "testsupport/ReadLines.h"
#include "testsupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <windows.h>

namespace velmarok {
namespace {

using Lines = std::vector<std::string>;
using test::readAll;
using test::ReadResult;

// The program hands the reader UTF-8, whatever the system's code page.
std::string utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

void writeFile(const std::filesystem::path& path, std::string_view content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    ASSERT_TRUE(out) << utf8(path);
}

// An open handle of its own stands for another program: Windows checks the
// sharing of every handle against every other, whichever process holds it.
class HeldOpen {
public:
    HeldOpen(const std::filesystem::path& path, DWORD access, DWORD sharing)
        : handle_(CreateFileW(path.c_str(), access, sharing, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldOpen() {
        if (isOpen()) {
            CloseHandle(handle_);
        }
    }
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;

    bool isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

TEST(WindowsReceiptPath, AppendsABackslashAndTheFileName) {
    EXPECT_EQ(receiptPath(R"(C:\Bon)"), R"(C:\Bon\BON.TXT)");
    EXPECT_EQ(receiptPath(R"(C:\)"), R"(C:\\BON.TXT)");
    EXPECT_EQ(receiptPath(R"(\\server\share)"), R"(\\server\share\BON.TXT)");
}

TEST(WindowsReceiptFile, FileThatAnotherProgramWritesStillReads) {
    const test::TemporaryDirectory directory;
    const auto file = directory.write("BON.TXT", "AB\r\n");
    const HeldOpen writer(file, GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ);
    ASSERT_TRUE(writer.isOpen());
    const ReadResult result = readAll(utf8(file));
    EXPECT_TRUE(result.read);
    EXPECT_EQ(result.lines, Lines{"AB"});
}

TEST(WindowsReceiptFile, FileThatAnotherProgramLocksGivesFalse) {
    const test::TemporaryDirectory directory;
    const auto file = directory.write("BON.TXT", "AB\r\n");
    const HeldOpen locker(file, GENERIC_READ, 0);
    ASSERT_TRUE(locker.isOpen());
    EXPECT_FALSE(readAll(utf8(file)).read);
}

// Nothing would ever write to this pipe; a reader that opened it as a file
// would wait forever.
TEST(WindowsReceiptFile, PipeGivesFalseAtOnce) {
    const std::wstring name = L"\\\\.\\pipe\\velmarok-" + std::to_wstring(GetCurrentProcessId());
    const HANDLE pipe = CreateNamedPipeW(name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1,
                                         4096, 4096, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(readAll(utf8(name)).read);
    CloseHandle(pipe);
}

TEST(WindowsReceiptFile, DeviceGivesFalse) {
    EXPECT_FALSE(readAll(R"(\\.\NUL)").read);
}

TEST(WindowsReceiptFile, PathThatIsNotUtf8GivesFalse) {
    EXPECT_FALSE(readAll("C:\\\xFF\\BON.TXT").read);
}

// Folders nested until the receipt's path is far longer than MAX_PATH, as
// when the program is unpacked deep in a user's folders.
TEST(WindowsReceiptFile, LongPathReads) {
    const test::TemporaryDirectory directory;
    std::filesystem::path folder = directory.path();
    while (folder.native().size() < 2 * MAX_PATH) {
        folder /= std::string(60, 'd');
    }
    // Created in the \\?\ form, which any Windows takes at any length.
    const std::filesystem::path extended = L"\\\\?\\" + folder.native();
    std::filesystem::create_directories(extended);
    writeFile(extended / "BON.TXT", "AB\r\nCD\r\n");

    const ReadResult result = readAll(receiptPath(utf8(folder)));
    EXPECT_TRUE(result.read);
    EXPECT_EQ(result.lines, (Lines{"AB", "CD"}));
}

class NonAsciiFolder : public testing::TestWithParam<const char8_t*> {};

TEST_P(NonAsciiFolder, Reads) {
    const test::TemporaryDirectory directory;
    const std::filesystem::path folder = directory.path() / GetParam();
    std::filesystem::create_directory(folder);
    writeFile(folder / "BON.TXT", "AB\r\n");

    const ReadResult result = readAll(receiptPath(utf8(folder)));
    EXPECT_TRUE(result.read);
    EXPECT_EQ(result.lines, Lines{"AB"});
}

INSTANTIATE_TEST_SUITE_P(Names, NonAsciiFolder,
                         testing::Values(u8"Kassabonnen café", u8"Ελληνικά", u8"収據",
                                         u8"emoji 🧾"));

} // namespace
} // namespace velmarok
