// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "listrules.h"

#include <algorithm>

namespace listrules {

// Works out where the lake list's place and scroll go, as plain calculations on a View that is
// passed in and never changed; nothing is kept between calls. rowFor and rowStartingWith choose a
// row, topShowing the scroll that brings it into sight, and afterRemoval and refilled give the
// View that follows a change of rows. All rows count from 0, and -1 stands for none.
int rowFor(const View &view, Key key)
{
    if (view.count <= 0) {
        return -1;
    }
    const int last = view.count - 1;
    const int place = std::clamp(view.place, 0, last);
    // With 5 rows showing a page is 4, so Page Down from row 2 goes to 6. At least 1, or a list
    // showing a single row would not move.
    const int page = std::max(1, view.visible - 1);
    switch (key) {
    case Key::Up:
        return std::max(0, place - 1);
    case Key::Down:
        // The unclamped place is tested, since a place of -1 has become 0 above and one step on
        // would skip the first row.
        return view.place < 0 ? 0 : std::min(last, place + 1);
    case Key::Home:
        return 0;
    case Key::End:
        return last;
    case Key::PageUp:
        return std::max(0, place - page);
    case Key::PageDown:
        return view.place < 0 ? 0 : std::min(last, place + page);
    case Key::Space:
        break;
    }
    return place;
}

int rowStartingWith(const View &view, std::span<const std::string> names, char32_t letter)
{
    const int count = std::min(view.count, static_cast<int>(names.size()));
    const char32_t wanted = folded(letter);
    // The place itself is tried last: with 5 rows and the place on 3 the order is 4, 0, 1, 2, 3.
    // With no rows the loop does not run, so the remainder is never taken by 0.
    for (int step = 1; step <= count; ++step) {
        const int row = (std::max(view.place, -1) + step) % count;
        if (folded(firstCharacter(names[static_cast<std::size_t>(row)])) == wanted) {
            return row;
        }
    }
    return -1;
}

int lastTop(const View &view)
{
    return std::max(0, view.count - std::max(1, view.visible));
}

int topShowing(const View &view, int row)
{
    // With rows 3 to 7 showing, row 9 moves the top to 5, row 1 moves it to 1, and row 5 leaves it
    // at 3.
    const int shown = std::max(1, view.visible);
    int top = view.top;
    if (row < top) {
        top = row;
    } else if (row >= top + shown) {
        top = row - shown + 1;
    }
    return std::clamp(top, 0, lastTop(view));
}

View afterRemoval(const View &view, int row)
{
    if (row < 0 || row >= view.count) {
        return view;
    }
    View after = view;
    after.count = view.count - 1;
    if (after.count == 0) {
        after.place = -1;
    } else if (view.place > row) {
        after.place = view.place - 1;
    } else {
        // A row removed at the place leaves the number as it is, now the next row's, unless it was
        // the last: removing row 4 of 5 gives 3.
        after.place = std::min(view.place, after.count - 1);
    }
    // With 5 of 32 rows showing from 27, one removal lowers the last top to 26 and the top with
    // it.
    after.top = std::min(view.top, lastTop(after));
    return after;
}

View refilled(int count, int visible)
{
    return {count, count > 0 ? 0 : -1, 0, visible};
}

char32_t folded(char32_t letter)
{
    if (letter >= U'A' && letter <= U'Z') {
        return letter + (U'a' - U'A');
    }
    // А to Я, then Ѐ to Џ, which lie apart from their small letters.
    if (letter >= U'\u0410' && letter <= U'\u042F') {
        // From А, U+0410, to а, U+0430; the second range lies 0x50 from its small letters instead.
        return letter + 0x20;
    }
    if (letter >= U'\u0400' && letter <= U'\u040F') {
        return letter + 0x50;
    }
    return letter;
}

char32_t firstCharacter(std::string_view text)
{
    if (text.empty()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    // The first byte tells the length. Т is D0 A2: two bytes, 0x10 from the first, shifted by six
    // bits and joined with 0x22, giving U+0422.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t character = length == 1   ? lead
                         : length == 2 ? lead & 0x1Fu
                         : length == 3 ? lead & 0x0Fu
                                       : lead & 0x07u;
    // A text cut off within a character ends the loop early rather than reading past its end.
    for (std::size_t more = 1; more < length && more < text.size(); ++more) {
        character = (character << 6) | (static_cast<unsigned char>(text[more]) & 0x3Fu);
    }
    return character;
}

} // namespace listrules
