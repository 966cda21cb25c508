// The real Velmarok.exe driven from outside as a user drives it, under a
// Dutch locale: its layout, the focus order, the wiring of a field, the keys
// that press nothing, and presses of the button.

#include "Form1Window.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace velmarok::win32::test {
namespace {

using form1::ControlId;
using form1::ControlKind;
using form1::ControlLayout;
using enum form1::ControlId;

class Form1Layout : public Form1Window {};

// Every control in its place for the window's DPI, with its caption; the
// line is one pixel high.
TEST_F(Form1Layout, EveryControlSitsInItsPlaceAt96Dpi) {
    ASSERT_TRUE(start());
    checkLayout(program(), 96);
}

// A screen reader names a field after the label right before it among the
// window's children, and Tab follows that order too (see Form1Focus). Where
// a label reaches into its field's column, the label is cut away there, so
// the field shows whole.
TEST_F(Form1Layout, EachLabelComesRightBeforeItsFieldAndBeneathIt) {
    ASSERT_TRUE(start());
    for (const ControlLayout& layout : form1::CONTROLS) {
        if (!layout.binding) {
            continue;
        }
        const ControlLayout& caption = form1::layoutOf(layout.binding->caption);
        SCOPED_TRACE(std::string(layout.name) + " and " + std::string(caption.name));
        HWND field = control(layout.id);
        HWND label = control(caption.id);
        EXPECT_EQ(GetWindow(field, GW_HWNDPREV), label);

        const RECT fieldArea = clientArea(program().form(), field);
        const RECT labelArea = clientArea(program().form(), label);
        RECT overlap{};
        const bool overlaps = IntersectRect(&overlap, &fieldArea, &labelArea) != FALSE;
        EXPECT_EQ(overlaps, caption.area.left + caption.area.width > layout.area.left);
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        const int kind = GetWindowRgn(label, region);
        const POINT inOverlap{overlap.left - labelArea.left, overlap.top - labelArea.top};
        if (overlaps) {
            ASSERT_NE(kind, ERROR) << "the label has no region";
            EXPECT_FALSE(PtInRegion(region, inOverlap.x, inOverlap.y))
                << "the label shows where its field is";
            EXPECT_TRUE(PtInRegion(region, 0, 0)) << "the label shows nothing";
        }
        DeleteObject(region);
    }
}

class Form1Focus : public Form1Window {};

TEST_F(Form1Focus, TabAndShiftTabFollowTheTabIndices) {
    ASSERT_TRUE(start());
    EXPECT_TRUE(focusIsOn(Command1)) << "at start";
    for (const ControlId id : {Text5, Text3, Text6, Text7, Text2, Text4, Command1}) {
        program().press(VK_TAB);
        EXPECT_TRUE(focusIsOn(id)) << "after Tab";
    }
    for (const ControlId id : {Text4, Text2, Text7, Text6, Text3, Text5, Command1}) {
        program().press(VK_TAB, true);
        EXPECT_TRUE(focusIsOn(id)) << "after Shift+Tab";
    }
}

class Form1Typing : public Form1Window {
protected:
    // From the start, Tab twice reaches Text3.
    void focusText3() {
        program().press(VK_TAB);
        program().press(VK_TAB);
        ASSERT_TRUE(focusIsOn(Text3));
    }
};

// Each keystroke runs the rule of Text3, which writes its VAT into Text4 and
// the amount to pay into Text7.
TEST_F(Form1Typing, EachKeystrokeInText3RunsItsRule) {
    ASSERT_TRUE(start());
    ASSERT_NO_FATAL_FAILURE(focusText3());
    program().type(L"1");
    EXPECT_TRUE(fieldsShow({{Text3, L"1"}, {Text4, L"0,16"}, {Text7, L"1,16"}}));
    program().type(L"2");
    EXPECT_TRUE(fieldsShow({{Text3, L"12"}, {Text4, L"1,92"}, {Text7, L"13,92"}}));
}

// Keys reach the field in order, so once the 3 shows, Return and Escape
// before it have been handled: they opened no box and left the focus.
TEST_F(Form1Typing, ReturnAndEscapeInAFieldPressNothing) {
    ASSERT_TRUE(start());
    ASSERT_NO_FATAL_FAILURE(focusText3());
    program().press(VK_RETURN);
    program().press(VK_ESCAPE);
    program().type(L"3");
    EXPECT_TRUE(fieldsShow({{Text3, L"3"}}));
    EXPECT_FALSE(program().anyBox());
    EXPECT_EQ(program().focus(), control(Text3));
}

// The keypad's decimal key types the decimal mark that amounts are read
// with, "," under nl-NL, where the keyboard gives ".".
TEST_F(Form1Typing, TheKeypadsDecimalKeyTypesTheDecimalMark) {
    ASSERT_TRUE(start());
    ASSERT_NO_FATAL_FAILURE(focusText3());
    program().type(L"1");
    program().press(VK_DECIMAL);
    program().type(L"5");
    EXPECT_TRUE(fieldsShow({{Text3, L"1,5"}, {Text4, L"0,24"}, {Text7, L"1,74"}}));
}

class Form1Press : public Form1Window {};

// Without BON.TXT beside it, Return on the focused Command1 says that the
// file cannot be read, with the path made of the executable's directory.
TEST_F(Form1Press, ReturnOnCommand1PressesIt) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(focusIsOn(Command1));
    program().press(VK_RETURN);
    expectBoxAndClose(L"Kan BON.TXT niet lezen: " + (sandbox().folder() / L"BON.TXT").wstring());
    EXPECT_TRUE(noBoxFollows());
}

