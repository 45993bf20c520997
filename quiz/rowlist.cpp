// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "rowlist.h"

namespace quiz {

void RowList::remove(int row)
{
    if (row >= 0 && row < count()) {
        m_rows.erase(m_rows.begin() + row);
    }
}

std::string RowList::text(int row) const
{
    if (row < 0 || row >= count()) {
        return {};
    }
    return m_rows[static_cast<std::size_t>(row)];
}

} // namespace quiz
