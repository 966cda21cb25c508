// The real Velmarok.exe driven from outside: its layout in pixels at 96 and
// 120 DPI, the focus order, the wiring of a field, the keys that press
// nothing, amounts under the user's own decimal symbol, and a
// full press of the button with the sample receipt.
//
// Usage: win32_form1_test <scenario> <Velmarok.exe>, the scenario one of
//        layout-and-keys, layout-120dpi, user-decimal-symbol, press-windows-1252
//        win32_form1_test press <Velmarok.exe> <BON.TXT>
//        win32_form1_test pose <Velmarok.exe> <BON.TXT> <marker file>

#include "Form1Session.h"
#include "window/form1/Form1Layout.h"

#include <cstdio>
#include <cwchar>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmarok::win32::test {
namespace {

using form1::ControlId;

int failures = 0;

void check(bool passed, const std::string& what) {
    if (!passed) {
        ++failures;
        std::fprintf(stderr, "FAILED: %s\n", what.c_str());
    }
}

std::string narrow(std::wstring_view text) {
    std::string bytes;
    for (const wchar_t c : text) {
        bytes += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return bytes;
}

std::wstring widen(std::string_view text) {
    return {text.begin(), text.end()};
}

RECT clientArea(HWND form, HWND control) {
    RECT area{};
    GetWindowRect(control, &area);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&area), 2);
    return area;
}

