// Messages as long as a receipt line: one of 300 lines and one of a
// mebibyte, the longest article that a message quotes, each get the program's scrollable box, which
// fits the screen with its OK in reach and shows the message's start; a short one gets the system's
// message box.

#include "Form1Window.h"
#include "receipt/ReceiptEvaluator.h"
#include "window/form1/MessageBoxRule.h"
#include "window/form1/MessageText.h"

#include <algorithm>
#include <string>
#include <utility>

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
    EXPECT_EQ(program().focus(), box->textControl) << "the text does not have the focus";
    EXPECT_EQ(GetWindowLongW(box->ok, GWL_STYLE) & BS_DEFPUSHBUTTON, BS_DEFPUSHBUTTON)
        << "OK is not the default";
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

    // Return in the text presses OK, which closes the box, and the
    // evaluation ends.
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

// Where the caret is in the scrollable box's text: the start and end of the
// selection, and the first line in view.
struct Caret {
    DWORD start;
    DWORD end;
    LRESULT firstVisibleLine;
};

Caret caretOf(HWND text) {
    Caret caret{0, 0, 0};
    SendMessageW(text, EM_GETSEL, reinterpret_cast<WPARAM>(&caret.start),
                 reinterpret_cast<LPARAM>(&caret.end));
    caret.firstVisibleLine = SendMessageW(text, EM_GETFIRSTVISIBLELINE, 0, 0);
    return caret;
}

void pressWith(WORD modifier, WORD key) {
    sendKey(modifier, false);
    sendKey(key, false);
    sendKey(key, true);
    sendKey(modifier, true);
}

void pressKey(WORD key) {
    sendKey(key, false);
    sendKey(key, true);
}

std::wstring clipboardText() {
    std::wstring text;
    if (OpenClipboard(nullptr) == FALSE) {
        return text;
    }
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT); data != nullptr) {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

class Form1ScrollableBox : public Form1Window {
protected:
    std::optional<MessageBoxView> openBox(const std::string& article) {
        if (!start(" 1 " + article + "\r\n")) {
            return std::nullopt;
        }
        program().press(VK_SPACE);
        std::optional<MessageBoxView> box = program().waitForBox();
        EXPECT_TRUE(box.has_value() && box->scrollable);
        return box->scrollable ? box : std::nullopt;
    }

    // The box's client area against the room form1 gives a box.
    static std::pair<SIZE, form1::BoxSize> sizes(const MessageBoxView& box) {
        RECT client{};
        GetClientRect(box.box, &client);
        const RECT screen = workAreaOf(box.box);
        return {{client.right, client.bottom},
                form1::boxRoom({screen.right - screen.left, screen.bottom - screen.top})};
    }
};

// Just big enough for its text: a name that wraps to a few lines gets a
// small box, a mebibyte all of the room.
TEST_F(Form1ScrollableBox, IsJustBigEnoughForItsText) {
    {
        const std::optional<MessageBoxView> box = openBox(std::string(200, 'a'));
        ASSERT_TRUE(box.has_value());
        const auto [client, room] = sizes(*box);
        EXPECT_LE(client.cx, room.width);
        EXPECT_LT(client.cy, room.height / 2) << "a few lines get a box of " << client.cy;
        // The control shows the lines as they were wrapped for it, none
        // wrapped again.
        const auto lines =
            static_cast<std::size_t>(SendMessageW(box->textControl, EM_GETLINECOUNT, 0, 0));
        EXPECT_EQ(lines, static_cast<std::size_t>(std::ranges::count(box->text, L'\n')) + 1);
        EXPECT_TRUE(program().closeBox(*box));
    }
    ASSERT_TRUE(program().close());
    const std::optional<MessageBoxView> box = openBox(mebibyteArticle());
    ASSERT_TRUE(box.has_value());
    const auto [client, room] = sizes(*box);
    EXPECT_EQ(client.cx, room.width);
    EXPECT_EQ(client.cy, room.height);
    EXPECT_TRUE(program().closeBox(*box));
}

// The keys that read a long text move the caret and the view; Tab goes to
// OK and back without selecting the text.
TEST_F(Form1ScrollableBox, TheReadingKeysMoveThroughTheText) {
    const std::optional<MessageBoxView> box = openBox(linesOf(300));
    ASSERT_TRUE(box.has_value());
    HWND text = box->textControl;
    ASSERT_EQ(program().focus(), text);
    EXPECT_EQ(caretOf(text).end, 0u);
    // The caret shows where the focus is.
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(text, nullptr), &thread));
    EXPECT_EQ(thread.hwndCaret, text) << "no caret in the text";
    const auto length = static_cast<DWORD>(SendMessageW(text, WM_GETTEXTLENGTH, 0, 0));
    const auto firstLine = static_cast<DWORD>(SendMessageW(text, EM_LINELENGTH, 0, 0));

    pressKey(VK_END);
    EXPECT_TRUE(waitUntil([&] { return caretOf(text).end == firstLine; })) << "End";
    pressKey(VK_HOME);
    EXPECT_TRUE(waitUntil([&] { return caretOf(text).end == 0; })) << "Home";
    pressKey(VK_NEXT);
    EXPECT_TRUE(waitUntil([&] { return caretOf(text).firstVisibleLine > 0; })) << "Page Down";
    const Caret paged = caretOf(text);
    pressKey(VK_PRIOR);
    EXPECT_TRUE(waitUntil([&] { return caretOf(text).end < paged.end; })) << "Page Up";
    pressWith(VK_CONTROL, VK_END);
    EXPECT_TRUE(waitUntil([&] {
        const Caret caret = caretOf(text);
        return caret.end == length && caret.firstVisibleLine > paged.firstVisibleLine;
    })) << "Ctrl+End";
    pressWith(VK_CONTROL, VK_HOME);
    EXPECT_TRUE(waitUntil([&] {
        const Caret caret = caretOf(text);
        return caret.end == 0 && caret.firstVisibleLine == 0;
    })) << "Ctrl+Home";

    pressKey(VK_TAB);
    EXPECT_TRUE(waitUntil([&] { return program().focus() == box->ok; })) << "Tab";
    pressWith(VK_SHIFT, VK_TAB);
    EXPECT_TRUE(waitUntil([&] { return program().focus() == text; })) << "Shift+Tab";
    const Caret back = caretOf(text);
    EXPECT_EQ(back.start, back.end) << "Tab selects the text";
    EXPECT_EQ(back.firstVisibleLine, 0);
    EXPECT_TRUE(program().closeBox(*box));
}

// Ctrl+A, Ctrl+C copies the message as it is: a name that the box wraps
// comes out whole, the message's own line ends as CR LF.
TEST_F(Form1ScrollableBox, CopiesTheMessagesOwnText) {
    const std::string name(200, 'a');
    const std::optional<MessageBoxView> box = openBox(name + "\nregel");
    ASSERT_TRUE(box.has_value());
    ASSERT_NE(box->text.find(L"a\r\na"), std::wstring::npos) << "the box does not wrap the name";
    ASSERT_EQ(program().focus(), box->textControl);
    pressWith(VK_CONTROL, 'A');
    pressWith(VK_CONTROL, 'C');
    const std::wstring message =
        L"Error, geen productprijs: " + std::wstring(name.begin(), name.end()) + L"\r\nregel";
    EXPECT_TRUE(waitUntil([&] { return clipboardText() == message; }))
        << "the clipboard holds " << testing::PrintToString(clipboardText());
    EXPECT_TRUE(program().closeBox(*box));
}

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
