// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "layout.h"

#include <algorithm>
#include <array>
#include <quiz/content.h>
#include <stdexcept>
#include <vector>

namespace layout {

namespace {

// Holds the one table that describes the window's controls and answers questions about it. The
// table is built on first use and not changed afterwards, so the references, spans and pointers
// given out stay valid until the program ends. Lookups by id walk its rows; the tab and creation
// orders are lists of pointers into it, each sorted once and kept. The colour functions stand
// apart from the table and work on single values.
constexpr Colour labelBack = 0x0080C0FF;
// Blue comes first in these values: 0x00FF8080 is red 128, green 128 and blue 255, a light blue,
// while buttonBack's 0x008080FF is a light red.
constexpr Colour frameBack = 0x00FF8080;
constexpr Colour radioBack = 0x00FFC0C0;
constexpr Colour buttonBack = 0x008080FF;

// By region code. The gap at 11 is the tab index of Label1_1. Were regionCount to grow without new
// values here, the rest would be 0 and tie with Text1_0.
constexpr std::array<int, quiz::regionCount> radioTabIndexes = {9, 10, 12, 13, 14, 15, 16};

// Rows are filled by position, so their values must follow the order of Control's fields; an empty
// pair of braces at the end means no parent or no labelled control. The order of the rows is the
// order controls() gives.
std::vector<Control> buildTable()
{
    std::vector<Control> table;
    table.push_back({Id::Label1_0,
                     "Label1",
                     0,
                     Kind::Label,
                     quiz::topic(),
                     {480, 0, 5895, 375},
                     labelBack,
                     2,
                     {},
                     {}});
    table.push_back({Id::Frame1,
                     "Frame1",
                     -1,
                     Kind::Frame,
                     "Регион",
                     {120, 480, 3975, 2535},
                     frameBack,
                     8,
                     {},
                     {}});
    // Each button is 300 twips high, and the first starts 300 down to clear the frame's caption.
    // The seventh starts at 300 + 300 * 6 = 2100 and ends at 2400, within the frame's 2535.
    for (int k = 0; k < quiz::regionCount; ++k) {
        table.push_back({regionButton(k),
                         "Option1",
                         k,
                         Kind::Radio,
                         quiz::regionCaption(k),
                         {120, 300 + 300 * k, 3735, 300},
                         radioBack,
                         radioTabIndexes[static_cast<std::size_t>(k)],
                         Id::Frame1,
                         {}});
    }
    // Naming List1_0 here gives the list its accessible name and puts this label just before it in
    // the creation order, whatever the label's own tab index.
    table.push_back({Id::Label1_1,
                     "Label1",
                     1,
                     Kind::Label,
                     "Имена на кратерни езера",
                     {4320, 480, 2895, 375},
                     labelBack,
                     11,
                     std::nullopt,
                     Id::List1_0});
    table.push_back({Id::List1_0,
                     "List1",
                     0,
                     Kind::List,
                     {},
                     {4320, 840, 2895, 1485},
                     inactiveTitleBar,
                     3,
                     {},
                     {}});
    table.push_back({Id::Command1_0,
                     "Command1",
                     0,
                     Kind::Button,
                     "Изчисти",
                     {5640, 2520, 1575, 375},
                     buttonBack,
                     4,
                     {},
                     {}});
    // Tab index 0 makes this box the first in tab order, and so the one startFocus gives.
    table.push_back({Id::Text1_0,
                     "Text1",
                     0,
                     Kind::TextBox,
                     {},
                     {120, 3120, 7095, 1815},
                     windowFace,
                     0,
                     {},
                     {}});
    return table;
}

const std::vector<Control> &table()
{
    static const std::vector<Control> built = buildTable();
    return built;
}

std::vector<const Control *> byTabIndex(std::optional<Id> parent)
{
    std::vector<const Control *> members;
    for (const Control &each : table()) {
        // Two empty optionals compare equal, so no parent selects the controls that sit in the
        // window itself.
        if (each.parent == parent) {
            members.push_back(&each);
        }
    }
    std::stable_sort(members.begin(), members.end(),
                     [](const Control *a, const Control *b) { return a->tabIndex < b->tabIndex; });
    return members;
}

// The controls in `parent`, in creation order, after `order`.
void appendInCreationOrder(std::optional<Id> parent, std::vector<const Control *> &order)
{
    const auto labelsOf = [](Id id) {
        std::vector<const Control *> labels;
        for (const Control &each : table()) {
            if (each.labels == id) {
                labels.push_back(&each);
            }
        }
        return labels;
    };
    // From the window down this gives Text1_0, Label1_0, Label1_1, List1_0, Command1_0, Frame1 and
    // then the seven radio buttons. Label1_1 has tab index 11 but comes before the list, which has
    // 3.
    for (const Control *each : byTabIndex(parent)) {
        // Without this the label would be listed twice, once here and once before its control.
        if (each->labels) {
            continue; // made with the control it names
        }
        for (const Control *label : labelsOf(each->id)) {
            order.push_back(label);
        }
        order.push_back(each);
        // A control without children finds no members and the recursion ends there.
        appendInCreationOrder(each->id, order);
    }
}

} // namespace

Colour classicSystemColour(Colour colour)
{
    // Only the low byte is looked at, so the caller must know that the colour is a system one: a
    // plain colour with red 3 would be taken for the inactive title bar.
    switch (systemColourIndex(colour)) {
    case 3: // COLOR_INACTIVECAPTION
        return 0x00DBCDBF;
    case 5: // COLOR_WINDOW
        return 0x00FFFFFF;
    default: // COLOR_WINDOWTEXT and the rest the quiz does not use
        return 0x00000000;
    }
}

Colour shade(Colour colour, int percent)
{
    const auto scale = [percent](int channel) {
        // The cap keeps a bright channel from spilling into the next one. The button's 0x008080FF
        // at 125 percent gives 318, cut to 255, for red and 160 for the others, so 0x00A0A0FF.
        // Fractions are dropped.
        return static_cast<Colour>(std::min(255, channel * percent / 100));
    };
    return scale(red(colour)) | scale(green(colour)) << 8 | scale(blue(colour)) << 16;
}

std::string Control::objectName() const
{
    std::string object(name);
    if (index >= 0) {
        object.append("_").append(std::to_string(index));
    }
    return object;
}

std::string windowTitle(std::string_view makerUrl)
{
    std::string title;
    if (!makerUrl.empty()) {
        title.append(makerUrl).append("   ");
    }
    return title.append(titleText);
}

std::span<const Control> controls()
{
    return table();
}

const Control &control(Id id)
{
    for (const Control &each : table()) {
        if (each.id == id) {
            return each;
        }
    }
    // Reached only for an id that has no row, so a new Id needs one in buildTable.
    throw std::out_of_range("a control without a row in the layout table");
}

std::string_view accessibleName(Id id)
{
    // A label's caption goes first, as the list has none of its own: List1_0 takes the caption of
    // Label1_1.
    for (const Control &each : table()) {
        if (each.labels == id) {
            return each.caption;
        }
    }
    return id == Id::Text1_0 ? feedbackName : control(id).caption;
}

std::span<const Control *const> tabOrder()
{
    static const std::vector<const Control *> order = [] {
        std::vector<const Control *> focusable;
        for (const Control &each : table()) {
            if (each.takesFocus()) {
                focusable.push_back(&each);
            }
        }
        // Parents play no part here: the radio buttons in Frame1, 9 to 16, simply follow the
        // button's 4.
        std::stable_sort(
            focusable.begin(), focusable.end(),
            [](const Control *a, const Control *b) { return a->tabIndex < b->tabIndex; });
        return focusable;
    }();
    return order;
}

Id startFocus()
{
    // Taking the front needs at least one control in the table that takes the focus.
    return tabOrder().front()->id;
}

std::span<const Control *const> creationOrder()
{
    static const std::vector<const Control *> order = [] {
        std::vector<const Control *> all;
        appendInCreationOrder(std::nullopt, all);
        return all;
    }();
    return order;
}

} // namespace layout
