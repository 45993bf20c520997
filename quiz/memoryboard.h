// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include "board.h"
#include "content.h"
#include "rowlist.h"

#include <functional>
#include <vector>

namespace quiz {

// A board without a window that behaves like the real controls: the lake
// list is a single-selection list box that reports every change of its
// selected position, whoever made it, synchronously through
// lakeSelectionChanged. Like a real one it never drops its selection to a
// removal: when the selected row goes, the row that moves up into its place
// (or the new last row) is selected, and that is reported too. The radio
// buttons are one exclusive group that reports a button becoming selected
// through regionSelected.
//
// Wire both callbacks to a Quiz, then play with clickRegion() and clickLake().
class MemoryBoard : public Board
{
public:
    MemoryBoard();

    std::function<void()> lakeSelectionChanged;
    std::function<void(int region)> regionSelected;

    // Off, the list reports only the learner's own picks, as a Win32 list
    // box does: nothing the rules do to its rows or selection comes back.
    void setReportsOwnChanges(bool reports) { m_reportsOwnChanges = reports; }

    // What the learner does.
    void clickRegion(int region);
    void clickLake(int row);

    // What the learner sees.
    const std::vector<std::string> &lakes() const { return m_lakes.rows(); }
    int checkedRegion() const;
    const std::string &feedbackText() const { return m_feedback; }

    void clearLakes() override;
    void appendLake(std::string_view name) override { m_lakes.append(name); }
    void removeLake(int row) override;
    std::string lakeText(int row) const override { return m_lakes.text(row); }
    int selectedLake() const override { return m_selectedLake; }
    void setSelectedLake(int row) override;

    bool isRegionSelected(int region) const override { return checkedRegion() == region; }
    void deselectRegion(int region) override;
    std::string regionCaption(int region) const override;

    void setFeedbackText(std::string_view text) override { m_feedback = text; }

private:
    void moveSelection(int row);
    void reportSelection();

    bool m_reportsOwnChanges = true;
    bool m_learnerPicking = false;

    RowList m_lakes;
    int m_selectedLake = noRow;
    int m_checkedRegion = noRegion;
    std::string m_feedback;
};

} // namespace quiz
