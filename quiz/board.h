// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include <string_view>

namespace quiz {

// What the window shows of the quiz: the lake list (List1(0)), the region
// radio buttons (Option1(k)) and the feedback box (Text1(0)). The rules only
// write to it; what it shows they keep themselves, and the window tells
// them of the learner's own actions alone, never of the changes made here.
//
// Rows are addressed by position from 0; -1 means no row. Texts are UTF-8,
// and line breaks in the feedback text are CR LF.
class Board
{
public:
    virtual ~Board() = default;

    // The lake list.
    virtual void clearLakes() = 0;
    virtual void appendLake(std::string_view name) = 0;
    virtual void removeLake(int row) = 0;
    // -1 clears the selection.
    virtual void setSelectedLake(int row) = 0;

    // The region radio buttons.
    virtual void deselectRegion(int region) = 0;

    // The feedback box; the rules only ever replace its whole text.
    virtual void setFeedbackText(std::string_view text) = 0;

protected:
    Board() = default;
    Board(const Board &) = default;
    Board &operator=(const Board &) = default;
};

} // namespace quiz
