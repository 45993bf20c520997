// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "webwindow.h"

#include "dom.h"
#include "style.h"

#include <algorithm>
#include <quiz/content.h>
#include <window/layout.h>

namespace {

dom::Element elementFor(layout::Kind kind)
{
    switch (kind) {
    case layout::Kind::Label:
        return dom::Element::Label;
    case layout::Kind::Frame:
        return dom::Element::Frame;
    case layout::Kind::Radio:
        return dom::Element::Radio;
    case layout::Kind::List:
        return dom::Element::List;
    case layout::Kind::Button:
        return dom::Element::Button;
    case layout::Kind::TextBox:
        break;
    }
    return dom::Element::TextBox;
}

// The first code point of UTF-8 `text`; 0 for none.
char32_t firstCodePoint(std::string_view text)
{
    if (text.empty()) {
        return 0;
    }
    const auto byte = static_cast<unsigned char>(text[0]);
    const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    char32_t point = length == 1   ? byte
                     : length == 2 ? byte & 0x1Fu
                     : length == 3 ? byte & 0x0Fu
                                   : byte & 0x07u;
    for (std::size_t more = 1; more < length && more < text.size(); ++more) {
        point = (point << 6) | (static_cast<unsigned char>(text[more]) & 0x3Fu);
    }
    return point;
}

std::string lineBreaksForPage(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
            continue;
        }
        shown.push_back(text[at]);
    }
    return shown;
}

} // namespace

WebWindow::WebWindow()
{
    dom::startPage(layout::windowTitle(CRATER_LAKES_MAKER_URL), webstyle::styleSheet(),
                   webstyle::pixels(layout::clientArea.width),
                   webstyle::pixels(layout::clientArea.height));
    buildControls();
    dom::fitListRows(webstyle::pixels(layout::control(layout::Id::List1_0).place.height));

    // The load step, before the learner sees the page.
    m_quiz.load();
    m_shown = true;
    dom::focus(layout::control(layout::startFocus()).objectName());
    dom::startDone();
}

void WebWindow::buildControls()
{
    std::vector<layout::Id> made;
    // Parents before their children, so that each control goes into its
    // parent's element; otherwise in creation order, which is the order the
    // keyboard takes them in.
    const auto make = [&made](const layout::Control &entry, auto &self) -> void {
        if (std::find(made.begin(), made.end(), entry.id) != made.end()) {
            return;
        }
        std::string parent;
        if (entry.parent) {
            self(layout::control(*entry.parent), self);
            parent = layout::control(*entry.parent).objectName();
        }
        std::string labelledBy;
        for (const layout::Control &each : layout::controls()) {
            if (each.labels == entry.id) {
                labelledBy = each.objectName();
            }
        }
        dom::makeControl(elementFor(entry.kind), entry.objectName(), parent,
                         std::string(entry.caption), webstyle::pixels(entry.place.left),
                         webstyle::pixels(entry.place.top), webstyle::pixels(entry.place.width),
                         webstyle::pixels(entry.place.height), webstyle::colour(entry.back),
                         std::string(layout::accessibleName(entry.id)), labelledBy, entry.index);
        made.push_back(entry.id);
    };
    for (const layout::Control *entry : layout::creationOrder()) {
        make(*entry, make);
    }
}

void WebWindow::chooseRegion(int region)
{
    m_quiz.ChooseRegion(region);
}

void WebWindow::pressRow(int row)
{
    if (row >= 0 && row < static_cast<int>(m_rows.size())) {
        pick(row);
    }
}

void WebWindow::pressButton()
{
    m_quiz.ClearQuiz();
}

void WebWindow::listKey(ListKey key, char32_t lower, char32_t upper)
{
    const int last = static_cast<int>(m_rows.size()) - 1;
    if (last < 0) {
        return;
    }
    // Without a caret the moves start on the first row.
    const bool placed = m_caret >= 0;
    switch (key) {
    case ListKey::Up:
        pick(placed ? std::max(0, m_caret - 1) : 0);
        return;
    case ListKey::Down:
        pick(placed ? std::min(last, m_caret + 1) : 0);
        return;
    case ListKey::Home:
        pick(0);
        return;
    case ListKey::End:
        pick(last);
        return;
    case ListKey::PageUp:
        pick(placed ? pageTarget(-1) : 0);
        return;
    case ListKey::PageDown:
        pick(placed ? pageTarget(1) : 0);
        return;
    case ListKey::Space:
        if (placed) {
            changeSelection(m_caret);
        }
        return;
    case ListKey::Letter:
        if (const int found = nextStartingWith(lower, upper); found >= 0) {
            pick(found);
        }
        return;
    case ListKey::Sideways:
        return;
    }
}

