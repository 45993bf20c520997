// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "feedbackbox.h"

#include "handles.h"
#include "text.h"

#include <window/layout.h>
#include <windowsx.h>

namespace win32 {

namespace {

// Ids start at 1 because TrackPopupMenu with TPM_RETURNCMD returns 0 when the menu is dismissed
// without a choice.
constexpr UINT copyCommand = 1;
constexpr UINT selectAllCommand = 2;

} // namespace

void FeedbackBox::setTextInset(int inset)
{
    // Measured afresh from the client area, so repeated calls don't add up: 200 pixels wide with
    // an inset of 10 gives text from 10 to 190.
    RECT text;
    GetClientRect(m_box, &text);
    InflateRect(&text, -inset, -inset);
    SendMessageW(m_box, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&text));
}

void FeedbackBox::showMenu(LPARAM where)
{
    const Menu menu(CreatePopupMenu());
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(m_box, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    // Equal ends mean an empty selection, so there is nothing to copy.
    AppendMenuW(menu.get(), MF_STRING | (start == end ? MF_GRAYED : 0), copyCommand,
                widen(layout::copyText).c_str());
    AppendMenuW(menu.get(), MF_STRING, selectAllCommand, widen(layout::selectAllText).c_str());
    // The signed macros keep negative screen coordinates, found on monitors left of or above the
    // primary one.
    POINT at{GET_X_LPARAM(where), GET_Y_LPARAM(where)};
    if (at.x == -1 && at.y == -1) {
        // From the keyboard: at the box's top left corner.
        at = {0, 0};
        ClientToScreen(m_box, &at);
    }
    const UINT chosen = static_cast<UINT>(TrackPopupMenu(
        menu.get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, 0, m_box, nullptr));
    if (chosen == copyCommand) {
        SendMessageW(m_box, WM_COPY, 0, 0);
    } else if (chosen == selectAllCommand) {
        // From 0 to -1 selects the whole text.
        SendMessageW(m_box, EM_SETSEL, 0, -1);
    }
}

} // namespace win32
