#pragma once

// What a screen reader in another process learns about a window through
// MSAA: AccessibleObjectFromWindow for its client object, then the name,
// description, value and state of the object itself. The calling thread must
// be in a COM apartment.

#include <optional>
#include <string>
#include <windows.h>

namespace velmarok::win32::test {

struct AccessibleView {
    // Empty where the object has none.
    std::wstring name;
    std::wstring description;
    std::wstring value;
    long state;
};

std::optional<AccessibleView> accessibleView(HWND window);

// How often a control's program says that the control's description has
// changed (EVENT_OBJECT_DESCRIPTIONCHANGE of its client object), counted by a
// window event hook outside that program, as a screen reader sets one. The
// system delivers the events through the calling thread's messages: count()
// handles those that wait. One at a time.
class DescriptionChanges {
public:
    explicit DescriptionChanges(HWND control);
    ~DescriptionChanges();
    DescriptionChanges(const DescriptionChanges&) = delete;
    DescriptionChanges& operator=(const DescriptionChanges&) = delete;

    bool listening() const { return hook_ != nullptr; }
    int count();

private:
    static void CALLBACK onEvent(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object,
                                 LONG child, DWORD thread, DWORD time);

    HWND control_;
    HWINEVENTHOOK hook_;
    int count_ = 0;
};

} // namespace velmarok::win32::test
