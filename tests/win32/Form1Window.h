#pragma once

// The fixture of the window's tests: Velmarok.exe started from a folder of
// its own, with or without a BON.TXT, and the checks that its tests share.

#include "Form1Session.h"
#include "window/form1/Form1Layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmarok::win32::test {

// What the run is given on its command line after GoogleTest's own flags.
struct TestFiles {
    std::filesystem::path velmarok;
    std::filesystem::path sampleReceipt;
};
const TestFiles& testFiles();
void setTestFiles(TestFiles files);

// The two good lines of the README: 7,95 with 1,27 VAT, 9,22 to pay.
inline constexpr std::string_view TWO_GOOD_LINES = " 2 Kabel 1,50 3,00\r\n> 1 Lamp 4,95 4,95\r\n";

// control's place in form's client area.
RECT clientArea(HWND form, HWND control);

// Every control of program's window in its place for dpi, with its caption
// and its state; the line one pixel high; the window of a fixed size.
void checkLayout(const Program& program, int dpi);

using FieldTexts = std::vector<std::pair<form1::ControlId, std::wstring>>;

class Form1Window : public testing::Test {
protected:
    // Starts the program with receipt as its BON.TXT, or none; false, with a
    // failure, when no window showed.
    [[nodiscard]] bool start(std::optional<std::string_view> receipt = std::nullopt);

    const Program& program() const { return *program_; }
    const Sandbox& sandbox() const { return *sandbox_; }
    HWND control(form1::ControlId id) const { return program_->control(id); }
    std::wstring textOf(form1::ControlId id) const { return program_->text(control(id)); }
    std::string focusName() const;

    // Each waits, polling, until it holds.
    testing::AssertionResult focusIsOn(form1::ControlId id) const;
    testing::AssertionResult fieldsShow(const FieldTexts& texts) const;

    // The next box shows text, titled "Velmarok" with only OK and no icon,
    // while Form1 takes no input; it is then closed with OK.
    void expectBoxAndClose(const std::wstring& text) const;
    // No box shows within a second.
    testing::AssertionResult noBoxFollows() const;

private:
    // The program ends before its folder is removed.
    std::optional<Sandbox> sandbox_;
    std::optional<Program> program_;
};

} // namespace velmarok::win32::test
