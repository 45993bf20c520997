// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "dom.h"

#include "markup.h"
#include "style.h"

#include <algorithm>
#include <emscripten.h>

// The page's side of the window. Everything it keeps lives in Module.ui,
// which ui.js sets up over the page's markup before the program starts;
// the learner's input, taken by input.js from the first paint on, goes back
// into the window through the crater_* functions of main.cpp.
//
// The page's file already shows the start: until startDone() the calls here
// take over what is there, and a call that finds its element as it would
// leave it changes nothing, so that the page does not change under the
// learner's eyes while the program starts.

// clang-format off
EM_JS(void, js_startPage, (const char *title), {
    const text = UTF8ToString(title);
    if (document.title !== text) document.title = text;
});

EM_JS(void, js_takeControl, (const char *id), {
    const name = UTF8ToString(id);
    if (!document.getElementById(name)) throw new Error("the page has no control " + name);
});

// The style sheet sizes the rows to the viewport; the list is `rows` of them high.
EM_JS(void, js_fitList, (int rows), {
    const list = Module.ui.list;
    if (list.style.getPropertyValue("--rows") !== String(rows)) list.style.setProperty("--rows", rows);
});

EM_JS(void, js_clearRows, (), {
    const ui = Module.ui;
    ui.next = 0;
    if (ui.starting) return;
    ui.list.replaceChildren();
    ui.list.removeAttribute("aria-activedescendant");
});

// While the page starts, the rows already there are taken over one by one
// for as long as they are the rows asked for; the first that is not ends that.
EM_JS(void, js_appendRow, (const char *text, int length, int key, const char *html), {
    const ui = Module.ui;
    const rows = ui.list.children;
    if (ui.starting) {
        const there = rows[ui.next];
        if (there && there.id === "lake" + key && there.textContent === UTF8ToString(text, length)) {
            ui.next += 1;
            return;
        }
        while (rows.length > ui.next) rows[ui.next].remove();
        ui.starting = false;
    }
    ui.list.insertAdjacentHTML("beforeend", UTF8ToString(html));
});

EM_JS(void, js_removeRow, (int row), {
    const gone = Module.ui.list.children[row];
    if (gone) gone.remove();
});

EM_JS(void, js_setSelectedRow, (int row), {
    const rows = Module.ui.list.children;
    for (let at = 0; at < rows.length; ++at) {
        const selected = at === row ? "true" : "false";
        if (rows[at].getAttribute("aria-selected") !== selected) {
            rows[at].setAttribute("aria-selected", selected);
        }
    }
});

EM_JS(void, js_setCaretRow, (int row), {
    const list = Module.ui.list;
    const caret = list.children[row] || null;
    for (const old of list.querySelectorAll(".caret")) {
        if (old !== caret) old.classList.remove("caret");
    }
    if (caret) {
        if (!caret.classList.contains("caret")) caret.classList.add("caret");
        if (list.getAttribute("aria-activedescendant") !== caret.id) {
            list.setAttribute("aria-activedescendant", caret.id);
        }
    } else if (list.hasAttribute("aria-activedescendant")) {
        list.removeAttribute("aria-activedescendant");
    }
});

EM_JS(int, js_topRow, (), {
    return Math.round(Module.ui.list.scrollTop / Module.ui.rowHeight());
});

EM_JS(void, js_setTopRow, (int row), {
    Module.ui.list.scrollTop = row * Module.ui.rowHeight();
});

EM_JS(int, js_visibleRows, (), {
    return Math.floor(Module.ui.list.clientHeight / Module.ui.rowHeight());
});

EM_JS(void, js_uncheckRadio, (int region), {
    const radio = Module.ui.radios[region];
    if (radio) radio.checked = false;
});

// While the page starts, a box that already holds the text keeps the caret
// and the scroll the learner may have given it.
EM_JS(void, js_setFeedback, (const char *text, int length), {
    const box = Module.ui.feedback;
    const value = UTF8ToString(text, length);
    if (Module.ui.starting && box.value === value) return;
    box.value = value;
    box.setSelectionRange(0, 0);
    box.scrollTop = 0;
});

// A new node each time, so that the same line twice in a row ("Нов избор")
// is announced twice.
EM_JS(void, js_announce, (const char *text, int length), {
    const live = Module.ui.live;
    const line = UTF8ToString(text, length);
    if (!line) {
        live.replaceChildren();
        return;
    }
    const said = document.createElement("div");
    said.textContent = line;
    live.replaceChildren(said);
});

// The start's focus is already there, by the markup's autofocus, unless the
// learner's input has moved it before the program started; then it stays.
EM_JS(void, js_focus, (const char *id), {
    if (Module.ui.starting && craterInput.given) return;
    const control = document.getElementById(UTF8ToString(id));
    const target = control && control.querySelector("input") || control;
    if (target && document.activeElement !== target) target.focus();
});

EM_JS(int, js_keyName, (char *buffer, int size), {
    return stringToUTF8(Module.ui.key || "", buffer, size);
});

EM_JS(void, js_startDone, (), {
    const ui = Module.ui;
    if (!ui.starting) return;
    const rows = ui.list.children;
    while (rows.length > ui.next) rows[ui.next].remove();
    ui.starting = false;
});
// clang-format on

namespace dom {

// The page's file has the style sheet and the client area.
void startPage(const std::string &title, int, int)
{
    js_startPage(title.c_str());
}

// The page's file has every control, as markup::control() writes it.
void makeControl(Element, const std::string &id, const std::string &, const std::string &, int, int,
                 int, int, const std::string &, const std::string &, const std::string &, int)
{
    js_takeControl(id.c_str());
}

int fitListRows(int height)
{
    js_fitList(webstyle::listRows(height));
    return webstyle::rowHeight();
}

void clearRows()
{
    js_clearRows();
}

void appendRow(std::string_view text, int key)
{
    js_appendRow(text.data(), static_cast<int>(text.size()), key,
                 markup::row(text, key, false, false).c_str());
}

void removeRow(int row)
{
    js_removeRow(row);
}

void setSelectedRow(int row)
{
    js_setSelectedRow(row);
}

void setCaretRow(int row)
{
    js_setCaretRow(row);
}

int topRow()
{
    return js_topRow();
}

void setTopRow(int row)
{
    js_setTopRow(row);
}

int visibleRows()
{
    return js_visibleRows();
}

void uncheckRadio(int region)
{
    js_uncheckRadio(region);
}

void setFeedback(std::string_view text)
{
    js_setFeedback(text.data(), static_cast<int>(text.size()));
}

void announce(std::string_view line)
{
    js_announce(line.data(), static_cast<int>(line.size()));
}

void focus(const std::string &id)
{
    js_focus(id.c_str());
}

std::string keyName()
{
    // Key names are short: "ArrowDown", "PageUp", one character.
    char buffer[32];
    const int length = js_keyName(buffer, sizeof buffer);
    return std::string(buffer, static_cast<std::size_t>(std::max(0, length)));
}

void startDone()
{
    js_startDone();
}

} // namespace dom
