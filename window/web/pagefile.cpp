// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "pagefile.h"

#include "dom.h"
#include "markup.h"
#include "style.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

// dom.h at build time: the page as the start leaves it, kept as what the
// markup needs. What the page's file could not show (a list scrolled, a
// region checked, a line announced) is refused, so that the build fails
// rather than writing a page that differs from its own start.
namespace {

// Records the calls that the window's start makes through dom.h in one static Page, then writes
// that record out as HTML. startPage empties the record, makeControl and the row and feedback
// calls fill it, and startDone marks it complete. pagefile::body refuses to run before that mark;
// it settles the list's height, the caret and the focus, then writes the controls in the order
// they were made, a frame's children inside the frame.
struct Made
{
    markup::Control control;
    std::string parent;
};

struct Row
{
    std::string text;
    int key = 0;
};

struct Page
{
    std::string title;
    int width = 0;
    int height = 0;
    std::vector<Made> controls;
    std::vector<Row> rows;
    // A row's index, or -1 for no row; the caret follows the same rule.
    int selected = -1;
    int caret = -1;
    int rowHeight = 0;
    int listHeight = 0;
    std::string feedback;
    std::string focus;
    bool done = false;
};

Page &page()
{
    static Page written;
    return written;
}

// The first control made of this kind, or null. The pointer goes into a vector, so a later
// makeControl can leave it dangling.
Made *find(dom::Element element)
{
    for (Made &made : page().controls) {
        if (made.control.element == element) {
            return &made;
        }
    }
    return nullptr;
}

void refuse(const char *what)
{
    throw std::logic_error(std::string("the page's file cannot show ") + what);
}

// Accepts -1, which stands for no row: with three rows, -1 to 2 pass and 3 is refused. The size is
// cast to keep the comparison signed; unsigned, -1 would count as a huge number.
void rowInRange(int row)
{
    if (row < -1 || row >= static_cast<int>(page().rows.size())) {
        refuse("a row that is not there");
    }
}

std::string content(const Made &made)
{
    const Page &shown = page();
    std::string inside;
    switch (made.control.element) {
    case dom::Element::Frame:
        for (const Made &child : shown.controls) {
            if (child.parent == made.control.id) {
                // A child gets no content of its own, so nesting is one level deep.
                inside += markup::control(child.control, {});
            }
        }
        break;
    case dom::Element::List:
        for (std::size_t at = 0; at < shown.rows.size(); ++at) {
            const int row = static_cast<int>(at);
            inside += markup::row(shown.rows[at].text, shown.rows[at].key, row == shown.selected,
                                  row == shown.caret);
        }
        break;
    case dom::Element::TextBox:
        // Escaped here because markup::control takes its content as HTML.
        inside = markup::escaped(shown.feedback);
        break;
    default:
        break;
    }
    return inside;
}

} // namespace

namespace dom {

void startPage(const std::string &title, int width, int height)
{
    page() = Page{};
    page().title = title;
    page().width = width;
    page().height = height;
}

void makeControl(Element element, const std::string &id, const std::string &parent,
                 const std::string &caption, int left, int top, int width, int height,
                 const std::string &back, const std::string &name, const std::string &labelledBy,
                 int index)
{
    // The values follow the order of markup::Control's fields. moreStyle, moreAttributes and
    // focused are left at their defaults for body to fill in.
    page().controls.push_back(
        {{element, id, caption, left, top, width, height, back, name, labelledBy, index}, parent});
}

int fitListRows(int height)
{
    page().rowHeight = webstyle::rowHeight();
    page().listHeight = webstyle::listHeight(height);
    return page().rowHeight;
}

void clearRows()
{
    page().rows.clear();
    // Left alone, both could point past the emptied list, and body looks up the caret's row by
    // index.
    page().selected = -1;
    page().caret = -1;
}

void appendRow(std::string_view text, int key)
{
    page().rows.push_back({std::string(text), key});
}

void removeRow(int row)
{
    rowInRange(row);
    // -1 passes the check above but names no row to erase.
    if (row >= 0) {
        page().rows.erase(page().rows.begin() + row);
    }
}

void setSelectedRow(int row)
{
    rowInRange(row);
    page().selected = row;
}

void setCaretRow(int row)
{
    rowInRange(row);
    page().caret = row;
}

int topRow()
{
    return 0;
}

void setTopRow(int row)
{
    // Row 0 has to pass, since the window sets the top row whenever the list fills from empty.
    if (row != 0) {
        refuse("a scrolled list");
    }
}

int visibleRows()
{
    // Ten rows of 18 pixels leave 180 once the border is taken off, which gives 10. Before
    // fitListRows has run the row height is 0, and the answer is 0 instead of a division by zero.
    return page().rowHeight > 0
               ? (page().listHeight - 2 * webstyle::pixels(layout::focusWidth)) / page().rowHeight
               : 0;
}

// The record holds no checked state for radio buttons, so there is nothing to undo.
void uncheckRadio(int) {}

void setFeedback(std::string_view text)
{
    page().feedback = text;
}

void announce(std::string_view line)
{
    if (!line.empty()) {
        refuse("an announcement");
    }
}

void focus(const std::string &id)
{
    page().focus = id;
}

std::string keyName()
{
    refuse("a key");
    return {};
}

void startDone()
{
    page().done = true;
}

} // namespace dom

namespace pagefile {

std::string head()
{
    return "<title>" + markup::escaped(page().title) + "</title>\n<style>" +
           webstyle::styleSheet() + "</style>";
}

std::string body()
{
    Page &shown = page();
    if (!shown.done) {
        refuse("a start that is not over");
    }
    if (Made *list = find(dom::Element::List)) {
        list->control.height = shown.listHeight;
        // The style sheet multiplies --rows by the row height to size the list. Assigned, not
        // appended, so that a second call writes the same page.
        list->control.moreStyle = "--rows:" + std::to_string(dom::visibleRows()) + ";";
        // aria-activedescendant holds an element's id, so this has to match the id in the row's
        // own markup. It is built from the row's key, not its index: a caret row with key 7 gives
        // lake7.
        if (shown.caret >= 0) {
            list->control.moreAttributes =
                " aria-activedescendant=\"lake" +
                std::to_string(shown.rows[static_cast<std::size_t>(shown.caret)].key) + "\"";
        }
    }
    for (Made &made : shown.controls) {
        made.control.focused = made.control.id == shown.focus;
    }
    std::string html = "<div id=\"client\" style=\"--w:" + std::to_string(shown.width) +
                       ";--h:" + std::to_string(shown.height) + "\">";
    for (const Made &made : shown.controls) {
        // content already writes a frame's children inside it; without this test they would appear
        // twice.
        if (made.parent.empty()) {
            html += markup::control(made.control, content(made));
        }
    }
    return html + "</div>";
}

} // namespace pagefile
