// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The quiz window as data, for every toolkit that shows it: the window
// itself, each control with its kind, caption, place, back colour, parent and
// tab index, and the look the windows share (the focus mark, the button's
// edge, the frame's etch and caption). Lengths are in twips (1/1440 inch, 20
// to a point, 15 to a pixel at 96 dots per inch), so that they scale with the
// DPI; texts are UTF-8.
//
// A window creates exactly the controls of controls() and nothing else, each
// where the table puts it; adding a row here adds the control to every window.
namespace layout {

// A colour written as 0x00BBGGRR, or a system colour: the high bit set and
// the system colour's index in the low byte.
using Colour = std::uint32_t;
inline constexpr Colour systemColour = 0x80000000;
// The system colours the window uses, by their index.
inline constexpr Colour inactiveTitleBar = systemColour | 3;
inline constexpr Colour windowFace = systemColour | 5;

// What a system colour looks like where the toolkit has none of its own: the
// classic Windows scheme's value, as 0x00BBGGRR.
Colour classicSystemColour(Colour colour);

// `colour` with each of red, green and blue scaled by `percent` (at most 255).
Colour shade(Colour colour, int percent);

constexpr bool isSystemColour(Colour colour)
{
    return (colour & systemColour) != 0;
}
// `colour` as a toolkit with no system colours of its own shows it (Qt here,
// a browser): a system colour as the classic scheme has it, any other as it is.
inline Colour classicColour(Colour colour)
{
    return isSystemColour(colour) ? classicSystemColour(colour) : colour;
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

// Twips to pixels at 96 dots per inch: the logical pixels of a toolkit that
// scales those to the screen itself, as Qt and a browser do.
constexpr int pixels96(int twips)
{
    return toPixels(twips, 96);
}

enum class Kind { Label, Frame, Radio, List, Button, TextBox };

// Every control of the window by its own name, so that a misspelt one does
// not compile. Each has exactly one row in the table.
enum class Id {
    Label1_0,
    Frame1,
    Option1_0,
    Option1_1,
    Option1_2,
    Option1_3,
    Option1_4,
    Option1_5,
    Option1_6,
    Label1_1,
    List1_0,
    Command1_0,
    Text1_0,
};

// The region radio button of region code `region`, 0 to 6.
constexpr Id regionButton(int region)
{
    return static_cast<Id>(static_cast<int>(Id::Option1_0) + region);
}

struct Control
{
    Id id = Id::Label1_0;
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
    // The control this one sits in (the radio buttons in Frame1); none for
    // the window itself.
    std::optional<Id> parent;
    // For a label: the control it names for screen readers.
    std::optional<Id> labels;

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

// The feedback box's own menu, where the toolkit's would speak the system's
// language: the box is only read, so copying and selecting are all it offers.
inline constexpr std::string_view copyText = "Копирай";
inline constexpr std::string_view selectAllText = "Избери всичко";

// The focus mark on every control that takes the focus: a solid line of this
// colour and width, 1.5 points (two pixels at 96 dots per inch).
inline constexpr Colour focusColour = 0x00000000;
inline constexpr int focusWidth = 30;
// How far a list row's text stands in from the row's left edge, clear of the mark.
inline constexpr int rowTextInset = 45;

// The button's edge: raised, sunken while the button is pressed, two pixels
// wide at 96 dots per inch as the classic Windows button's. Raised, the light
// shade runs along the top and left and the dark along the bottom and right;
// sunken, the other way round. The shades are percentages of the face.
inline constexpr int buttonEdgeWidth = 30;
inline constexpr int buttonLightPercent = 125;
inline constexpr int buttonDarkPercent = 59;
// How far the button's focus mark stands in from its outer edge: three pixels
// at 96 dots per inch, a pixel of the face between the edge and the mark.
inline constexpr int buttonMarkInset = 45;

// The frame's etched line: one line in a darker shade of its face, one beside
// it in a lighter, each a pixel wide at 96 dots per inch; percentages of the face.
inline constexpr int etchDarkPercent = 62;
inline constexpr int etchLightPercent = 130;
inline constexpr int etchWidth = 15;
// The frame's caption sits on the etched line, at the top, and breaks it: it
// stands in from the frame's left edge by six pixels at 96 dots per inch, the
// classic Windows group box's, and keeps a gap of two from the line on either
// side of its text.
inline constexpr int captionIndent = 90;
inline constexpr int captionGap = 30;

// The title: the maker's web address (which may be empty), three spaces, the title text.
std::string windowTitle(std::string_view makerUrl);

// Every visible control, in the order of the table that describes the window.
std::span<const Control> controls();

// The row of control `id`.
const Control &control(Id id);

// The name screen readers give control `id`: its caption, the caption of the
// label that names it, or for the feedback box feedbackName.
std::string_view accessibleName(Id id);

// The controls that take the focus, in tab order.
std::span<const Control *const> tabOrder();

// The control with the focus when the window is first shown: the first in tab order.
Id startFocus();

// Every control in the order that toolkits which take the tab order from the
// order of creation (Win32) make them in: by tab index, a label just before
// the control it names, a container just before its children.
std::span<const Control *const> creationOrder();

} // namespace layout
