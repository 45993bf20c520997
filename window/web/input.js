// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// The page's controls are in its markup and shown before the program has
// started. The script comes after them, so they are all there when it runs:
// Module.ui and the learner's input are set up on them at once. Input that
// comes before the program has started waits, and is carried out in its
// order once the start is over, as it would have been on the start it was
// given on.
(function () {
    const list = document.querySelector("#client [role=listbox]");
    const ui = Module.ui = {
        client: document.getElementById("client"),
        list: list,
        feedback: document.querySelector("#client textarea"),
        live: document.querySelector("#client [aria-live]"),
        radios: [],
        rowHeight: parseFloat(list.style.getPropertyValue("--row")) || 1,
        wheelRest: 0,
        starting: true,
        next: 0,
    };
    let waiting = [];
    const send = (call) => {
        if (waiting) waiting.push(call); else call();
    };
    Module["postRun"] = [function () {
        const calls = waiting;
        waiting = null;
        calls.forEach((call) => call());
    }];

    for (const input of document.querySelectorAll("#client input[type=radio]")) {
        const index = Number(input.value);
        ui.radios[index] = input;
        input.addEventListener("change", () => {
            if (!input.checked) return;
            send(() => {
                input.checked = true;
                _crater_region(index);
            });
        });
    }

    // Tab goes round the quiz's controls, from the regions back to the box, as
    // in the desktop windows; the browser's own bar stays a key away (F6).
    ui.client.addEventListener("keydown", (event) => {
        if (event.key !== "Tab" || event.ctrlKey || event.altKey || event.metaKey) return;
        const stops = Array.from(ui.client.querySelectorAll("textarea, [role=listbox], button, input"));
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
            const radios = stops.filter((each) => each.type === "radio");
            (last.type === "radio" ? radios.find((each) => each.checked) || radios[0] : last).focus();
        }
    }, true);

    // A press picks its row at once; what the pointer does after it, held
    // down or sliding off, picks nothing more.
    list.addEventListener("pointerdown", (event) => {
        if (event.button !== 0) return;
        const row = event.target.closest("[role=option]");
        if (!row || row.parentNode !== list) return;
        const at = Array.prototype.indexOf.call(list.children, row);
        send(() => _crater_press(at));
    });
    const keys = {ArrowUp: 1, ArrowDown: 2, Home: 3, End: 4, PageUp: 5, PageDown: 6,
                  " ": 7, ArrowLeft: 9, ArrowRight: 9};
    list.addEventListener("keydown", (event) => {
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
        send(() => _crater_key(key, lower, upper));
    });
    // Whole rows, three to a notch as desktop lists scroll, so that no half
    // row shows at the top.
    list.addEventListener("wheel", (event) => {
        if (event.ctrlKey || !event.deltaY) return;
        event.preventDefault();
        const perUnit = event.deltaMode === 1 ? 1
                      : event.deltaMode === 2 ? Math.floor(list.clientHeight / ui.rowHeight)
                      : 3 / 100;
        ui.wheelRest += event.deltaY * perUnit;
        const rows = Math.trunc(ui.wheelRest);
        if (!rows) return;
        ui.wheelRest -= rows;
        list.scrollTop = (Math.round(list.scrollTop / ui.rowHeight) + rows) * ui.rowHeight;
    }, {passive: false});

    document.querySelector("#client button").addEventListener("click", () => send(() => _crater_clear()));
})();
