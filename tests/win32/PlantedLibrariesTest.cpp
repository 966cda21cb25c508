// Libraries planted beside Velmarok.exe under the names of system libraries
// that it, or the system's DLLs it uses, load by name once it runs. Wine
// prefers its own builtin copies of these, which would hide a planted one;
// the suite runs with Windows' rule for them instead, the file found first
// (WINEDLLOVERRIDES, which Wine reads when a program starts, so it is set
// for the suite and the program inherits it), so that only the program's
// own search keeps them out. The program is started with Wine's trace of
// every library loaded, which Wine writes to the suite's standard error:
// that goes to the file named by VELMAROK_WINE_TRACE.

#include "Form1Window.h"
#include "ScreenReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <ranges>
#include <string_view>

namespace velmarok::win32::test {
namespace {

// Wine's trace of every library that a program loads.
constexpr std::wstring_view LOAD_TRACE = L"+loaddll";

// The planted libraries, as the build made them: a folder beside this test
// program, where nothing loads them, holds one of each.
std::filesystem::path plantedFolder() {
    wchar_t self[MAX_PATH + 1]{};
    GetModuleFileNameW(nullptr, self, MAX_PATH + 1);
    return std::filesystem::path(self).parent_path() / L"planted";
}

std::vector<std::filesystem::path> plantedLibraries() {
    std::vector<std::filesystem::path> libraries;
    for (const auto& entry : std::filesystem::directory_iterator(plantedFolder())) {
        if (entry.path().extension() == L".dll") {
            libraries.push_back(entry.path());
        }
    }
    std::ranges::sort(libraries);
    return libraries;
}

std::wstring lower(std::wstring text) {
    std::ranges::transform(text, text.begin(), [](wchar_t c) { return std::towlower(c); });
    return text;
}

std::optional<std::wstring> environmentVariable(const wchar_t* name) {
    const DWORD length = GetEnvironmentVariableW(name, nullptr, 0);
    if (length == 0) {
        return std::nullopt;
    }
    std::wstring value(length, L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), length));
    return value;
}

// The libraries that WINEDLLOVERRIDES ("a,b=n,b;c=") has Wine look for as
// files first, in lower case.
std::vector<std::wstring> nativeFirst(std::wstring_view overrides) {
    std::vector<std::wstring> names;
    for (const auto group : std::views::split(overrides, L';')) {
        const std::wstring_view rule(group.begin(), group.end());
        const std::size_t equals = rule.find(L'=');
        if (equals == std::wstring_view::npos || !rule.substr(equals + 1).starts_with(L'n')) {
            continue;
        }
        for (const auto name : std::views::split(rule.substr(0, equals), L',')) {
            names.push_back(lower(std::wstring(name.begin(), name.end())));
        }
    }
    return names;
}

// An environment variable of this process, which the program started from
// it inherits, set for as long as this lives.
class EnvironmentSetting {
public:
    EnvironmentSetting(const wchar_t* name, const std::wstring& value)
        : name_(name), before_(environmentVariable(name)) {
        SetEnvironmentVariableW(name, value.c_str());
    }
    ~EnvironmentSetting() { SetEnvironmentVariableW(name_, before_ ? before_->c_str() : nullptr); }
    EnvironmentSetting(const EnvironmentSetting&) = delete;
    EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

private:
    const wchar_t* name_;
    std::optional<std::wstring> before_;
};

// The marks the planted libraries left in folder.
std::vector<std::wstring> marksIn(const std::filesystem::path& folder) {
    std::vector<std::wstring> marks;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == L".ran") {
            marks.push_back(entry.path().filename().wstring());
        }
    }
    return marks;
}

// The path of every library in Wine's trace, as in
//     0024:trace:loaddll:build_module Loaded L"C:\\windows\\system32\\uxtheme.dll" at ...: builtin
// the doubled backslashes made single, in lower case.
std::vector<std::wstring> loadedLibraries(const std::string& trace) {
    constexpr std::string_view LOADED = "Loaded L\"";
    std::vector<std::wstring> paths;
    for (std::size_t at = trace.find(LOADED); at != std::string::npos;
         at = trace.find(LOADED, at)) {
        at += LOADED.size();
        const std::size_t end = trace.find('"', at);
        if (end == std::string::npos) {
            break;
        }
        std::wstring path;
        for (std::size_t i = at; i < end; ++i) {
            if (trace[i] == '\\' && i + 1 < end && trace[i + 1] == '\\') {
                ++i;
            }
            path += static_cast<wchar_t>(static_cast<unsigned char>(trace[i]));
        }
        paths.push_back(lower(path));
    }
    return paths;
}

