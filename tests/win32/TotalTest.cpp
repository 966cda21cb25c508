// The receipt total, Text1, is disabled as the layout has it: it never takes
// the focus, from Tab (see Form1Focus) or a click, and no key reaches it. Its
// amount reads as plainly as text anywhere, on the light colours and on a
// dark scheme.

#include "Form1Window.h"
#include "ScreenPixels.h"

#include <algorithm>
#include <array>
#include <string>

namespace velmarok::win32::test {
namespace {

using enum form1::ControlId;
using velmarok::test::LEGIBLE_CONTRAST;

// The sample receipt pressed and both its boxes closed.
testing::AssertionResult evaluateTheSample(const Program& program) {
    program.press(VK_SPACE);
    for (int box = 0; box < 2; ++box) {
        const std::optional<MessageBoxView> view = program.waitForBox();
        if (!view || !program.closeBox(*view)) {
            return testing::AssertionFailure() << "box " << box + 1 << " did not show and close";
        }
    }
    return testing::AssertionSuccess();
}

// The highest contrast that a pixel of field's left half, where its amount
// is, has against its background, read where the amount ends well before
// the field does.
struct Shown {
    double textContrast;
    COLORREF background;
};

Shown shownOf(HWND field) {
    const ScreenPixels pixels = ScreenPixels::ofClientArea(field);
    if (pixels.width() == 0) {
        return {0, 0};
    }
    const COLORREF background = pixels.at(pixels.width() - 3, pixels.height() / 2);
    double best = 1;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width() / 2; ++x) {
            best =
                std::max(best, velmarok::test::contrast(rgbOf(pixels.at(x, y)), rgbOf(background)));
        }
    }
    return {best, background};
}

// The system's colours, changed for the whole session; a program started
// afterwards draws with them. The earlier ones come back at the end.
class SystemColours {
public:
    static constexpr std::array<int, 5> ELEMENTS{COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_BTNFACE,
                                                 COLOR_BTNTEXT, COLOR_GRAYTEXT};

    explicit SystemColours(const std::array<COLORREF, ELEMENTS.size()>& colours) {
        std::ranges::transform(ELEMENTS, before_.begin(), GetSysColor);
        SetSysColors(static_cast<int>(ELEMENTS.size()), ELEMENTS.data(), colours.data());
    }
    ~SystemColours() {
        SetSysColors(static_cast<int>(ELEMENTS.size()), ELEMENTS.data(), before_.data());
    }
    SystemColours(const SystemColours&) = delete;
    SystemColours& operator=(const SystemColours&) = delete;

private:
    std::array<COLORREF, ELEMENTS.size()> before_{};
};

struct Scheme {
    const char* name;
    bool dark;
};

void PrintTo(const Scheme& scheme, std::ostream* out) {
    *out << scheme.name;
}

class Form1Total : public Form1Window, public testing::WithParamInterface<Scheme> {
protected:
    void SetUp() override {
        if (GetParam().dark) {
            // A dark scheme whose greyed text is as faint as the light
            // one's: window, its text, the face of controls, their text,
            // greyed text.
            colours_.emplace(std::array<COLORREF, SystemColours::ELEMENTS.size()>{
                RGB(0x20, 0x20, 0x20), RGB(0xF0, 0xF0, 0xF0), RGB(0x2B, 0x2B, 0x2B),
                RGB(0xF0, 0xF0, 0xF0), RGB(0x5A, 0x5A, 0x5A)});
        }
    }

private:
    std::optional<SystemColours> colours_;
};

TEST_P(Form1Total, TheAmountIsDrawnLegibly) {
    ASSERT_TRUE(start(fileBytes(testFiles().sampleReceipt)));
    ASSERT_TRUE(evaluateTheSample(program()));
    ASSERT_TRUE(fieldsShow({{Text1, L"31,47"}}));
    EXPECT_FALSE(IsWindowEnabled(control(Text1)));
    // The screen shows the window a moment after it has drawn itself.
    Shown shown{};
    waitUntil([&] {
        shown = shownOf(control(Text1));
        return shown.textContrast >= LEGIBLE_CONTRAST;
    });
    EXPECT_GE(shown.textContrast, LEGIBLE_CONTRAST);
    EXPECT_EQ(velmarok::test::luminance(rgbOf(shown.background)) < 0.1, GetParam().dark)
        << "the field's background is not the scheme's";
}

INSTANTIATE_TEST_SUITE_P(, Form1Total,
                         testing::Values(Scheme{"Light", false}, Scheme{"Dark", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A click as the mouse sends it, at the middle of window.
void clickOn(HWND window) {
    RECT area{};
    GetWindowRect(window, &area);
    std::array<INPUT, 3> inputs{};
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
    }
    inputs[0].mi.dx = MulDiv((area.left + area.right) / 2, 65536, GetSystemMetrics(SM_CXSCREEN));
    inputs[0].mi.dy = MulDiv((area.top + area.bottom) / 2, 65536, GetSystemMetrics(SM_CYSCREEN));
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

class Form1TotalInput : public Form1Window {};

// A click on Text1 leaves the focus where it was, and what is typed next
// goes there. Clicks reach the window in order with the keys, so once the
// digit shows in Text5 the click has been handled.
TEST_F(Form1TotalInput, AClickOnTheTotalLeavesTheFocusWhereItWas) {
    ASSERT_TRUE(start());
    program().press(VK_TAB);
    ASSERT_TRUE(focusIsOn(Text5));
    clickOn(control(Text1));
    program().type(L"7");
    EXPECT_TRUE(fieldsShow({{Text5, L"7"}}));
    EXPECT_TRUE(focusIsOn(Text5));
    EXPECT_EQ(textOf(Text1), L"");
}

} // namespace
} // namespace velmarok::win32::test
