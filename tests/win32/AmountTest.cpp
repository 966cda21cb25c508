// The real Velmarok.exe under Wine: an amount too wide for its field in the
// window's default font is shown whole, exponent and all, from its first
// character to its last, in the disabled total and in the fields the user
// can type in.

#include "Form1Window.h"

#include <string>

namespace velmarok::win32::test {
namespace {

using enum form1::ControlId;

class Form1Amounts : public Form1Window {};

// Where field draws the character at index, in its client area.
int placeOf(HWND field, int index) {
    return static_cast<short>(LOWORD(SendMessageW(field, EM_POSFROMCHAR, index, 0)));
}

// Both ends of the field's text in sight at once: its first character is
// the first visible, and its last lies wholly inside the field.
testing::AssertionResult showsWhole(HWND field, const std::wstring& text) {
    const int last = static_cast<int>(text.size()) - 1;
    const auto firstVisible = SendMessageW(field, EM_GETFIRSTVISIBLELINE, 0, 0);
    RECT client{};
    GetClientRect(field, &client);
    // Digits are as wide as each other: the last ends where it began plus
    // the width of the one before.
    const int end = 2 * placeOf(field, last) - placeOf(field, last - 1);
    if (firstVisible != 0 || placeOf(field, 0) < 0 || end > client.right) {
        return testing::AssertionFailure()
               << "first visible " << firstVisible << ", drawn from " << placeOf(field, 0) << " to "
               << end << " in " << client.right;
    }
    return testing::AssertionSuccess();
}

TEST_F(Form1Amounts, ALongAmountIsShownWhole) {
    ASSERT_TRUE(start(" 1 Huis 14320987525432100 14320987525432100\r\n"));
    program().press(VK_SPACE);
    const std::wstring total = L"1,43209875254321E+16";
    ASSERT_TRUE(fieldsShow({{Text1, total}}));
    EXPECT_TRUE(showsWhole(control(Text1), total));
    EXPECT_TRUE(showsWhole(control(Text7), textOf(Text7))) << textOf(Text7);
}

} // namespace
} // namespace velmarok::win32::test
