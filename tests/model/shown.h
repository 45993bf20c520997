// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

// What the window shows, written out by hand from what a learner must see,
// for the tests of every window to hold it to: not read from the layout
// table or the content the windows draw from. Colours are 0x00RRGGBB.

#include "quizmodel.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace model {

// A control by its object name, what it shows of its own and how it looks.
struct Shown
{
    std::string_view objectName;
    std::string_view caption; // empty for the list and the box
    // Its face: a colour, or where `faceSystem` is not -1, that system colour.
    std::uint32_t face = 0;
    int faceSystem = -1;
    // The system colour of its text.
    int textSystem = 8;
};

// The system colours that the window's faces and texts are given.
inline constexpr int inactiveCaption = 3;
inline constexpr int windowColour = 5;
inline constexpr int windowText = 8;
inline constexpr int buttonText = 18;

inline const std::vector<Shown> &shownControls()
{
    static const std::vector<Shown> all = {
        {"Label1_0", "География - региони, кратерни езера", 0xFFC080},
        {"Frame1", "Регион", 0x8080FF},
        {"Option1_0", "Австралия и Океания", 0xC0C0FF},
        {"Option1_1", "Азия", 0xC0C0FF},
        {"Option1_2", "Африка", 0xC0C0FF},
        {"Option1_3", "Европа", 0xC0C0FF},
        {"Option1_4", "Северна Америка", 0xC0C0FF},
        {"Option1_5", "Централна Америка и Карибите", 0xC0C0FF},
        {"Option1_6", "Южна Америка", 0xC0C0FF},
        {"Label1_1", "Имена на кратерни езера", 0xFFC080},
        {"List1_0", "", 0, inactiveCaption},
        {"Command1_0", "Изчисти", 0xFF8080, -1, buttonText},
        {"Text1_0", "", 0, windowColour},
    };
    return all;
}

// A system colour where the toolkit has none of Windows' kind (Qt, a
// browser): the classic Windows scheme's, as such toolkits show it.
inline constexpr std::uint32_t classicSystemColour(int index)
{
    switch (index) {
    case inactiveCaption:
        return 0xBFCDDB;
    case windowColour:
        return 0xFFFFFF;
    default: // the texts
        return 0x000000;
    }
}

// The window's own face, between the controls.
inline constexpr std::uint32_t windowFace = 0xC0C0FF;

// The focus mark is 1.5 points wide: in pixels at `dpi`, to the nearest.
inline constexpr int markWidth(int dpi)
{
    return (30 * dpi + 720) / 1440;
}

// The feedback box's text at the start: nine lines, each ending in CR LF,
// the first on what a crater lake is, the sixth the topic, the last every
// lake of the list in its order.
inline bool isAssignment(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        if (end == std::string_view::npos) {
            return false;
        }
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 2);
    }
    std::string lakes = "В проекта са въведени следните кратерни езера: ";
    for (const auto &[name, region] : lakeTable) {
        lakes += name + (&name == &lakeTable.back().first ? "." : ", ");
    }
    return lines.size() == 9 &&
           lines[0].starts_with("Кратерно езеро се нарича езеро, образувано в кратер") &&
           lines[5] == "География - региони, кратерни езера" && lines[8] == lakes;
}

} // namespace model
