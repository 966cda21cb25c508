#include "calculator/CalculatorModel.h"
#include "receipt/ReceiptReader.h"
#include "testsupport/Marks.h"
#include "testsupport/NamedRow.h"
#include "testsupport/RecordingFieldView.h"
#include "testsupport/RecordingNotifier.h"
#include "testsupport/StoppingProgress.h"
#include "testsupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace velmarok {
namespace {

using enum FieldId;
using test::RecordingFieldView;
using test::RecordingNotifier;
using test::Shown;
using test::TemporaryDirectory;

using test::DUTCH;

// Two item lines and a total line that is no item line: the sum is 123.45.
constexpr const char* receiptOf12345 = " 1 Lamp 100,00 100,00\r\n"
                                       " 1 Kabel 23,45 23,45\r\n"
                                       "Totaal 123,45\r\n";

void typeKeystrokes(CalculatorModel& model, FieldId field, const std::string& text) {
    for (std::size_t length = 1; length <= text.size(); ++length) {
        model.editField(field, text.substr(0, length));
    }
}

TEST(WorkedExample, EveryWriteInOrderAndTheAmountsAfterEachEvent) {
    TemporaryDirectory directory;
    directory.write("BON.TXT", receiptOf12345);
    RecordingNotifier notifier;
    RecordingFieldView view;
    CalculatorModel model{DUTCH, &view};

    struct Row {
        const char* event;
        std::function<void()> earlierKeystrokes;
        std::function<void()> lastStep;
        std::vector<Shown> shown;
        double x;
        double y;
        double z;
    };
    const std::vector<Row> rows{
        {"model created", [] {}, [] {}, {}, 0, 0, 0},
        {"evaluation with a total of 123.45",
         [] {},
         [&] {
             model.startEvaluation();
             model.finishEvaluation(123.45);
         },
         {{Text1, "123,45"}, {Text2, "19,75"}, {Text7, "143,2"}, {Text7, "143,2"}},
         123.45 + 19.75,
         0,
         0},
        {"the user's Text3 reaches 4,95",
         [&] { typeKeystrokes(model, Text3, "4,9"); },
         [&] { model.editField(Text3, "4,95"); },
         {{Text4, "0,79"}, {Text7, "148,94"}, {Text7, "148,94"}},
         123.45 + 19.75,
         4.95 + 0.79,
         0},
        {"the user's Text5 reaches 2,5",
         [&] { typeKeystrokes(model, Text5, "2,"); },
         [&] { model.editField(Text5, "2,5"); },
         {{Text6, "0,4"}, {Text7, "146,04"}, {Text7, "146,04"}},
         123.45 + 19.75,
         4.95 + 0.79,
         2.5 + 0.4},
        {"the button again, same file",
         [] {},
         [&] { model.runEvaluation(directory.path().string(), notifier); },
         {{Text1, "123,45"}, {Text2, "19,75"}, {Text7, "143,2"}, {Text7, "143,2"}},
         123.45 + 19.75,
         0,
         0},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.event);
        row.earlierKeystrokes();
        view.shown.clear();
        row.lastStep();
        EXPECT_EQ(view.shown, row.shown);
        EXPECT_EQ(model.x(), row.x);
        EXPECT_EQ(model.y(), row.y);
        EXPECT_EQ(model.z(), row.z);
    }
    EXPECT_TRUE(notifier.messages.empty());
    EXPECT_EQ(model.fieldText(Text3), "4,95");
    EXPECT_EQ(model.fieldText(Text4), "0,79");
    EXPECT_EQ(model.fieldText(Text5), "2,5");
    EXPECT_EQ(model.fieldText(Text6), "0,4");
}

struct ClosingCase : test::NamedRow {
    double total;
    std::string receiptTotal;
    std::string goodsVat;
    double x;
    std::string toPay;
};

class ClosingSteps : public ::testing::TestWithParam<ClosingCase> {};

