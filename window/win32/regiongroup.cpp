// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "regiongroup.h"

#include <algorithm>

namespace win32 {

bool RegionGroup::clicked(int region)
{
    bool chosen = false;
    if (region >= 0 && region < static_cast<int>(m_buttons.size()) && region != m_checked &&
        SendMessageW(m_buttons[static_cast<std::size_t>(region)], BM_GETCHECK, 0, 0) ==
            BST_CHECKED) {
        m_checked = region;
        chosen = true;
    }
    keepReachable();
    return chosen;
}

void RegionGroup::deselect(int region)
{
    if (region < 0 || region >= static_cast<int>(m_buttons.size())) {
        return;
    }
    SendMessageW(m_buttons[static_cast<std::size_t>(region)], BM_SETCHECK, BST_UNCHECKED, 0);
    if (region == m_checked) {
        m_checked = quiz::noRegion;
    }
    keepReachable();
}

bool RegionGroup::arrow(HWND button, UINT key)
{
    int step = 0;
    if (key == VK_DOWN || key == VK_RIGHT) {
        step = 1;
    } else if (key == VK_UP || key == VK_LEFT) {
        step = -1;
    } else {
        return false;
    }
    const auto at = std::find(m_buttons.begin(), m_buttons.end(), button);
    if (at == m_buttons.end()) {
        return false;
    }
    const auto count = static_cast<std::ptrdiff_t>(m_buttons.size());
    const HWND next =
        m_buttons[static_cast<std::size_t>(((at - m_buttons.begin()) + step + count) % count)];
    SetFocus(next);
    SendMessageW(next, BM_CLICK, 0, 0);
    return true;
}

void RegionGroup::keepReachable()
{
    // A region button loses its tab stop when another is checked, and the
    // rules uncheck them all after every answer: then the first one takes it
    // back, or Tab would pass the whole group by.
    if (m_checked != quiz::noRegion || m_buttons.empty()) {
        return;
    }
    const HWND first = m_buttons.front();
    SetWindowLongPtrW(first, GWL_STYLE, GetWindowLongPtrW(first, GWL_STYLE) | WS_TABSTOP);
}

} // namespace win32
