// One press, one evaluation: a Return held down on the button and a click
// that another program posts while a box is open each leave exactly the
// boxes of one evaluation. A Return typed while the evaluation reads, with
// no box open, presses once more after it.

#include "Form1Window.h"
#include "receipt/ReceiptEvaluator.h"
#include "testsupport/NamedRow.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <tuple>

namespace velmarok::win32::test {
namespace {

using enum form1::ControlId;

class Form1PressOnce : public Form1Window {
protected:
    // The sample receipt's two boxes, each closed, then its results.
    void expectTheSampleEvaluation() {
        expectBoxAndClose(L"Fout berekening! 4,8 <> 4,9");
        expectBoxAndClose(L"Error, geen productprijs: Batterijen");
        EXPECT_TRUE(fieldsShow({{Text1, L"31,47"}, {Text2, L"5,04"}, {Text7, L"36,51"}}));
        EXPECT_TRUE(noBoxFollows());
    }
};

// The keyboard repeats the held Return about thirty times a second. The
// first press opens the first box; the repeats neither close it nor press
// again once the evaluation has ended.
TEST_F(Form1PressOnce, AReturnHeldDownForOneAndAHalfSeconds) {
    ASSERT_TRUE(start(fileBytes(testFiles().sampleReceipt)));
    ASSERT_TRUE(focusIsOn(Command1));
    SetForegroundWindow(program().form());
    holdKey(VK_RETURN, 1500ms);
    expectTheSampleEvaluation();
}

// The click waits in the queue of the box's own loop, which hands it to
// the button while the evaluation runs.
TEST_F(Form1PressOnce, AClickPostedWhileABoxIsOpen) {
    ASSERT_TRUE(start(fileBytes(testFiles().sampleReceipt)));
    program().press(VK_SPACE);
    ASSERT_TRUE(program().waitForBox().has_value());
    PostMessageW(control(Command1), BM_CLICK, 0, 0);
    expectTheSampleEvaluation();
}

// After its first box the evaluation reads on through a long receipt; a
// Return typed meanwhile waits in the queue and presses the button once
// more after the evaluation has ended, unless the reading went on long
// enough to show its progress box, which takes no key for the window. The
// receipt's amounts are whole numbers, which the slower general reading
// takes, so that the evaluation lasts.
TEST_F(Form1PressOnce, AReturnTypedWhileTheReceiptIsReadPressesOnceAfterIt) {
    std::string receipt = " 1 Lamp\r\n";
    while (receipt.size() < (std::size_t{16} << 20)) {
        receipt += " 1 Clip 1 1\r\n";
    }
    ASSERT_TRUE(start(receipt));
    program().press(VK_SPACE);
    const std::optional<MessageBoxView> box = program().waitForBox();
    ASSERT_TRUE(box.has_value());
    ASSERT_TRUE(program().closeBox(*box));
    sendKey(VK_RETURN, false);
    sendKey(VK_RETURN, true);
    bool progressShown = false;
    ASSERT_TRUE(SendMessageTimeoutW(program().form(), WM_NULL, 0, 0, SMTO_NORMAL, 50, nullptr) ==
                    0 ||
                (progressShown = program().progressBox() != nullptr))
        << "the evaluation ended before Return was typed";
    EXPECT_TRUE(waitUntil([&] {
        progressShown = progressShown || program().progressBox() != nullptr;
        return !textOf(Text1).empty();
    }));
    if (!progressShown) {
        expectBoxAndClose(L"Error, geen productprijs: Lamp");
        EXPECT_TRUE(waitUntil([&] { return !textOf(Text1).empty(); }));
    }
    EXPECT_TRUE(noBoxFollows());
    EXPECT_TRUE(focusIsOn(Command1));
}

// Keys typed on the button, with real timing, before and while its boxes
// come up: however long a box takes to build (the mebibyte's scrollable box
// takes the longest), it stays on the screen until a key pressed after it
// showed closes it, and the keys it dropped press nothing later.
struct TypedKeys : velmarok::test::NamedRow {
    // Types the keys; true where a box was on the screen before the last
    // Return, which could then close it.
    std::function<bool(const Program&)> type;
};

struct TypedReceipt : velmarok::test::NamedRow {
    // Made once the test runs, when the sample's place is known.
    std::function<std::string()> receipt;
    std::size_t boxes;
};

std::string mebibyteArticleLine() {
    std::string line = " 1 ";
    line.append(KEPT_TOKEN_LENGTH, 'a');
    return line + "\r\n";
}

void typeReturn() {
    sendKey(VK_RETURN, false);
    sendKey(VK_RETURN, true);
}

class Form1TypedAhead : public Form1Window,
                        public testing::WithParamInterface<std::tuple<TypedKeys, TypedReceipt>> {};

TEST_P(Form1TypedAhead, EachBoxStaysUntilAKeyMadeAfterItCloses) {
    const auto& [keys, receipt] = GetParam();
    ASSERT_TRUE(start(receipt.receipt()));
    ASSERT_TRUE(focusIsOn(Command1));
    SetForegroundWindow(program().form());
    if (keys.type(program())) {
        // A machine that shows the box sooner than the keys' pause lets the
        // last Return rightly close it: the case cannot be shown there.
        GTEST_SKIP() << "a box showed before the last Return";
    }
    for (std::size_t box = 0; box < receipt.boxes; ++box) {
        const std::optional<MessageBoxView> shown = program().waitForBox();
        ASSERT_TRUE(shown.has_value()) << "box " << box;
        // Long enough for any key still queued to have reached it.
        std::this_thread::sleep_for(300ms);
        EXPECT_TRUE(IsWindowVisible(shown->box)) << "box " << box << " closed unread";
        ASSERT_TRUE(program().closeBox(*shown));
    }
    EXPECT_TRUE(waitUntil([&] { return !textOf(Text1).empty(); }));
    EXPECT_TRUE(noBoxFollows());
}

// A second Return after pause; true where a box showed before it.
bool typeTwoReturns(const Program& program, std::chrono::milliseconds pause) {
    typeReturn();
    std::this_thread::sleep_for(pause);
    const bool boxShown = program.anyBox();
    typeReturn();
    return boxShown;
}

const TypedKeys TWO_RETURNS{{"TwoReturnsTenMillisecondsApart"}, [](const Program& program) {
                                return typeTwoReturns(program, 10ms);
                            }};
// Before the mebibyte's box shows (0.3 s after the press), after the
// sample's first.
const TypedKeys RETURN_AFTER{{"AReturnAfterOneHundredFiftyMilliseconds"},
                             [](const Program& program) {
                                 return typeTwoReturns(program, 150ms);
                             }};
const TypedKeys HELD_RETURN{{"AReturnHeldForOneAndAHalfSeconds"}, [](const Program&) {
                                holdKey(VK_RETURN, 1500ms);
                                return false;
                            }};
const TypedReceipt SAMPLE{{"Sample"}, [] { return fileBytes(testFiles().sampleReceipt); }, 2};
const TypedReceipt MEBIBYTE{{"MebibyteArticle"}, mebibyteArticleLine, 1};

INSTANTIATE_TEST_SUITE_P(
    Keys, Form1TypedAhead,
    testing::Values(std::tuple{TWO_RETURNS, SAMPLE}, std::tuple{HELD_RETURN, SAMPLE},
                    std::tuple{TWO_RETURNS, MEBIBYTE}, std::tuple{RETURN_AFTER, MEBIBYTE},
                    std::tuple{HELD_RETURN, MEBIBYTE}),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

} // namespace
} // namespace velmarok::win32::test