// Closing twice shows that a write of an unchanged text is still shown and
// still runs the rule of Text2.
TEST_P(ClosingSteps, RoundTotalTakeVatFromUnroundedTotalAndXFromTheTexts) {
    const ClosingCase& c = GetParam();
    RecordingFieldView view;
    CalculatorModel model{DUTCH, &view};
    const std::vector<Shown> oneClosing{
        {Text1, c.receiptTotal}, {Text2, c.goodsVat}, {Text7, c.toPay}, {Text7, c.toPay}};

    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        view.shown.clear();
        model.startEvaluation();
        model.finishEvaluation(c.total);
        EXPECT_EQ(view.shown, oneClosing);
        EXPECT_EQ(model.x(), c.x);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Evaluation, ClosingSteps,
    ::testing::Values(ClosingCase{"ThirdDecimal", 10.006, "10,01", "1,6", 10.01 + 1.6, "11,61"},
                      ClosingCase{"VatOfUnroundedTotal", 0.032, "0,03", "0,01", 0.03 + 0.01,
                                  "0,04"},
                      ClosingCase{"Zero", 0, "0", "0", 0, "0"},
                      ClosingCase{"Negative", -2.5, "-2,5", "-0,4", -2.5 + -0.4, "-2,9"}),
    test::rowName);

TEST(StartSteps, ResetAmountsSoShippingAndDiscountCountAsZero) {
    RecordingFieldView view;
    CalculatorModel model{DUTCH, &view};
    model.editField(Text3, "10");
    model.editField(Text5, "5");

    model.startEvaluation();
    model.finishEvaluation(100);

    EXPECT_EQ(model.y(), 0);
    EXPECT_EQ(model.z(), 0);
    EXPECT_EQ(model.fieldText(Text7), "116");
    EXPECT_EQ(model.fieldText(Text4), "1,6");
}

struct FailedReceiptCase : test::NamedRow {
    std::optional<std::string> receipt;
    const char* lastMessage;
    // The reading is stopped after this many read buffers.
    std::optional<std::size_t> stopAfter = std::nullopt;
};

class FailedReceipt : public ::testing::TestWithParam<FailedReceiptCase> {};

TEST_P(FailedReceipt, LeavesTheModelAsBeforeThePress) {
    TemporaryDirectory directory;
    if (GetParam().receipt) {
        directory.write("BON.TXT", *GetParam().receipt);
    }
    RecordingFieldView view;
    CalculatorModel model{DUTCH, &view};
    model.finishEvaluation(123.45);
    model.editField(Text3, "4,95");
    model.editField(Text5, "2,5");
    model.editField(Text7, "typed");
    std::vector<std::string> texts;
    for (const FieldId field : {Text1, Text2, Text3, Text4, Text5, Text6, Text7}) {
        texts.push_back(model.fieldText(field));
    }
    view.shown.clear();
    RecordingNotifier notifier;

    if (GetParam().stopAfter) {
        test::StoppingProgress progress(GetParam().stopAfter);
        model.runEvaluation(directory.path().string(), notifier, progress);
    } else {
        model.runEvaluation(directory.path().string(), notifier);
    }

    ASSERT_FALSE(notifier.messages.empty());
    const std::string path = receiptPath(directory.path().string());
    EXPECT_EQ(notifier.messages.back(),
              GetParam().lastMessage ? GetParam().lastMessage : "Kan BON.TXT niet lezen: " + path);
    EXPECT_TRUE(view.shown.empty());
    std::vector<std::string> textsAfter;
    for (const FieldId field : {Text1, Text2, Text3, Text4, Text5, Text6, Text7}) {
        textsAfter.push_back(model.fieldText(field));
    }
    EXPECT_EQ(textsAfter, texts);
    EXPECT_EQ(model.x(), 123.45 + 19.75);
    EXPECT_EQ(model.y(), 4.95 + 0.79);
    EXPECT_EQ(model.z(), 2.5 + 0.4);
}

INSTANTIATE_TEST_SUITE_P(
    Evaluation, FailedReceipt,
    ::testing::Values(FailedReceiptCase{"MissingFile", std::nullopt, nullptr},
                      FailedReceiptCase{"SumOutOfRange",
                                        " 1 Kast 1E+308 1E+308\r\n 1 Kast 1E+308 1E+308\r\n",
                                        "Totaalbedrag van BON.TXT te groot."},
                      FailedReceiptCase{"Stopped", " 1 Kast 10,00 10,00\r\n 1 Kast 1,00 1,00\r\n",
                                        "Het lezen van BON.TXT is gestopt na regel 2; het "
                                        "totaal is niet bepaald.",
                                        1}),
    test::rowName);

