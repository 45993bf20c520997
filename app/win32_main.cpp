// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include <string>
#include <window/win32/mainwindow.h>

namespace {

// Tells the learner, in Bulgarian, that the window could not be made, with
// the call that failed and the system's own words for why.
void reportFailure(const win32::Failure &failure)
{
    std::wstring reason;
    wchar_t *text = nullptr;
    if (FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                           FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, failure.error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr) &&
        text) {
        reason = text;
        LocalFree(text);
    }
    const std::wstring message = L"Прозорецът на програмата не можа да бъде създаден.\r\n\r\n" +
                                 failure.call + L": грешка " + std::to_wstring(failure.error) +
                                 (reason.empty() ? L"" : L"\r\n" + reason);
    MessageBoxW(nullptr, message.c_str(), L"Кратерни езера", MB_OK | MB_ICONERROR);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    int status = 0;
    try {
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
    } catch (const win32::Failure &failure) {
        reportFailure(failure);
        status = 1;
    }
    return status;
}
