// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// Keeps Wine's desktop process alive while the start-up benchmark runs: it
// ends about a second after the last program of the desktop, and the next
// start would pay for a new one. This program is one of the desktop's, shows
// nothing, and waits until it is ended.

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // Joins the desktop, and has Wine start its process if it is not running.
    if (!GetDesktopWindow()) {
        return 1;
    }
    const HWND window =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (!window) {
        return 1;
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return 0;
}
