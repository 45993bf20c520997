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
    const HMODULE handle = GetModuleHandleW(module);
    return handle
               ? reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(handle, name)))
               : nullptr;
}

// UI Automation's core, from the system folder only, loaded on first use.
HMODULE automationCore()
{
    static const HMODULE module =
        LoadLibraryExW(L"UIAutomationCore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return module;
}

// From UIAutomationCoreApi.h, which older SDKs lack; the provider is only
// passed through and released, so IUnknown stands for IRawElementProviderSimple.
enum { NotificationKindActionCompleted = 2, NotificationProcessingImportantMostRecent = 1 };
using HostProviderFromHwnd = HRESULT(WINAPI *)(HWND, IUnknown **);
using RaiseNotificationEvent = HRESULT(WINAPI *)(IUnknown *, int, int, BSTR, BSTR);

} // namespace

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
    static const auto hostProvider = reinterpret_cast<HostProviderFromHwnd>(
        reinterpret_cast<void *>(GetProcAddress(core, "UiaHostProviderFromHwnd")));
    static const auto raise = reinterpret_cast<RaiseNotificationEvent>(
        reinterpret_cast<void *>(GetProcAddress(core, "UiaRaiseNotificationEvent")));
    if (!hostProvider || !raise) {
        return false;
    }
    ComPtr<IUnknown> provider;
    if (FAILED(hostProvider(control, provider.put())) || !provider) {
        return false;
    }
    const Bstr display(text);
    const Bstr activity(L"crater-lakes-verdict");
    return SUCCEEDED(raise(provider.get(), NotificationKindActionCompleted,
                           NotificationProcessingImportantMostRecent, display.get(),
                           activity.get()));
}

bool setAccessibleName(HWND control, std::wstring_view name)
{
    ComPtr<IAccPropServices> services;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, services.putVoid())) ||
        !services) {
        return false;
    }
    const std::wstring copy(name);
    return SUCCEEDED(services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT),
                                              CHILDID_SELF, PROPID_ACC_NAME, copy.c_str()));
}

} // namespace win32::system
