#include "receipt/ReceiptReader.h"

#include "testsupport/NamedRow.h"
#include "testsupport/ReadLines.h"
#include "testsupport/TemporaryDirectory.h"
#include "testsupport/UnreadablePlaces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmarok {
namespace {

using Lines = std::vector<std::string>;
using test::readAll;
using test::ReadResult;

ReadResult readContent(std::string_view content) {
    const test::TemporaryDirectory directory;
    return readAll(directory.write("BON.TXT", content).string());
}

struct CuttingCase : test::NamedRow {
    std::string content;
    Lines expected;
};

class LineCutting : public testing::TestWithParam<CuttingCase> {};

TEST_P(LineCutting, HandsOverTheFinishedLines) {
    const ReadResult result = readContent(GetParam().content);
    EXPECT_TRUE(result.read);
    EXPECT_EQ(result.lines, GetParam().expected);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Contents, LineCutting,
    testing::Values(CuttingCase{"EmptyFile", "", {}}, CuttingCase{"NoCrAtAll", "ABC", {}},
                    CuttingCase{"LfAloneEndsNothing", "AB\nCD\n", {}},
                    CuttingCase{"CrLfEndsEachLine", "AB\r\nCD\r\n", {"AB", "CD"}},
                    CuttingCase{"LastLineWithoutCrIsDropped", "AB\r\nCD", {"AB"}},
                    CuttingCase{"LoneCrEndsALine", "AB\rCD\r", {"AB", "CD"}},
                    CuttingCase{"LfInsideALineIsContent", "AB\nCD\r\n", {"AB\nCD"}},
                    CuttingCase{"EmptyLinesGiveNothing", "\r\n\r\nAB\r\n", {"AB"}},
                    CuttingCase{"SecondCrEndsAnEmptyLine", "AB\r\r\nCD\r\n", {"AB", "CD"}},
                    CuttingCase{"OnlyTheFirstLfAfterCrIsDropped", "AB\r\n\nCD\r\n", {"AB", "\nCD"}},
                    CuttingCase{"FirstCharacterIsContent", "\nAB\r\n", {"\nAB"}},
                    CuttingCase{"SpacesOnlyLine", "   \r\n", {"   "}},
                    CuttingCase{"TabIsContent", "\tA B\t\r", {"\tA B\t"}},
                    CuttingCase{"EveryOtherByteIsContent",
                                "X\r\n\xEF\xBB\xBF"
                                "A\0B\xFF\x1A\r\n"s,
                                {"X", "\xEF\xBB\xBF"
                                      "A\0B\xFF\x1A"s}},
                    CuttingCase{"ByteOrderMarkAtTheStartIsSkipped",
                                "\xEF\xBB\xBF"
                                " 1 A 1 1\r\n",
                                {" 1 A 1 1"}},
                    CuttingCase{"Utf16LittleEndianIsReadAsUtf8",
                                "\xFF\xFE"
                                "A\0\xE9\0\r\0\n\0B\0\r\0"s,
                                {"A\xC3\xA9", "B"}},
                    CuttingCase{"Utf16BigEndianIsReadAsUtf8",
                                "\xFE\xFF\0A\x20\xAC\0\r\0\n\xD8\x3D\xDE\x00\0\r"s,
                                {"A\xE2\x82\xAC", "\xF0\x9F\x98\x80"}},
                    CuttingCase{
                        "CtrlZDoesNotEndTheFile", "AB\r\n\x1A\r\nCD\r\n", {"AB", "\x1A", "CD"}}),
    test::rowName);

// The reader fills a buffer of READ_BUFFER_SIZE bytes; these contents put
// line ends and long lines on and across its edges.
constexpr std::size_t CHUNK = READ_BUFFER_SIZE;

TEST(LineCuttingAcrossReads, LinesSpanningBufferEdgesArriveWhole) {
    const std::string longLine(3 * CHUNK + 17, 'x');
    const std::string beforeEdge(CHUNK - 1, 'a');
    const std::string content = beforeEdge + "\r\nB\r\n" + longLine + "\r\n" + "C\r";
    const ReadResult result = readContent(content);
    EXPECT_TRUE(result.read);
    EXPECT_EQ(result.lines, (Lines{beforeEdge, "B", longLine, "C"}));
}

TEST(LineCuttingAcrossReads, LfAfterCrIsDroppedWhenTheyLieInDifferentReads) {
    const std::string first(CHUNK - 1, 'a');
    const ReadResult result = readContent(first + "\r\nB\r\n");
    EXPECT_EQ(result.lines, (Lines{first, "B"}));
    const ReadResult emptyLine = readContent(first + "\r\r\nB\r\n");
    EXPECT_EQ(emptyLine.lines, (Lines{first, "B"}));
}

TEST(LineCuttingAcrossReads, ManySmallLinesAllArrive) {
    std::string content;
    Lines expected;
    for (int i = 0; i < 50'000; ++i) {
        expected.push_back(" " + std::to_string(i));
        content += expected.back() + "\r\n";
    }
    EXPECT_EQ(readContent(content).lines, expected);
}

// Line ends are found in blocks of 64 bytes. Lines of every length from 1 to
// 200 put a CR on every position of a block, and their contents
// run through every byte but CR and LF, so a byte that differs from CR in
// one bit, or that sits beside a CR, is never taken for one.
TEST(LineCuttingAcrossReads, CrIsFoundOnEveryPositionAndNoOtherByteIsTakenForIt) {
    std::string content;
    Lines expected;
    unsigned byte = 0;
    for (std::size_t length = 1; length <= 200; ++length) {
        std::string line;
        while (line.size() < length) {
            byte = (byte + 1) % 256;
            if (byte != '\r' && byte != '\n') {
                line += static_cast<char>(byte);
            }
        }
        expected.push_back(line);
        content += line + (length % 2 == 0 ? "\r\n" : "\r");
    }
    EXPECT_EQ(readContent(content).lines, expected);
}

class UnreadablePath : public testing::TestWithParam<test::UnreadablePlace> {};

TEST_P(UnreadablePath, GivesFalseAtOnceWithoutLines) {
    const test::TemporaryDirectory directory;
    const std::string path = GetParam().make(directory);
    if (path.empty()) {
        GTEST_SKIP() << "not on this system";
    }
    const ReadResult result = readAll(path);
    EXPECT_FALSE(result.read);
    EXPECT_TRUE(result.lines.empty());
}

// ReceiptFileWindowsTest.cpp has the Windows counterparts of the POSIX places.
INSTANTIATE_TEST_SUITE_P(Places, UnreadablePath, testing::ValuesIn(test::unreadablePlaces()),
                         test::rowName);

#ifndef _WIN32
TEST(ReceiptPath, AppendsOneSeparatorAndTheFileName) {
    EXPECT_EQ(receiptPath("/home/a"), "/home/a/BON.TXT");
    EXPECT_EQ(receiptPath("/home/a/"), "/home/a//BON.TXT");
    EXPECT_EQ(receiptPath(""), "/BON.TXT");
}
#endif

TEST(ReceiptPath, FindsTheFileInTheDirectory) {
    const test::TemporaryDirectory directory;
    directory.write("BON.TXT", "AB\r\n");
    EXPECT_EQ(readAll(receiptPath(directory.path().string())).lines, Lines{"AB"});
}

} // namespace
} // namespace velmarok