struct ClosingOverflowCase : test::NamedRow {
    double total;
    std::vector<Shown> shown;
};

class ClosingOverflow : public ::testing::TestWithParam<ClosingOverflowCase> {};

TEST_P(ClosingOverflow, EachStepThatFailsWritesNothingAndTheNextStillRuns) {
    RecordingFieldView view;
    CalculatorModel model{DUTCH, &view};

    model.startEvaluation();
    model.finishEvaluation(GetParam().total);

    EXPECT_EQ(view.shown, GetParam().shown);
    for (const Shown& shown : view.shown) {
        EXPECT_TRUE(isNumber(shown.text, DUTCH)) << shown.text;
    }
    EXPECT_EQ(model.x(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Evaluation, ClosingOverflow,
    ::testing::Values(
        ClosingOverflowCase{
            "VatSumBeyondRange",
            1.7e308,
            {{Text1, "1,7E+308"}, {Text2, "2,72E+307"}, {Text7, "0"}, {Text7, "0"}}},
        ClosingOverflowCase{
            "InfiniteTotal", std::numeric_limits<double>::infinity(), {{Text7, "0"}}}),
    test::rowName);

TEST(DecimalPointLocale, ClosingStepsWriteWithAPoint) {
    RecordingFieldView view;
    CalculatorModel model{test::ENGLISH, &view};

    model.finishEvaluation(1234.5);

    EXPECT_EQ(view.shown,
              (std::vector<Shown>{
                  {Text1, "1234.5"}, {Text2, "197.52"}, {Text7, "1432.02"}, {Text7, "1432.02"}}));
}

// A press that reaches the model while one of its boxes is open (another
// program's click, a screen reader's action) starts no second evaluation:
// the boxes are those of one evaluation.
TEST(NestedPress, StartsNoSecondEvaluation) {
    TemporaryDirectory directory;
    directory.write("BON.TXT", " 2 Kabel 1,50 3,10\r\n 1 Lamp 4,95 4,00\r\n");
    RecordingFieldView view;
    CalculatorModel model{DUTCH, &view};
    const std::string folder = directory.path().string();

    class PressingNotifier : public UserNotifier {
    public:
        PressingNotifier(CalculatorModel& model, const std::string& folder)
            : model_(model), folder_(folder) {}
        void notify(const std::string& message) override {
            messages.push_back(message);
            model_.runEvaluation(folder_, *this);
        }
        std::vector<std::string> messages;

    private:
        CalculatorModel& model_;
        const std::string& folder_;
    } notifier(model, folder);

    model.runEvaluation(folder, notifier);

    EXPECT_EQ(notifier.messages, (std::vector<std::string>{"Fout berekening! 3 <> 3,1",
                                                           "Fout berekening! 4,95 <> 4"}));
    EXPECT_EQ(model.fieldText(Text1), "7,1");

    // Once it has ended, the next press runs again.
    notifier.messages.clear();
    model.runEvaluation(folder, notifier);
    EXPECT_EQ(notifier.messages.size(), 2U);
}

// A press that reaches the model while the reading shows its progress (the
// window handles its events between read buffers) starts nothing either.
TEST(NestedPress, FromTheProgressStartsNoSecondEvaluation) {
    TemporaryDirectory directory;
    directory.write("BON.TXT", " 2 Kabel 1,50 3,10\r\n");
    CalculatorModel model{DUTCH};
    const std::string folder = directory.path().string();
    RecordingNotifier notifier;

    class PressingProgress : public ReadingProgress {
    public:
        PressingProgress(CalculatorModel& model, const std::string& folder, UserNotifier& notifier)
            : model_(model), folder_(folder), notifier_(notifier) {}
        bool goOn(const ReadingState&) override {
            ++asked;
            model_.runEvaluation(folder_, notifier_, *this);
            return true;
        }
        int asked = 0;

    private:
        CalculatorModel& model_;
        const std::string& folder_;
        UserNotifier& notifier_;
    } progress(model, folder, notifier);

    model.runEvaluation(folder, notifier, progress);

    EXPECT_EQ(progress.asked, 1);
    EXPECT_EQ(notifier.messages, std::vector<std::string>{"Fout berekening! 3 <> 3,1"});
    EXPECT_EQ(model.fieldText(Text1), "3,1");
}

} // namespace
} // namespace velmarok
