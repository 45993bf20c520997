// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include "winapi.h"

#include <string>
#include <string_view>

// The quiz speaks UTF-8 and Windows UTF-16; these are the only crossings.
namespace win32 {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

// The whole text of a window (a caption, an edit control's content).
std::wstring windowText(HWND window);
// The text of row `row` of a list box; empty outside the list.
std::wstring windowText(HWND list, int row);

} // namespace win32
