// How the reader meets a POSIX file system where folders nest deeper than
// the longest path the system opens (PATH_MAX).

#include "receipt/ReceiptReader.h"
#include "testsupport/NamedRow.h"
#include "testsupport/ReadLines.h"
#include "testsupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace velmarok {
namespace {

using Lines = std::vector<std::string>;

constexpr std::size_t LONGEST_NAME = 200;

// Folders nested under a temporary directory until the path of BON.TXT in
// the innermost one is the given length; made and removed one folder at a
// time, through descriptors, as no path that long can be given to the system.
class DeepFolder {
public:
    explicit DeepFolder(std::size_t receiptPathLength) : path_(directory_.path().string()) {
        constexpr std::string_view receipt = "/BON.TXT";
        folders_.push_back(::open(path_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        while (path_.size() + receipt.size() < receiptPathLength && folders_.back() >= 0) {
            const std::size_t left = receiptPathLength - path_.size() - receipt.size();
            // Each folder takes a '/' and its name, and leaves no single byte.
            std::size_t length = std::min(LONGEST_NAME, left - 1);
            if (left - (length + 1) == 1) {
                --length;
            }
            names_.emplace_back(length, 'd');
            ::mkdirat(folders_.back(), names_.back().c_str(), 0700);
            folders_.push_back(
                ::openat(folders_.back(), names_.back().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
            path_ += "/" + names_.back();
        }
        path_ += receipt;
    }
    ~DeepFolder() {
        ::unlinkat(folders_.back(), "BON.TXT", 0);
        for (std::size_t depth = names_.size(); depth > 0; --depth) {
            ::close(folders_[depth]);
            ::unlinkat(folders_[depth - 1], names_[depth - 1].c_str(), AT_REMOVEDIR);
        }
        ::close(folders_.front());
    }
    DeepFolder(const DeepFolder&) = delete;
    DeepFolder& operator=(const DeepFolder&) = delete;

    const std::string& receiptPath() const { return path_; }

    void writeReceipt(std::string_view content) const {
        const int file =
            ::openat(folders_.back(), "BON.TXT", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(file, 0);
        EXPECT_EQ(::write(file, content.data(), content.size()),
                  static_cast<ssize_t>(content.size()));
        ::close(file);
    }

private:
    test::TemporaryDirectory directory_;
    std::string path_;
    std::vector<std::string> names_;
    // The temporary directory and each folder in it, outermost first.
    std::vector<int> folders_;
};

struct DeepPath : test::NamedRow {
    std::size_t length;
};

class DeepReceipt : public testing::TestWithParam<DeepPath> {};

TEST_P(DeepReceipt, IsReadWhateverTheLengthOfItsPath) {
    const DeepFolder folder(GetParam().length);
    ASSERT_EQ(folder.receiptPath().size(), GetParam().length);
    folder.writeReceipt("AB\r\nCD\r\n");
    const test::ReadResult result = test::readAll(folder.receiptPath());
    EXPECT_TRUE(result.read);
    EXPECT_EQ(result.lines, (Lines{"AB", "CD"}));
}

TEST_P(DeepReceipt, ThatIsMissingCannotBeRead) {
    const DeepFolder folder(GetParam().length);
    EXPECT_FALSE(test::readAll(folder.receiptPath()).read);
}

INSTANTIATE_TEST_SUITE_P(Lengths, DeepReceipt,
                         testing::Values(DeepPath{{"JustBelowPathMax"}, PATH_MAX - 1},
                                         DeepPath{{"AtPathMax"}, PATH_MAX},
                                         DeepPath{{"JustAbovePathMax"}, PATH_MAX + 1},
                                         DeepPath{{"ThreeTimesPathMax"}, 3 * PATH_MAX}),
                         test::rowName);

} // namespace
} // namespace velmarok
