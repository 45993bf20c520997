// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include "winapi.h"

#include <string_view>

// What newer Windows offers and older lacks, looked up at run time in this one
// place, each with the first version that has it; without it the window
// carries on as that version would.
namespace win32::system {

// The window's DPI: GetDpiForWindow (Windows 10, version 1607), else the
// system's DPI.
UINT dpiFor(HWND window);

// A system metric at `dpi`: GetSystemMetricsForDpi (Windows 10, version
// 1607), else the system's metric scaled from the system's DPI.
int metric(int index, UINT dpi);

// The outer size of a window whose client area is `client`:
// AdjustWindowRectExForDpi (Windows 10, version 1607), else at the system's DPI.
SIZE outerSize(SIZE client, DWORD style, DWORD exStyle, UINT dpi);

// Has screen readers speak `text` now, as a UI Automation notification of
// `control` (UiaRaiseNotificationEvent, Windows 10, version 1709, on the
// control's own provider from UiaHostProviderFromHwnd, Windows 7). Returns
// whether it was raised.
bool announce(HWND control, std::wstring_view text);

// COM on this thread, apartment-threaded, for the accessibility services:
// ole32 is loaded here, on first use, not with the program. Returns whether it
// started (or was started already); each start that succeeded is ended by
// one stopCom().
bool startCom();
void stopCom();

// The name screen readers give `control` where it has no label before it:
// IAccPropServices (Windows 2000 and later, with Active Accessibility), with
// COM started on this thread. Returns whether the accessibility services took it.
bool setAccessibleName(HWND control, std::wstring_view name);

} // namespace win32::system
