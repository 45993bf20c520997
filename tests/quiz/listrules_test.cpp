// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <window/listrules.h>

using listrules::Key;
using listrules::View;

namespace {

struct KeyCase
{
    View view;
    Key key;
    int row;
};

// 32 rows, 12 of them shown from row 5, the place on row 10, unless a case
// says otherwise.
constexpr View middle{32, 10, 5, 12};

} // namespace

TEST(ListRules, eachKeyPutsThePlaceOnItsRow)
{
    const KeyCase cases[] = {
        {middle, Key::Up, 9},
        {middle, Key::Down, 11},
        {middle, Key::Home, 0},
        {middle, Key::End, 31},
        {middle, Key::PageUp, 0},
        {middle, Key::PageDown, 21},
        {middle, Key::Space, 10},
        {{32, 20, 12, 12}, Key::PageUp, 9},
        {{32, 28, 20, 12}, Key::PageDown, 31},
        // The ends hold, and pick their row again.
        {{32, 0, 0, 12}, Key::Up, 0},
        {{32, 31, 20, 12}, Key::Down, 31},
        // A list of one shown row pages by one.
        {{32, 4, 4, 1}, Key::PageDown, 5},
        {{1, 0, 0, 12}, Key::End, 0},
        // Nothing to pick in an empty list.
        {{0, -1, 0, 12}, Key::Down, -1},
        {{0, -1, 0, 12}, Key::Home, -1},
        {{0, -1, 0, 12}, Key::Space, -1},
    };
    for (const KeyCase &each : cases) {
        EXPECT_EQ(listrules::rowFor(each.view, each.key), each.row)
            << "key " << static_cast<int>(each.key) << " from row " << each.view.place << " of "
            << each.view.count;
    }
}

TEST(ListRules, aLetterGoesToTheNextNameWithItInEitherCase)
{
    const std::vector<std::string> names{"Албано", "Атитлан", "Блу Лейк", "Болсена",
                                         "Ocean",  "opal",    "Ѐлеа"};
    const View view{static_cast<int>(names.size()), 0, 0, 4};
    const auto from = [&](int place, char32_t letter) {
        View at = view;
        at.place = place;
        return listrules::rowStartingWith(at, names, letter);
    };
    EXPECT_EQ(from(0, U'а'), 1);
    // Round to the top, and back to the place itself when it is the only one.
    EXPECT_EQ(from(1, U'А'), 0);
    EXPECT_EQ(from(2, U'б'), 3);
    EXPECT_EQ(from(3, U'Б'), 2);
    EXPECT_EQ(from(4, U'o'), 5);
    EXPECT_EQ(from(5, U'O'), 4);
    EXPECT_EQ(from(0, U'ѐ'), 6);
    EXPECT_EQ(from(6, U'Ѐ'), 6);
    EXPECT_EQ(from(0, U'ж'), -1);
    EXPECT_EQ(from(0, U'1'), -1);
    EXPECT_EQ(listrules::rowStartingWith({0, -1, 0, 4}, {}, U'а'), -1);
}

TEST(ListRules, caseFoldingCoversBothAlphabets)
{
    const std::pair<char32_t, char32_t> cases[] = {
        {U'A', U'a'}, {U'Z', U'z'}, {U'a', U'a'}, {U'А', U'а'}, {U'Я', U'я'},
        {U'Ж', U'ж'}, {U'Ѐ', U'ѐ'}, {U'Џ', U'џ'}, {U'ъ', U'ъ'}, {U'1', U'1'},
    };
    for (const auto &[letter, lower] : cases) {
        EXPECT_EQ(listrules::folded(letter), lower) << static_cast<unsigned>(letter);
    }
    EXPECT_EQ(listrules::firstCharacter("Шикоцу"), U'Ш');
    EXPECT_EQ(listrules::firstCharacter("Taal"), U'T');
    EXPECT_EQ(listrules::firstCharacter(""), U'\0');
}

TEST(ListRules, aRowComesIntoSightWithTheLeastScroll)
{
    EXPECT_EQ(listrules::topShowing(middle, 10), 5);
    EXPECT_EQ(listrules::topShowing(middle, 2), 2);
    EXPECT_EQ(listrules::topShowing(middle, 16), 5);
    EXPECT_EQ(listrules::topShowing(middle, 17), 6);
    EXPECT_EQ(listrules::topShowing(middle, 31), 20);
    EXPECT_EQ(listrules::lastTop(middle), 20);
    EXPECT_EQ(listrules::lastTop({5, 0, 0, 12}), 0);
}

TEST(ListRules, aRowThatLeavesKeepsThePlaceAndTheRowsWhereTheyAre)
{
    struct Case
    {
        View before;
        int removed;
        View after;
    };
    const Case cases[] = {
        // A row below the place, and the place's own row: the place keeps its
        // position, on the row that moved up into it.
        {middle, 20, {31, 10, 5, 12}},
        {middle, 10, {31, 10, 5, 12}},
        // A row above: the place moves up with its row.
        {middle, 3, {31, 9, 5, 12}},
        // The last row, with the place on it: the place goes to the new last row.
        {{32, 31, 20, 12}, 31, {31, 30, 19, 12}},
        // Scrolled to the end, a row leaving brings one down from above
        // rather than a blank row at the bottom.
        {{32, 25, 20, 12}, 0, {31, 24, 19, 12}},
        // Fewer rows than the list shows: at the top.
        {{5, 4, 0, 12}, 4, {4, 3, 0, 12}},
        {{1, 0, 0, 12}, 0, {0, -1, 0, 12}},
        // No such row: nothing changes.
        {middle, 32, middle},
        {middle, -1, middle},
    };
    for (const Case &each : cases) {
        EXPECT_EQ(listrules::afterRemoval(each.before, each.removed), each.after)
            << "row " << each.removed << " from a list of " << each.before.count << ", place "
            << each.before.place << ", top " << each.before.top;
    }
}

TEST(ListRules, aRefilledListStartsAtTheTopOnItsFirstRow)
{
    EXPECT_EQ(listrules::refilled(32, 12), (View{32, 0, 0, 12}));
    EXPECT_EQ(listrules::refilled(0, 12), (View{0, -1, 0, 12}));
}
