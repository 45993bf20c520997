// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// The browser quiz on the screens learners and teachers have, each emulated
// in headless Chromium with its size, pixel density and touch: the page
// fills the screen, shows every control whole with nothing to scroll
// sideways, keeps the list to whole rows, gives targets of 24 CSS pixels at
// least on a screen 768 wide or more, and plays a round by touch. The page is
// CRATER_LAKES_WEB_HTML; screenshots go to CRATER_LAKES_ARTEFACTS.

import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { launch, openQuiz, readState, settle } from './quizpage.mjs';

const html = process.env.CRATER_LAKES_WEB_HTML;
const artefacts = process.env.CRATER_LAKES_ARTEFACTS;
assert.ok(html, 'CRATER_LAKES_WEB_HTML names the page');

const regions = ['Австралия и Океания', 'Азия', 'Африка', 'Европа', 'Северна Америка',
    'Централна Америка и Карибите', 'Южна Америка'];

// Each screen with the row height in CSS pixels that the largest fitting
// layout gives it, how many rows its list then shows, and the lake in the
// last of them, answered by a tap with its own region.
const screens = [
    { name: 'a phone held upright', width: 390, height: 844, density: 3, mobile: true,
        row: 24, rows: 12, lake: 'Крейтър Лейк', region: 4 },
    { name: 'a phone held sideways', width: 844, height: 390, density: 3, mobile: true,
        row: 25, rows: 9, lake: 'Келуд', region: 1 },
    { name: 'a tablet held upright', width: 820, height: 1180, density: 2, mobile: true,
        row: 29, rows: 5, lake: 'Брачано', region: 3 },
    { name: 'a tablet held sideways', width: 1180, height: 820, density: 2, mobile: true,
        row: 42, rows: 5, lake: 'Брачано', region: 3 },
    { name: 'a Chromebook', width: 1366, height: 768, density: 1, mobile: false,
        row: 40, rows: 5, lake: 'Брачано', region: 3 },
    { name: 'a classroom whiteboard', width: 1920, height: 1080, density: 1, mobile: false,
        row: 56, rows: 5, lake: 'Брачано', region: 3 },
];

// WCAG 2.2's least target size (2.5.8), held wherever the screen is this wide.
const leastTarget = 24;
const targetsFrom = 768;

let browser;
before(async () => {
    browser = await launch();
});
after(async () => {
    await browser?.close();
});

// Where everything is, in the viewport, and what the page gives to scroll.
function measure() {
    const box = (element) => {
        const rect = element.getBoundingClientRect();
        return { left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom,
            width: rect.width, height: rect.height };
    };
    const list = document.getElementById('List1_0');
    const client = getComputedStyle(document.getElementById('client'));
    const scroller = document.scrollingElement;
    // Each caption's text, as wide as it runs and as high as its font, in
    // its control's rectangle.
    const clipped = [];
    const text = document.createRange();
    for (const element of document.querySelectorAll('#client .label, legend, .radio span, button')) {
        text.selectNodeContents(element);
        const inside = box(element.closest('[data-control]'));
        const shown = text.getBoundingClientRect();
        if (element.scrollWidth > element.clientWidth || shown.left < inside.left - 0.5
            || shown.right > inside.right + 0.5 || shown.top < inside.top - 0.5 || shown.bottom > inside.bottom + 0.5) {
            clipped.push(element.textContent);
        }
    }
    return {
        viewport: { width: innerWidth, height: innerHeight },
        scroll: { width: scroller.scrollWidth, clientWidth: scroller.clientWidth,
            height: scroller.scrollHeight, clientHeight: scroller.clientHeight },
        unit: parseFloat(client.getPropertyValue('--u')),
        controls: Array.from(document.querySelectorAll('[data-control]'), (element) => ({
            id: element.dataset.control, ...box(element),
        })),
        targets: [
            ...Array.from(document.querySelectorAll('.radio'), (radio) => ({ id: radio.id, ...box(radio) })),
            { id: 'Command1_0', ...box(document.getElementById('Command1_0')) },
            ...Array.from(list.children, (row) => ({ id: row.textContent, ...box(row) }))
                .filter((row) => row.top >= box(list).top && row.bottom <= box(list).bottom),
        ],
        list: { clientHeight: list.clientHeight, row: list.firstElementChild.getBoundingClientRect().height },
        // The feedback box has the focus at the start, and its mark.
        mark: document.activeElement === document.getElementById('Text1_0')
            ? parseFloat(getComputedStyle(document.activeElement).outlineWidth) : null,
        clipped,
    };
}

async function tap(page, selector) {
    const rect = await page.evaluate((chosen) => {
        const box = document.querySelector(chosen).getBoundingClientRect();
        return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
    }, selector);
    await page.touchscreen.tap(rect.x, rect.y);
    await settle(page);
}

