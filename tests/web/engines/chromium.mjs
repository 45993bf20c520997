// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// The quiz in Debian's headless Chromium, through playwright-core and the
// DevTools protocol: a finger as a touch screen gives it, and the page drawn
// at any zoom. Each page opened is a context of its own in one browser.

import { launch, openQuiz, settle, typeCharacter } from '../quizpage.mjs';
import { waitForStart, watchStart } from './start.mjs';

export async function start({ zoom }) {
    const browser = await launch();
    return {
        open: (html) => open(browser, html, zoom),
        close: () => browser.close(),
    };
}

async function open(browser, html, zoom) {
    const { context, page, cdp } = await openQuiz(browser, html, { zoom, touch: true, beforePage: watchStart });
    await waitForStart(page);
    await context.grantPermissions(['clipboard-read', 'clipboard-write']).catch(() => {});
    // Another tab of the same browser, to leave the quiz for: made once, since
    // a new tab costs more than the rest of an action.
    const elsewhere = await context.newPage();
    await page.bringToFront();

    const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', {
        type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
    });

    return {
        evaluate: (fn, arg) => page.evaluate(fn, arg),
        mouse: {
            move: (x, y) => page.mouse.move(x, y),
            down: () => page.mouse.down(),
            up: () => page.mouse.up(),
            click: (x, y, count) => page.mouse.click(x, y, { clickCount: count }),
            // At the mouse, which the driver has put there.
            wheel: (dy) => page.mouse.wheel(0, dy),
        },
        // Names as playwright has them: 'ArrowUp', 'Shift+Tab', 'Control+V'.
        press: (name) => page.keyboard.press(name),
        typeCharacter: (character) => typeCharacter(page, cdp, character),
        // The key, the modifier, and no text, as the keyboard sends a shortcut.
        async chord(modifier, key) {
            const modifiers = { Alt: 1, Control: 2 }[modifier];
            await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key, modifiers });
            await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key, modifiers });
        },
        touch: {
            start: (x, y) => touch('touchStart', x, y),
            move: (x, y) => touch('touchMove', x, y),
            end: () => touch('touchEnd'),
        },
        // The box in CSS pixels, the image in the page's device pixels.
        screenshot: (box) => page.screenshot({
            clip: box, scale: zoom === 1 ? 'css' : 'device', animations: 'disabled',
        }),
        async leaveAndComeBack() {
            await elsewhere.bringToFront();
            await settle(elsewhere);
            await page.bringToFront();
        },
        close: () => context.close(),
    };
}
