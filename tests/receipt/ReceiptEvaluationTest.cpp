#include "receipt/ReceiptEvaluator.h"
#include "receipt/ReceiptReader.h"
#include "support/RecordingNotifier.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmarok {
namespace {

using Messages = std::vector<std::string>;

const LocaleMarks DECIMAL_COMMA{",", "."};

class ReceiptEvaluation : public testing::Test {
protected:
    ReceiptResult evaluateReceipt(std::string_view content) {
        directory.write("BON.TXT", content);
        return evaluate(receiptPath(directory.path().string()), notifier, DECIMAL_COMMA);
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
                                                 " 1 Laatste 9,99 9,99");
    EXPECT_EQ(result.status, ReceiptStatus::Complete);
    EXPECT_EQ(result.sum, 3.0 + 4.95 + 3.1 + 4.02);
    EXPECT_EQ(notifier.messages,
              (Messages{"Fout berekening! 3 <> 3,1", "Error, geen productprijs: Stekker"}));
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

TEST_F(ReceiptEvaluation, MissingFileIsReportedAsUnreadable) {
    const std::string path = receiptPath(directory.path().string());
    const ReceiptResult result = evaluate(path, notifier, DECIMAL_COMMA);
    EXPECT_EQ(result.status, ReceiptStatus::Unreadable);
    EXPECT_EQ(result.sum, 0.0);
    EXPECT_EQ(notifier.messages, Messages{"Kan BON.TXT niet lezen: " + path});
}

TEST_F(ReceiptEvaluation, PathReachesTheMessageByteForByte) {
    const std::string path = directory.path().string() + "/m\xFF\xE9p/BON.TXT";
    evaluate(path, notifier, DECIMAL_COMMA);
    EXPECT_EQ(notifier.messages, Messages{"Kan BON.TXT niet lezen: " + path});
}

TEST_F(ReceiptEvaluation, DirectoryIsReportedAsUnreadable) {
    std::filesystem::create_directory(directory.path() / "BON.TXT");
    const std::string path = receiptPath(directory.path().string());
    EXPECT_EQ(evaluate(path, notifier, DECIMAL_COMMA).status, ReceiptStatus::Unreadable);
    EXPECT_EQ(notifier.messages, Messages{"Kan BON.TXT niet lezen: " + path});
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

} // namespace
} // namespace velmarok
