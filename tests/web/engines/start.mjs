// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// The page's markup shows the start before its program has run, and the
// program's start puts the list's scroll and the focus where the start has
// them: what the driver sets by script before then is undone. So the driver
// waits for the start, which it sees by the program's call of
// craterInput.start(), watched from before it can come.

// Put in the page before its program is compiled: a script run before the
// page's own, or one run while the page is hidden and so has drawn no frame,
// since the page compiles its program two frames after it is read.
export function watchStart() {
    const instantiate = WebAssembly.instantiate;
    WebAssembly.instantiate = function (...args) {
        WebAssembly.instantiate = instantiate;
        const start = craterInput.start;
        craterInput.start = function (...calls) {
            window.craterStarted = true;
            return start.apply(this, calls);
        };
        return instantiate.apply(this, args);
    };
}

export async function waitForStart(page) {
    for (const began = performance.now(); !(await page.evaluate(() => window.craterStarted === true));) {
        if (performance.now() - began > 15000) throw new Error('the quiz\'s program has not started in 15 s');
        await new Promise((done) => setTimeout(done, 20));
    }
}
