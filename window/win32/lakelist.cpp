// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "lakelist.h"

#include "text.h"

#include <algorithm>
#include <optional>

namespace win32 {

namespace {

std::optional<listrules::Key> listKeyFor(WPARAM key)
{
    switch (key) {
    case VK_UP:
        return listrules::Key::Up;
    case VK_DOWN:
        return listrules::Key::Down;
    case VK_HOME:
        return listrules::Key::Home;
    case VK_END:
        return listrules::Key::End;
    case VK_PRIOR:
        return listrules::Key::PageUp;
    case VK_NEXT:
        return listrules::Key::PageDown;
    case VK_SPACE:
        return listrules::Key::Space;
    default:
        return std::nullopt;
    }
}

} // namespace

int LakeList::caret() const
{
    if (SendMessageW(m_box, LB_GETCOUNT, 0, 0) == 0) {
        return quiz::noRow;
    }
    return static_cast<int>(SendMessageW(m_box, LB_GETCARETINDEX, 0, 0));
}

int LakeList::visibleRows() const
{
    RECT client;
    GetClientRect(m_box, &client);
    const int height = std::max(1, static_cast<int>(SendMessageW(m_box, LB_GETITEMHEIGHT, 0, 0)));
    return std::max(1, static_cast<int>(client.bottom) / height);
}

listrules::View LakeList::view() const
{
    return {static_cast<int>(SendMessageW(m_box, LB_GETCOUNT, 0, 0)), caret(),
            static_cast<int>(SendMessageW(m_box, LB_GETTOPINDEX, 0, 0)), visibleRows()};
}

bool LakeList::takeMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        SetFocus(m_box);
        const LRESULT hit = SendMessageW(m_box, LB_ITEMFROMPOINT, 0, lParam);
        if (HIWORD(hit) == 0) {
            pick(LOWORD(hit));
        }
        return true;
    }
    case WM_MOUSEMOVE:
        return (wParam & MK_LBUTTON) != 0;
    case WM_LBUTTONUP:
        return true;
    case WM_CHAR:
        // Space is a key press of its own. A letter goes to the next lake
        // that starts with it, in either case; some list boxes match only
        // the case typed.
        if (wParam == L' ') {
            return true;
        }
        // With Ctrl or Alt held a letter is a shortcut, not a lake's letter;
        // some keyboard layouts still give its character. AltGr, which is
        // Ctrl and Alt together, types one.
        if (const bool ctrl = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0;
            ctrl != alt) {
            return true;
        }
        if (wParam > L' ') {
            pick(listrules::rowStartingWith(view(), m_quiz.lakes().rows(),
                                            static_cast<char32_t>(wParam)));
            return true;
        }
        return false;
    case WM_KEYDOWN:
        if (wParam == VK_LEFT || wParam == VK_RIGHT) {
            // One column: nothing lies beside the caret.
            return true;
        }
        if (const std::optional<listrules::Key> key = listKeyFor(wParam)) {
            pick(listrules::rowFor(view(), *key));
            return true;
        }
        return false;
    default:
        return false;
    }
}

void LakeList::pick(int row)
{
    if (row < 0) {
        return;
    }
    moveCaret(row);
    if (SendMessageW(m_box, LB_GETCURSEL, 0, 0) == row) {
        return;
    }
    // The box scrolls the row into sight itself, by the least.
    SendMessageW(m_box, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    m_quiz.AnswerLake(row);
}

void LakeList::moveCaret(int row)
{
    const int from = caret();
    if (row == from || row < 0) {
        return;
    }
    SendMessageW(m_box, LB_SETCARETINDEX, static_cast<WPARAM>(row), FALSE);
    redrawRow(from);
    redrawRow(row);
}

void LakeList::redrawRow(int row)
{
    RECT rect;
    if (row >= 0 && SendMessageW(m_box, LB_GETITEMRECT, static_cast<WPARAM>(row),
                                 reinterpret_cast<LPARAM>(&rect)) != LB_ERR) {
        InvalidateRect(m_box, &rect, FALSE);
    }
}

void LakeList::clear()
{
    SendMessageW(m_box, LB_RESETCONTENT, 0, 0);
    InvalidateRect(m_box, nullptr, TRUE);
}

void LakeList::append(std::string_view name)
{
    const std::wstring row = widen(name);
    SendMessageW(m_box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    // A list that fills from empty starts at the top, with the caret on its first lake.
    if (SendMessageW(m_box, LB_GETCOUNT, 0, 0) == 1) {
        const listrules::View start = listrules::refilled(1, visibleRows());
        SendMessageW(m_box, LB_SETCARETINDEX, static_cast<WPARAM>(start.place), FALSE);
        SendMessageW(m_box, LB_SETTOPINDEX, static_cast<WPARAM>(start.top), 0);
    }
}

void LakeList::remove(int row)
{
    const listrules::View before = view();
    const listrules::View after = listrules::afterRemoval(before, row);
    if (after == before ||
        SendMessageW(m_box, LB_DELETESTRING, static_cast<WPARAM>(row), 0) == LB_ERR) {
        return;
    }
    if (after.place >= 0 && caret() != after.place) {
        SendMessageW(m_box, LB_SETCARETINDEX, static_cast<WPARAM>(after.place), FALSE);
    }
    if (SendMessageW(m_box, LB_GETTOPINDEX, 0, 0) != after.top) {
        SendMessageW(m_box, LB_SETTOPINDEX, static_cast<WPARAM>(after.top), 0);
    }
    InvalidateRect(m_box, nullptr, after.count == 0);
}

void LakeList::setSelected(int row)
{
    // -1 clears the selection; the caret, the keyboard's place, stays.
    SendMessageW(m_box, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    redrawRow(caret());
}

} // namespace win32
