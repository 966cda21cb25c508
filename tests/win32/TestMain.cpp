// The window's tests, run as
//     win32_form1_test [GoogleTest flags] <Velmarok.exe> <BON.TXT>
// with the sample receipt as BON.TXT. For the README's picture,
//     win32_form1_test pose <Velmarok.exe> <BON.TXT> <marker file>
// shows the window after a press with the sample receipt and both boxes
// closed. Once it is ready, its frame's place on the screen is written to
// the marker file, and the window stays until that file is deleted.

#include "Form1Window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <objbase.h>

namespace velmarok::win32::test {
namespace {

int pose(const std::filesystem::path& executable, const std::filesystem::path& receipt,
         const std::filesystem::path& marker) {
    const Sandbox sandbox(executable, fileBytes(receipt));
    const std::optional<Program> program = Program::start(sandbox.executable());
    if (!program) {
        return 1;
    }
    program->press(VK_SPACE);
    for (int box = 0; box < 2; ++box) {
        const std::optional<MessageBoxView> view = program->waitForBox();
        if (!view || !program->closeBox(*view)) {
            return 1;
        }
    }
    if (!waitUntil(
            [&] { return !program->text(program->control(form1::ControlId::Text7)).empty(); })) {
        return 1;
    }
    RECT frame{};
    GetWindowRect(program->form(), &frame);
    const std::filesystem::path written = marker.wstring() + L".part";
    std::ofstream(written) << frame.left << ' ' << frame.top << ' ' << frame.right - frame.left
                           << ' ' << frame.bottom - frame.top << '\n';
    std::filesystem::rename(written, marker);
    waitUntil([&] { return !std::filesystem::exists(marker); }, 60s);
    return 0;
}

} // namespace
} // namespace velmarok::win32::test

int wmain(int argc, wchar_t* argv[]) {
    using namespace velmarok::win32::test;
    if (argc == 5 && std::wstring_view(argv[1]) == L"pose") {
        return pose(argv[2], argv[3], argv[4]);
    }
    testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: win32_form1_test [GoogleTest flags] <Velmarok.exe> <BON.TXT>\n"
                     "       win32_form1_test pose <Velmarok.exe> <BON.TXT> <marker file>\n");
        return 2;
    }
    setTestFiles({argv[1], argv[2]});
    // The screen reader's questions go through COM.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const int result = RUN_ALL_TESTS();
    CoUninitialize();
    return result;
}
