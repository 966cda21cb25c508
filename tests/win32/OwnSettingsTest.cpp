// A user's own settings in the Wine prefix: a screen of 120 DPI and ";" as
// the decimal symbol of en-US.

#include "Form1Window.h"

namespace velmarok::win32::test {
namespace {

using enum form1::ControlId;

class Form1OwnSettings : public Form1Window {};

// The window lays itself out at 12 twips a pixel.
TEST_F(Form1OwnSettings, EveryControlSitsInItsPlaceAt120Dpi) {
    ASSERT_TRUE(start());
    checkLayout(program(), 120);
}

// Amounts follow the user's decimal symbol, which the keypad's decimal key
// types too.
TEST_F(Form1OwnSettings, AmountsFollowTheUsersDecimalSymbol) {
    ASSERT_TRUE(start());
    program().press(VK_TAB);
    program().press(VK_TAB);
    ASSERT_TRUE(focusIsOn(Text3));
    program().type(L"1;5");
    EXPECT_TRUE(fieldsShow({{Text3, L"1;5"}, {Text4, L"0;24"}, {Text7, L"1;74"}}));
    program().press(VK_DECIMAL);
    program().type(L"0");
    EXPECT_TRUE(fieldsShow({{Text3, L"1;5;0"}}));
}

} // namespace
} // namespace velmarok::win32::test
