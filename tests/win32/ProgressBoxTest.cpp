// A long reading shows its progress box and can be stopped: a sparse
// BON.TXT of 20 GB shows the box within a second, and Stoppen, Escape or the
// box's close button end the reading within a second, the fields as they
// were and one message said. The sample receipt and one of 5 MB show no
// box. The rules' boxes of a long reading come in file order, each waiting,
// the progress box hidden while one is open and back right after it.

#include "Form1Window.h"
#include "window/form1/ProgressBoxRule.h"
#include "window/win32/Form1Controls.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace velmarok::win32::test {
namespace {

using enum form1::ControlId;
using Clock = std::chrono::steady_clock;

const std::wstring STOPPED_IN_FIRST_LINE =
    L"Het lezen van BON.TXT is gestopt in de eerste regel; het totaal is niet bepaald.";

enum class Stop { Button, Escape, CloseButton };

// Holes of the given sizes in BON.TXT, which read as zeros and use no disk,
// each followed by a CR LF that ends the zeros' line and then the lines
// given, which end with their own CR LF.
struct Stretch {
    LONGLONG zeros;
    std::string lines;
};

bool writeSparse(const std::filesystem::path& file, const std::vector<Stretch>& stretches) {
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool written = true;
    for (const Stretch& stretch : stretches) {
        LARGE_INTEGER move{};
        move.QuadPart = stretch.zeros;
        const std::string bytes = "\r\n" + stretch.lines;
        DWORD count = 0;
        written =
            written && SetFilePointerEx(handle, move, nullptr, FILE_CURRENT) &&
            WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr) &&
            count == bytes.size();
    }
    CloseHandle(handle);
    return written;
}

std::wstring childText(HWND box, int id) {
    std::wstring text(256, L'\0');
    text.resize(static_cast<std::size_t>(
        GetDlgItemTextW(box, id, text.data(), static_cast<int>(text.size()))));
    return text;
}

class Form1Progress : public Form1Window {
protected:
    std::filesystem::path receipt() const { return sandbox().folder() / L"BON.TXT"; }

    // Waits for the progress box; null, with a failure, when none shows.
    HWND waitForProgressBox(std::chrono::milliseconds timeout) const {
        HWND box = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (box = program().progressBox()) != nullptr; }, timeout))
            << "no progress box shows";
        return box;
    }
};

class Form1ProgressStop : public Form1Progress, public testing::WithParamInterface<Stop> {};

TEST_P(Form1ProgressStop, ASparse20GbReceiptShowsTheBoxAndStops) {
    ASSERT_TRUE(start(TWO_GOOD_LINES));
    program().press(VK_SPACE);
    ASSERT_TRUE(fieldsShow({{Text1, L"7,95"}, {Text2, L"1,27"}, {Text7, L"9,22"}}));
    // Its one line end comes after 20 GB.
    ASSERT_TRUE(writeSparse(receipt(), {{LONGLONG{20} * 1000 * 1000 * 1000, ""}}));

    const Clock::time_point pressed = Clock::now();
    program().press(VK_SPACE);
    HWND box = waitForProgressBox(2s);
    ASSERT_NE(box, nullptr);
    EXPECT_LT(Clock::now() - pressed, 1s);
    EXPECT_EQ(program().text(box), L"Velmarok");
    EXPECT_EQ(childText(box, PROGRESS_LINE_ID), L"BON.TXT wordt gelezen \u2026");
    EXPECT_EQ(childText(box, IDCANCEL), L"Stoppen");
    EXPECT_NE(GetDlgItem(box, PROGRESS_BAR_ID), nullptr);
    EXPECT_FALSE(IsWindowEnabled(program().form())) << "Form1 takes input while the box shows";
    // The window repaints, and so answers, while the reading goes on.
    EXPECT_NE(SendMessageTimeoutW(program().form(), WM_NULL, 0, 0, SMTO_NORMAL, 500, nullptr), 0);

    const Clock::time_point stopped = Clock::now();
    switch (GetParam()) {
    case Stop::Button:
        PostMessageW(GetDlgItem(box, IDCANCEL), BM_CLICK, 0, 0);
        break;
    case Stop::Escape:
        SetForegroundWindow(box);
        sendKey(VK_ESCAPE, false);
        sendKey(VK_ESCAPE, true);
        break;
    case Stop::CloseButton:
        PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    }
    const std::optional<MessageBoxView> message = program().waitForBox(2s);
    ASSERT_TRUE(message.has_value()) << "no message after the stop";
    EXPECT_LT(Clock::now() - stopped, 1s);
    EXPECT_EQ(message->text, STOPPED_IN_FIRST_LINE);
    EXPECT_EQ(program().progressBox(), nullptr);
    ASSERT_TRUE(program().closeBox(*message));
    EXPECT_TRUE(noBoxFollows());
    EXPECT_TRUE(fieldsShow({{Text1, L"7,95"}, {Text2, L"1,27"}, {Text7, L"9,22"}}));
}

