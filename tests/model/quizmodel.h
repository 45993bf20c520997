// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

// The rules as a learner is told them, written here from those rules and not
// from the quiz code, for the random play of every window to be checked
// against; with the lake list's focus frame, the keyboard's place. Plain C++,
// texts in UTF-8.

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace model {

inline const std::array<std::string, 7> regionCaptions = {
    "Австралия и Океания",          "Азия",         "Африка", "Европа", "Северна Америка",
    "Централна Америка и Карибите", "Южна Америка",
};

// Each lake with the region it lies in, in the list's order.
inline const std::vector<std::pair<std::string, int>> lakeTable = {
    {"Албано", 3},       {"Атитлан", 5},        {"Блу Лейк", 0},     {"Болсена", 3},
    {"Брачано", 3},      {"Венчи", 2},          {"Ирасу", 5},        {"Катмаи", 4},
    {"Келуд", 1},        {"Керид", 3},          {"Котапеке", 5},     {"Крейтър Лейк", 4},
    {"Куйкоча", 6},      {"Курилско езеро", 1}, {"Маникуаган", 4},   {"Машу", 1},
    {"Медисин Лейк", 4}, {"Неми", 3},           {"Немрут", 1},       {"Ниос", 2},
    {"Нюбъри", 4},       {"Пинатубо", 1},       {"Райско езеро", 1}, {"Рано Кау", 6},
    {"Рано Рараку", 6},  {"Руапеху", 0},        {"Суфриер", 5},      {"Таупо", 0},
    {"Тоба", 1},         {"Товада", 1},         {"Чикабал", 5},      {"Шикоцу", 1},
};

inline int regionOf(const std::string &lake)
{
    for (const auto &[name, region] : lakeTable) {
        if (name == lake) {
            return region;
        }
    }
    return -1;
}

struct QuizModel
{
    std::vector<std::string> lakes;
    bool regionChosen = false;
    int chosenRegion = -1;
    bool introCleared = false;
    int checked = -1;
    std::string feedback;
    // The row with the list's focus frame; -1 only in an empty list.
    int caret = 0;

    void reset()
    {
        lakes.clear();
        for (const auto &entry : lakeTable) {
            lakes.push_back(entry.first);
        }
        caret = 0;
        regionChosen = false;
        chosenRegion = -1;
        introCleared = false;
        checked = -1;
    }

    void pressClear()
    {
        reset();
        feedback = "Нов избор";
    }

    // Radio button `region` becomes checked.
    void choose(int region)
    {
        checked = region;
        regionChosen = true;
        chosenRegion = region;
        if (!introCleared) {
            introCleared = true;
            feedback.clear();
        }
    }

    // The row at `row` is picked; the focus frame goes there and stays in
    // that place when the lake leaves, or goes to the new last row.
    void pick(int row)
    {
        if (row < 0 || row >= static_cast<int>(lakes.size())) {
            return;
        }
        caret = row;
        if (!regionChosen) {
            return;
        }
        const std::string lake = lakes[static_cast<std::size_t>(row)];
        const std::string &region = regionCaptions[static_cast<std::size_t>(chosenRegion)];
        if (regionOf(lake) == chosenRegion) {
            feedback = "Вярно. Кратерното езеро " + lake + " е в " + region + ".\r\n" + lake;
        } else {
            feedback =
                "Грешка! Кратерното езеро " + lake + " не е в " + region + ".\r\n" + feedback;
        }
        regionChosen = false;
        checked = -1;
        lakes.erase(lakes.begin() + row);
        caret = std::min(row, static_cast<int>(lakes.size()) - 1);
    }

    // The next row after the focus frame, round to the top, whose lake
    // starts with `letter` in either case; -1 if none does.
    int nextStartingWith(char32_t letter) const
    {
        const int count = static_cast<int>(lakes.size());
        for (int step = 1; step <= count; ++step) {
            const int row = (caret + step) % count;
            if (lower(firstLetter(lakes[static_cast<std::size_t>(row)])) == lower(letter)) {
                return row;
            }
        }
        return -1;
    }

    static char32_t firstLetter(const std::string &text)
    {
        if (text.empty()) {
            return 0;
        }
        const auto byte = [&](std::size_t at) {
            return static_cast<unsigned char>(text[at]);
        };
        if (byte(0) < 0x80) {
            return byte(0);
        }
        // The lakes' names are Cyrillic: two bytes each letter.
        return static_cast<char32_t>(((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F));
    }

    static char32_t lower(char32_t letter)
    {
        if (letter >= U'А' && letter <= U'Я') {
            return letter + (U'а' - U'А');
        }
        if (letter >= U'A' && letter <= U'Z') {
            return letter + (U'a' - U'A');
        }
        return letter;
    }

    // The row a navigation key lands on from the focus frame, in a list
    // that shows `visibleRows` rows: a page is one row less.
    enum class Key { Up, Down, Home, End, PageUp, PageDown, Space };
    int landing(Key key, int visibleRows) const
    {
        const int count = static_cast<int>(lakes.size());
        const int page = std::max(1, visibleRows - 1);
        int target = caret;
        switch (key) {
        case Key::Up:
            target = caret - 1;
            break;
        case Key::Down:
            target = caret + 1;
            break;
        case Key::Home:
            target = 0;
            break;
        case Key::End:
            target = count - 1;
            break;
        case Key::PageUp:
            target = caret - page;
            break;
        case Key::PageDown:
            target = caret + page;
            break;
        case Key::Space:
            break;
        }
        return std::clamp(target, 0, std::max(0, count - 1));
    }
};

} // namespace model
