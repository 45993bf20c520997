// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// Input at the earliest moment: the page shows the quiz from its markup
// before its program has started, so a click, tap or key can land from the
// first paint on. Each kind of input is fired through the DevTools protocol
// as soon as the frame that first paints the quiz is made, with the CPU
// slowed four times, over 50 loads (EARLY_INPUT_LOADS); after the start the
// page must show what the same input gives once the program has started:
// carried out once, in its order. The page is CRATER_LAKES_WEB_HTML.

import assert from 'node:assert/strict';
import { isDeepStrictEqual } from 'node:util';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';
import { centre, clientOrigin, launch, readState, rectOf, settle, viewport } from './quizpage.mjs';

const html = process.env.CRATER_LAKES_WEB_HTML;
assert.ok(html, 'CRATER_LAKES_WEB_HTML names the page');
const loads = Number(process.env.EARLY_INPUT_LOADS || 50);
const url = pathToFileURL(html).href;

// Runs in the page before its own scripts, and only watches. The frame
// that first paints the quiz is the first whose animation frame callbacks
// find its last control in the document; they call the binding quizPainted,
// and the input is sent at once. The page's thread takes it once that
// frame's paint is done, which is a few milliseconds before the browser's
// own time of that paint, when the frame reaches the screen. It also
// counts the lines put into the live region and notes when the first input
// came, when the document had been read (the page's own script runs just
// before) and when the program's instance was made, that is, when it started.
function watch() {
    const noted = window.noted = { announced: 0, input: null, sent: null, parsed: null, started: null };
    const look = () => {
        if (document.getElementById('Option1_6')) {
            window.quizPainted('');
        } else {
            requestAnimationFrame(look);
        }
    };
    requestAnimationFrame(look);
    new MutationObserver((records) => {
        for (const record of records) {
            if (record.target.matches?.('[aria-live]')) noted.announced += record.addedNodes.length;
        }
    }).observe(document, { subtree: true, childList: true });
    for (const type of ['pointerdown', 'keydown']) {
        addEventListener(type, (event) => {
            noted.input ??= performance.now();
            noted.sent ??= event.timeStamp;
        }, true);
    }
    document.addEventListener('DOMContentLoaded', () => {
        noted.parsed = performance.now();
    });
    const instantiate = WebAssembly.instantiate;
    WebAssembly.instantiate = function (...args) {
        return instantiate.apply(this, args).then((made) => {
            noted.started = performance.now();
            return made;
        });
    };
}

// Where each control is, in the viewport: the same on every load.
let points;

const click = (cdp, at) => [
    cdp.send('Input.dispatchMouseEvent', { type: 'mousePressed', x: at.x, y: at.y, button: 'left', clickCount: 1 }),
    cdp.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x: at.x, y: at.y, button: 'left', clickCount: 1 }),
];
const tab = (cdp) => [
    cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: 'Tab', code: 'Tab', windowsVirtualKeyCode: 9 }),
    cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Tab', code: 'Tab', windowsVirtualKeyCode: 9 }),
];

// Each kind of input, sent all at once, without waiting on the page.
const kinds = {
    'a click on a region': (cdp) => click(cdp, points.region),
    'a click on a region, then on a lake': (cdp) => [...click(cdp, points.region), ...click(cdp, points.lake)],
    'a click on Изчисти': (cdp) => click(cdp, points.clear),
    'a Tab': (cdp) => tab(cdp),
};

// A page of its own, with the CPU four times slower, that loads the quiz
// again and again.
async function slowPage(browser) {
    const context = await browser.newContext({ viewport, deviceScaleFactor: 1, locale: 'bg-BG' });
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await cdp.send('Runtime.enable');
    await cdp.send('Runtime.addBinding', { name: 'quizPainted' });
    let painted = () => {};
    cdp.on('Runtime.bindingCalled', (call) => {
        if (call.name === 'quizPainted') painted();
    });
    await page.addInitScript(watch);

    // One load, the input fired as soon as the quiz is painted, or, with
    // `late`, once the program has started. What the page shows after.
    const load = async (fire, { late = false } = {}) => {
        const shown = new Promise((done) => {
            painted = done;
        });
        const loaded = page.goto(url);
        let sent = [];
        if (!late) {
            await shown;
            sent = fire(cdp);
        }
        await loaded;
        await page.waitForFunction(() => window.noted.started !== null, null, { timeout: 15000 });
        await settle(page);
        if (late) await Promise.all(fire(cdp));
        await Promise.all(sent);
        await settle(page);
        const state = await readState(page);
        const noted = await page.evaluate(() => ({
            ...window.noted,
            painted: performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? null,
        }));
        assert.deepEqual(problems, []);
        return {
            shown: { ...state, announced: noted.announced },
            beforeParsed: noted.input !== null && noted.input < noted.parsed,
            beforeStart: noted.input !== null && noted.input < noted.started,
            afterPaint: noted.sent !== null && noted.painted !== null && noted.sent >= noted.painted,
        };
    };
    return { load, close: () => context.close() };
}

let browser;
before(async () => {
    browser = await launch();
    const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
    const page = await context.newPage();
    await page.goto(url);
    const origin = await clientOrigin(page);
    const at = async (selector) => {
        const point = centre(await rectOf(page, selector));
        return { x: origin.x + point.x, y: origin.y + point.y };
    };
    points = { region: await at('#Option1_3'), lake: await at('#List1_0 > :first-child'), clear: await at('#Command1_0') };
    await context.close();
});
after(async () => {
    await browser?.close();
});

for (const [kind, fire] of Object.entries(kinds)) {
    test(`${kind} from the first paint on is carried out once, as it is later`, async () => {
        const slow = await slowPage(browser);
        const expected = (await slow.load(fire, { late: true })).shown;
        const differing = new Map();
        let beforeParsed = 0;
        let beforeStart = 0;
        let afterPaint = 0;
        let first = null;
        for (let round = 0; round < loads; ++round) {
            const early = await slow.load(fire);
            beforeParsed += early.beforeParsed;
            beforeStart += early.beforeStart;
            afterPaint += early.afterPaint;
            const wrong = Object.keys(expected).filter((key) => !isDeepStrictEqual(early.shown[key], expected[key]));
            if (wrong.length) {
                differing.set(wrong.join(' '), (differing.get(wrong.join(' ')) || 0) + 1);
                first ??= early.shown;
            }
        }
        await slow.close();
        const count = [...differing.values()].reduce((sum, each) => sum + each, 0);
        console.log(`${kind}: ${count} of ${loads} loads differ from the input given later` +
            `${[...differing].map(([keys, times]) => `, ${times} in ${keys}`).join('')}; the input came ` +
            `before the page was read in ${beforeParsed}, before the program started in ${beforeStart}; ` +
            `it was sent after the first contentful paint in ${afterPaint}`);
        if (first) assert.deepEqual(first, expected);
        // Otherwise these loads would show nothing about the start. On a busy
        // machine the input comes later than on a quiet one (all 50 before
        // the start there, 22 to 29 beside another build): a fifth at least.
        assert.ok(beforeStart >= loads / 5, `only ${beforeStart} of ${loads} inputs came before the start`);
    });
}
