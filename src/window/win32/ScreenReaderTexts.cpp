#include "window/win32/ScreenReaderTexts.h"

#include <commctrl.h>
#include <memory>
#include <optional>
#include <utility>

// The interface ids of oleacc.h are defined here, once for the program: the
// import library's IID_IAccessible is not the one that other processes ask
// for.
#include <initguid.h>
#include <oleacc.h>

namespace velmarok::win32 {
namespace {

constexpr UINT_PTR SUBCLASS_ID = 1;

// COM and the system's accessible objects, loaded when a screen reader
// first asks: a program that no screen reader reads starts without them
// (about 15 ms under Wine). They come from the system's folder only, never
// from the program's own, which its user writes into. COM stays in the
// window's thread until the program ends.
struct Accessibility {
    decltype(&CreateStdAccessibleObject) createStdAccessibleObject;
    decltype(&LresultFromObject) lresultFromObject;
    decltype(&SysAllocStringLen) sysAllocStringLen;
};

template <class Function> Function* systemFunction(const wchar_t* library, const char* name) {
    HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module == nullptr) {
        return nullptr;
    }
    // Through the one function type that converts to any other without a
    // warning.
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

const Accessibility* accessibility() {
    static const std::optional<Accessibility> loaded = []() -> std::optional<Accessibility> {
        auto* coInitializeEx =
            systemFunction<decltype(CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
        const Accessibility functions{
            systemFunction<decltype(CreateStdAccessibleObject)>(L"oleacc.dll",
                                                                "CreateStdAccessibleObject"),
            systemFunction<decltype(LresultFromObject)>(L"oleacc.dll", "LresultFromObject"),
            systemFunction<decltype(SysAllocStringLen)>(L"oleaut32.dll", "SysAllocStringLen")};
        if (coInitializeEx == nullptr || functions.createStdAccessibleObject == nullptr ||
            functions.lresultFromObject == nullptr || functions.sysAllocStringLen == nullptr ||
            FAILED(coInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {
            return std::nullopt;
        }
        return functions;
    }();
    return loaded ? &*loaded : nullptr;
}

bool isSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

HRESULT copyText(const std::wstring& text, BSTR* copy) {
    if (copy == nullptr) {
        return E_POINTER;
    }
    *copy = accessibility()->sysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *copy != nullptr ? S_OK : E_OUTOFMEMORY;
}

// The control owns its texts as a window property, which the subclass frees
// with the control.
constexpr wchar_t TEXTS_PROPERTY[] = L"Velmarok.ScreenReaderTexts";

// The texts that control holds now; none before they are given and once the
// control has been destroyed.
ScreenReaderTexts* textsOf(HWND control) {
    return static_cast<ScreenReaderTexts*>(GetPropW(control, TEXTS_PROPERTY));
}

// The system's object for a control, with texts of its own. Every other
// question goes to the system's object unchanged. The texts are read from
// the control at each question: a screen reader keeps the object of the
// focused control and asks it again when told that a text has changed.
class AnnotatedAccessible final : public IAccessible {
public:
    AnnotatedAccessible(IAccessible* standard, HWND control)
        : standard_(standard), control_(control) {}
    AnnotatedAccessible(const AnnotatedAccessible&) = delete;
    AnnotatedAccessible& operator=(const AnnotatedAccessible&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) ||
            IsEqualIID(id, IID_IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        const ScreenReaderTexts* texts = textsOf(control_);
        return isSelf(child) && texts != nullptr && texts->name
                   ? copyText(*texts->name, name)
                   : standard_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        const ScreenReaderTexts* texts = textsOf(control_);
        return isSelf(child) && texts != nullptr && texts->description
                   ? copyText(*texts->description, description)
                   : standard_->get_accDescription(child, description);
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return standard_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argumentError) override {
        return standard_->Invoke(member, id, locale, flags, parameters, result, exception,
                                 argumentError);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        return standard_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return standard_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return standard_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

private:
    ~AnnotatedAccessible() { standard_->Release(); }

    LONG references_ = 1;
    IAccessible* standard_;
    HWND control_;
};

// The client object of control with its texts; 0 (the system answers) when
// none could be made.
LRESULT annotatedClientObject(HWND control, WPARAM flags) {
    const Accessibility* functions = accessibility();
    IAccessible* standard = nullptr;
    if (functions == nullptr ||
        FAILED(functions->createStdAccessibleObject(control, OBJID_CLIENT, IID_IAccessible,
                                                    reinterpret_cast<void**>(&standard)))) {
        return 0;
    }
    auto* annotated = new AnnotatedAccessible(standard, control);
    const LRESULT result = functions->lresultFromObject(IID_IAccessible, flags, annotated);
    annotated->Release();
    return result > 0 ? result : 0;
}

LRESULT CALLBACK annotatedProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR, DWORD_PTR) {
    switch (message) {
    case WM_GETOBJECT:
        // The object id arrives as a 32-bit number in a 64-bit parameter.
        if (static_cast<LONG>(lParam) == OBJID_CLIENT) {
            if (const LRESULT object = annotatedClientObject(control, wParam)) {
                return object;
            }
        }
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(control, annotatedProcedure, SUBCLASS_ID);
        delete static_cast<ScreenReaderTexts*>(RemovePropW(control, TEXTS_PROPERTY));
        break;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

} // namespace

bool giveScreenReaderTexts(HWND control, ScreenReaderTexts texts) {
    if (ScreenReaderTexts* given = textsOf(control)) {
        *given = std::move(texts);
        return true;
    }
    auto owned = std::make_unique<ScreenReaderTexts>(std::move(texts));
    if (!SetPropW(control, TEXTS_PROPERTY, owned.get())) {
        return false;
    }
    if (!SetWindowSubclass(control, annotatedProcedure, SUBCLASS_ID, 0)) {
        RemovePropW(control, TEXTS_PROPERTY);
        return false;
    }
    // From here the control owns the texts and frees them when it is
    // destroyed.
    [[maybe_unused]] ScreenReaderTexts* const handedOver = owned.release();
    return true;
}

bool describeToScreenReader(HWND control, std::wstring description) {
    if (ScreenReaderTexts* texts = textsOf(control)) {
        if (texts->description == description) {
            return true;
        }
        texts->description = std::move(description);
    } else if (!giveScreenReaderTexts(control, {std::nullopt, std::move(description)})) {
        return false;
    }
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, control, OBJID_CLIENT, CHILDID_SELF);
    return true;
}

} // namespace velmarok::win32
