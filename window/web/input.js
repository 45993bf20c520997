// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// The learner's input. The page's controls are in its markup and shown
// before its program has started, so a click, tap or key can come from the
// first paint on. This script is therefore in the page's head, before the
// markup: its listeners are on the document before there is anything to
// click, and they take every input the same way, early or late. What the
// browser does by itself (a radio checked, the focus moved) it does, or is
// kept from doing, as it would be at any other time; what the program has
// to do waits, in its order, until the program has started and ui.js hands
// it over through craterInput.start(), and is then carried out once.
var craterInput = (function () {
    let program = null;
    const waiting = [];
    const send = (call) => {
        if (program) call(program); else waiting.push(call);
    };
    const shared = {
        given: false,
        start(calls) {
            program = calls;
            waiting.splice(0).forEach((call) => call(program));
        },
        // How many times the program has been asked to answer a pick: once
        // for each of the learner's.
        answerCalls() {
            return program ? program.answerCalls() : 0;
        },
    };
    // That input has come, for the start to leave the focus where it went.
    for (const type of ["pointerdown", "keydown"]) {
        document.addEventListener(type, () => {
            shared.given = true;
        }, true);
    }

    document.addEventListener("change", (event) => {
        const input = event.target;
        if (!input.matches("#client input[type=radio]") || !input.checked) return;
        const index = Number(input.value);
        // The start unchecks the regions; the choice is checked again with it.
        send((to) => {
            input.checked = true;
            to.region(index);
        });
    });

    // Tab goes round the quiz's controls, from the regions back to the box, as
    // in the desktop windows; the browser's own bar stays a key away (F6).
    // The page moves the focus both ways itself, in one order: the regions
    // are one stop, entered on the chosen one, or the first when none is.
    // WebKit leaves the focus where it is on Shift+Tab after a click on a
    // button, and its driver's Shift+Tab comes as the key "Unidentified",
    // only its code saying Tab.
    document.addEventListener("keydown", (event) => {
        const client = document.getElementById("client");
        if (!client || !client.contains(event.target)) return;
        const tab = event.key === "Tab" || (event.key === "Unidentified" && event.code === "Tab");
        if (!tab || event.ctrlKey || event.altKey || event.metaKey) return;
        const stops = Array.from(client.querySelectorAll("textarea, [role=listbox], button, input"));
        const radios = stops.filter((each) => each.type === "radio");
        const entry = radios.find((each) => each.checked) || radios[0];
        const order = stops.filter((each) => each.type !== "radio" || each === entry);
        const active = document.activeElement;
        const at = order.indexOf(active.type === "radio" ? entry : active);
        if (at < 0) return;
        event.preventDefault();
        order[(at + (event.shiftKey ? order.length - 1 : 1)) % order.length].focus();
    }, true);

    // A press on the window's face, beside every control, leaves the focus
    // where it is, as in the desktop windows; the browser would take it to
    // the page itself, and no control would show the mark.
    document.addEventListener("mousedown", (event) => {
        const client = document.getElementById("client");
        if (!client || !client.contains(event.target)) return;
        if (event.target.closest("textarea, [role=listbox], button, label, input")) return;
        event.preventDefault();
    }, true);

    // The arrows go round the regions: past the last to the first, and back
    // from the first to the last, choosing the one they reach. Chromium and
    // Firefox go round by themselves, WebKit stops at the ends; there the
    // page moves on itself, and the click chooses the region as the
    // browser's own arrow does, with one change.
    document.addEventListener("keydown", (event) => {
        const input = event.target;
        if (!input.matches("#client input[type=radio]")) return;
        if (event.ctrlKey || event.altKey || event.metaKey || event.shiftKey) return;
        const radios = Array.from(document.querySelectorAll("#client input[type=radio]"))
                           .filter((each) => each.name === input.name);
        const first = radios[0];
        const last = radios[radios.length - 1];
        const back = event.key === "ArrowUp" || event.key === "ArrowLeft";
        const on = event.key === "ArrowDown" || event.key === "ArrowRight";
        const other = back && input === first ? last : on && input === last ? first : null;
        if (!other || other === input) return;
        event.preventDefault();
        other.focus();
        other.click();
    });

    // A mouse press picks its row at once; what the pointer does after it,
    // held down or sliding off, picks nothing more. A finger picks its row
    // only with a tap: lifted soon, where it came down, with the list not
    // scrolled meanwhile. A swipe scrolls the list (the browser then cancels
    // the pointer) and a long press picks nothing.
    const rowAt = (event) => {
        const row = event.target.closest("#client [role=listbox] > [role=option]");
        return row ? Array.prototype.indexOf.call(row.parentNode.children, row) : -1;
    };
    let touched = null;
    document.addEventListener("pointerdown", (event) => {
        if (event.button !== 0) return;
        const at = rowAt(event);
        if (at < 0) return;
        if (event.pointerType === "mouse") {
            // The list takes the focus as a press on it gives it, but from
            // the page: the pick may take the pressed row away before the
            // browser's own press, and WebKit then focuses nothing. After the
            // pick, since a list emptied by it once it had the focus keeps,
            // in Firefox and WebKit, the look it had with rows, without the
            // mark of an empty list.
            const list = event.target.closest("[role=listbox]");
            event.preventDefault();
            send((to) => to.press(at));
            list.focus({preventScroll: true});
            return;
        }
        touched = {id: event.pointerId, at, x: event.clientX, y: event.clientY,
                   time: event.timeStamp, scrolled: event.target.closest("[role=listbox]").scrollTop};
    });
    document.addEventListener("pointerup", (event) => {
        const tap = touched;
        touched = null;
        if (!tap || tap.id !== event.pointerId) return;
        const list = document.querySelector("#client [role=listbox]");
        const still = Math.hypot(event.clientX - tap.x, event.clientY - tap.y) < 10;
        if (still && event.timeStamp - tap.time < 500 && list.scrollTop === tap.scrolled) {
            send((to) => to.press(tap.at));
        }
    });
    document.addEventListener("pointercancel", () => {
        touched = null;
    });
    // The list takes the keys its markup names, and any one character
    // typed; the program is given the browser's name for it.
    document.addEventListener("keydown", (event) => {
        const list = event.target.closest("#client [role=listbox]");
        if (!list) return;
        if (event.ctrlKey || event.altKey || event.metaKey || event.isComposing) return;
        const name = event.key;
        if (!list.dataset.keys.split(" ").includes(name) && Array.from(name).length !== 1) return;
        event.preventDefault();
        send((to) => to.key(name));
    });

    document.addEventListener("click", (event) => {
        if (event.target.closest("#client button")) send((to) => to.clear());
    });
    return shared;
})();

// The style sheet fits the window to the viewport's width, 100vw, which
// counts a scroll bar the page may need. Where the page shows one, the width
// less the bar is given to the style sheet as --vw after the first layout
// that shows it, before its paint; then it is kept, so that a page made
// smaller by it, with no bar any more, does not grow back into one, until
// the viewport changes. Where scroll bars take no room, as on phones, this
// sets nothing, and the start has no second layout.
(function () {
    const root = document.documentElement;
    const observer = new ResizeObserver(() => {
        const width = root.clientWidth;
        if (width < innerWidth && root.style.getPropertyValue("--vw") !== width + "px") {
            root.style.setProperty("--vw", width + "px");
        }
    });
    observer.observe(root);
    addEventListener("resize", () => {
        root.style.removeProperty("--vw");
        // Observed again, it is told the width once more, bar or no bar.
        observer.unobserve(root);
        observer.observe(root);
    });
})();
