// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "dom.h"

#include <emscripten.h>

// The page's side of the window. Everything it keeps lives in Module.ui; the
// learner's input goes straight back into the window through the crater_*
// functions of main.cpp.

// clang-format off
EM_JS(void, js_startPage, (const char *title, const char *styleSheet, int width, int height), {
    document.documentElement.lang = "bg";
    document.title = UTF8ToString(title);
    const style = document.createElement("style");
    style.textContent = UTF8ToString(styleSheet);
    document.head.appendChild(style);
    const client = document.createElement("div");
    client.id = "client";
    client.style.width = width + "px";
    client.style.height = height + "px";
    document.body.appendChild(client);
    Module.ui = {client: client, radios: [], rowHeight: 1, wheelRest: 0};
    // Tab goes round the quiz's controls, from the regions back to the box, as
    // in the desktop windows; the browser's own bar stays a key away (F6).
    client.addEventListener("keydown", event => {
        if (event.key !== "Tab" || event.ctrlKey || event.altKey || event.metaKey) return;
        const stops = Array.from(client.querySelectorAll("textarea, [role=listbox], button, input"));
        if (!stops.length) return;
        const first = stops[0];
        const last = stops[stops.length - 1];
        const active = document.activeElement;
        const inLastGroup = active === last || (last.type === "radio" && active.type === "radio");
        if (!event.shiftKey && inLastGroup) {
            event.preventDefault();
            first.focus();
        } else if (event.shiftKey && active === first) {
            event.preventDefault();
            const radios = stops.filter(each => each.type === "radio");
            (last.type === "radio" ? radios.find(each => each.checked) || radios[0] : last).focus();
        }
    }, true);
});

EM_JS(void, js_makeControl, (int kind, const char *idText, const char *parentText,
                             const char *captionText, int left, int top, int width, int height,
                             const char *back, const char *nameText, const char *labelledByText,
                             int index), {
    const ui = Module.ui;
    const id = UTF8ToString(idText);
    const parent = UTF8ToString(parentText);
    const caption = UTF8ToString(captionText);
    const name = UTF8ToString(nameText);
    const labelledBy = UTF8ToString(labelledByText);
    const host = parent ? document.getElementById(parent) : ui.client;
    const make = (tag, className) => {
        const made = document.createElement(tag);
        if (className) made.className = className;
        return made;
    };
    let control;
    let after = null;
    switch (kind) {
    case 0:
        control = make("div", "label");
        control.textContent = caption;
        break;
    case 1: {
        control = make("fieldset");
        const legend = make("legend");
        legend.textContent = caption;
        const etch = make("div", "etch");
        etch.setAttribute("aria-hidden", "true");
        control.append(etch, legend);
        break;
    }
    case 2: {
        control = make("label", "radio");
        const input = make("input");
        input.type = "radio";
        input.name = "region";
        input.value = String(index);
        input.addEventListener("change", () => {
            if (input.checked) _crater_region(index);
        });
        const text = make("span");
        text.textContent = caption;
        control.append(input, text);
        ui.radios[index] = input;
        break;
    }
    case 3: {
        control = make("div", "list");
        control.setAttribute("role", "listbox");
        control.tabIndex = 0;
        ui.list = control;
        // A press picks its row at once; what the pointer does after it,
        // held down or sliding off, picks nothing more.
        control.addEventListener("pointerdown", event => {
            if (event.button !== 0) return;
            const row = event.target.closest("[role=option]");
            if (!row || row.parentNode !== control) return;
            _crater_press(Array.prototype.indexOf.call(control.children, row));
        });
        const keys = {ArrowUp: 1, ArrowDown: 2, Home: 3, End: 4, PageUp: 5, PageDown: 6,
                      " ": 7, ArrowLeft: 9, ArrowRight: 9};
        control.addEventListener("keydown", event => {
            if (event.ctrlKey || event.altKey || event.metaKey || event.isComposing) return;
            let key = keys[event.key] || 0;
            let lower = 0;
            let upper = 0;
            if (!key && Array.from(event.key).length === 1) {
                key = 8;
                lower = event.key.toLowerCase().codePointAt(0);
                upper = event.key.toUpperCase().codePointAt(0);
            }
            if (!key) return;
            event.preventDefault();
            _crater_key(key, lower, upper);
        });
        // Whole rows, three to a notch as desktop lists scroll, so that no
        // half row shows at the top.
        control.addEventListener("wheel", event => {
            if (event.ctrlKey || !event.deltaY) return;
            event.preventDefault();
            const perUnit = event.deltaMode === 1 ? 1
                          : event.deltaMode === 2 ? Math.floor(control.clientHeight / ui.rowHeight)
                          : 3 / 100;
            ui.wheelRest += event.deltaY * perUnit;
            const rows = Math.trunc(ui.wheelRest);
            if (!rows) return;
            ui.wheelRest -= rows;
            control.scrollTop = (Math.round(control.scrollTop / ui.rowHeight) + rows) * ui.rowHeight;
        }, {passive: false});
        break;
    }
    case 4:
        control = make("button");
        control.type = "button";
        control.textContent = caption;
        control.addEventListener("click", () => _crater_clear());
        break;
    default:
        control = make("textarea");
        control.readOnly = true;
        control.spellcheck = false;
        ui.feedback = control;
        after = make("div", "live");
        after.setAttribute("aria-live", "polite");
        ui.live = after;
        break;
    }
    control.id = id;
    control.dataset.control = id;
    const place = control.style;
    place.left = left + "px";
    place.top = top + "px";
    place.width = width + "px";
    place.height = height + "px";
    place.backgroundColor = UTF8ToString(back);
    if (labelledBy) {
        control.setAttribute("aria-labelledby", labelledBy);
    } else if (name && (kind === 3 || kind === 5)) {
        control.setAttribute("aria-label", name);
    }
    host.appendChild(control);
    if (after) host.appendChild(after);
});

