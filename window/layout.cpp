// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "layout.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <quiz/content.h>
#include <vector>

namespace layout {

namespace {

constexpr Colour labelBack = 0x0080C0FF;
constexpr Colour frameBack = 0x00FF8080;
constexpr Colour radioBack = 0x00FFC0C0;
constexpr Colour buttonBack = 0x008080FF;

constexpr std::array<int, quiz::regionCount> radioTabIndexes = {9, 10, 12, 13, 14, 15, 16};

std::vector<Control> buildTable()
{
    std::vector<Control> table;
    table.push_back({"Label1", 0, Kind::Label, quiz::topic(), {480, 0, 5895, 375}, labelBack, 2});
    table.push_back({"Frame1", -1, Kind::Frame, "Регион", {120, 480, 3975, 2535}, frameBack, 8});
    for (int k = 0; k < quiz::regionCount; ++k) {
        table.push_back({"Option1",
                         k,
                         Kind::Radio,
                         quiz::regionCaption(k),
                         {120, 300 + 300 * k, 3735, 300},
                         radioBack,
                         radioTabIndexes[static_cast<std::size_t>(k)]});
    }
    table.push_back({"Label1",
                     1,
                     Kind::Label,
                     "Имена на кратерни езера",
                     {4320, 480, 2895, 375},
                     labelBack,
                     11});
    table.push_back({"List1", 0, Kind::List, {}, {4320, 840, 2895, 1485}, inactiveTitleBar, 3});
    table.push_back(
        {"Command1", 0, Kind::Button, "Изчисти", {5640, 2520, 1575, 375}, buttonBack, 4});
    table.push_back({"Text1", 0, Kind::TextBox, {}, {120, 3120, 7095, 1815}, windowFace, 0});
    return table;
}

const std::vector<Control> &table()
{
    static const std::vector<Control> built = buildTable();
    return built;
}

} // namespace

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

const Control &control(std::string_view name, int index)
{
    for (const Control &each : table()) {
        if (each.name == name && each.index == index) {
            return each;
        }
    }
    std::abort();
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
        std::sort(focusable.begin(), focusable.end(),
                  [](const Control *a, const Control *b) { return a->tabIndex < b->tabIndex; });
        return focusable;
    }();
    return order;
}

} // namespace layout
