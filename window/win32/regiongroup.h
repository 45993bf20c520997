// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include "winapi.h"

#include <quiz/content.h>
#include <vector>

namespace win32 {

// The region radio buttons, Option1(0) to Option1(6), in the frame: which
// one is checked as the window last saw it, the arrows that go round them,
// and the tab stop that keeps the group reachable.
class RegionGroup
{
public:
    // The buttons by region code.
    explicit RegionGroup(std::vector<HWND> buttons) : m_buttons(std::move(buttons)) {}

    // BN_CLICKED from the button of `region`: whether it has become checked
    // by it, which is the learner's choice. BN_CLICKED also comes for a
    // click on the button that is checked already.
    bool clicked(int region);
    void deselect(int region);

    // An arrow key on one of the buttons moves round the group, from the
    // last to the first and back, and chooses the button it reaches, as a
    // dialog does with a group of siblings; the dialog manager does not go
    // round a group inside a frame. True if `key` was an arrow.
    bool arrow(HWND button, UINT key);

private:
    void keepReachable();

    std::vector<HWND> m_buttons;
    int m_checked = quiz::noRegion;
};

} // namespace win32