for (const screen of screens) {
    const size = `${screen.width} × ${screen.height}`;
    test(`on ${screen.name}, ${size} at ${screen.density}×, the whole window fits and plays by touch`, async () => {
        const { context, page, problems } = await openQuiz(browser, html, {
            viewport: { width: screen.width, height: screen.height },
            zoom: screen.density, touch: true, mobile: screen.mobile,
        });
        const shown = await page.evaluate(measure);
        assert.deepEqual(shown.viewport, { width: screen.width, height: screen.height }, 'the emulated viewport');

        assert.ok(shown.scroll.width <= shown.scroll.clientWidth,
            `nothing scrolls sideways: ${shown.scroll.width} > ${shown.scroll.clientWidth}`);
        const outside = shown.controls.filter((each) => each.left < 0 || each.top < 0
            || each.right > screen.width + 0.01 || each.bottom > screen.height + 0.01);
        assert.deepEqual(outside.map((each) => `${each.id} ${Math.round(each.left)},${Math.round(each.top)}`
            + ` to ${Math.round(each.right)},${Math.round(each.bottom)}`), [], 'every control wholly on the screen');
        assert.deepEqual(shown.clipped, [], 'no caption cut off');

        assert.equal(shown.list.row, screen.row, 'the row height');
        const rows = Math.round(shown.list.clientHeight / shown.list.row);
        assert.ok(Math.abs(shown.list.clientHeight - rows * shown.list.row) <= 0.5,
            `whole rows: ${shown.list.clientHeight} for rows of ${shown.list.row}`);
        assert.equal(rows, screen.rows, 'rows shown');
        // The mark is 1.5 points at the page's scale, less what the browser
        // takes off to draw it in whole pixels.
        assert.ok(shown.mark > 2 * shown.unit - 1 && shown.mark <= 2 * shown.unit + 0.01,
            `the focus mark is ${shown.mark} CSS pixels at a scale of ${shown.unit}`);

        const smallest = shown.targets.reduce((least, each) =>
            (Math.min(each.width, each.height) < Math.min(least.width, least.height) ? each : least));
        const high = (id) => shown.targets.find((each) => each.id === id).height.toFixed(2);
        console.log(`${size} at ${screen.density}×: ${shown.unit.toFixed(4)} CSS pixels to the window's pixel, `
            + `rows of ${shown.list.row}, ${rows} shown, a region ${high('Option1_0')} high, the button `
            + `${high('Command1_0')}, the focus mark ${shown.mark}, the smallest target ${smallest.id} `
            + `${smallest.width.toFixed(2)} × ${smallest.height.toFixed(2)}`);
        if (screen.width >= targetsFrom) {
            const small = shown.targets.filter((each) => each.width < leastTarget || each.height < leastTarget);
            assert.deepEqual(small.map((each) => `${each.id} ${each.width.toFixed(2)} × ${each.height.toFixed(2)}`), [],
                `targets of ${leastTarget} CSS pixels at least`);
        }
        if (artefacts) {
            mkdirSync(artefacts, { recursive: true });
            await page.screenshot({ path: join(artefacts, `screen-${screen.width}x${screen.height}.png`) });
        }

        // A round by touch: the region, then the lake in the list's last row.
        await tap(page, `#Option1_${screen.region} span`);
        await tap(page, `#List1_0 > :nth-child(${screen.rows})`);
        let state = await readState(page);
        assert.equal(state.feedback,
            `Вярно. Кратерното езеро ${screen.lake} е в ${regions[screen.region]}.\r\n${screen.lake}`);
        assert.equal(state.rows.length, 31);
        assert.ok(!state.rows.includes(screen.lake), `${screen.lake} is gone from the list`);
        await tap(page, '#Command1_0');
        state = await readState(page);
        assert.deepEqual([state.feedback, state.rows.length, state.top], ['Нов избор', 32, 0]);
        assert.deepEqual(problems, []);
        await context.close();
    });
}

// Turned, the page lays itself out again at once, and the list keeps the
// lake at its top, still on a row's edge.
test('turning a phone keeps the list at its top row, whole rows on each screen', async () => {
    const { context, page } = await openQuiz(browser, html, {
        viewport: { width: 390, height: 844 }, zoom: 3, touch: true, mobile: true,
    });
    await page.evaluate(() => {
        const list = document.getElementById('List1_0');
        list.scrollTop = 5 * list.firstElementChild.getBoundingClientRect().height;
    });
    const seen = [];
    for (const viewport of [{ width: 844, height: 390 }, { width: 390, height: 844 }, { width: 1366, height: 768 }]) {
        await page.setViewportSize(viewport);
        await settle(page);
        const state = await readState(page);
        const offset = await page.evaluate(() => document.getElementById('List1_0').scrollTop);
        seen.push([state.rows[state.top], state.rowHeight, offset % state.rowHeight]);
    }
    assert.deepEqual(seen, [['Венчи', 25, 0], ['Венчи', 24, 0], ['Венчи', 40, 0]]);
    await context.close();
});
