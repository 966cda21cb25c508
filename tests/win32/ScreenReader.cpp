#include "ScreenReader.h"

// IID_IAccessible as other processes ask for it; the import library's does
// not reach Wine's objects.
#include <initguid.h>
#include <oleacc.h>

namespace velmarok::win32::test {
namespace {

std::wstring take(BSTR text) {
    if (text == nullptr) {
        return {};
    }
    std::wstring copy(text, SysStringLen(text));
    SysFreeString(text);
    return copy;
}

DescriptionChanges* active = nullptr;

} // namespace

std::optional<AccessibleView> accessibleView(HWND window) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object)))) {
        return std::nullopt;
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    BSTR description = nullptr;
    BSTR value = nullptr;
    VARIANT state{};
    object->get_accName(self, &name);
    object->get_accDescription(self, &description);
    object->get_accValue(self, &value);
    object->get_accState(self, &state);
    object->Release();
    return AccessibleView{take(name), take(description), take(value),
                          state.vt == VT_I4 ? state.lVal : 0};
}

DescriptionChanges::DescriptionChanges(HWND control) : control_(control) {
    DWORD process = 0;
    GetWindowThreadProcessId(control, &process);
    active = this;
    hook_ = SetWinEventHook(EVENT_OBJECT_DESCRIPTIONCHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr,
                            onEvent, process, 0, WINEVENT_OUTOFCONTEXT);
}

DescriptionChanges::~DescriptionChanges() {
    if (hook_ != nullptr) {
        UnhookWinEvent(hook_);
    }
    active = nullptr;
}

int DescriptionChanges::count() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&message);
    }
    return count_;
}

void CALLBACK DescriptionChanges::onEvent(HWINEVENTHOOK, DWORD, HWND window, LONG object,
                                          LONG child, DWORD, DWORD) {
    if (active != nullptr && window == active->control_ && object == OBJID_CLIENT &&
        child == CHILDID_SELF) {
        ++active->count_;
    }
}

} // namespace velmarok::win32::test
