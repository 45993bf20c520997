// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "system.h"

#include "handles.h"

#include <oleacc.h>
#include <string>

namespace win32::system {

namespace {

// Looks `name` up in a DLL already loaded into every GUI process.
template <typename Function> Function loadedFunction(const wchar_t *module, const char *name)
{
    // GetModuleHandleW adds no reference, so there is nothing to release. A module or function
    // that is absent comes back as null, and each caller tests for that before its fallback.
    const HMODULE handle = GetModuleHandleW(module);
    return handle
               ? reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(handle, name)))
               : nullptr;
}

// A DLL of the system folder only, loaded on first use.
HMODULE systemLibrary(const wchar_t *name)
{
    // The handle is not freed again, which keeps the function pointers taken from it valid for as
    // long as the process runs.
    return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

template <typename Function> Function functionOf(HMODULE module, const char *name)
{
    return module
               ? reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(module, name)))
               : nullptr;
}

// COM and the BSTRs of Automation are looked up, not imported: loaded with
// the program, their DLLs and what those pull in would be paid for before the
// window can show, and only the accessibility services use them.
HMODULE ole()
{
    // The static keeps the result of the first call, a failed load included: a null here stays
    // null and is not tried again.
    static const HMODULE module = systemLibrary(L"ole32.dll");
    return module;
}

HMODULE oleAutomation()
{
    static const HMODULE module = systemLibrary(L"oleaut32.dll");
    return module;
}

HMODULE automationCore()
{
    static const HMODULE module = systemLibrary(L"UIAutomationCore.dll");
    return module;
}

// A BSTR, freed once.
class Bstr
{
public:
    // The length is passed along, so `text` need not end in a null. If the DLL, the function or
    // the memory is lacking, m_text stays null, and the user must check get().
    explicit Bstr(std::wstring_view text)
    {
        using Allocate = BSTR(WINAPI *)(const OLECHAR *, UINT);
        static const auto allocate = functionOf<Allocate>(oleAutomation(), "SysAllocStringLen");
        if (allocate) {
            m_text = allocate(text.data(), static_cast<UINT>(text.size()));
        }
    }
    ~Bstr()
    {
        using Free = void(WINAPI *)(BSTR);
        static const auto free = functionOf<Free>(oleAutomation(), "SysFreeString");
        if (free && m_text) {
            free(m_text);
        }
    }
    Bstr(const Bstr &) = delete;
    Bstr &operator=(const Bstr &) = delete;
    BSTR get() const { return m_text; }

private:
    BSTR m_text = nullptr;
};

// From UIAutomationCoreApi.h, which older SDKs lack; the provider is only
// passed through and released, so IUnknown stands for IRawElementProviderSimple.
enum { NotificationKindActionCompleted = 2, NotificationProcessingImportantMostRecent = 1 };
using HostProviderFromHwnd = HRESULT(WINAPI *)(HWND, IUnknown **);
using RaiseNotificationEvent = HRESULT(WINAPI *)(IUnknown *, int, int, BSTR, BSTR);

} // namespace

// The window's own DPI where the system can tell it. A null `window`, a missing function or a
// result of 0 falls through to the screen's DPI, and then to the default, so the result is never 0
// and can be divided by.
UINT dpiFor(HWND window)
{
    using GetDpiForWindow = UINT(WINAPI *)(HWND);
    static const auto getDpi = loadedFunction<GetDpiForWindow>(L"user32.dll", "GetDpiForWindow");
    if (getDpi && window) {
        if (const UINT dpi = getDpi(window)) {
            return dpi;
        }
    }
    const WindowDC screen(nullptr);
    const int dpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
    return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

// Without the per-DPI function, the system's metric is scaled from the screen's DPI: 17 pixels at
// 96 become MulDiv(17, 144, 96) = 26 at 144, rounded from 25.5.
int metric(int index, UINT dpi)
{
    using ForDpi = int(WINAPI *)(int, UINT);
    static const auto forDpi = loadedFunction<ForDpi>(L"user32.dll", "GetSystemMetricsForDpi");
    return forDpi ? forDpi(index, dpi)
                  : MulDiv(GetSystemMetrics(index), static_cast<int>(dpi),
                           static_cast<int>(dpiFor(nullptr)));
}

SIZE outerSize(SIZE client, DWORD style, DWORD exStyle, UINT dpi)
{
    using AdjustForDpi = BOOL(WINAPI *)(RECT *, DWORD, BOOL, DWORD, UINT);
    static const auto adjust =
        loadedFunction<AdjustForDpi>(L"user32.dll", "AdjustWindowRectExForDpi");
    // The client area starts at 0,0 and the adjustment moves left and top below zero, so the size
    // is a difference: 400 x 300 with borders of 8 and a top of 31 gives -8, -31, 408, 308, thus
    // 416 x 339. FALSE means no menu bar.
    RECT rect{0, 0, client.cx, client.cy};
    if (!adjust || !adjust(&rect, style, FALSE, exStyle, dpi)) {
        AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    }
    return {rect.right - rect.left, rect.bottom - rect.top};
}

bool announce(HWND control, std::wstring_view text)
{
    const HMODULE core = automationCore();
    if (!core) {
        return false;
    }
    static const auto hostProvider =
        functionOf<HostProviderFromHwnd>(core, "UiaHostProviderFromHwnd");
    static const auto raise = functionOf<RaiseNotificationEvent>(core, "UiaRaiseNotificationEvent");
    if (!hostProvider || !raise) {
        return false;
    }
    ComPtr<IUnknown> provider;
    if (FAILED(hostProvider(control, provider.put())) || !provider) {
        return false;
    }
    // Both strings must outlive the call below; their destructors free them on every way out.
    const Bstr display(text);
    const Bstr activity(L"crater-lakes-verdict");
    if (!display.get() || !activity.get()) {
        return false;
    }
    return SUCCEEDED(raise(provider.get(), NotificationKindActionCompleted,
                           NotificationProcessingImportantMostRecent, display.get(),
                           activity.get()));
}

// CoInitializeEx also succeeds with S_FALSE when the thread has COM already, and that too must be
// balanced. So each true calls for one stopCom on the same thread, and a false for none.
bool startCom()
{
    using Initialize = HRESULT(WINAPI *)(void *, DWORD);
    const auto initialize = functionOf<Initialize>(ole(), "CoInitializeEx");
    return initialize && SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED));
}

void stopCom()
{
    using Uninitialize = void(WINAPI *)();
    if (const auto uninitialize = functionOf<Uninitialize>(ole(), "CoUninitialize")) {
        uninitialize();
    }
}

// COM must be running on the calling thread, or CoCreateInstance fails and the result is false.
bool setAccessibleName(HWND control, std::wstring_view name)
{
    using CreateInstance = HRESULT(WINAPI *)(REFCLSID, IUnknown *, DWORD, REFIID, void **);
    static const auto create = functionOf<CreateInstance>(ole(), "CoCreateInstance");
    ComPtr<IAccPropServices> services;
    if (!create ||
        FAILED(create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                      services.putVoid())) ||
        !services) {
        return false;
    }
    // SetHwndPropStr reads up to a null, which a string_view does not promise; the copy adds it.
    const std::wstring copy(name);
    return SUCCEEDED(services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT),
                                              CHILDID_SELF, PROPID_ACC_NAME, copy.c_str()));
}

} // namespace win32::system

namespace win32 {

ComApartment::ComApartment() : m_started(system::startCom()) {}

ComApartment::~ComApartment()
{
    // An uninitialize without a successful start would take away a reference that someone else on
    // the thread holds.
    if (m_started) {
        system::stopCom();
    }
}

} // namespace win32
