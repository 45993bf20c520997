// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "memoryboard.h"

#include <algorithm>

namespace quiztest {

void MemoryBoard::clickRegion(int region)
{
    // Clicking the button that is already selected changes nothing.
    if (region < 0 || region >= quiz::regionCount || region == m_checkedRegion) {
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
        moveSelection(row, true);
    }
}

void MemoryBoard::clearLakes()
{
    m_lakes.clear();
    moveSelection(quiz::noRow, false);
}

void MemoryBoard::removeLake(int row)
{
    if (row < 0 || row >= m_lakes.count()) {
        return;
    }
    m_lakes.remove(row);
    // A selection below the removed row moves up with its row; the removed
    // row's own goes to the row that moves up into the place, or to the new
    // last row.
    if (row == m_selectedLake) {
        m_selectedLake = quiz::noRow;
        moveSelection(std::min(row, m_lakes.count() - 1), false);
    } else if (row < m_selectedLake) {
        m_selectedLake -= 1;
    }
}

void MemoryBoard::setSelectedLake(int row)
{
    moveSelection(row >= 0 && row < m_lakes.count() ? row : quiz::noRow, false);
}

void MemoryBoard::deselectRegion(int region)
{
    if (region == m_checkedRegion) {
        m_checkedRegion = quiz::noRegion;
    }
}

void MemoryBoard::moveSelection(int row, bool learners)
{
    if (row == m_selectedLake) {
        return;
    }
    m_selectedLake = row;
    if (lakePicked && (learners || m_reportsOwnChanges)) {
        lakePicked(m_selectedLake);
    }
}

} // namespace quiztest
