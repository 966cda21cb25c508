// What a screen reader in another process hears through MSAA, asking as a
// Windows screen reader asks: each field's name is its caption, the three
// VAT fields tell by their descriptions whose VAT they hold, Text1 is
// unavailable, the button says its caption and, once a press is done, the
// total; a box says its text.

#include "ScreenReader.h"

#include "Form1Window.h"
#include "window/form1/TotalAnnouncement.h"

#include <string>

namespace velmarok::win32::test {
namespace {

using form1::ControlLayout;
using enum form1::ControlId;

std::wstring fromUtf8(std::string_view text) {
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                            static_cast<int>(wide.size()))));
    return wide;
}

class Form1ScreenReader : public Form1Window {};

TEST_F(Form1ScreenReader, EachFieldIsNamedByItsCaptionAndTheVatFieldsDescribed) {
    ASSERT_TRUE(start());
    for (const ControlLayout& layout : form1::CONTROLS) {
        if (!layout.binding) {
            continue;
        }
        SCOPED_TRACE(layout.name);
        const std::optional<AccessibleView> field = accessibleView(control(layout.id));
        ASSERT_TRUE(field.has_value());
        EXPECT_EQ(field->name, fromUtf8(form1::layoutOf(layout.binding->caption).caption));
        EXPECT_EQ(field->description, fromUtf8(layout.binding->description));
        EXPECT_EQ(field->state & STATE_SYSTEM_UNAVAILABLE,
                  layout.enabled ? 0 : STATE_SYSTEM_UNAVAILABLE);
    }
}

TEST_F(Form1ScreenReader, TheButtonSaysItsCaption) {
    ASSERT_TRUE(start());
    const std::optional<AccessibleView> button = accessibleView(control(Command1));
    ASSERT_TRUE(button.has_value());
    EXPECT_EQ(button->name, L"Open BON.TXT en bepaal het totaal!");
    EXPECT_EQ(button->state & STATE_SYSTEM_UNAVAILABLE, 0);
}

// Text1 never takes the focus, so the button, which keeps it, tells the
// total as its description once the press is done: the description is
// emptied as the press begins and changes to the total after the last box,
// and each change is told, so that the total is heard after every press.
TEST_F(Form1ScreenReader, TheButtonTellsTheTotalOnceThePressIsDone) {
    ASSERT_TRUE(start(fileBytes(testFiles().sampleReceipt)));
    HWND button = control(Command1);
    DescriptionChanges changes(button);
    ASSERT_TRUE(changes.listening());
    const std::wstring total = fromUtf8(form1::totalAnnouncement("31,47"));
    ASSERT_EQ(total, L"Totaalbedrag bon: 31,47");
    const auto description = [&] {
        const std::optional<AccessibleView> view = accessibleView(button);
        return view ? view->description : L"<no object>";
    };

    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE("press " + std::to_string(press));
        program().press(VK_SPACE);
        std::optional<MessageBoxView> box = program().waitForBox();
        ASSERT_TRUE(box.has_value());
        EXPECT_TRUE(waitUntil([&] { return changes.count() == 2 * press - 1; }))
            << changes.count() << " changes told as the first box shows";
        EXPECT_EQ(description(), L"");
        ASSERT_TRUE(program().closeBox(*box));
        box = program().waitForBox();
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(changes.count(), 2 * press - 1);
        ASSERT_TRUE(program().closeBox(*box));

        EXPECT_TRUE(waitUntil([&] { return changes.count() == 2 * press; }))
            << changes.count() << " changes told once the boxes have closed";
        EXPECT_EQ(description(), total);
        EXPECT_TRUE(focusIsOn(Command1));
    }
    EXPECT_TRUE(noBoxFollows());
    EXPECT_EQ(changes.count(), 4);
}

TEST_F(Form1ScreenReader, AMessageBoxSaysItsText) {
    ASSERT_TRUE(start());
    program().press(VK_SPACE);
    const std::optional<MessageBoxView> box = program().waitForBox();
    ASSERT_TRUE(box.has_value());
    ASSERT_FALSE(box->scrollable);
    const std::optional<AccessibleView> text = accessibleView(box->textControl);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->name, box->text);
    EXPECT_TRUE(program().closeBox(*box));
}

// The scrollable box is a dialog of the program's own: the message is the
// value of the text in it, which a screen reader reads once as the focus
// enters it and line by line as the caret moves; the text is named by a
// short label, and the dialog has no description to say it again.
TEST_F(Form1ScreenReader, TheScrollableBoxSaysItsText) {
    std::string receipt = " 1 ";
    for (int line = 0; line < 300; ++line) {
        receipt += "regel\n";
    }
    ASSERT_TRUE(start(receipt + "\r\n"));
    program().press(VK_SPACE);
    const std::optional<MessageBoxView> box = program().waitForBox();
    ASSERT_TRUE(box.has_value());
    ASSERT_TRUE(box->scrollable);

    const std::optional<AccessibleView> dialog = accessibleView(box->box);
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->description, L"");
    EXPECT_EQ(dialog->name, L"Velmarok");
    const std::optional<AccessibleView> text = accessibleView(box->textControl);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->name, L"Melding");
    EXPECT_EQ(text->description, L"");
    EXPECT_EQ(text->value.rfind(L"Error, geen productprijs: regel\r\nregel\r\n", 0), 0u);
    EXPECT_NE(text->state & STATE_SYSTEM_READONLY, 0);
    EXPECT_TRUE(program().closeBox(*box));
}

} // namespace
} // namespace velmarok::win32::test
