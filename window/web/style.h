// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <window/layout.h>

namespace webstyle {

// Twips to CSS pixels, 15 to a pixel: the browser scales those to the screen itself.
inline int pixels(int twips)
{
    return layout::pixels96(twips);
}

// "#rrggbb"; a system colour as the classic scheme has it.
std::string colour(layout::Colour colour);

// The lake list's row height in CSS pixels: 9/8 of the font's size, whole
// pixels. Fixed in CSS pixels, it holds a line of the font at any zoom and
// needs no layout pass to measure the font before the page is shown.
int rowHeight();

// The height of the list, its frame included, that shows only whole rows
// and is at most `height`; at least one row.
int listHeight(int height);

// The page's style sheet: the shared look of the layout table in CSS.
std::string styleSheet();

} // namespace webstyle
