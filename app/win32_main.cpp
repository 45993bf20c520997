// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include <objbase.h>
#include <window/win32/mainwindow.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    // For the accessibility services the window names its controls through.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    int status = 0;
    {
        win32::MainWindow window(instance);
        ShowWindow(window.handle(), show);
        UpdateWindow(window.handle());

        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (!window.takeDialogMessage(message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        status = static_cast<int>(message.wParam);
    }

    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
    return status;
}
