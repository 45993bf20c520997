// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include "winapi.h"

#include <optional>

namespace win32 {

// The feedback box: a multi-line edit control that the learner only reads.
class FeedbackBox
{
public:
    explicit FeedbackBox(HWND box) : m_box(box) {}

    HWND handle() const { return m_box; }

    // A message of the box's, with what the edit control itself would
    // answer (`standard`, asked for only where needed); the answer here
    // where the box answers otherwise.
    template <typename Standard>
    std::optional<LRESULT> takeMessage(UINT message, LPARAM lParam, Standard standard)
    {
        switch (message) {
        case WM_GETDLGCODE:
            // A multi-line edit control asks for every key, Tab included;
            // this one is only read, so Tab and Shift+Tab move on as in the
            // rest of the window.
            return standard() & ~(DLGC_WANTALLKEYS | DLGC_WANTTAB);
        case WM_CONTEXTMENU:
            showMenu(lParam);
            return 0;
        default:
            return std::nullopt;
        }
    }

    // Keeps the text `inset` pixels clear of the box's edges, where the
    // focus mark is drawn inside it.
    void setTextInset(int inset);

private:
    // The system's edit menu speaks the system's language and offers to
    // change the text; this one is in Bulgarian and only reads.
    void showMenu(LPARAM where);

    HWND m_box;
};

} // namespace win32
