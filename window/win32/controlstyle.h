// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include "winapi.h"

#include <window/layout.h>

namespace win32 {

// What a control of the layout table is made as: its window class and its
// styles, for CreateWindowExW.
struct ControlStyle
{
    const wchar_t *windowClass;
    DWORD style;
    DWORD exStyle;
};

// The control of `entry`. `opensGroup` is for the radio button made first in
// its parent, which opens the group and takes the tab stop.
ControlStyle controlStyle(const layout::Control &entry, bool opensGroup);

} // namespace win32
