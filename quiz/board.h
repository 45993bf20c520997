// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

namespace quiz {

// What the quiz rules need from the window that shows them: the lake list
// (List1(0)), the region radio buttons (Option1(k)) and the feedback box
// (Text1(0)). Only what the window shows; the rules keep the rest themselves.
//
// Rows are addressed by position from 0; -1 means no row. Texts are UTF-8,
// and line breaks in the feedback text are CR LF.
class Board
{
public:
    virtual ~Board() = default;

    // The lake list. Changing its selected row, by a pick or by the rules
    // themselves, is reported back to Quiz::AnswerLake() by the board's owner.
    virtual void clearLakes() = 0;
    virtual void appendLake(std::string_view name) = 0;
    virtual void removeLake(int row) = 0;
    virtual std::string lakeText(int row) const = 0;
    virtual int selectedLake() const = 0;
    virtual void setSelectedLake(int row) = 0;

    // The region radio buttons.
    virtual bool isRegionSelected(int region) const = 0;
    virtual void deselectRegion(int region) = 0;
    virtual std::string regionCaption(int region) const = 0;

    // The feedback box; the rules only ever replace its whole text.
    virtual void setFeedbackText(std::string_view text) = 0;

protected:
    Board() = default;
    Board(const Board &) = default;
    Board &operator=(const Board &) = default;
};

} // namespace quiz
