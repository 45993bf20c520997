// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <window/layout.h>

namespace webstyle {

// Twips to the window's pixels, 15 to a pixel: CSS pixels where the page
// shows the window at its own size. The style sheet scales them to the
// viewport, and the browser scales CSS pixels to the screen itself.
inline int pixels(int twips)
{
    return layout::pixels96(twips);
}

// "#rrggbb"; a system colour as the classic scheme has it.
std::string colour(layout::Colour colour);

// The lake list's row height in the window's pixels: 9/8 of the font's
// size, whole pixels. Set in the style sheet, it holds a line of the font at
// any zoom and needs no layout pass to measure the font before the page is
// shown; the page scales it to whole CSS pixels.
int rowHeight();

// How many whole rows a list of `height`, its frame included, shows; at least one.
int listRows(int height);

// The height of the list, its frame included, that shows only whole rows
// and is at most `height`; at least one row.
int listHeight(int height);

// The page's style sheet: the shared look of the layout table in CSS, the
// window as large as the viewport lets it be, and on a phone the same
// controls laid out again to fit.
std::string styleSheet();

} // namespace webstyle
