// Messages as long as a receipt line: one of 300 lines and one of a
// mebibyte, the longest article that a message quotes, each get the program's scrollable box, which
// fits the screen with its OK in reach and shows the message's start; a short one gets the system's
// message box.

#include "Form1Window.h"
#include "receipt/ReceiptEvaluator.h"
#include "window/form1/MessageText.h"

#include <algorithm>
#include <string>

namespace velmarok::win32::test {
namespace {

struct LongArticle {
    const char* name;
    std::string article;
};

void PrintTo(const LongArticle& row, std::ostream* out) {
    *out << row.name;
}

std::wstring withoutLineEnds(std::wstring text) {
    std::erase(text, L'\r');
    std::erase(text, L'\n');
    return text;
}

std::string linesOf(int count) {
    std::string text;
    for (int line = 0; line < count; ++line) {
        text += "regel\n";
    }
    return text;
}

// As long as an article the evaluation still quotes: a mebibyte.
std::string mebibyteArticle() {
    std::string article = "regel\nregel\n";
    article.resize(KEPT_TOKEN_LENGTH, 'a');
    return article;
}

class Form1LongMessage : public Form1Window, public testing::WithParamInterface<LongArticle> {};

TEST_P(Form1LongMessage, GetsAScrollableBoxThatFitsTheScreen) {
    ASSERT_TRUE(start(" 1 " + GetParam().article + "\r\n"));
    const RECT screen = workAreaOf(program().form());
    program().press(VK_SPACE);
    const std::optional<MessageBoxView> box = program().waitForBox();
    ASSERT_TRUE(box.has_value());
    EXPECT_TRUE(box->scrollable);
    EXPECT_EQ(program().text(box->box), L"Velmarok");
    EXPECT_EQ(box->buttons, std::vector<std::wstring>{L"OK"});

    RECT frame{};
    GetWindowRect(box->box, &frame);
    EXPECT_TRUE(contains(screen, frame)) << "the box lies outside the screen's work area";
    // Centred over the window, as far as the work area lets it be.
    RECT form{};
    GetWindowRect(program().form(), &form);
    const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
    const long left =
        std::clamp((form.left + form.right - size.cx) / 2, screen.left, screen.right - size.cx);
    const long top =
        std::clamp((form.top + form.bottom - size.cy) / 2, screen.top, screen.bottom - size.cy);
    EXPECT_NEAR(frame.left, left, 1);
    EXPECT_NEAR(frame.top, top, 1);
    RECT ok{};
    ASSERT_NE(box->ok, nullptr);
    GetWindowRect(box->ok, &ok);
    EXPECT_TRUE(contains(frame, ok) && IsWindowVisible(box->ok)) << "OK is out of view";
    EXPECT_EQ(program().focus(), box->ok) << "OK does not have the focus";
    const LONG style = GetWindowLongW(box->textControl, GWL_STYLE);
    EXPECT_NE(style & ES_READONLY, 0);
    EXPECT_NE(style & WS_VSCROLL, 0);

    // Every line of the message on a line of its own, the whole message or
    // as much of its start as a box shows, closed by an ellipsis.
    EXPECT_EQ(box->text.rfind(L"Error, geen productprijs: regel\r\nregel\r\n", 0), 0u)
        << "the text starts with " << testing::PrintToString(box->text.substr(0, 40));
    const std::wstring shown = withoutLineEnds(box->text);
    const std::string message = "Error, geen productprijs: " + GetParam().article;
    if (message.size() <= form1::MAX_SHOWN_BYTES) {
        EXPECT_EQ(shown, withoutLineEnds(std::wstring(message.begin(), message.end())));
    } else {
        EXPECT_LE(shown.size(), form1::MAX_SHOWN_BYTES);
        EXPECT_GT(shown.size(), form1::MAX_SHOWN_BYTES / 2);
        EXPECT_EQ(shown.substr(shown.size() - 2), L"a\u2026");
    }

    // Return presses OK, which closes the box, and the evaluation ends.
    sendKey(VK_RETURN, false);
    sendKey(VK_RETURN, true);
    EXPECT_TRUE(waitUntil([&] { return !IsWindowVisible(box->box); }))
        << "Return does not close it";
    EXPECT_TRUE(fieldsShow({{form1::ControlId::Text1, L"0"}}));
    EXPECT_TRUE(noBoxFollows());
}

INSTANTIATE_TEST_SUITE_P(Articles, Form1LongMessage,
                         testing::Values(LongArticle{"ThreeHundredLines", linesOf(300)},
                                         LongArticle{"OneMebibyte", mebibyteArticle()}),
                         [](const auto& info) { return std::string(info.param.name); });

class Form1ShortMessage : public Form1Window {};

// Between names that the system's box shows whole and names that need the
// scrollable box, each box lies inside the screen with its text and its OK.
TEST_F(Form1ShortMessage, NamesOf100To300LettersEachGetABoxInsideTheScreen) {
    std::string receipt;
    for (std::size_t letters = 100; letters <= 300; letters += 10) {
        receipt += " 1 " + std::string(letters, 'a') + "\r\n";
    }
    ASSERT_TRUE(start(receipt));
    const RECT screen = workAreaOf(program().form());
    program().press(VK_SPACE);
    bool someNormal = false;
    bool someScrollable = false;
    for (std::size_t letters = 100; letters <= 300; letters += 10) {
        SCOPED_TRACE(std::to_string(letters) + " letters");
        const std::optional<MessageBoxView> box = program().waitForBox();
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(withoutLineEnds(box->text),
                  L"Error, geen productprijs: " + std::wstring(letters, L'a'));
        RECT frame{};
        GetWindowRect(box->box, &frame);
        RECT text{};
        GetWindowRect(box->textControl, &text);
        RECT ok{};
        GetWindowRect(box->ok, &ok);
        EXPECT_TRUE(contains(screen, frame) && contains(frame, text) && contains(frame, ok))
            << "the box, its text or its OK lies outside the screen";
        (box->scrollable ? someScrollable : someNormal) = true;
        ASSERT_TRUE(program().closeBox(*box));
    }
    EXPECT_TRUE(someNormal && someScrollable);
}

// A message that fits keeps the system's message box.
TEST_F(Form1ShortMessage, KeepsTheSystemsMessageBox) {
    ASSERT_TRUE(start(" 1 Lamp\r\n"));
    program().press(VK_SPACE);
    const std::optional<MessageBoxView> box = program().waitForBox();
    ASSERT_TRUE(box.has_value());
    EXPECT_FALSE(box->scrollable);
    EXPECT_EQ(box->text, L"Error, geen productprijs: Lamp");
    EXPECT_TRUE(program().closeBox(*box));
}

} // namespace
} // namespace velmarok::win32::test
