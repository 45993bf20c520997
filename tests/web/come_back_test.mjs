// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// Leaving the quiz for another window and coming back, for real: Chromium
// with a window of its own on a desktop with a window manager, another
// program's window activated, then the browser's again, as a learner does
// with the mouse or Alt+Tab. The browser then tells the page it lost and
// got back the focus, which a headless one never does. The focus and its
// mark are where the learner left them.
//   with-desktop.sh node --test come_back_test.mjs   (CRATER_LAKES_WEB_HTML: the page)

import assert from 'node:assert/strict';
import { execFile, spawn } from 'node:child_process';
import { after, before, test } from 'node:test';
import { promisify } from 'node:util';
import { PNG } from 'pngjs';
import { launch, openQuiz, readState, settle } from './quizpage.mjs';

const run = promisify(execFile);
const html = process.env.CRATER_LAKES_WEB_HTML;
assert.ok(html, 'CRATER_LAKES_WEB_HTML names the page');
assert.ok(process.env.DISPLAY, 'a display to show the browser on');

const xdotool = (...args) => run('xdotool', args, { timeout: 20000 }).then(({ stdout }) => stdout.trim());

let browser;
let other;
before(async () => {
    browser = await launch({ headed: true });
    // Another program's window to go to.
    other = spawn('xlogo', ['-geometry', '200x200+0+0'], { stdio: 'ignore' });
});
after(async () => {
    other?.kill();
    await browser?.close();
});

// The first visible window of window class `name`:
// asked again while windows come and go under the search (bounded).
async function windowOf(how, what) {
    for (let attempt = 0; attempt < 50; ++attempt) {
        const found = await xdotool('search', '--onlyvisible', how, String(what)).catch(() => '');
        if (found) return found.split('\n')[0];
        await new Promise((done) => setTimeout(done, 100));
    }
    throw new Error(`no window for ${how} ${what}`);
}

// Whether the page's window has the focus, waited for (bounded).
async function pageFocused(page, wanted) {
    for (let wait = 0; wait < 100; ++wait) {
        if ((await page.evaluate(() => document.hasFocus())) === wanted) return true;
        await new Promise((done) => setTimeout(done, 50));
    }
    return false;
}

// Black pixels of `rect` (in CSS pixels of the page) along its edges: the
// focus mark ringing it, two pixels wide.
function ringed(png, rect) {
    const black = (x, y) => {
        const at = (Math.round(y) * png.width + Math.round(x)) * 4;
        return png.data[at] === 0 && png.data[at + 1] === 0 && png.data[at + 2] === 0;
    };
    const middleX = rect.left + rect.width / 2;
    const middleY = rect.top + rect.height / 2;
    return black(middleX, rect.top) && black(middleX, rect.top + 1)
        && black(middleX, rect.top + rect.height - 1) && black(middleX, rect.top + rect.height - 2)
        && black(rect.left, middleY) && black(rect.left + 1, middleY)
        && black(rect.left + rect.width - 1, middleY) && black(rect.left + rect.width - 2, middleY);
}

// Where the mark must be for the control with the focus, in the page's CSS pixels.
async function markedRect(page) {
    return page.evaluate(() => {
        const active = document.activeElement;
        const list = document.getElementById('List1_0');
        const target = active === list ? document.getElementById(list.getAttribute('aria-activedescendant'))
            : active.type === 'radio' ? active.nextElementSibling
                : active;
        const box = target.getBoundingClientRect();
        const outset = active === list || active.type !== 'radio' ? 0 : 2;
        return { left: box.left - outset, top: box.top - outset, width: box.width + 2 * outset, height: box.height + 2 * outset };
    });
}

test('after another window, the focus and its mark are where the learner left them', async () => {
    const { context, page, cdp } = await openQuiz(browser, html);
    // Playwright tells every page it has the focus, whatever the window
    // manager says; here the window manager decides.
    await cdp.send('Emulation.setFocusEmulationEnabled', { enabled: false });
    // The page, not the browser's own bar, takes the window's focus.
    await page.bringToFront();
    const browserWindow = await windowOf('--class', 'chromium');
    const otherWindow = await windowOf('--class', 'xlogo');
    await page.evaluate(() => {
        window.craterFocusEvents = 0;
        window.addEventListener('focus', () => { window.craterFocusEvents += 1; });
    });
    // The box at the start; the list after Tab and Down; a region once
    // chosen; the list and the box with that region chosen.
    const steps = [
        ['the feedback box', async () => {}],
        ['the lake list', async () => { await page.keyboard.press('Tab'); await page.keyboard.press('ArrowDown'); }],
        ['a region', async () => { await page.click('#Option1_4'); }],
        ['the lake list with a region chosen', async () => {
            await page.keyboard.press('Shift+Tab');
            await page.keyboard.press('Shift+Tab');
        }],
        ['the feedback box with a region chosen', async () => { await page.keyboard.press('Shift+Tab'); }],
    ];
    for (const [where, step] of steps) {
        await xdotool('windowactivate', '--sync', browserWindow);
        assert.ok(await pageFocused(page, true), `the quiz's window has the focus before ${where}`);
        await step();
        await settle(page);
        const before = await readState(page);
        const shownBefore = await markedRect(page);

        await xdotool('windowactivate', '--sync', otherWindow);
        assert.ok(await pageFocused(page, false), `the quiz's window lost the focus at ${where}`);
        const events = await page.evaluate(() => window.craterFocusEvents);
        await xdotool('windowactivate', '--sync', browserWindow);
        assert.ok(await pageFocused(page, true), `the quiz's window got the focus back at ${where}`);
        await settle(page);
        assert.ok(await page.evaluate(() => window.craterFocusEvents) > events,
            `the page was told it has the focus again at ${where}`);

        const after = await readState(page);
        assert.equal(after.focus, before.focus, `the focus at ${where}`);
        assert.equal(after.caret, before.caret, `the list's place at ${where}`);
        assert.equal(after.checked, before.checked, `the region at ${where}`);
        assert.deepEqual(await markedRect(page), shownBefore);
        const png = PNG.sync.read(await page.screenshot());
        assert.ok(ringed(png, shownBefore), `the focus mark on ${before.focus} at ${where}`);
    }
    await context.close();
});
