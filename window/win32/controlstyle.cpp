// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "controlstyle.h"

namespace win32 {

ControlStyle controlStyle(const layout::Control &entry, bool opensGroup)
{
    ControlStyle made{L"BUTTON", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0};
    switch (entry.kind) {
    case layout::Kind::Label:
        made.windowClass = L"STATIC";
        made.style |= SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX;
        break;
    case layout::Kind::Frame:
        // Its buttons are its children, and the dialog keys go into it.
        made.style |= BS_GROUPBOX | WS_GROUP | WS_CLIPCHILDREN;
        made.exStyle |= WS_EX_CONTROLPARENT;
        break;
    case layout::Kind::Radio:
        made.style |= BS_AUTORADIOBUTTON;
        if (opensGroup) {
            made.style |= WS_GROUP | WS_TABSTOP;
        }
        break;
    case layout::Kind::List:
        // Not LBS_NOINTEGRALHEIGHT: the list shows whole rows only.
        // Drawn by the window, for a focus mark a learner can see on its face.
        made.windowClass = L"LISTBOX";
        made.style |= WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
        made.exStyle |= WS_EX_CLIENTEDGE;
        break;
    case layout::Kind::Button:
        made.style |= WS_TABSTOP | BS_OWNERDRAW;
        break;
    case layout::Kind::TextBox:
        // Without ES_AUTOHSCROLL the lines wrap at the box's width.
        made.windowClass = L"EDIT";
        made.style |= WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL;
        made.exStyle |= WS_EX_CLIENTEDGE;
        break;
    }
    return made;
}

} // namespace win32
