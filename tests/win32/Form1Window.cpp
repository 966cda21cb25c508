#include "Form1Window.h"

namespace velmarok::win32::test {
namespace {

TestFiles files;

std::string describe(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
           std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

std::wstring widen(std::string_view text) {
    return {text.begin(), text.end()};
}

// Twips to the nearest pixel at dpi: 15 twips a pixel at 96 DPI, 12 at 120.
int pixels(int twips, int dpi) {
    return (twips * dpi + 720) / 1440;
}

} // namespace

RECT clientArea(HWND form, HWND control) {
    RECT area{};
    GetWindowRect(control, &area);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&area), 2);
    return area;
}

void checkLayout(const Program& program, int dpi) {
    HWND form = program.form();
    RECT client{};
    GetClientRect(form, &client);
    const RECT expectedClient{0, 0, pixels(form1::CLIENT_AREA.width, dpi),
                              pixels(form1::CLIENT_AREA.height, dpi)};
    EXPECT_EQ(describe(client), describe(expectedClient)) << "the client area";
    const LONG style = GetWindowLongW(form, GWL_STYLE);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0) << "Form1 can change its size";
    EXPECT_EQ(program.text(form), L"Velmarok bon calculator");

    for (const form1::ControlLayout& layout : form1::CONTROLS) {
        SCOPED_TRACE(layout.name);
        HWND control = program.control(layout.id);
        ASSERT_NE(control, nullptr);
        const int left = pixels(layout.area.left, dpi);
        const int top = pixels(layout.area.top, dpi);
        const int height =
            layout.kind == form1::ControlKind::Line ? 1 : pixels(layout.area.height, dpi);
        const RECT expected{left, top, left + pixels(layout.area.width, dpi), top + height};
        EXPECT_EQ(describe(clientArea(form, control)), describe(expected));
        EXPECT_EQ(program.text(control), widen(layout.caption));
        EXPECT_EQ(IsWindowEnabled(control) != FALSE, layout.enabled);
    }
    const LONG buttonStyle = GetWindowLongW(program.control(form1::ControlId::Command1), GWL_STYLE);
    EXPECT_EQ(buttonStyle & BS_TYPEMASK, BS_PUSHBUTTON) << "Command1 is a default button";
}

const TestFiles& testFiles() {
    return files;
}

void setTestFiles(TestFiles given) {
    files = std::move(given);
}

bool Form1Window::start(std::optional<std::string_view> receipt) {
    sandbox_.emplace(testFiles().velmarok, receipt);
    std::optional<Program> started = Program::start(sandbox_->executable());
    if (!started) {
        ADD_FAILURE() << "Velmarok shows no window";
        return false;
    }
    program_.emplace(std::move(*started));
    // Keys go to the window only once it is active, with the focus on
    // Command1 as at every start.
    SetForegroundWindow(program_->form());
    if (!waitUntil([&] {
            return GetForegroundWindow() == program_->form() &&
                   program_->focus() == control(form1::ControlId::Command1);
        })) {
        ADD_FAILURE() << "the window is not active with the focus on Command1, but on "
                      << focusName();
        return false;
    }
    return true;
}

std::string Form1Window::focusName() const {
    HWND focus = program_->focus();
    for (const form1::ControlLayout& layout : form1::CONTROLS) {
        if (focus != nullptr && focus == control(layout.id)) {
            return std::string(layout.name);
        }
    }
    return focus == nullptr ? "nothing" : "another window";
}

testing::AssertionResult Form1Window::focusIsOn(form1::ControlId id) const {
    if (waitUntil([&] { return program_->focus() == control(id); })) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "the focus is on " << focusName() << ", not on " << form1::layoutOf(id).name;
}

testing::AssertionResult Form1Window::fieldsShow(const FieldTexts& texts) const {
    const bool shown = waitUntil([&] {
        for (const auto& [id, text] : texts) {
            if (textOf(id) != text) {
                return false;
            }
        }
        return true;
    });
    if (shown) {
        return testing::AssertionSuccess();
    }
    testing::AssertionResult failure = testing::AssertionFailure();
    for (const auto& [id, text] : texts) {
        failure << form1::layoutOf(id).name << " shows " << testing::PrintToString(textOf(id))
                << "\", expected " << testing::PrintToString(text) << "; ";
    }
    return failure;
}

void Form1Window::expectBoxAndClose(const std::wstring& text) const {
    const std::optional<MessageBoxView> box = program_->waitForBox();
    ASSERT_TRUE(box.has_value()) << "no box shows " << testing::PrintToString(text);
    EXPECT_EQ(box->text, text);
    EXPECT_EQ(program_->text(box->box), L"Velmarok");
    EXPECT_EQ(box->buttons, std::vector<std::wstring>{L"OK"});
    EXPECT_FALSE(box->hasIcon);
    EXPECT_FALSE(IsWindowEnabled(program_->form())) << "Form1 takes input while a box is open";
    EXPECT_TRUE(program_->closeBox(*box));
}

testing::AssertionResult Form1Window::noBoxFollows() const {
    if (const std::optional<MessageBoxView> box = program_->waitForBox(1s)) {
        return testing::AssertionFailure()
               << "a box follows: " << testing::PrintToString(box->text);
    }
    return testing::AssertionSuccess();
}

} // namespace velmarok::win32::test