std::string describe(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
           std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

// Twips to the nearest pixel at dpi: 15 twips a pixel at 96 DPI, 12 at 120.
int pixels(int twips, int dpi) {
    return (twips * dpi + 720) / 1440;
}

// Every control in its place for the window's DPI; the line is one pixel high.
void checkLayout(const Program& program, int dpi) {
    HWND form = program.form();
    RECT client{};
    GetClientRect(form, &client);
    const RECT expectedClient{0, 0, pixels(form1::CLIENT_AREA.width, dpi),
                              pixels(form1::CLIENT_AREA.height, dpi)};
    check(EqualRect(&client, &expectedClient),
          "client area " + describe(expectedClient) + ", is " + describe(client));
    const LONG style = GetWindowLongW(form, GWL_STYLE);
    check((style & (WS_THICKFRAME | WS_MAXIMIZEBOX)) == 0, "Form1 has a fixed size");
    check(program.text(form) == L"Velmarok bon calculator", "caption of Form1");

    for (const form1::ControlLayout& layout : form1::CONTROLS) {
        const std::string name(layout.name);
        HWND control = program.control(layout.id);
        check(control != nullptr, name + " exists");
        if (control == nullptr) {
            continue;
        }
        const int left = pixels(layout.area.left, dpi);
        const int top = pixels(layout.area.top, dpi);
        const int height =
            layout.kind == form1::ControlKind::Line ? 1 : pixels(layout.area.height, dpi);
        const RECT expected{left, top, left + pixels(layout.area.width, dpi), top + height};
        const RECT actual = clientArea(form, control);
        check(EqualRect(&expected, &actual),
              name + " at " + describe(expected) + ", is at " + describe(actual));
        check(program.text(control) == widen(layout.caption), name + " shows its caption");
        check((IsWindowEnabled(control) != FALSE) == (name != "Text1"),
              name + (name == "Text1" ? " is disabled" : " is enabled"));
    }
    const LONG buttonStyle = GetWindowLongW(program.control(ControlId::Command1), GWL_STYLE);
    check((buttonStyle & BS_TYPEMASK) == BS_PUSHBUTTON, "Command1 is not a default button");
}

// Where a label reaches into a field's column, the field lies above it.
void checkFieldsAboveLabels(const Program& program) {
    for (const form1::ControlLayout& layout : form1::CONTROLS) {
        if (!layout.binding) {
            continue;
        }
        const form1::ControlLayout& caption = form1::layoutOf(layout.binding->caption);
        HWND field = program.control(layout.id);
        HWND label = program.control(caption.id);
        bool fieldFirst = false;
        for (HWND sibling = GetWindow(program.form(), GW_CHILD); sibling != nullptr;
             sibling = GetWindow(sibling, GW_HWNDNEXT)) {
            if (sibling == field) {
                fieldFirst = true;
                break;
            }
            if (sibling == label) {
                break;
            }
        }
        check(fieldFirst,
              std::string(layout.name) + " is drawn above " + std::string(caption.name));
    }
}

std::string focusName(const Program& program) {
    HWND focus = program.focus();
    for (const form1::ControlLayout& layout : form1::CONTROLS) {
        if (focus != nullptr && focus == program.control(layout.id)) {
            return std::string(layout.name);
        }
    }
    return focus == nullptr ? "nothing" : "another window";
}

void checkFocusOrder(const Program& program) {
    using enum ControlId;
    const std::vector<ControlId> forward{Text5, Text3, Text6, Text7, Text2, Text4, Command1};
    check(waitUntil([&] { return program.focus() == program.control(ControlId::Command1); }),
          "the focus starts on Command1, is on " + focusName(program));
    for (const ControlId id : forward) {
        program.press(VK_TAB);
        check(waitUntil([&] { return program.focus() == program.control(id); }),
              std::string("Tab moves the focus to ") + std::string(form1::layoutOf(id).name) +
                  ", is on " + focusName(program));
    }
    const std::vector<ControlId> backward{Text4, Text2, Text7, Text6, Text3, Text5, Command1};
    for (const ControlId id : backward) {
        program.press(VK_TAB, true);
        check(waitUntil([&] { return program.focus() == program.control(id); }),
              std::string("Shift+Tab moves the focus to ") + std::string(form1::layoutOf(id).name) +
                  ", is on " + focusName(program));
    }
}

bool fieldsShow(const Program& program, std::vector<std::pair<ControlId, std::wstring>> texts) {
    return waitUntil([&] {
        for (const auto& [name, text] : texts) {
            if (program.text(program.control(name)) != text) {
                return false;
            }
        }
        return true;
    });
}

// From the start, Tab twice reaches Text3.
void focusText3(const Program& program) {
    program.press(VK_TAB);
    program.press(VK_TAB);
    check(waitUntil([&] { return program.focus() == program.control(ControlId::Text3); }),
          "the focus reaches Text3");
}

// Each keystroke runs the rule of Text3, which writes its VAT into Text4 and
// the amount to pay into Text7.
void checkTypingIntoText3(const Program& program) {
    focusText3(program);
    program.type(L"1");
    check(fieldsShow(
              program,
              {{ControlId::Text3, L"1"}, {ControlId::Text4, L"0,16"}, {ControlId::Text7, L"1,16"}}),
          "after 1 in Text3: Text4 0,16 and Text7 1,16");
    program.type(L"2");
    check(fieldsShow(program, {{ControlId::Text3, L"12"},
                               {ControlId::Text4, L"1,92"},
                               {ControlId::Text7, L"13,92"}}),
          "after 2 in Text3: Text4 1,92 and Text7 13,92");

    // Keys reach the field in order, so once the 3 shows, Return and Escape
    // before it have been handled: they opened no box and left the focus.
    program.press(VK_RETURN);
    program.press(VK_ESCAPE);
    program.type(L"3");
    check(fieldsShow(program, {{ControlId::Text3, L"123"}}),
          "Text3 takes a 3 after Return and Escape");
    check(!program.anyBox(), "Return and Escape in a field press nothing");
    check(program.focus() == program.control(ControlId::Text3), "the focus stays in Text3");
}

// Without BON.TXT beside it, a press says that the file cannot be read, with
// the path made of the executable's directory.
void checkReturnPressesFocusedButton(const Program& program, const Sandbox& sandbox) {
    program.press(VK_TAB, true);
    program.press(VK_TAB, true);
    check(waitUntil([&] { return program.focus() == program.control(ControlId::Command1); }),
          "Shift+Tab goes back to Command1");
    program.press(VK_RETURN);
    const std::optional<MessageBoxView> box = program.waitForBox();
    check(box.has_value(), "Return on Command1 presses it");
    const std::wstring expected =
        L"Kan BON.TXT niet lezen: " + (sandbox.folder() / L"BON.TXT").wstring();
    check(box && box->text == expected,
          "the box names " + narrow(expected) + ": " + (box ? narrow(box->text) : ""));
    if (box) {
        check(program.closeBox(*box), "the box closes");
    }
}

void checkBox(const Program& program, const std::wstring& text) {
    const std::optional<MessageBoxView> box = program.waitForBox();
    check(box.has_value(), "a box shows " + narrow(text));
    if (!box) {
        return;
    }
    check(box->text == text, "box text " + narrow(text) + ", is " + narrow(box->text));
    check(program.text(box->box) == L"Velmarok", "the box is titled Velmarok");
    check(box->buttons == std::vector<std::wstring>{L"OK"}, "the box has only an OK button");
    check(!box->hasIcon, "the box has no icon");
    check(!IsWindowEnabled(program.form()), "Form1 takes no input while the box is open");
    // A click that another program sends meanwhile starts no second evaluation,
    // which would show its first box again next.
    PostMessageW(program.control(ControlId::Command1), BM_CLICK, 0, 0);
    check(program.text(program.control(ControlId::Text1)).empty(),
          "Text1 waits until the last box");
    check(program.closeBox(*box), "the box closes with OK");
}

// Starts the program from sandbox and runs checks on its window; the
// scenario's exit code.
int runIn(const Sandbox& sandbox, const std::function<void(const Program&)>& checks) {
    {
        const std::optional<Program> program = Program::start(sandbox.executable());
        check(program.has_value(), "Velmarok shows its window");
        if (program) {
            checks(*program);
        }
    }
    return failures == 0 ? 0 : 1;
}

// Space on the focused Command1 evaluates the sample receipt under a Dutch
// locale: two boxes in order, then the total, its VAT and the amount to pay.
void pressWithSampleReceipt(const Program& program) {
    program.press(VK_SPACE);
    checkBox(program, L"Fout berekening! 4,8 <> 4,9");
    checkBox(program, L"Error, geen productprijs: Batterijen");
    check(fieldsShow(program, {{ControlId::Text1, L"31,47"},
                               {ControlId::Text2, L"5,04"},
                               {ControlId::Text7, L"36,51"}}),
          "Text1 31,47, Text2 5,04 and Text7 36,51");
    check(!program.anyBox(), "no third box");
}

int pressWithSample(const std::filesystem::path& executable, const std::filesystem::path& receipt) {
    const Sandbox sandbox(executable, fileBytes(receipt));
    const std::string receiptBefore = fileBytes(sandbox.folder() / L"BON.TXT");
    const std::vector<std::wstring> folderBefore = folderSnapshot(sandbox.folder());
    runIn(sandbox, [](const Program& program) {
        pressWithSampleReceipt(program);
        check(program.close(), "closing the window ends the program, asking nothing");
    });
    check(fileBytes(sandbox.folder() / L"BON.TXT") == receiptBefore, "BON.TXT is unchanged");
    check(folderSnapshot(sandbox.folder()) == folderBefore, "nothing was written beside BON.TXT");
    return failures == 0 ? 0 : 1;
}

// A receipt saved in Windows-1252 shows its accents in the box.
int pressWithWindows1252Receipt(const std::filesystem::path& executable) {
    return runIn(Sandbox(executable, " 1 Cr\xe8me\r\n"), [](const Program& program) {
        program.press(VK_SPACE);
        checkBox(program, L"Error, geen productprijs: Cr\u00e8me");
    });
}

// For the README's picture: the window after a press with the sample
// receipt. Once it is ready, its frame's place on the screen is written to
// the marker file, and the window stays until that file is deleted.
int pose(const std::filesystem::path& executable, const std::filesystem::path& receipt,
         const std::filesystem::path& marker) {
    return runIn(Sandbox(executable, fileBytes(receipt)), [&](const Program& program) {
        pressWithSampleReceipt(program);
        RECT frame{};
        GetWindowRect(program.form(), &frame);
        const std::filesystem::path written = marker.wstring() + L".part";
        std::ofstream(written) << frame.left << ' ' << frame.top << ' ' << frame.right - frame.left
                               << ' ' << frame.bottom - frame.top << '\n';
        std::filesystem::rename(written, marker);
        waitUntil([&] { return !std::filesystem::exists(marker); }, 60s);
    });
}

// On a screen of 120 DPI, set in the Wine prefix, the window lays itself out
// at 12 twips a pixel.
int layoutAt120Dpi(const std::filesystem::path& executable) {
    return runIn(Sandbox(executable), [](const Program& program) { checkLayout(program, 120); });
}

// The user has set ";" as the decimal symbol in the prefix's regional
// settings; amounts follow it.
int userDecimalSymbol(const std::filesystem::path& executable) {
    return runIn(Sandbox(executable), [](const Program& program) {
        focusText3(program);
        program.type(L"1;5");
        check(fieldsShow(program, {{ControlId::Text3, L"1;5"},
                                   {ControlId::Text4, L"0;24"},
                                   {ControlId::Text7, L"1;74"}}),
              "after 1;5 in Text3: Text4 0;24 and Text7 1;74");
    });
}

int layoutAndKeys(const std::filesystem::path& executable) {
    const Sandbox sandbox(executable);
    return runIn(sandbox, [&](const Program& program) {
        checkLayout(program, 96);
        checkFieldsAboveLabels(program);
        checkFocusOrder(program);
        checkTypingIntoText3(program);
        checkReturnPressesFocusedButton(program, sandbox);
    });
}

} // namespace
} // namespace velmarok::win32::test

int wmain(int argc, wchar_t* argv[]) {
    using namespace velmarok::win32::test;
    const std::wstring_view scenario = argc > 2 ? argv[1] : L"";
    if (scenario == L"layout-and-keys") {
        return layoutAndKeys(argv[2]);
    }
    if (scenario == L"user-decimal-symbol") {
        return userDecimalSymbol(argv[2]);
    }
    if (scenario == L"layout-120dpi") {
        return layoutAt120Dpi(argv[2]);
    }
    if (scenario == L"press-windows-1252") {
        return pressWithWindows1252Receipt(argv[2]);
    }
    if (scenario == L"pose" && argc > 4) {
        return pose(argv[2], argv[3], argv[4]);
    }
    if (scenario == L"press" && argc > 3) {
        return pressWithSample(argv[2], argv[3]);
    }
    std::fprintf(stderr, "usage: win32_form1_test <scenario> "
                         "<Velmarok.exe> [BON.TXT] [marker file]\n");
    return 2;
}
