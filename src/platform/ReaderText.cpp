#include "platform/ReaderText.h"

#include <oleacc.h>

#include <memory>

#include "platform/CallbackBoundary.h"
#include "platform/ComApartment.h"
#include "platform/SystemLibrary.h"

namespace dt {

namespace {

// Written out rather than linked: no import library for them in the release.
const IID kUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID kDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID kAccessible = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

const wchar_t* const kTextProperty = L"DusktenderReaderText";
const wchar_t* const kHookProperty = L"DusktenderReaderHook";

const ReaderText* TextOf(HWND control) {
    return IsWindow(control) ? static_cast<const ReaderText*>(GetPropW(control, kTextProperty)) : nullptr;
}

BSTR NewBstr(const std::wstring& text) {
    static const auto allocate = SystemFunction<decltype(&SysAllocString)>(L"oleaut32.dll", "SysAllocString");
    return allocate ? allocate(text.c_str()) : nullptr;
}

bool IsRow(const VARIANT& child) { return child.vt == VT_I4 && child.lVal > 0; }

// The system's object for the control, with the control's text for readers
// put over it.
class ReaderObject final : public IAccessible {
public:
    ReaderObject(HWND control, IAccessible* system) : control_(control), system_(system) {}
    ReaderObject(const ReaderObject&) = delete;
    ReaderObject& operator=(const ReaderObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (IsEqualIID(iid, kUnknown) || IsEqualIID(iid, kDispatch) || IsEqualIID(iid, kAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return system_->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return system_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return system_->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argument) override {
        return system_->Invoke(id, iid, locale, flags, parameters, result, exception, argument);
    }

    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return ResultOrFallback(E_FAIL, [&]() -> HRESULT {
            const ReaderText* text = TextOf(control_);
            if (!count || !text || !text->Rows) return system_->get_accChildCount(count);
            *count = text->Rows();
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return ResultOrFallback(E_FAIL, [&]() -> HRESULT {
            const ReaderText* text = TextOf(control_);
            if (name && child.vt == VT_I4 && text && text->Name && InRange(*text, child))
                if (const std::optional<std::wstring> ours = text->Name(child.lVal)) {
                    *name = NewBstr(*ours);
                    return *name ? S_OK : E_OUTOFMEMORY;
                }
            return system_->get_accName(child, name);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return ResultOrFallback(E_FAIL, [&]() -> HRESULT {
            const HRESULT result = system_->get_accRole(child, role);
            const ReaderText* text = TextOf(control_);
            if (SUCCEEDED(result) || !role || !IsRow(child) || !text || !text->Rows || !InRange(*text, child))
                return result;
            role->vt = VT_I4;
            role->lVal = ROLE_SYSTEM_LISTITEM;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return ResultOrFallback(E_FAIL, [&]() -> HRESULT {
            const HRESULT result = system_->get_accState(child, state);
            const ReaderText* text = TextOf(control_);
            if (!state || !IsRow(child) || !text || !text->ExtraState || !InRange(*text, child)) return result;
            if (FAILED(result) || state->vt != VT_I4) {
                state->vt = VT_I4;
                state->lVal = STATE_SYSTEM_SELECTABLE;
            }
            state->lVal |= text->ExtraState(child.lVal);
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return system_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return system_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return system_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return system_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return system_->get_accHelp(child, help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return system_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return system_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return system_->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return system_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return system_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override { return system_->accSelect(flags, child); }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
        return system_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return system_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        return system_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override { return system_->accDoDefaultAction(child); }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override { return system_->put_accName(child, name); }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return system_->put_accValue(child, value);
    }

private:
    ~ReaderObject() { system_->Release(); }

    // The control itself, or one of its rows where it counts them.
    static bool InRange(const ReaderText& text, const VARIANT& child) {
        return child.lVal == CHILDID_SELF || (child.lVal > 0 && (!text.Rows || child.lVal <= text.Rows()));
    }

    LONG references_ = 1;
    HWND control_;
    IAccessible* system_;
};

struct ReaderHook {
    WNDPROC original = nullptr;
    ReaderText text;
};

LRESULT CALLBACK ReaderHookProc(HWND control, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* hook = static_cast<ReaderHook*>(GetPropW(control, kHookProperty));
    if (!hook) return DefWindowProcW(control, msg, wParam, lParam);
    const WNDPROC original = hook->original;
    if (msg == WM_GETOBJECT)
        if (const std::optional<LRESULT> answer = AnswerForReaders(control, wParam, lParam)) return *answer;
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        SetReaderText(control, nullptr);
        RemovePropW(control, kHookProperty);
        delete hook;
    }
    return CallWindowProcW(original, control, msg, wParam, lParam);
}

}  // namespace

void SetReaderText(HWND control, const ReaderText* text) {
    if (!control) return;
    if (text)
        SetPropW(control, kTextProperty, const_cast<ReaderText*>(text));
    else
        RemovePropW(control, kTextProperty);
}

std::optional<LRESULT> AnswerForReaders(HWND control, WPARAM wParam, LPARAM lParam) {
    if (static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT || !TextOf(control)) return std::nullopt;
    return ResultOrFallback(std::optional<LRESULT>(), [&]() -> std::optional<LRESULT> {
        static const auto createSystemObject = SystemFunction<decltype(&CreateStdAccessibleObject)>(
            L"oleacc.dll", "CreateStdAccessibleObject");
        static const auto resultFromObject =
            SystemFunction<decltype(&LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
        if (!createSystemObject || !resultFromObject) return std::nullopt;
        // Handing an object to a reader takes COM on the windows' thread; it
        // stays for the program's life once a reader has asked.
        static const ComApartment apartment;
        if (FAILED(apartment.Result())) return std::nullopt;
        IAccessible* system = nullptr;
        if (FAILED(createSystemObject(control, OBJID_CLIENT, kAccessible, reinterpret_cast<void**>(&system))) ||
            !system)
            return std::nullopt;
        auto* object = new ReaderObject(control, system);
        const LRESULT result = resultFromObject(kAccessible, wParam, object);
        object->Release();  // the reader holds its own reference now
        if (result < 0) return std::nullopt;  // an HRESULT: the system answers instead
        return result;
    });
}

bool DescribeForReaders(HWND control, ReaderText text) {
    if (!IsWindow(control)) return false;
    if (auto* hook = static_cast<ReaderHook*>(GetPropW(control, kHookProperty))) {
        hook->text = std::move(text);
        return true;
    }
    auto hook = std::make_unique<ReaderHook>();
    hook->text = std::move(text);
    SetReaderText(control, &hook->text);
    SetPropW(control, kHookProperty, hook.get());
    hook->original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ReaderHookProc)));
    hook.release();
    return true;
}

}  // namespace dt
