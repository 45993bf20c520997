// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include <span>
#include <string>
#include <string_view>

// How the lake list moves, the same in every window: where each key puts the
// keyboard's place, and where the place and the scroll go when rows leave or
// come back. The windows translate their toolkit's keys into Key, carry out
// what these give, and draw.
//
// The keyboard's place is the row with the focus mark. It stays apart from
// the selection: every move picks the row it lands on, and the quiz then
// clears the selection again, but the place stays where the learner put it.
namespace listrules {

// The list as far as its rules go.
struct View
{
    int count = 0;   // rows in the list
    int place = -1;  // the keyboard's place; -1 only in an empty list
    int top = 0;     // the row at the top of the list
    int visible = 1; // how many whole rows the list shows

    bool operator==(const View &) const = default;
};

enum class Key {
    Up,
    Down,
    Home,
    End,
    // One row less than the list shows, so that the row the place leaves stays in sight.
    PageUp,
    PageDown,
    // The row of the place itself.
    Space,
};

// The row `key` puts the place on, which it also picks; -1 in an empty list.
// Up on the top row and Down on the last stay there, and pick it all the same.
int rowFor(const View &view, Key key);

// The next row after the place, round to the top, whose name starts with
// `letter` in either case; -1 for none. Each letter is a search of its own:
// typing "та" goes to a lake with "т", then to one with "а".
int rowStartingWith(const View &view, std::span<const std::string> names, char32_t letter);

// The top row that brings `row` into sight, scrolling as little as can be.
int topShowing(const View &view, int row);

// The last top row there can be: further down the list would show blank rows
// while rows are hidden above.
int lastTop(const View &view);

// The list once row `row` has left it: the place stays on its own row, which
// is the one that moved up into it when it was the row that left, or the new
// last row; the rows stay where the learner sees them, unless that would show
// blank rows while rows are hidden above.
View afterRemoval(const View &view, int row);

// The list filled anew with `count` rows: at the top, with the place on the
// first row.
View refilled(int count, int visible);

// `letter` in lower case, for the Latin and the Cyrillic alphabets; any other
// character as it is.
char32_t folded(char32_t letter);

// The first character of UTF-8 `text`; 0 for an empty text.
char32_t firstCharacter(std::string_view text);

} // namespace listrules
