#include "receipt/Messages.h"
#include "receipt/ReceiptEvaluator.h"
#include "receipt/ReceiptReader.h"
#include "testsupport/Marks.h"
#include "testsupport/NamedRow.h"
#include "testsupport/ReadLines.h"
#include "testsupport/RecordingNotifier.h"
#include "testsupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmarok {
namespace {

using Messages = std::vector<std::string>;
using namespace std::string_literals;

// The sample receipt beside the program, with an accent so that the
// encodings differ in more than their line ends.
const std::string SAMPLE = "Bouwmarkt De Hamer\r\n"
                           "Datum 14-03-2026  10:42  Kassa 2\r\n"
                           " 2 Kabel 1,50 3,00\r\n"
                           "> 1 Lamp 4,95 4,95\r\n"
                           " 3 Schroevendraaier 2,25 6,75\r\n"
                           " 1 Verlengsnoer 8,99 8,99\r\n"
                           " 4 Stekker 1,20 4,90\r\n"
                           "> 2 Gloeilamp 0,99 1,98\r\n"
                           " 1 Batterijen\r\n"
                           " 6 Tiewraps 0,15 0,90\r\n"
                           "Totaal 31,47 \xE2\x82\xAC\r\n"
                           "Bedankt en tot ziens!\r\n";
const Messages SAMPLE_MESSAGES = {"Fout berekening! 4,8 <> 4,9",
                                  "Error, geen productprijs: Batterijen"};

// The code points of UTF-8 of the first plane.
std::vector<char32_t> codePoints(std::string_view utf8) {
    std::vector<char32_t> points;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
        char32_t point = length == 1 ? lead : lead & (length == 2 ? 0x1F : 0x0F);
        for (std::size_t i = 1; i < length; ++i) {
            point = point << 6 | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
        }
        points.push_back(point);
        at += length;
    }
    return points;
}

// UTF-8 of the first plane as units of width bytes (UTF-16 or UTF-32), with
// their byte-order mark or without.
std::string units(std::string_view utf8, std::size_t width, bool bigEndian, bool mark) {
    std::string out;
    const auto put = [&](char32_t point) {
        for (std::size_t i = 0; i < width; ++i) {
            const std::size_t shift = 8 * (bigEndian ? width - 1 - i : i);
            out += static_cast<char>(point >> shift & 0xFF);
        }
    };
    if (mark) {
        put(0xFEFF);
    }
    for (const char32_t point : codePoints(utf8)) {
        put(point);
    }
    return out;
}

struct EncodingCase : test::NamedRow {
    // Bytes before the text, such as a UTF-8 byte-order mark.
    std::string prefix;
    bool utf16;
    bool bigEndian;
    bool utf16Mark = true;
};

class SavedEncoding : public testing::TestWithParam<EncodingCase> {
protected:
    std::string saved(const std::string& text) const {
        const auto& row = GetParam();
        return row.prefix + (row.utf16 ? units(text, 2, row.bigEndian, row.utf16Mark) : text);
    }

    ReceiptResult evaluateReceipt(const std::string& content) {
        directory.write("BON.TXT", content);
        return evaluate(receiptPath(directory.path().string()), notifier, test::DUTCH);
    }

    test::TemporaryDirectory directory;
    test::RecordingNotifier notifier;
};

TEST_P(SavedEncoding, GivesTheSampleResults) {
    const ReceiptResult result = evaluateReceipt(saved(SAMPLE));
    EXPECT_EQ(result.status, ReceiptStatus::Complete);
    EXPECT_EQ(result.sum, 3.0 + 4.95 + 6.75 + 8.99 + 4.9 + 1.98 + 0.9);
    EXPECT_EQ(notifier.messages, SAMPLE_MESSAGES);
}

// Enough copies that the text spans several reads, so characters and line
// ends are cut between them.
TEST_P(SavedEncoding, LinesAcrossReadsArriveAsInUtf8) {
    std::string text;
    while (text.size() < 3 * READ_BUFFER_SIZE) {
        text += SAMPLE;
    }
    const test::TemporaryDirectory plain;
    const std::vector<std::string> expected =
        test::readAll(plain.write("BON.TXT", text).string()).lines;
    EXPECT_EQ(test::readAll(directory.write("BON.TXT", saved(text)).string()).lines, expected);
}

// Item lines of "€" articles, three bytes a character in UTF-8 from two in
// UTF-16: every read of a UTF-16 receipt gives half as much again, and the
// whole of it must fit the buffer that the lines are cut in.
TEST_P(SavedEncoding, ThreeByteCharactersFillWholeReads) {
    if (GetParam().utf16 && !GetParam().utf16Mark) {
        GTEST_SKIP() << "UTF-16 of hardly any ASCII is told only by its byte-order mark";
    }
    std::string line = " 1 ";
    while (line.size() < 600) {
        line += "\u20AC";
    }
    line += " 1,00 1,00\r\n";
    std::string text;
    while (text.size() < 4 * READ_BUFFER_SIZE) {
        text += line;
    }
    const ReceiptResult result = evaluateReceipt(saved(text));
    EXPECT_EQ(result.status, ReceiptStatus::Complete);
    EXPECT_EQ(result.sum, static_cast<double>(text.size() / line.size()));
    EXPECT_EQ(notifier.messages, Messages{});
    const std::vector<std::string> lines =
        test::readAll((directory.path() / "BON.TXT").string()).lines;
    EXPECT_EQ(lines,
              std::vector<std::string>(text.size() / line.size(), line.substr(0, line.size() - 2)));
}

