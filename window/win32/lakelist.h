// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include "winapi.h"

#include <quiz/content.h>
#include <quiz/quiz.h>
#include <string_view>
#include <window/listrules.h>

namespace win32 {

// The lake list: a standard list box, drawn by the window, that takes the
// learner's mouse and keys itself where the box's own handling differs from
// what the learner needs. A press picks its row once and a slide with the
// button held picks nothing more; the navigation keys and Space pick the row
// listrules gives, counted from the caret; a typed letter picks the next lake
// with it. Every pick goes straight to the quiz.
//
// The caret, the row with the focus mark, is the keyboard's place: the box's
// own, which stays where it is when the selection is cleared.
class LakeList
{
public:
    LakeList(HWND box, quiz::Quiz &quiz) : m_box(box), m_quiz(quiz) {}

    HWND handle() const { return m_box; }
    // The caret's row; -1 in an empty list.
    int caret() const;
    listrules::View view() const;

    // A message of the box's that the learner's input brings; true if it
    // is taken here, and the box is not to see it.
    bool takeMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // What the quiz does to the list, through the window's board.
    void clear();
    void append(std::string_view name);
    void remove(int row);
    void setSelected(int row);

private:
    void pick(int row);
    void moveCaret(int row);
    void redrawRow(int row);
    int visibleRows() const;

    HWND m_box;
    quiz::Quiz &m_quiz;
};

} // namespace win32
