#pragma once

// The real Velmarok.exe, started in a folder of its own and driven from
// outside as a user would: keys go through the system's input queue, texts
// and positions are read from the controls, message boxes are found by their
// title. Every wait polls with a time-out, so a hang fails instead of
// blocking.

#include "window/form1/Form1Layout.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

namespace velmarok::win32::test {

using namespace std::chrono_literals;

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5s);

// A fresh folder holding a copy of the executable and, when given, a receipt
// as BON.TXT; removed again at the end.
class Sandbox {
public:
    explicit Sandbox(const std::filesystem::path& executable,
                     std::optional<std::string_view> receipt = std::nullopt);
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path executable() const { return folder_ / L"Velmarok.exe"; }

private:
    std::filesystem::path folder_;
};

// Every entry of a folder with its size and modification time.
std::vector<std::wstring> folderSnapshot(const std::filesystem::path& folder);
std::string fileBytes(const std::filesystem::path& file);

// One box of the program, open on the screen: the system's message box,
// whose text is a static control, or the program's scrollable one, whose
// text is a read-only edit control.
struct MessageBoxView {
    HWND box;
    HWND textControl;
    std::wstring text;
    bool scrollable;
    std::vector<std::wstring> buttons;
    HWND ok;
    bool hasIcon;
};

// The work area of the monitor that shows window.
RECT workAreaOf(HWND window);
bool contains(const RECT& outer, const RECT& inner);

// Keys as the keyboard sends them, to whatever has the focus.
void sendKey(WORD key, bool up);
// Down, repeated as the keyboard repeats a key held down, then up.
void holdKey(WORD key, std::chrono::milliseconds duration);

class Program {
public:
    // Started from another folder than its own; empty when no window showed.
    static std::optional<Program> start(const std::filesystem::path& executable);
    Program(Program&& other) noexcept;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    Program& operator=(Program&&) = delete;
    ~Program();

    HWND form() const { return form_; }
    HWND control(form1::ControlId id) const;
    std::wstring text(HWND control) const;
    HWND focus() const;

    // Keys as the keyboard sends them, to the program's window.
    void press(WORD key, bool withShift = false) const;
    void type(std::wstring_view characters) const;

    // Closes the window from its system menu, as its close button does; true
    // when the program then ends by itself with exit code 0.
    bool close() const;

    // A message box; the progress box is not one.
    std::optional<MessageBoxView> waitForBox(std::chrono::milliseconds timeout = 5s) const;
    // The progress box when it shows, else null.
    HWND progressBox() const;
    bool anyBox() const;
    bool closeBox(const MessageBoxView& view) const;

private:
    Program(PROCESS_INFORMATION process, HWND form) : process_(process), form_(form) {}

    PROCESS_INFORMATION process_;
    HWND form_;
};

} // namespace velmarok::win32::test