// Space on the focused Command1 evaluates the sample receipt: two boxes in
// order, then the total, its VAT and the amount to pay. Nothing is written,
// and closing the window ends the program without a question.
TEST_F(Form1Press, SpaceEvaluatesTheSampleReceipt) {
    ASSERT_TRUE(start(fileBytes(testFiles().sampleReceipt)));
    const std::string receiptBefore = fileBytes(sandbox().folder() / L"BON.TXT");
    const std::vector<std::wstring> folderBefore = folderSnapshot(sandbox().folder());

    program().press(VK_SPACE);
    expectBoxAndClose(L"Fout berekening! 4,8 <> 4,9");
    EXPECT_TRUE(textOf(Text1).empty()) << "Text1 changed before the last box";
    expectBoxAndClose(L"Error, geen productprijs: Batterijen");
    EXPECT_TRUE(fieldsShow({{Text1, L"31,47"}, {Text2, L"5,04"}, {Text7, L"36,51"}}));
    EXPECT_TRUE(noBoxFollows());
    EXPECT_TRUE(program().close()) << "the program asks or does not end";

    EXPECT_EQ(fileBytes(sandbox().folder() / L"BON.TXT"), receiptBefore);
    EXPECT_EQ(folderSnapshot(sandbox().folder()), folderBefore);
}

// A receipt saved in Windows-1252 shows its accents in the box.
TEST_F(Form1Press, AWindows1252ReceiptShowsItsAccents) {
    ASSERT_TRUE(start(" 1 Cr\xe8me\r\n"));
    program().press(VK_SPACE);
    expectBoxAndClose(L"Error, geen productprijs: Cr\u00e8me");
}

// A NUL in an article shows as its mark, and the box goes on after it.
TEST_F(Form1Press, ANulInAnArticleShowsAsAMark) {
    using namespace std::string_view_literals;
    ASSERT_TRUE(start(" 2 c\0d x\r\n"sv));
    program().press(VK_SPACE);
    expectBoxAndClose(L"Error, geen productprijs: c\u2400d");
}

// An article that spells the receipt's own path, whose folder name holds an
// "\u00f6", is the receipt's text: read as a whole, here as Windows-1252 for
// its "\xE9", so the path's UTF-8 shows byte by byte.
TEST_F(Form1Press, AnArticleThatSpellsTheReceiptsPathReadsAsTheReceipt) {
    ASSERT_TRUE(start());
    const std::filesystem::path receipt = sandbox().folder() / L"BON.TXT";
    const std::u8string path = receipt.u8string();
    const std::string article = "caf\xE9" + std::string(path.begin(), path.end());
    std::wstring shownArticle;
    for (const char byte : article) {
        const auto code = static_cast<unsigned char>(byte);
        // Below 0xA0 only ASCII, so that each byte is its Latin-1 letter.
        ASSERT_TRUE(code < 0x80 || code >= 0xA0) << "the path holds byte " << int{code};
        ASSERT_NE(byte, ' ') << "a path with a space is no single token";
        shownArticle += static_cast<wchar_t>(code);
    }
    std::ofstream(receipt, std::ios::binary) << " 2 " << article << " x\r\n";
    program().press(VK_SPACE);
    expectBoxAndClose(L"Error, geen productprijs: " + shownArticle);
}

} // namespace
} // namespace velmarok::win32::test
