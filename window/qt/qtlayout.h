// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <string_view>
#include <window/layout.h>

// The layout table's units in Qt's: twips to logical pixels (Qt scales those
// to the screen itself), its colours and UTF-8 texts.
namespace qtlayout {

inline int pixels(int twips)
{
    return layout::pixels96(twips);
}

inline QRect pixels(const layout::Twips &twips)
{
    return {pixels(twips.left), pixels(twips.top), pixels(twips.width), pixels(twips.height)};
}

// A system colour as the classic scheme has it: no platform here names one.
inline QColor colour(layout::Colour colour)
{
    const layout::Colour value = layout::classicColour(colour);
    return {layout::red(value), layout::green(value), layout::blue(value)};
}

inline QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace qtlayout
