#include "receipt/Messages.h"
#include "receipt/ReceiptEvaluator.h"
#include "receipt/ReceiptFile.h"
#include "receipt/ReceiptReader.h"
#include "reference/ReferenceReceipt.h"
#include "testsupport/Marks.h"
#include "testsupport/NamedRow.h"
#include "testsupport/RandomText.h"
#include "testsupport/RecordingNotifier.h"
#include "testsupport/TemporaryDirectory.h"
#include "testsupport/UnreadablePlaces.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace velmarok {
namespace {

using Messages = std::vector<std::string>;

using test::DUTCH;

const std::string SAVE_WITH_CR_LF =
    " Sla BON.TXT op met Windows-regeleinden (CR LF) en druk opnieuw op de knop.";

class ReceiptEvaluation : public testing::Test {
protected:
    ReceiptResult evaluateReceipt(std::string_view content) {
        directory.write("BON.TXT", content);
        return evaluate(receiptPath(directory.path().string()), notifier, DUTCH);
    }

    test::TemporaryDirectory directory;
    test::RecordingNotifier notifier;
};

TEST_F(ReceiptEvaluation, SumsTheItemLinesAndReportsInFileOrder) {
    const ReceiptResult result = evaluateReceipt("Bouwmarkt De Hamer\r\n"
                                                 "Datum 12-03-2024\r\n"
                                                 " 2 Kabel 1,50 3,00\r\n"
                                                 "> 1 Lamp 4,95 4,95\r\n"
                                                 " 2 Kabel 1,50 3,10\r\n"
                                                 " 2 Stekker\r\n"
                                                 " 4 Clip 1,00 4,02\r\n"
                                                 "Totaal 15,07\r\n"
                                                 " 1 Laatste 9,99 9,99\n");
    EXPECT_EQ(result.status, ReceiptStatus::Complete);
    EXPECT_EQ(result.sum, 3.0 + 4.95 + 3.1 + 4.02);
    EXPECT_EQ(notifier.messages,
              (Messages{"Fout berekening! 3 <> 3,1", "Error, geen productprijs: Stekker",
                        "1 artikelregel is niet meegeteld: na regel 8 heeft BON.TXT geen "
                        "Windows-regeleinden (CR LF) meer." +
                            SAVE_WITH_CR_LF}));
}

TEST_F(ReceiptEvaluation, ReceiptWithoutItemLinesSumsToZero) {
    const ReceiptResult result = evaluateReceipt("Bon\r\nTotaal 0,00\r\n");
    EXPECT_EQ(result.status, ReceiptStatus::Complete);
    EXPECT_EQ(result.sum, 0.0);
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(ReceiptEvaluation, EachEvaluationStartsAfresh) {
    evaluateReceipt(" 1 A 2,00 2,00\r\n");
    EXPECT_EQ(evaluateReceipt(" 1 A 2,00 2,00\r\n").sum, 2.0);
}

class UnreadableReceipt : public ReceiptEvaluation,
                          public testing::WithParamInterface<test::UnreadablePlace> {};

TEST_P(UnreadableReceipt, IsReportedWithItsPath) {
    const std::string path = GetParam().make(directory);
    if (path.empty()) {
        GTEST_SKIP() << "not on this system";
    }
    const ReceiptResult result = evaluate(path, notifier, DUTCH);
    EXPECT_EQ(result.status, ReceiptStatus::Unreadable);
    EXPECT_EQ(result.sum, 0.0);
    EXPECT_EQ(notifier.messages, Messages{"Kan BON.TXT niet lezen: " + path});
}

INSTANTIATE_TEST_SUITE_P(Places, UnreadableReceipt, testing::ValuesIn(test::unreadablePlaces()),
                         test::rowName);

// A receipt whose name is BON.TXT in other letters is named in the message,
// on a file system that tells letters apart; one that ignores them reads it.
TEST_F(ReceiptEvaluation, ReceiptInOtherLettersIsNamed) {
    for (const std::string name : {"bon.txt", "Bon.Txt"}) {
        const test::TemporaryDirectory folder;
        folder.write(name, " 1 A 1 1\r\n");
        test::RecordingNotifier told;
        const std::string path = receiptPath(folder.path().string());
        const ReceiptResult result = evaluate(path, told, DUTCH);
        if (result.status == ReceiptStatus::Complete) {
            EXPECT_EQ(result.sum, 1.0); // the file system ignores letters
            continue;
        }
        EXPECT_EQ(told.messages, Messages{messages::unreadableReceipt(path, name).text()});
    }
}

// Only a missing BON.TXT is looked for in other letters, and only files: a
// folder of that name is none, and beside a BON.TXT that exists (readable or
// not) no other is named.
TEST_F(ReceiptEvaluation, OtherLettersOnlyForAMissingReceipt) {
    std::filesystem::create_directory(directory.path() / "bon.txt");
    const std::string path = receiptPath(directory.path().string());
    evaluate(path, notifier, DUTCH);
    EXPECT_EQ(notifier.messages, Messages{"Kan BON.TXT niet lezen: " + path});
    const test::TemporaryDirectory present;
    present.write("BON.TXT", "x");
    present.write("bon.TXT", "x");
    EXPECT_EQ(ReceiptFile::nameInOtherLetters(receiptPath(present.path().string())), std::nullopt);
}

TEST_F(ReceiptEvaluation, PathReachesTheMessageByteForByte) {
    const std::string path = directory.path().string() + "/m\xFF\xE9p/BON.TXT";
    evaluate(path, notifier, DUTCH);
    EXPECT_EQ(notifier.messages, Messages{"Kan BON.TXT niet lezen: " + path});
}

// What a window is told besides the text: the bytes that a message quotes,
// each by what it is, so that it never has to find them in the text.
class QuotingNotifier : public UserNotifier {
public:
    void notify(const std::string& message) override { texts.push_back(message); }
    void notifyMessage(const Message& message) override {
        notify(message.text());
        for (const MessagePart& part : message.parts()) {
            if (part.kind != MessagePartKind::Wording) {
                quoted.emplace_back(part.kind, part.bytes);
            }
        }
    }

    Messages texts;
    std::vector<std::pair<MessagePartKind, std::string>> quoted;
};

TEST_F(ReceiptEvaluation, QuotedBytesComeMarkedByWhatTheyAre) {
    const std::string path = directory.path().string() + "/m\xFF\xE9p/BON.TXT";
    directory.write("BON.TXT", " 2 caf\xE9 x\r\n 1 Kabel 1,50 3,10\r\n");
    QuotingNotifier quoting;
    evaluate(path, quoting, DUTCH);
    evaluate(receiptPath(directory.path().string()), quoting, DUTCH);
    EXPECT_EQ(quoting.texts,
              (Messages{"Kan BON.TXT niet lezen: " + path, "Error, geen productprijs: caf\xE9",
                        "Fout berekening! 1,5 <> 3,1"}));
    EXPECT_EQ(quoting.quoted,
              (std::vector<std::pair<MessagePartKind, std::string>>{
                  {MessagePartKind::FileName, path}, {MessagePartKind::ReceiptText, "caf\xE9"}}));
}

TEST_F(ReceiptEvaluation, SumBeyondTheDoubleRangeIsReportedOnceAtTheEnd) {
    const ReceiptResult result = evaluateReceipt(" 1 A 1E308 1E308\r\n"
                                                 " 1 B 1E308 1E308\r\n"
                                                 " 2 C 1,00 3,00\r\n"
                                                 " 1 D 1E308 1E308\r\n");
    EXPECT_EQ(result.status, ReceiptStatus::SumOutOfRange);
    EXPECT_EQ(result.sum, 1e308);
    EXPECT_EQ(notifier.messages,
              (Messages{"Fout berekening! 2 <> 3", "Totaalbedrag van BON.TXT te groot."}));
}

// What the reader drops after the last CR is looked at once more: pieces of
// it, cut at LF, that would be item lines are told in one message.
struct DroppedTailCase : test::NamedRow {
    std::string content;
    double sum;
    Messages messages;
};

class DroppedTail : public ReceiptEvaluation,
                    public testing::WithParamInterface<DroppedTailCase> {};

TEST_P(DroppedTail, IsToldWhenItHoldsItemLines) {
    const ReceiptResult result = evaluateReceipt(GetParam().content);
    EXPECT_EQ(result.status, ReceiptStatus::Complete);
    EXPECT_EQ(result.sum, GetParam().sum);
    EXPECT_EQ(notifier.messages, GetParam().messages);
}

const std::string UNFINISHED_LAST_LINE = messages::unfinishedLastLine().text();

INSTANTIATE_TEST_SUITE_P(
    Receipts, DroppedTail,
    testing::Values(
        DroppedTailCase{"LfOnlyReceipt",
                        "Bon\n 2 Kabel 1,50 3,00\n> 1 Lamp 4,95 4,95\n 1 Clip 1,00 1,00\nTotaal\n",
                        0.0,
                        {"3 artikelregels zijn niet meegeteld: de regels in BON.TXT hebben geen "
                         "Windows-regeleinden (CR LF)." +
                         SAVE_WITH_CR_LF}},
        DroppedTailCase{"LastItemLineWithoutLineEnd",
                        "Bon\r\n 2 Kabel 1,50 3,00\r\n 1 Clip 1,00 1,00",
                        3.0,
                        {UNFINISHED_LAST_LINE}},
        DroppedTailCase{"OnlyLineWithoutLineEnd", " 1 Clip 1,00 1,00", 0.0, {UNFINISHED_LAST_LINE}},
        DroppedTailCase{"LastLinesAfterAnLf",
                        "Bon\r\n 2 Kabel 1,50 3,00\r\nTussentotaal\n 1 Clip 1,00 1,00",
                        3.0,
                        {"1 artikelregel is niet meegeteld: na regel 2 heeft BON.TXT geen "
                         "Windows-regeleinden (CR LF) meer." +
                         SAVE_WITH_CR_LF}},
        DroppedTailCase{
            "LastFooterWithoutLineEnd", "Bon\r\n 2 Kabel 1,50 3,00\r\nTotaal 3,00", 3.0, {}},
        DroppedTailCase{"ItemLineShapesCount",
                        "\r\r\n 2 Kabel\n 2\n> 1 A 1 1\n  2 A 1 1\n x 1 1\n>2 A 1 1\n ",
                        0.0,
                        {"3 artikelregels zijn niet meegeteld: na regel 2 heeft BON.TXT geen "
                         "Windows-regeleinden (CR LF) meer." +
                         SAVE_WITH_CR_LF}},
        DroppedTailCase{"LfAfterTheLastCrIsNoPiece", " 1 A 1 1\r\n", 1.0, {}},
        DroppedTailCase{"EmptyFile", "", 0.0, {}}),
    test::rowName);

TEST_F(ReceiptEvaluation, DroppedTailIsToldBeforeASumOutOfRange) {
    evaluateReceipt(" 1 A 1E308 1E308\r\n 1 B 1E308 1E308\r\n 1 C 1 1");
    EXPECT_EQ(notifier.messages,
              (Messages{UNFINISHED_LAST_LINE, "Totaalbedrag van BON.TXT te groot."}));
}

// Lines far longer than the kept tokens, read through the file so that
// they arrive in parts: the tokens at their ends are what counts. A token
// too long to keep decides nothing, unless the line's outcome does not
// depend on it.
TEST_F(ReceiptEvaluation, LongLinesAreEvaluatedByTheirEnds) {
    const std::string middle(5 << 20, 'x');
    const std::string number(2 << 20, '1');
    const ReceiptResult result = evaluateReceipt(
        " 2 Kabel " + middle + " 1,50 3,00\r\n" + " " + number + " A 1 1\r\n" + " 1 A " + number +
        " 1\r\n" + " 1 B " + middle + "\r\n" + " 1 C " + middle + " 1,00 1,00\r\n");
    EXPECT_EQ(result.sum, 4.0);
    EXPECT_EQ(notifier.messages,
              (Messages{"Regel niet geteld: het aantal is langer dan 1048576 tekens.",
                        "Regel niet geteld: de prijs of het bedrag bij A is langer dan 1048576 "
                        "tekens.",
                        "Error, geen productprijs: B"}));
}

// The message names an article longer than what is kept by its start; a
// UTF-8 character is never broken there.
TEST_F(ReceiptEvaluation, LongArticleIsShownByItsStart) {
    const std::string start = std::string(KEPT_TOKEN_LENGTH - 1, 'W');
    evaluateReceipt(" 2 " + start + "\xC3\xA9" + std::string(3 << 20, 'W') + " x\r\n");
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_TRUE(notifier.messages[0] == "Error, geen productprijs: " + start + "\u2026")
        << notifier.messages[0].substr(0, 40) << " ... "
        << notifier.messages[0].substr(notifier.messages[0].size() - 10);
}

// A receipt saved in Windows-1252 gets the ellipsis of that encoding, so
// that the window shows the message as one encoding.
TEST_F(ReceiptEvaluation, LongArticleInWindows1252EndsInItsEllipsis) {
    const std::string start = "caf\xE9" + std::string(KEPT_TOKEN_LENGTH - 4, 'W');
    evaluateReceipt(" 2 " + start + "WW x\r\n");
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_TRUE(notifier.messages[0] == "Error, geen productprijs: " + start + "\x85");
}

TEST_F(ReceiptEvaluation, ArticleOfTheKeptLengthIsShownWhole) {
    const std::string article(KEPT_TOKEN_LENGTH, 'W');
    evaluateReceipt(" 2 " + article + " x\r\n");
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_TRUE(notifier.messages[0] == "Error, geen productprijs: " + article);
}

// Item lines as the reader's buffer holds them, beside other lines: the
// quantity is looked for from a line's start and the last two tokens before
// its end, where the bytes of the lines before and after may show spaces
// too. Each gives the messages and the sum of the reference.
struct BufferedLines : test::NamedRow {
    std::string content;
};

class LinesInTheBuffer : public ReceiptEvaluation,
                         public testing::WithParamInterface<BufferedLines> {};

TEST_P(LinesInTheBuffer, AgreeWithTheReference) {
    const std::string& content = GetParam().content;
    const ReceiptResult result = evaluateReceipt(content);
    const reference::ReceiptOutcome expected =
        reference::referenceReceipt(content, DUTCH, KEPT_TOKEN_LENGTH);
    EXPECT_EQ(notifier.messages, expected.messages);
    EXPECT_EQ(result.sum, expected.sum);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LinesInTheBuffer,
    testing::Values(
        BufferedLines{"AfterALineOfSpaces", "a b c d e f g h i j k l m n o p q r s t u v w\r\n"
                                            " 2 5,00\r\n 3 A 1,00 3,00\r\n 3 A 1,00 3,10\r\n"},
        BufferedLines{"BeforeALineOfSpaces", "> 1\r\n 2 2,00\r\n 1 A 1,00 1,00\r\n"
                                             "  1 A 1,00 1,00\r\n"},
        BufferedLines{"LongArticles", " 3 " + std::string(100, 'A') + " 2,50 7,50\r\n> 3 " +
                                          std::string(100, 'B') + " 2,50 7,60\r\n"},
        BufferedLines{"FinalSpaces", " 2 A 1,50 3,00 \r\n 2 A 1,50 3,10  \r\n 2 A 1,50 \r\n"},
        BufferedLines{"TwoSeparators", " 2 1,50 3,00\r\n> 2 1,50 3,10\r\n 2 1,50  3,00\r\n"},
        BufferedLines{"QuantityToTheHeadsEnd", " 12345678901234 A 1,00 1,00\r\n"
                                               "> 1234567890123 A 1,00 1,00\r\n"
                                               " 123456789012345678 A 1,00 1,00\r\n"},
        BufferedLines{"LongLastTokens", " 1 A 1234567890123456,00 1234567890123456,00\r\n"
                                        " 1 A 1,00 00000000000000000000000000001,00\r\n"}),
    test::rowName);

// Small receipts over an alphabet of spaces, CRs, LFs, marks and digits,
// read from the file with tokens kept one to six bytes or 1 MiB far: the
// messages, the lost item lines after the last CR included, and the sum are
// those of the reference.
TEST_F(ReceiptEvaluation, RandomReceiptsAgreeWithTheReference) {
    constexpr std::string_view ALPHABET = "   \r\n>12,a";
    std::mt19937 random(20241223);
    std::uniform_int_distribution<std::size_t> length(0, 60);
    std::uniform_int_distribution<std::size_t> keptLength(1, 7);
    // Some start as editors save them: a UTF-8 or a UTF-16 byte-order mark.
    const std::array<std::string, 4> starts = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
    for (int i = 0; i < 2'000; ++i) {
        const std::string content =
            starts[random() % 8 % 4] + test::randomText(random, ALPHABET, length(random));
        const std::size_t kept = keptLength(random) == 7 ? KEPT_TOKEN_LENGTH : keptLength(random);
        notifier.messages.clear();
        directory.write("BON.TXT", content);
        const ReceiptResult result =
            evaluate(receiptPath(directory.path().string()), notifier, DUTCH, kept);
        const reference::ReceiptOutcome expected =
            reference::referenceReceipt(content, DUTCH, kept);
        std::string shown;
        for (const char c : content) {
            shown += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
        }
        ASSERT_EQ(notifier.messages, expected.messages) << '"' << shown << "\" kept " << kept;
        ASSERT_EQ(result.sum, expected.sum) << '"' << shown << "\" kept " << kept;
    }
}

} // namespace
} // namespace velmarok
