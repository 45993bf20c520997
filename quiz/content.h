// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include <string_view>

// The fixed, built-in content of the quiz. All texts are UTF-8.
//
// A row or region outside the content is a programming error, here and in
// the window's layout table alike: it throws std::out_of_range, as .at() does.
namespace quiz {

// Region codes are the indexes of the region radio buttons, 0 to regionCount - 1.
inline constexpr int regionCount = 7;
inline constexpr int noRegion = -1;

// Rows of the master lake list, its parallel code list and commentary list.
inline constexpr int lakeCount = 32;

// Row positions start at 0; -1 means no row.
inline constexpr int noRow = -1;

// Caption of the radio button of region `region`.
std::string_view regionCaption(int region);

// Master lake list: the lake names in Bulgarian alphabetical order.
std::string_view lakeName(int row);

// Master code list: the region code of lake `row`, written as one decimal digit.
std::string_view codeText(int row);

// The commentary row that follows a correct verdict on lake `row`.
std::string_view commentary(int row);

// Row of the lake called `name` in the master lake list, or noRow.
int lakeRow(std::string_view name);

// The text the feedback box starts with: nine lines, each ending with CR LF.
std::string_view assignmentText();

// The topic of the exercise, shown as the window's heading and quoted in the assignment.
std::string_view topic();

} // namespace quiz
