// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// The floor for the quiz's start on Windows: a bare Win32 window of the
// quiz's size and style with one label in the quiz's font, and nothing else:
// no manifest, no common controls, no COM.

#include <windows.h>

namespace {

constexpr DWORD windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// The quiz's client area, 7485 × 5175 twips, and its heading's place, at 96 dpi.
constexpr SIZE clientSize{499, 345};
constexpr RECT labelPlace{32, 0, 32 + 393, 25};
constexpr wchar_t title[] = L"География - угаснали вулкани, езера";

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"CraterLakesBareWindow";
    if (!RegisterClassExW(&windowClass)) {
        return 1;
    }
    RECT outer{0, 0, clientSize.cx, clientSize.cy};
    AdjustWindowRectEx(&outer, windowStyle, FALSE, 0);
    const HWND window = CreateWindowExW(
        0, windowClass.lpszClassName, title, windowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
        outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, instance, nullptr);
    if (!window) {
        return 1;
    }
    const HFONT font =
        CreateFontW(-MulDiv(12, USER_DEFAULT_SCREEN_DPI, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                    FALSE, RUSSIAN_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                    VARIABLE_PITCH | FF_ROMAN, L"Times New Roman");
    const HWND label =
        CreateWindowExW(0, L"STATIC", title, WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOPREFIX,
                        labelPlace.left, labelPlace.top, labelPlace.right - labelPlace.left,
                        labelPlace.bottom - labelPlace.top, window, nullptr, instance, nullptr);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    ShowWindow(window, show);
    UpdateWindow(window);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DeleteObject(font);
    return static_cast<int>(message.wParam);
}