EM_JS(int, js_fitListRows, (int height), {
    const ui = Module.ui;
    const list = ui.list;
    const probe = document.createElement("div");
    probe.className = "probe";
    probe.textContent = "Жж";
    list.appendChild(probe);
    const rowHeight = Math.max(1, Math.ceil(probe.getBoundingClientRect().height - 0.01));
    probe.remove();
    ui.rowHeight = rowHeight;
    list.style.setProperty("--row", rowHeight + "px");
    const frame = list.offsetHeight - list.clientHeight;
    const rows = Math.max(1, Math.floor((height - frame) / rowHeight));
    list.style.height = (frame + rows * rowHeight) + "px";
    return rowHeight;
});

EM_JS(void, js_clearRows, (), {
    Module.ui.list.replaceChildren();
    Module.ui.list.removeAttribute("aria-activedescendant");
});

EM_JS(void, js_appendRow, (const char *text, int length, int key), {
    const row = document.createElement("div");
    row.setAttribute("role", "option");
    row.setAttribute("aria-selected", "false");
    row.id = "lake" + key;
    row.textContent = UTF8ToString(text, length);
    Module.ui.list.appendChild(row);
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
    for (const old of list.querySelectorAll(".caret")) old.classList.remove("caret");
    const caret = list.children[row];
    if (caret) {
        caret.classList.add("caret");
        list.setAttribute("aria-activedescendant", caret.id);
    } else {
        list.removeAttribute("aria-activedescendant");
    }
});

EM_JS(int, js_topRow, (), {
    return Math.round(Module.ui.list.scrollTop / Module.ui.rowHeight);
});

EM_JS(void, js_setTopRow, (int row), {
    Module.ui.list.scrollTop = row * Module.ui.rowHeight;
});

EM_JS(int, js_visibleRows, (), {
    return Math.floor(Module.ui.list.clientHeight / Module.ui.rowHeight);
});

EM_JS(int, js_isRadioChecked, (int region), {
    const radio = Module.ui.radios[region];
    return radio && radio.checked ? 1 : 0;
});

EM_JS(void, js_uncheckRadio, (int region), {
    const radio = Module.ui.radios[region];
    if (radio) radio.checked = false;
});

EM_JS(void, js_setFeedback, (const char *text, int length), {
    const box = Module.ui.feedback;
    box.value = UTF8ToString(text, length);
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

EM_JS(void, js_focus, (const char *id), {
    const control = document.getElementById(UTF8ToString(id));
    const target = control && control.querySelector("input") || control;
    if (target) target.focus();
});
// clang-format on

namespace dom {

void startPage(const std::string &title, const std::string &styleSheet, int width, int height)
{
    js_startPage(title.c_str(), styleSheet.c_str(), width, height);
}

void makeControl(Element element, const std::string &id, const std::string &parent,
                 const std::string &caption, int left, int top, int width, int height,
                 const std::string &back, const std::string &name, const std::string &labelledBy,
                 int index)
{
    js_makeControl(static_cast<int>(element), id.c_str(), parent.c_str(), caption.c_str(), left,
                   top, width, height, back.c_str(), name.c_str(), labelledBy.c_str(), index);
}

int fitListRows(int height)
{
    return js_fitListRows(height);
}

void clearRows()
{
    js_clearRows();
}

void appendRow(std::string_view text, int key)
{
    js_appendRow(text.data(), static_cast<int>(text.size()), key);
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

bool isRadioChecked(int region)
{
    return js_isRadioChecked(region) != 0;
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

} // namespace dom
