// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The quiz window as data, for every toolkit that shows it: the window
// itself, and each control with its kind, caption, place, back colour and tab
// index. Lengths are in twips (1/1440 inch, 15 to a pixel at 96 dots per
// inch); texts are UTF-8.
namespace layout {

// A colour written as 0x00BBGGRR, or a system colour: the high bit set and
// the system colour's index in the low byte.
using Colour = std::uint32_t;
inline constexpr Colour systemColour = 0x80000000;
// The system colours the window uses, by their index.
inline constexpr Colour inactiveTitleBar = systemColour | 3;
inline constexpr Colour windowFace = systemColour | 5;

constexpr bool isSystemColour(Colour colour)
{
    return (colour & systemColour) != 0;
}
constexpr int systemColourIndex(Colour colour)
{
    return static_cast<int>(colour & 0xFF);
}
constexpr int red(Colour colour)
{
    return static_cast<int>(colour & 0xFF);
}
constexpr int green(Colour colour)
{
    return static_cast<int>((colour >> 8) & 0xFF);
}
constexpr int blue(Colour colour)
{
    return static_cast<int>((colour >> 16) & 0xFF);
}

struct Twips
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Twips to pixels at `dpi` dots per inch, rounded to the nearest pixel.
constexpr int toPixels(int twips, int dpi)
{
    return (twips * dpi + (twips >= 0 ? 720 : -720)) / 1440;
}

enum class Kind { Label, Frame, Radio, List, Button, TextBox };

struct Control
{
    std::string_view name; // the control array, or Frame1
    int index = -1;        // the member of the array; -1 for Frame1
    Kind kind = Kind::Label;
    // The text the control shows; empty for the lake list and the feedback
    // box, whose content the quiz puts in.
    std::string_view caption;
    // From the top left corner of the client area; the radio buttons' from
    // the top left corner of Frame1.
    Twips place;
    Colour back = 0;
    int tabIndex = 0;

    // "Label1_0", "Frame1": the name tests and accessibility tools find it by.
    std::string objectName() const;
    bool takesFocus() const { return kind != Kind::Label && kind != Kind::Frame; }
};

// The window.
inline constexpr Twips clientArea{0, 0, 7485, 5175};
inline constexpr Colour windowBack = 0x00FFC0C0;
inline constexpr std::string_view titleText = "География - угаснали вулкани, езера";
// The font of every control: Times New Roman, 12 points, normal weight,
// Cyrillic character set.
inline constexpr std::string_view fontFace = "Times New Roman";
// Where Times New Roman is not installed: its metric twin, so the layout holds.
inline constexpr std::string_view fallbackFontFace = "Liberation Serif";
inline constexpr int fontPoints = 12;
inline constexpr int fontWeight = 400;
inline constexpr int fontCharset = 204;

// The name screen readers give the feedback box, which has no label of its own.
inline constexpr std::string_view feedbackName = "Съобщения";

// The title: the maker's web address (which may be empty), three spaces, the title text.
std::string windowTitle(std::string_view makerUrl);

// Every visible control, in the order of the table that describes the window.
std::span<const Control> controls();

// The control called `name` with index `index` (-1 for Frame1); a name that
// is not in the table is a programming error and ends the program.
const Control &control(std::string_view name, int index = -1);

// The controls that take the focus, in tab order.
std::span<const Control *const> tabOrder();

} // namespace layout
