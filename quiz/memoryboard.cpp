// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "memoryboard.h"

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
        moveSelection(row);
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
    // The selected row goes with its row; one below moves up with the rows.
    if (row == m_selectedLake) {
        moveSelection(noRow);
    } else if (row < m_selectedLake) {
        moveSelection(m_selectedLake - 1);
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
    if (lakeSelectionChanged) {
        lakeSelectionChanged();
    }
}

} // namespace quiz
