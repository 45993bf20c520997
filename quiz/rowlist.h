// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quiz {

// A list of text rows addressed by position, with the row operations of a
// list box and no display: the working code list, and the in-memory lake list.
class RowList
{
public:
    void clear() { m_rows.clear(); }
    void append(std::string_view text) { m_rows.emplace_back(text); }
    // Positions outside the list are ignored, as a list box ignores them.
    void remove(int row);
    // The text of row `row`, or an empty text outside the list.
    std::string text(int row) const;
    int count() const { return static_cast<int>(m_rows.size()); }
    const std::vector<std::string> &rows() const { return m_rows; }

private:
    std::vector<std::string> m_rows;
};

} // namespace quiz
