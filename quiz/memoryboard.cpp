// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "memoryboard.h"

#include <algorithm>

namespace quiz {

MemoryBoard::MemoryBoard() = default;

void MemoryBoard::clickRegion(int region)
{
    // Clicking the button that is already selected changes nothing.
    if (region < 0 || region >= regionCount || region == m_checkedRegion) {
        return;
    }
    m_checkedRegion = region;
    if (regionSelected) {
        regionSelected(region);
    }
}

void MemoryBoard::clickLake(int row)
{
    // A click below the last row selects nothing, as in a list box.
    if (row >= 0 && row < m_lakes.count()) {
        m_learnerPicking = true;
        moveSelection(row);
        m_learnerPicking = false;
    }
}

int MemoryBoard::checkedRegion() const
{
    return m_checkedRegion;
}

void MemoryBoard::clearLakes()
{
    m_lakes.clear();
    moveSelection(noRow);
}

void MemoryBoard::removeLake(int row)
{
    if (row < 0 || row >= m_lakes.count()) {
        return;
    }
    m_lakes.remove(row);
    // A single-selection list box never loses its selection to a removal:
    // the row that moves up into the place is selected, or the new last row
    // where the last went, and the change is reported like any other.
    // A selection below the removed row moves up with its row.
    if (row == m_selectedLake) {
        m_selectedLake = std::min(row, m_lakes.count() - 1);
        reportSelection();
    } else if (row < m_selectedLake) {
        m_selectedLake -= 1;
    }
}

void MemoryBoard::setSelectedLake(int row)
{
    moveSelection(row >= 0 && row < m_lakes.count() ? row : noRow);
}

void MemoryBoard::deselectRegion(int region)
{
    if (region == m_checkedRegion) {
        m_checkedRegion = noRegion;
    }
}

std::string MemoryBoard::regionCaption(int region) const
{
    return std::string(quiz::regionCaption(region));
}

void MemoryBoard::moveSelection(int row)
{
    if (row == m_selectedLake) {
        return;
    }
    m_selectedLake = row;
    reportSelection();
}

void MemoryBoard::reportSelection()
{
    if (!lakeSelectionChanged || (!m_reportsOwnChanges && !m_learnerPicking)) {
        return;
    }
    // The changes the rules make while they answer the pick are their own.
    m_learnerPicking = false;
    lakeSelectionChanged();
}

} // namespace quiz
