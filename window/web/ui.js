// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// The program's side of the page's controls. The script comes after them,
// so they are all there when it runs: Module.ui is set up on them at once,
// for dom.cpp. The learner's input is taken from the first paint on by
// input.js, in the page's head; once the program has started it gets the
// program's entry points, and carries out what came before, in its order.
(function () {
    const list = document.querySelector("#client [role=listbox]");
    const ui = Module.ui = {
        client: document.getElementById("client"),
        list: list,
        feedback: document.querySelector("#client textarea"),
        live: document.querySelector("#client [aria-live]"),
        radios: [],
        // The rows' height in CSS pixels as the page now has them: the style
        // sheet fits them to the viewport, which may turn at any time.
        rowHeight() {
            const row = list.firstElementChild;
            const height = row ? row.getBoundingClientRect().height
                               : parseFloat(getComputedStyle(list).getPropertyValue("--row"));
            return height > 0 ? height : 1;
        },
        wheelRest: 0,
        starting: true,
        next: 0,
        // The key being handed to the program, which asks for its name.
        key: "",
    };
    Module["postRun"] = [function () {
        craterInput.start({
            region: (index) => _crater_region(index),
            press: (row) => _crater_press(row),
            key: (name) => {
                ui.key = name;
                _crater_key();
                ui.key = "";
            },
            clear: () => _crater_clear(),
            answerCalls: () => _crater_answer_calls(),
        });
    }];
    for (const input of document.querySelectorAll("#client input[type=radio]")) {
        ui.radios[Number(input.value)] = input;
    }

    // The page lays itself out again when a phone is turned or the window
    // resized, and the rows change their height: the lake at the list's top
    // stays at its top. The browser's own snap keeps only the offset where
    // that is already on a row's edge.
    let topRow = Math.round(list.scrollTop / ui.rowHeight());
    list.addEventListener("scroll", () => {
        topRow = Math.round(list.scrollTop / ui.rowHeight());
    }, {passive: true});
    new ResizeObserver(() => {
        const offset = topRow * ui.rowHeight();
        if (list.scrollTop !== offset) list.scrollTop = offset;
    }).observe(list);

    // Whole rows, three to a notch as desktop lists scroll, so that no half
    // row shows at the top. Only a scroll, with nothing for the program: a
    // notch before this script has run scrolls the list as the browser does.
    list.addEventListener("wheel", (event) => {
        if (event.ctrlKey || !event.deltaY) return;
        event.preventDefault();
        const perUnit = event.deltaMode === 1 ? 1
                      : event.deltaMode === 2 ? Math.floor(list.clientHeight / ui.rowHeight())
                      : 3 / 100;
        ui.wheelRest += event.deltaY * perUnit;
        const rows = Math.trunc(ui.wheelRest);
        if (!rows) return;
        ui.wheelRest -= rows;
        const height = ui.rowHeight();
        list.scrollTop = (Math.round(list.scrollTop / height) + rows) * height;
    }, {passive: false});
})();
