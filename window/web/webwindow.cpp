// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "webwindow.h"

#include "dom.h"
#include "listkeys.h"
#include "style.h"

#include <algorithm>
#include <quiz/content.h>
#include <window/layout.h>

namespace {

// Joins the quiz to the page: makes the controls from the layout table, passes input on to the
// quiz, and shows lakes and feedback through dom.h. The constructor builds the controls, fits the
// list, loads the quiz and only then marks the start as over. Clicks and keys on the list meet in
// pick, which moves the caret, scrolls, selects and answers. The row count, caret and selection
// are kept here as well as on the page and have to stay in step with it, while the scroll position
// is read from the page.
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

// Turns CR LF into LF alone and keeps any other CR. setFeedbackText relies on this when it cuts
// the first line at LF: a CR before it would end up in the announced text.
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
    dom::startPage(layout::windowTitle(CRATER_LAKES_MAKER_URL),
                   webstyle::pixels(layout::clientArea.width),
                   webstyle::pixels(layout::clientArea.height));
    buildControls();
    // Comes before the load, because the first lake appended asks how many rows are visible.
    dom::fitListRows(webstyle::pixels(layout::control(layout::Id::List1_0).place.height));

    // The load step, before the learner sees the page.
    m_quiz.load();
    // Feedback set before this point goes into the box without being announced. At build time an
    // announcement is refused, so setting this earlier could stop the build.
    m_shown = true;
    dom::focus(layout::control(layout::startFocus()).objectName());
    // Has to come before pagefile::body, which refuses a start that is not over.
    dom::startDone();
}

void WebWindow::buildControls()
{
    std::vector<layout::Id> made;
    // Parents before their children, so that each control goes into its
    // parent's element; otherwise in creation order, which is the order the
    // keyboard takes them in.
    const auto make = [&made](const layout::Control &entry, auto &self) -> void {
        // A parent made ahead of its turn comes up again in creation order and is skipped here.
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
            // The label that names this control, if there is one; with several, the last in the
            // table wins.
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
    // pick itself turns away only negative rows, so the upper bound has to be checked here.
    if (row >= 0 && row < m_rows) {
        pick(row);
    }
}

void WebWindow::pressButton()
{
    m_quiz.ClearQuiz();
}

void WebWindow::listKey(std::string_view name)
{
    for (const listkeys::Named &each : listkeys::named) {
        if (each.name == name) {
            // A listed name without a key does nothing. The return keeps its first letter from
            // being taken as typed text.
            if (each.key) {
                pick(listrules::rowFor(view(), *each.key));
            }
            return;
        }
    }
    const char32_t typed = listrules::firstCharacter(name);
    if (typed == U' ') {
        pick(listrules::rowFor(view(), listrules::Key::Space));
    } else if (typed != 0) {
        pick(listrules::rowStartingWith(view(), m_quiz.lakes().rows(), typed));
    }
}

listrules::View WebWindow::view() const
{
    // The page may show 0 rows before the list is fitted; the rules get at least 1.
    return {m_rows, m_caret, dom::topRow(), std::max(1, dom::visibleRows())};
}

void WebWindow::setCaret(int row)
{
    m_caret = row;
    dom::setCaretRow(row);
}

void WebWindow::pick(int row)
{
    if (row < 0) {
        return;
    }
    // The caret moves first, so that the view handed to topShowing already has the new place.
    setCaret(row);
    if (const int top = listrules::topShowing(view(), row); top != dom::topRow()) {
        dom::setTopRow(top);
    }
    // Picking the selected row again moves the caret and scrolls, but does not answer a second
    // time.
    if (row == m_selected) {
        return;
    }
    m_selected = row;
    dom::setSelectedRow(row);
    // Called last, so that anything the quiz does to the list in reply starts from a settled caret
    // and selection.
    m_quiz.AnswerLake(row);
}

void WebWindow::clearLakes()
{
    m_rows = 0;
    m_selected = quiz::noRow;
    dom::clearRows();
    setCaret(quiz::noRow);
}

void WebWindow::appendLake(std::string_view name)
{
    // The key counter is not set back when the list is cleared, so a new row does not reuse an old
    // row's key.
    dom::appendRow(name, m_nextRowKey++);
    ++m_rows;
    // A list that fills from empty starts at the top, with the caret on the
    // first lake and nothing selected.
    if (m_rows == 1) {
        const listrules::View start = listrules::refilled(m_rows, view().visible);
        setCaret(start.place);
        dom::setTopRow(start.top);
    }
}

void WebWindow::removeLake(int row)
{
    // Taken before the page changes, since view reads the scroll position from the page.
    const listrules::View before = view();
    const listrules::View after = listrules::afterRemoval(before, row);
    // A removal lowers the count, so an equal view means that no row went.
    if (after == before) {
        return;
    }
    dom::removeRow(row);
    m_rows = after.count;
    // The new top and caret count rows in the shortened list, so they are set after the row is
    // gone.
    dom::setTopRow(after.top);
    setCaret(after.place);
    // With row 2 removed, a selection on 2 is cleared, one on 4 becomes 3, and one on 1 stays.
    if (m_selected == row) {
        m_selected = quiz::noRow;
        dom::setSelectedRow(quiz::noRow);
    } else if (m_selected > row) {
        --m_selected;
    }
}

// Shows a selection without answering, unlike pick. A row outside the list clears the selection.
void WebWindow::setSelectedLake(int row)
{
    // Clearing the selection leaves the caret, the keyboard's place, where it is.
    if (row < 0 || row >= m_rows) {
        row = quiz::noRow;
    } else {
        setCaret(row);
    }
    m_selected = row;
    dom::setSelectedRow(row);
}

void WebWindow::deselectRegion(int region)
{
    dom::uncheckRadio(region);
}

void WebWindow::setFeedbackText(std::string_view text)
{
    const std::string shown = lineBreaksForPage(text);
    dom::setFeedback(shown);
    if (m_shown) {
        // Only the first line is announced. Without a line break, find gives npos and substr takes
        // the whole text.
        dom::announce(std::string_view(shown).substr(0, shown.find('\n')));
    }
}