// Each planted library does leave its mark when it is loaded, under a name
// that no system library has.
TEST(Form1PlantedLibraries, APlantedLibraryThatRunsLeavesItsMark) {
    const Sandbox sandbox(testFiles().velmarok);
    const std::vector<std::filesystem::path> planted = plantedLibraries();
    ASSERT_FALSE(planted.empty()) << "nothing in " << plantedFolder().string();
    for (const std::filesystem::path& library : planted) {
        SCOPED_TRACE(library.filename().string());
        const std::filesystem::path copy =
            sandbox.folder() / (L"check-" + library.filename().wstring());
        std::filesystem::copy_file(library, copy);
        HMODULE loaded = LoadLibraryW(copy.c_str());
        ASSERT_NE(loaded, nullptr);
        FreeLibrary(loaded);
        EXPECT_TRUE(std::filesystem::exists(copy.wstring() + L".ran"));
    }
}

// With the libraries planted beside it, the program starts, evaluates the
// sample receipt with its two boxes and answers a screen reader; no planted
// library runs, and every library it loads comes from the system folder.
TEST(Form1PlantedLibraries, NoneLoadsWhileTheSampleIsEvaluated) {
    const Sandbox sandbox(testFiles().velmarok, fileBytes(testFiles().sampleReceipt));
    const std::optional<std::wstring> overrides = environmentVariable(L"WINEDLLOVERRIDES");
    ASSERT_TRUE(overrides) << "run with WINEDLLOVERRIDES setting the planted libraries to n,b";
    const std::vector<std::wstring> filesFirst = nativeFirst(*overrides);
    for (const std::filesystem::path& library : plantedLibraries()) {
        EXPECT_TRUE(std::ranges::find(filesFirst, lower(library.stem().wstring())) !=
                    filesFirst.end())
            << "Wine prefers its own " << library.filename().string();
        std::filesystem::copy_file(library, sandbox.folder() / library.filename());
    }
    const std::optional<std::wstring> trace = environmentVariable(L"VELMAROK_WINE_TRACE");
    ASSERT_TRUE(trace) << "run with VELMAROK_WINE_TRACE naming the file of the standard error";
    const std::size_t traceBefore = fileBytes(*trace).size();
    {
        const EnvironmentSetting traced(L"WINEDEBUG", std::wstring(LOAD_TRACE));
        std::optional<Program> program = Program::start(sandbox.executable());
        ASSERT_TRUE(program) << "Velmarok shows no window";
        program->press(VK_SPACE);
        for (const std::wstring_view text :
             {L"Fout berekening! 4,8 <> 4,9", L"Error, geen productprijs: Batterijen"}) {
            const std::optional<MessageBoxView> box = program->waitForBox();
            ASSERT_TRUE(box) << "no box for " << testing::PrintToString(std::wstring(text));
            EXPECT_EQ(box->text, text);
            ASSERT_TRUE(program->closeBox(*box));
        }
        EXPECT_TRUE(waitUntil(
            [&] { return program->text(program->control(form1::ControlId::Text7)) == L"36,51"; }));
        // A screen reader's question has the program load the accessible
        // objects, and them their texts.
        const std::optional<AccessibleView> described =
            accessibleView(program->control(form1::ControlId::Text2));
        EXPECT_TRUE(described && !described->description.empty());
        EXPECT_TRUE(program->close()) << "the program does not end by itself";
    }
    const std::string log = fileBytes(*trace).substr(traceBefore);

    EXPECT_EQ(marksIn(sandbox.folder()), std::vector<std::wstring>{});
    const std::vector<std::wstring> loaded = loadedLibraries(log);
    for (const std::wstring_view byName : {L"\\uxtheme.dll", L"\\oleacc.dll"}) {
        EXPECT_TRUE(std::ranges::any_of(
            loaded, [&](const std::wstring& path) { return path.ends_with(byName); }))
            << std::filesystem::path(byName.substr(1)).string() << " is not in the trace";
    }
    for (const std::wstring& path : loaded) {
        EXPECT_TRUE(path.starts_with(L"c:\\windows\\") || path.ends_with(L"\\velmarok.exe"))
            << std::filesystem::path(path).string() << " is not a system library";
    }
}

} // namespace
} // namespace velmarok::win32::test