// A page is one row less than the list shows, so that the row the caret
// leaves stays in sight.
int WebWindow::pageTarget(int direction) const
{
    const int page = std::max(1, dom::visibleRows() - 1);
    const int last = static_cast<int>(m_rows.size()) - 1;
    return std::clamp(m_caret + direction * page, 0, last);
}

// The next lake after the caret, round to the top, whose name starts with
// the letter typed. Each letter is a search of its own, as the desktop
// windows take them: typing "та" goes to a lake with "т", then to one with "а".
int WebWindow::nextStartingWith(char32_t lower, char32_t upper) const
{
    const int count = static_cast<int>(m_rows.size());
    for (int step = 1; step <= count; ++step) {
        const int row = (m_caret + step) % count;
        const char32_t first = firstCodePoint(m_rows[static_cast<std::size_t>(row)]);
        if (first == lower || first == upper) {
            return row;
        }
    }
    return -1;
}

void WebWindow::setCaret(int row)
{
    m_caret = row;
    dom::setCaretRow(row);
}

void WebWindow::pick(int row)
{
    setCaret(row);
    const int top = dom::topRow();
    const int shown = std::max(1, dom::visibleRows());
    if (row < top) {
        dom::setTopRow(row);
    } else if (row >= top + shown) {
        dom::setTopRow(row - shown + 1);
    }
    changeSelection(row);
}

// Every change of the selection is reported to the quiz, also those the quiz
// makes itself, as a desktop list box reports them.
void WebWindow::changeSelection(int row)
{
    if (row == m_selected) {
        return;
    }
    m_selected = row;
    dom::setSelectedRow(row);
    m_quiz.AnswerLake();
}

void WebWindow::clearLakes()
{
    m_rows.clear();
    dom::clearRows();
    m_caret = -1;
    if (m_selected != quiz::noRow) {
        changeSelection(quiz::noRow);
    }
}

void WebWindow::appendLake(std::string_view name)
{
    m_rows.emplace_back(name);
    dom::appendRow(name, m_nextRowKey++);
    // A list that fills from empty starts at the top, with the caret on the
    // first lake and nothing selected.
    if (m_rows.size() == 1) {
        setCaret(0);
        dom::setTopRow(0);
    }
}

void WebWindow::removeLake(int row)
{
    const int count = static_cast<int>(m_rows.size());
    if (row < 0 || row >= count) {
        return;
    }
    // The rows stay where the learner sees them, unless the list would show
    // blank rows while lakes are hidden above.
    const int top = dom::topRow();
    m_rows.erase(m_rows.begin() + row);
    dom::removeRow(row);
    const int left = count - 1;
    dom::setTopRow(std::min(top, std::max(0, left - dom::visibleRows())));

    // The caret keeps its place: on the lake that moved up into it, or on the
    // new last lake.
    if (left == 0) {
        setCaret(-1);
    } else if (m_caret > row) {
        setCaret(m_caret - 1);
    } else {
        setCaret(std::min(m_caret, left - 1));
    }
    if (m_selected == row) {
        changeSelection(quiz::noRow);
    } else if (m_selected > row) {
        --m_selected;
    }
}

std::string WebWindow::lakeText(int row) const
{
    return row >= 0 && row < static_cast<int>(m_rows.size()) ? m_rows[static_cast<std::size_t>(row)]
                                                             : std::string();
}

int WebWindow::selectedLake() const
{
    return m_selected;
}

void WebWindow::setSelectedLake(int row)
{
    // Clearing the selection leaves the caret, the keyboard's place, where it is.
    if (row < 0 || row >= static_cast<int>(m_rows.size())) {
        changeSelection(quiz::noRow);
    } else {
        setCaret(row);
        changeSelection(row);
    }
}

bool WebWindow::isRegionSelected(int region) const
{
    return dom::isRadioChecked(region);
}

void WebWindow::deselectRegion(int region)
{
    dom::uncheckRadio(region);
}

std::string WebWindow::regionCaption(int region) const
{
    return std::string(layout::control(layout::regionButton(region)).caption);
}

void WebWindow::setFeedbackText(std::string_view text)
{
    const std::string shown = lineBreaksForPage(text);
    dom::setFeedback(shown);
    if (m_shown) {
        dom::announce(std::string_view(shown).substr(0, shown.find('\n')));
    }
}
