#include "Form1Session.h"

#include "window/win32/Form1Controls.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace velmarok::win32::test {
namespace {

constexpr UINT MESSAGE_TIMEOUT_MS = 5000;
// How often a keyboard repeats a key held down, at its fastest.
constexpr auto KEY_REPEAT_INTERVAL = 33ms;

std::wstring className(HWND window) {
    wchar_t name[64]{};
    GetClassNameW(window, name, 64);
    return name;
}

// Across processes a control's text is asked for with WM_GETTEXT.
std::wstring controlText(HWND control) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(control, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, MESSAGE_TIMEOUT_MS,
                             &length)) {
        return L"<no answer>";
    }
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, MESSAGE_TIMEOUT_MS, &copied);
    text.resize(copied);
    return text;
}

struct BoxSearch {
    DWORD processId;
    HWND box;
    // The progress box, or else a message box.
    bool progress = false;
};

BOOL CALLBACK findBox(HWND window, LPARAM lParam) {
    auto& search = *reinterpret_cast<BoxSearch*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search.processId && IsWindowVisible(window) && className(window) == L"#32770" &&
        (GetDlgItem(window, PROGRESS_BAR_ID) != nullptr) == search.progress) {
        search.box = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK collectChild(HWND child, LPARAM lParam) {
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(child);
    return TRUE;
}

MessageBoxView readBox(HWND box) {
    MessageBoxView view{box, nullptr, {}, false, {}, nullptr, false};
    std::vector<HWND> children;
    EnumChildWindows(box, collectChild, reinterpret_cast<LPARAM>(&children));
    for (HWND child : children) {
        if (!IsWindowVisible(child)) {
            continue;
        }
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        if (GetDlgCtrlID(child) == MESSAGE_TEXT_ID) {
            view.textControl = child;
            view.text = controlText(child);
            view.scrollable = className(child) == L"Edit";
        } else if (className(child) == L"Button") {
            view.buttons.push_back(controlText(child));
            if (GetDlgCtrlID(child) == IDOK) {
                view.ok = child;
            }
        } else if (className(child) == L"Static" && (style & SS_TYPEMASK) == SS_ICON) {
            view.hasIcon = view.hasIcon || SendMessageW(child, STM_GETICON, 0, 0) != 0;
        }
    }
    return view;
}

HWND findForm(DWORD processId) {
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, FORM1_CLASS, nullptr)) != nullptr) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId && IsWindowVisible(window)) {
            return window;
        }
    }
    return nullptr;
}

} // namespace

void sendKey(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

void holdKey(WORD key, std::chrono::milliseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    do {
        sendKey(key, false);
        std::this_thread::sleep_for(KEY_REPEAT_INTERVAL);
    } while (std::chrono::steady_clock::now() < end);
    sendKey(key, true);
}

RECT workAreaOf(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

bool contains(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// The folder's name is not ASCII, so that the program's directory reaches the
// reader and the messages in its UTF-8 form.
Sandbox::Sandbox(const std::filesystem::path& executable, std::optional<std::string_view> receipt) {
    wchar_t temp[MAX_PATH + 1]{};
    GetTempPathW(MAX_PATH + 1, temp);
    folder_ = std::filesystem::path(temp) /
              (L"velmarok-f\u00f6rm1-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
               std::to_wstring(GetTickCount64()));
    std::filesystem::create_directories(folder_);
    std::filesystem::copy_file(executable, this->executable());
    if (receipt) {
        std::ofstream(folder_ / L"BON.TXT", std::ios::binary)
            .write(receipt->data(), static_cast<std::streamsize>(receipt->size()));
    }
}

Sandbox::~Sandbox() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::vector<std::wstring> folderSnapshot(const std::filesystem::path& folder) {
    std::vector<std::wstring> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::wostringstream line;
        line << entry.path().filename().wstring() << L' ' << entry.file_size() << L' '
             << entry.last_write_time().time_since_epoch().count();
        entries.push_back(line.str());
    }
    std::ranges::sort(entries);
    return entries;
}

std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

std::optional<Program> Program::start(const std::filesystem::path& executable) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + executable.wstring() + L"\"";
    const std::wstring elsewhere = executable.parent_path().parent_path().wstring();
    if (!CreateProcessW(executable.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        elsewhere.c_str(), &startup, &process)) {
        return std::nullopt;
    }
    HWND form = nullptr;
    waitUntil([&] { return (form = findForm(process.dwProcessId)) != nullptr; });
    Program program(process, form);
    if (form == nullptr) {
        return std::nullopt;
    }
    return program;
}

Program::Program(Program&& other) noexcept : process_(other.process_), form_(other.form_) {
    other.process_ = {};
}

// The program is closed as a user closes it; one that does not end is
// stopped.
Program::~Program() {
    if (process_.hProcess == nullptr) {
        return;
    }
    if (IsWindow(form_)) {
        PostMessageW(form_, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) {
        TerminateProcess(process_.hProcess, 1);
        WaitForSingleObject(process_.hProcess, 10000);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

bool Program::close() const {
    PostMessageW(form_, WM_SYSCOMMAND, SC_CLOSE, 0);
    DWORD exitCode = 1;
    return WaitForSingleObject(process_.hProcess, 10000) == WAIT_OBJECT_0 &&
           GetExitCodeProcess(process_.hProcess, &exitCode) && exitCode == 0;
}

HWND Program::control(form1::ControlId id) const {
    return GetDlgItem(form_, controlId(id));
}

std::wstring Program::text(HWND control) const {
    return controlText(control);
}

HWND Program::focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(process_.dwThreadId, &info) ? info.hwndFocus : nullptr;
}

void Program::press(WORD key, bool withShift) const {
    SetForegroundWindow(form_);
    if (withShift) {
        sendKey(VK_SHIFT, false);
    }
    sendKey(key, false);
    sendKey(key, true);
    if (withShift) {
        sendKey(VK_SHIFT, true);
    }
}

void Program::type(std::wstring_view characters) const {
    for (const wchar_t character : characters) {
        const SHORT key = VkKeyScanW(character);
        press(static_cast<WORD>(LOBYTE(key)), (HIBYTE(key) & 1) != 0);
    }
}

std::optional<MessageBoxView> Program::waitForBox(std::chrono::milliseconds timeout) const {
    BoxSearch search{process_.dwProcessId, nullptr};
    if (!waitUntil(
            [&] {
                EnumWindows(findBox, reinterpret_cast<LPARAM>(&search));
                return search.box != nullptr;
            },
            timeout)) {
        return std::nullopt;
    }
    return readBox(search.box);
}

HWND Program::progressBox() const {
    BoxSearch search{process_.dwProcessId, nullptr, true};
    EnumWindows(findBox, reinterpret_cast<LPARAM>(&search));
    return search.box;
}

bool Program::anyBox() const {
    BoxSearch search{process_.dwProcessId, nullptr};
    EnumWindows(findBox, reinterpret_cast<LPARAM>(&search));
    return search.box != nullptr;
}

// A box is closed once it is hidden: Wine tells another process for a while
// longer that its window still exists.
bool Program::closeBox(const MessageBoxView& view) const {
    PostMessageW(view.box, WM_COMMAND, IDOK, 0);
    return waitUntil([&] { return !IsWindowVisible(view.box); });
}

} // namespace velmarok::win32::test
