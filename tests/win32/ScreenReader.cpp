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

} // namespace velmarok::win32::test
