// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <window/layout.h>

namespace webstyle {

// Twips to CSS pixels, 15 to a pixel: the browser scales those to the screen itself.
inline int pixels(int twips)
{
    return layout::toPixels(twips, 96);
}

// "#rrggbb"; a system colour as the classic scheme has it.
std::string colour(layout::Colour colour);

// The page's style sheet: the shared look of the layout table in CSS.
std::string styleSheet();

} // namespace webstyle
