// The reading asks its progress after every read buffer, and a progress
// that says stop ends the evaluation there: one message says after which
// line, the lines after it are not evaluated, and the status tells the
// caller that there is no total.

#include "receipt/ReceiptEvaluator.h"
#include "receipt/ReceiptReader.h"
#include "testsupport/Marks.h"
#include "testsupport/NamedRow.h"
#include "testsupport/RecordingNotifier.h"
#include "testsupport/StoppingProgress.h"
#include "testsupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmarok {
namespace {

using Messages = std::vector<std::string>;
using test::DUTCH;
using test::StoppingProgress;

// Header lines of 16 bytes (no item lines) up to exactly one read buffer.
std::string filledBuffer(std::string_view start) {
    std::string buffer(start);
    constexpr std::string_view HEADER = "Bouwmarkt Hamer\r";
    while (buffer.size() + HEADER.size() <= READ_BUFFER_SIZE) {
        buffer += HEADER;
    }
    buffer.resize(READ_BUFFER_SIZE, 'x');
    buffer.back() = '\r';
    return buffer;
}

std::uint64_t crsIn(std::string_view text) {
    return static_cast<std::uint64_t>(std::ranges::count(text, '\r'));
}

TEST(ReadingProgress, IsAskedAfterEveryReadBufferWithHowFarTheReadingCame) {
    test::TemporaryDirectory directory;
    const std::string first = filledBuffer(" 1 Clip 1,00 1,00\r\n");
    const std::string second = filledBuffer("");
    const std::string content = first + second + " 2 Kabel 1,50 3,00\r\n";
    directory.write("BON.TXT", content);
    test::RecordingNotifier notifier;
    StoppingProgress progress;

    const ReceiptResult result =
        evaluate(receiptPath(directory.path().string()), notifier, DUTCH, progress);

    EXPECT_EQ(result.status, ReceiptStatus::Complete);
    EXPECT_EQ(result.sum, 4.0);
    EXPECT_TRUE(notifier.messages.empty());
    ASSERT_EQ(progress.states.size(), 3U);
    const std::vector<std::uint64_t> bytes{READ_BUFFER_SIZE, 2 * READ_BUFFER_SIZE, content.size()};
    const std::vector<std::uint64_t> lineEnds{crsIn(first), crsIn(first + second), crsIn(content)};
    for (std::size_t piece = 0; piece < progress.states.size(); ++piece) {
        EXPECT_EQ(progress.states[piece].bytesRead, bytes[piece]) << piece;
        EXPECT_EQ(progress.states[piece].fileSize, content.size()) << piece;
        EXPECT_EQ(progress.states[piece].lineEnds, lineEnds[piece]) << piece;
    }
}

// Where the reading is stopped, what the lines before it said stands and
// the stop's message comes last; nothing after it is evaluated or told.
struct StopCase : test::NamedRow {
    std::string content;
    std::size_t stopAfter;
    Messages messages;
};

class StoppedReading : public testing::TestWithParam<StopCase> {};

TEST_P(StoppedReading, EndsWithOneMessageAndNoTotal) {
    test::TemporaryDirectory directory;
    directory.write("BON.TXT", GetParam().content);
    test::RecordingNotifier notifier;
    StoppingProgress progress(GetParam().stopAfter);

    const ReceiptResult result =
        evaluate(receiptPath(directory.path().string()), notifier, DUTCH, progress);

    EXPECT_EQ(result.status, ReceiptStatus::Stopped);
    EXPECT_EQ(progress.states.size(), GetParam().stopAfter);
    EXPECT_EQ(notifier.messages, GetParam().messages);
}

const std::string FIRST = filledBuffer(" 2 Kabel 1,50 3,10\r\n");
const std::string SECOND = filledBuffer(" 1 Lamp 4,95 4,00\r\n");
const std::string AFTER_FIRST = "Het lezen van BON.TXT is gestopt na regel " +
                                std::to_string(crsIn(FIRST)) + "; het totaal is niet bepaald.";

INSTANTIATE_TEST_SUITE_P(
    Evaluation, StoppedReading,
    testing::Values(
        StopCase{"AfterTheFirstBuffer",
                 FIRST + SECOND + " 2 Stekker\r\n",
                 1,
                 {"Fout berekening! 3 <> 3,1", AFTER_FIRST}},
        StopCase{"AfterTheSecondBuffer",
                 FIRST + SECOND + " 2 Stekker\r\n",
                 2,
                 {"Fout berekening! 3 <> 3,1", "Fout berekening! 4,95 <> 4",
                  "Het lezen van BON.TXT is gestopt na regel " +
                      std::to_string(crsIn(FIRST + SECOND)) + "; het totaal is niet bepaald."}},
        // A sum beyond the double range and a tail without its CR are told
        // only of a reading that reached the end.
        StopCase{"BeforeTheEndsMessages",
                 filledBuffer(" 1 A 1E308 1E308\r\n 1 B 1E308 1E308\r\n") + " 1 C 1,00 1,00",
                 1,
                 {"Het lezen van BON.TXT is gestopt na regel " +
                  std::to_string(crsIn(filledBuffer(" 1 A 1E308 1E308\r\n 1 B 1E308 1E308\r\n"))) +
                  "; het totaal is niet bepaald."}},
        // Zeros without a CR, as a sparse file reads: no line has ended.
        StopCase{"InsideTheFirstLine",
                 std::string(2 * READ_BUFFER_SIZE, '\0'),
                 1,
                 {"Het lezen van BON.TXT is gestopt in de eerste regel; het totaal is niet "
                  "bepaald."}},
        // A UTF-16 receipt counts the bytes of the file, not of its UTF-8.
        StopCase{"Utf16Receipt",
                 "\xFF\xFE" + std::string(READ_BUFFER_SIZE, '\0'),
                 1,
                 {"Het lezen van BON.TXT is gestopt in de eerste regel; het totaal is niet "
                  "bepaald."}}),
    test::rowName);

TEST(ReadingProgress, StopsReadLinesAfterTheLinesOfItsBuffer) {
    test::TemporaryDirectory directory;
    const std::string first = filledBuffer("Eerste\r\n");
    directory.write("BON.TXT", first + "Tweede\r\n");
    StoppingProgress progress(1);
    std::uint64_t lines = 0;
    std::string last;

    const bool read = readLines(
        receiptPath(directory.path().string()),
        [&](std::string_view line) {
            ++lines;
            last = line;
        },
        progress);

    EXPECT_FALSE(read);
    EXPECT_EQ(lines, crsIn(first));
    EXPECT_NE(last, "Tweede");
}

// Without a stop, a progress changes nothing that the evaluation gives.
TEST(ReadingProgress, ThatNeverStopsGivesTheEvaluationWithoutIt) {
    test::TemporaryDirectory directory;
    const std::string content =
        filledBuffer(" 2 Kabel 1,50 3,10\r\n") + " 1 Lamp 4,95 4,95\r\n 1 Laatste 9,99 9,99";
    directory.write("BON.TXT", content);
    const std::string path = receiptPath(directory.path().string());
    test::RecordingNotifier without;
    test::RecordingNotifier with;
    StoppingProgress progress;

    const ReceiptResult plain = evaluate(path, without, DUTCH);
    const ReceiptResult watched = evaluate(path, with, DUTCH, progress);

    EXPECT_EQ(watched.sum, plain.sum);
    EXPECT_EQ(watched.status, plain.status);
    EXPECT_EQ(with.messages, without.messages);
    EXPECT_EQ(progress.states.back().bytesRead, content.size());
}

TEST(ReadingProgress, IsNeverAskedOfAnUnreadableFile) {
    test::TemporaryDirectory directory;
    test::RecordingNotifier notifier;
    StoppingProgress progress(1);

    const ReceiptResult result =
        evaluate(receiptPath(directory.path().string()), notifier, DUTCH, progress);

    EXPECT_EQ(result.status, ReceiptStatus::Unreadable);
    EXPECT_TRUE(progress.states.empty());
    EXPECT_EQ(notifier.messages.size(), 1U);
}

} // namespace
} // namespace velmarok