INSTANTIATE_TEST_SUITE_P(, Form1ProgressStop,
                         testing::Values(Stop::Button, Stop::Escape, Stop::CloseButton),
                         [](const testing::TestParamInfo<Stop>& info) -> std::string {
                             switch (info.param) {
                             case Stop::Button:
                                 return "Stoppen";
                             case Stop::Escape:
                                 return "Escape";
                             case Stop::CloseButton:
                                 return "CloseButton";
                             }
                             return "";
                         });

// A click that another program posts to the button while the box shows
// starts no second evaluation: one stop, one message.
TEST_F(Form1Progress, AClickPostedWhileTheBoxShowsStartsNothing) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(writeSparse(receipt(), {{LONGLONG{20} * 1000 * 1000 * 1000, ""}}));
    program().press(VK_SPACE);
    HWND box = waitForProgressBox(2s);
    ASSERT_NE(box, nullptr);
    PostMessageW(control(Command1), BM_CLICK, 0, 0);
    PostMessageW(GetDlgItem(box, IDCANCEL), BM_CLICK, 0, 0);
    expectBoxAndClose(STOPPED_IN_FIRST_LINE);
    EXPECT_TRUE(noBoxFollows());
    EXPECT_EQ(program().progressBox(), nullptr);
    EXPECT_TRUE(fieldsShow({{Text1, L""}}));
}

// Whether the progress box shows until the evaluation has written Text1.
bool progressBoxShowsBeforeTheTotal(const Program& program) {
    bool shown = false;
    waitUntil([&] {
        shown = shown || program.progressBox() != nullptr;
        return !program.text(program.control(Text1)).empty();
    });
    return shown;
}

TEST_F(Form1Progress, TheSampleShowsNoBox) {
    ASSERT_TRUE(start(fileBytes(testFiles().sampleReceipt)));
    program().press(VK_SPACE);
    const std::optional<MessageBoxView> first = program().waitForBox();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(program().progressBox(), nullptr);
    ASSERT_TRUE(program().closeBox(*first));
    expectBoxAndClose(L"Error, geen productprijs: Batterijen");
    EXPECT_FALSE(progressBoxShowsBeforeTheTotal(program()));
    EXPECT_TRUE(fieldsShow({{Text1, L"31,47"}}));
}

TEST_F(Form1Progress, AFiveMegabyteReceiptShowsNoBox) {
    std::string receipt;
    while (receipt.size() < 5 * 1000 * 1000) {
        receipt += " 1 Clip 1,00 1,00\r\n";
    }
    ASSERT_TRUE(start(receipt));
    program().press(VK_SPACE);
    EXPECT_FALSE(progressBoxShowsBeforeTheTotal(program()));
    EXPECT_TRUE(fieldsShow({{Text1, std::to_wstring(receipt.size() / 19)}}));
    EXPECT_TRUE(noBoxFollows());
}

// Doubtful lines after 2 GB of zeros, which take seconds to read, each
// followed by some hundred megabytes more.
TEST_F(Form1Progress, TheRulesBoxesComeInOrderBetweenTheProgress) {
    ASSERT_TRUE(start());
    constexpr LONGLONG MORE = LONGLONG{300} * 1000 * 1000;
    ASSERT_TRUE(
        writeSparse(receipt(), {{LONGLONG{2} * 1000 * 1000 * 1000, " 2 Kabel 1,50 3,10\r\n"},
                                {MORE, " 1 Lamp 4,95 4,00\r\n"},
                                {MORE, " 2 Stekker\r\n"},
                                {MORE, ""}}));
    program().press(VK_SPACE);

    // Each rule box stays open this long before it is answered.
    constexpr auto OPEN = 300ms;
    std::vector<std::wstring> seen;
    bool progressWhileBoxOpen = false;
    std::optional<MessageBoxView> open;
    Clock::time_point openedAt;
    waitUntil(
        [&] {
            if (program().progressBox() != nullptr) {
                if (seen.empty() || seen.back() != L"progress") {
                    seen.emplace_back(L"progress");
                }
                open.reset();
                return false;
            }
            if (!open) {
                open = program().waitForBox(0ms);
                if (open) {
                    seen.push_back(open->text);
                    openedAt = Clock::now();
                }
                return !open && !program().text(control(Text1)).empty();
            }
            progressWhileBoxOpen = progressWhileBoxOpen || program().progressBox() != nullptr;
            if (Clock::now() - openedAt >= OPEN) {
                EXPECT_TRUE(program().closeBox(*open));
                open.reset();
            }
            return false;
        },
        30s);

    EXPECT_EQ(seen,
              (std::vector<std::wstring>{L"progress", L"Fout berekening! 3 <> 3,1", L"progress",
                                         L"Fout berekening! 4,95 <> 4", L"progress",
                                         L"Error, geen productprijs: Stekker", L"progress"}));
    EXPECT_FALSE(progressWhileBoxOpen);
    EXPECT_TRUE(fieldsShow({{Text1, L"7,1"}}));
}

} // namespace
} // namespace velmarok::win32::test
