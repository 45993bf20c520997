// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <quiz/board.h>
#include <quiz/content.h>
#include <quiz/rowlist.h>
#include <string>
#include <vector>

namespace quiztest {

// A board without a window that behaves like the real controls: the lake
// list is a single-selection list box, and the radio buttons are one
// exclusive group that reports a button becoming selected through
// regionSelected. The list reports the learner's picks through lakePicked,
// with the row now selected.
//
// Like a desktop list box it never drops its selection to a removal: when
// the selected row goes, the row that moves up into its place (or the new
// last row) is selected. A list that reports its own changes as well
// (setReportsOwnChanges) reports that too, and every change the rules make
// to its selection, synchronously, in the middle of the rules' call: the
// windows never do, and the rules must stand it all the same.
//
// Wire both callbacks to a Quiz, then play with clickRegion() and clickLake().
class MemoryBoard : public quiz::Board
{
public:
    std::function<void(int row)> lakePicked;
    std::function<void(int region)> regionSelected;

    void setReportsOwnChanges(bool reports) { m_reportsOwnChanges = reports; }

    // What the learner does.
    void clickRegion(int region);
    void clickLake(int row);

    // What the learner sees.
    const std::vector<std::string> &lakes() const { return m_lakes.rows(); }
    int selectedLake() const { return m_selectedLake; }
    int checkedRegion() const { return m_checkedRegion; }
    const std::string &feedbackText() const { return m_feedback; }

    void clearLakes() override;
    void appendLake(std::string_view name) override { m_lakes.append(name); }
    void removeLake(int row) override;
    void setSelectedLake(int row) override;
    void deselectRegion(int region) override;
    void setFeedbackText(std::string_view text) override { m_feedback = text; }

private:
    void moveSelection(int row, bool learners);

    bool m_reportsOwnChanges = false;

    quiz::RowList m_lakes;
    int m_selectedLake = quiz::noRow;
    int m_checkedRegion = quiz::noRegion;
    std::string m_feedback;
};

} // namespace quiztest