INSTANTIATE_TEST_SUITE_P(
    Editors, SavedEncoding,
    testing::Values(EncodingCase{"Utf8", "", false, false},
                    EncodingCase{"Utf8WithByteOrderMark", "\xEF\xBB\xBF", false, false},
                    EncodingCase{"Utf16LittleEndian", "", true, false},
                    EncodingCase{"Utf16BigEndian", "", true, true},
                    EncodingCase{"Utf16LittleEndianWithoutMark", "", true, false, false},
                    EncodingCase{"Utf16BigEndianWithoutMark", "", true, true, false},
                    EncodingCase{"Utf8MarkThenUtf16", "\xEF\xBB\xBF", true, false, false},
                    EncodingCase{"Utf8MarkThenUtf16WithMark", "\xEF\xBB\xBF", true, true}),
    test::rowName);

// A receipt in UTF-32, which no receipt editor saves by choice, is not read
// but told once, with what to do.
struct Utf32Case : test::NamedRow {
    bool bigEndian;
    bool mark;
};

class Utf32Receipt : public testing::TestWithParam<Utf32Case> {};

TEST_P(Utf32Receipt, IsToldOnce) {
    const test::TemporaryDirectory directory;
    test::RecordingNotifier notifier;
    directory.write("BON.TXT", units(SAMPLE, 4, GetParam().bigEndian, GetParam().mark));
    const ReceiptResult result =
        evaluate(receiptPath(directory.path().string()), notifier, test::DUTCH);
    EXPECT_EQ(result.status, ReceiptStatus::Unreadable);
    EXPECT_EQ(result.sum, 0.0);
    EXPECT_EQ(notifier.messages, Messages{messages::utf32Receipt().text()});
}

INSTANTIATE_TEST_SUITE_P(Editors, Utf32Receipt,
                         testing::Values(Utf32Case{"LittleEndian", false, true},
                                         Utf32Case{"BigEndian", true, true},
                                         Utf32Case{"LittleEndianWithoutMark", false, false},
                                         Utf32Case{"BigEndianWithoutMark", true, false}),
                         test::rowName);

// A NUL in an article of an 8-bit receipt is content, not a sign of UTF-16.
TEST(NulInAnArticle, IsQuotedAsContent) {
    const test::TemporaryDirectory directory;
    test::RecordingNotifier notifier;
    directory.write("BON.TXT", " 2 c\0d\r\n 1 A 1,00 1,00\r\n"s);
    const ReceiptResult result =
        evaluate(receiptPath(directory.path().string()), notifier, test::DUTCH);
    EXPECT_EQ(result.sum, 1.0);
    EXPECT_EQ(notifier.messages, Messages{"Error, geen productprijs: c\0d"s});
}

// A receipt saved in Windows-1252 holds the grouping mark as one byte; it
// gives the total that the same receipt in UTF-8 gives.
struct CodePageCase : test::NamedRow {
    LocaleMarks marks;
    std::string utf8Receipt;
    std::string windows1252Receipt;
    double sum;
};

class CodePageMarks : public testing::TestWithParam<CodePageCase> {};

TEST_P(CodePageMarks, ReadAsTheirUtf8Twins) {
    const auto& row = GetParam();
    for (const std::string& content : {row.utf8Receipt, row.windows1252Receipt}) {
        const test::TemporaryDirectory directory;
        test::RecordingNotifier notifier;
        directory.write("BON.TXT", content);
        const ReceiptResult result =
            evaluate(receiptPath(directory.path().string()), notifier, row.marks);
        EXPECT_EQ(result.sum, row.sum);
        EXPECT_TRUE(notifier.messages.empty()) << notifier.messages.front();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Locales, CodePageMarks,
    testing::Values(
        CodePageCase{"FrenchNoBreakSpace", test::NO_BREAK_SPACE_GROUPED,
                     " 1 Armoire 1\u00A0237,56 1\u00A0237,56\r\n 2 Caf\xC3\xA9 1,50 3,00\r\n",
                     " 1 Armoire 1\xA0"
                     "237,56 1\xA0"
                     "237,56\r\n 2 Caf\xE9 1,50 3,00\r\n",
                     1240.56},
        CodePageCase{"FrenchNarrowNoBreakSpace", test::FRENCH,
                     " 1 Armoire 1\u202F237,56 1\u202F237,56\r\n",
                     " 1 Armoire 1\xA0"
                     "237,56 1\xA0"
                     "237,56\r\n",
                     1237.56},
        CodePageCase{"SwissQuotationMark", test::SWISS,
                     " 1 Schrank 1\u2019237.50 1\u2019237.50\r\n",
                     " 1 Schrank 1\x92"
                     "237.50 1\x92"
                     "237.50\r\n",
                     1237.5}),
    test::rowName);

} // namespace
} // namespace velmarok
