// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// The browser quiz in headless Chromium: what a screen reader gets, that the
// page asks for nothing, its size, zoom, and a round by keyboard and by mouse.
// The page is CRATER_LAKES_WEB_HTML; screenshots go to CRATER_LAKES_ARTEFACTS.

import assert from 'node:assert/strict';
import { mkdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import {
    centre, clientOrigin, launch, openQuiz, readState, rectOf, settle, typeCharacter,
} from './quizpage.mjs';

const html = process.env.CRATER_LAKES_WEB_HTML;
const artefacts = process.env.CRATER_LAKES_ARTEFACTS;
assert.ok(html, 'CRATER_LAKES_WEB_HTML names the page');

const regions = ['Австралия и Океания', 'Азия', 'Африка', 'Европа', 'Северна Америка',
    'Централна Америка и Карибите', 'Южна Америка'];

let browser;
before(async () => {
    browser = await launch();
});
after(async () => {
    await browser?.close();
});

async function shot(page, name) {
    if (!artefacts) return;
    mkdirSync(artefacts, { recursive: true });
    await page.screenshot({ path: join(artefacts, `${name}.png`), fullPage: true });
}

async function clickAt(page, selector, options = {}) {
    const origin = await clientOrigin(page);
    const point = centre(await rectOf(page, selector));
    await page.mouse.click(origin.x + point.x, origin.y + (options.y ?? point.y), options);
    await settle(page);
}

test('the page is at most 256 KiB', () => {
    const size = statSync(html).size;
    console.log(`${html}: ${size} bytes (${(size / 1024).toFixed(1)} KiB)`);
    assert.ok(size <= 256 * 1024, `${size} bytes`);
});

test('from its file the page makes no request and breaks none of its policy', async () => {
    const { context, page, requests, problems } = await openQuiz(browser, html);
    await clickAt(page, '#Option1_3');
    await clickAt(page, '#List1_0 > :first-child');
    assert.deepEqual(requests, []);
    assert.deepEqual(problems, []);
    assert.equal((await readState(page)).rows.length, 31, 'the quiz ran');
    await context.close();
});

test('Chromium names every control as the desktop window does', async () => {
    const { context, page, cdp } = await openQuiz(browser, html);
    const tree = async () => (await cdp.send('Accessibility.getFullAXTree')).nodes.filter((node) => !node.ignored);
    const named = (nodes, role) => nodes.filter((node) => node.role?.value === role).map((node) => node.name?.value);
    let nodes = await tree();

    assert.equal(named(nodes, 'RootWebArea')[0], 'География - угаснали вулкани, езера');
    assert.deepEqual(named(nodes, 'radio'), regions);
    assert.deepEqual(named(nodes, 'button'), ['Изчисти']);
    assert.deepEqual(named(nodes, 'group'), ['Регион']);
    assert.deepEqual(named(nodes, 'textbox'), ['Съобщения']);
    assert.deepEqual(named(nodes, 'listbox'), ['Имена на кратерни езера']);
    const texts = named(nodes, 'StaticText');
    for (const label of ['География - региони, кратерни езера', 'Имена на кратерни езера']) {
        assert.ok(texts.includes(label), label);
    }
    const list = nodes.find((node) => node.role?.value === 'listbox');
    const options = nodes.filter((node) => node.role?.value === 'option' && list.childIds.includes(node.nodeId));
    assert.equal(options.length, 32);
    assert.equal(options[0].name.value, 'Албано');
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'bg');

    // Each verdict, and the new round, is said in the polite live region.
    const spoken = async () => {
        nodes = await tree();
        const live = nodes.find((node) => node.properties?.some((p) => p.name === 'live' && p.value.value === 'polite')
            && node.properties?.some((p) => p.name === 'atomic' || p.name === 'live'));
        assert.ok(live, 'a polite live region');
        const inside = new Set();
        const walk = (id) => {
            const node = nodes.find((each) => each.nodeId === id);
            if (!node) return;
            if (node.role?.value === 'StaticText') inside.add(node.name.value);
            (node.childIds || []).forEach(walk);
        };
        walk(live.nodeId);
        return [...inside].join(' ');
    };
    await clickAt(page, '#Option1_1');
    await clickAt(page, '#List1_0 > :nth-child(2)');
    assert.equal(await spoken(), 'Грешка! Кратерното езеро Атитлан не е в Азия.');
    await clickAt(page, '#Command1_0');
    assert.equal(await spoken(), 'Нов избор');
    await context.close();
});

for (const zoom of [1.5, 2]) {
    test(`at ${zoom * 100} % zoom the list shows whole rows and nothing is clipped`, async () => {
        // A browser window of 800 × 600 screen pixels, zoomed.
        const viewport = { width: Math.round(800 / zoom), height: Math.round(600 / zoom) };
        const { context, page } = await openQuiz(browser, html, { zoom, viewport });
        const shown = await readState(page);
        assert.equal(shown.visibleRows, 5);
        const layout = await page.evaluate(() => {
            const list = document.getElementById('List1_0');
            const client = document.getElementById('client').getBoundingClientRect();
            const scroller = document.scrollingElement;
            const overflowing = [];
            for (const element of document.querySelectorAll('#client .label, legend, .radio span, button')) {
                if (element.scrollWidth > element.clientWidth || element.scrollHeight > element.clientHeight) {
                    overflowing.push(element.textContent);
                }
                const box = element.getBoundingClientRect();
                if (box.left < client.left || box.right > client.right || box.top < client.top || box.bottom > client.bottom) {
                    overflowing.push(`${element.textContent} outside the window`);
                }
            }
            return {
                rest: list.clientHeight % parseFloat(getComputedStyle(list).getPropertyValue('--row')),
                left: client.left + scrollX,
                top: client.top + scrollY,
                reachableRight: scroller.scrollWidth >= client.right + scrollX - 0.5,
                reachableBottom: scroller.scrollHeight >= client.bottom + scrollY - 0.5,
                overflowing,
            };
        });
        assert.equal(layout.rest, 0, 'no half row');
        assert.ok(layout.left >= 0 && layout.top >= 0, 'the window starts inside the page');
        assert.ok(layout.reachableRight && layout.reachableBottom, 'the page scrolls to the whole window');
        assert.deepEqual(layout.overflowing, []);
        await shot(page, `zoom-${zoom * 100}`);
        await context.close();
    });
}

test('a round by keyboard: Tab order, keys that only move, keys that answer, the reset', async () => {
    const { context, page, cdp } = await openQuiz(browser, html);
    const key = async (name) => {
        await page.keyboard.press(name);
        await settle(page);
    };
    let shown = await readState(page);
    assert.equal(shown.focus, 'Text1_0');

    // After the regions Tab goes round to the page's first control, as in
    // the desktop windows.
    const order = [];
    for (let step = 0; step < 4; ++step) {
        await key('Tab');
        order.push((await readState(page)).focus);
    }
    assert.deepEqual(order, ['List1_0', 'Command1_0', 'Option1_0', 'Text1_0']);

    // No region: the keys only move the caret.
    await key('Tab');
    assert.equal((await readState(page)).focus, 'List1_0');
    await key('End');
    shown = await readState(page);
    assert.deepEqual([shown.caret, shown.top, shown.rows.length, shown.selected], [31, 27, 32, 0 - 1]);
    await key('Home');
    await key('PageDown');
    shown = await readState(page);
    assert.deepEqual([shown.caret, shown.top, shown.rows.length], [4, 0, 32]);

    // A region by the arrow keys, then the letter answers the next lake with it.
    await key('Tab');
    await key('Tab');
    await key('ArrowDown');
    shown = await readState(page);
    assert.deepEqual([shown.checked, shown.focus, shown.feedback], [1, 'Option1_1', '']);
    await key('Shift+Tab');
    await key('Shift+Tab');
    await typeCharacter(page, cdp, 'к');
    await settle(page);
    shown = await readState(page);
    assert.equal(shown.feedback, 'Грешка! Кратерното езеро Катмаи не е в Азия.\r\n');
    assert.deepEqual([shown.rows[7], shown.caret, shown.checked, shown.rows.length], ['Келуд', 7, -1, 31]);
    await shot(page, 'keyboard-answer');

    // Space answers the lake under the caret. With no region checked, Tab
    // enters the group on its first button.
    await key('Tab');
    await key('Tab');
    await key('ArrowDown');
    await key('Shift+Tab');
    await key('Shift+Tab');
    await key('Space');
    shown = await readState(page);
    assert.equal(shown.feedback, 'Вярно. Кратерното езеро Келуд е в Азия.\r\nКелуд');
    assert.deepEqual([shown.rows[7], shown.caret, shown.rows.length], ['Керид', 7, 30]);

    await key('Tab');
    await key('Enter');
    shown = await readState(page);
    assert.deepEqual([shown.rows.length, shown.caret, shown.top, shown.checked, shown.feedback],
        [32, 0, 0, -1, 'Нов избор']);
    await context.close();
});

test('a round by mouse and touch: one press answers one lake', async () => {
    const { context, page } = await openQuiz(browser, html, { touch: true });
    // One pick, one call into the quiz: what the quiz then does to the list
    // is not reported back to it.
    const calls = () => page.evaluate(() => craterInput.answerCalls());
    const atStart = await calls();
    await clickAt(page, '#Option1_3');
    await clickAt(page, '#List1_0 > :first-child');
    assert.equal(await calls() - atStart, 1);
    let shown = await readState(page);
    assert.equal(shown.feedback, 'Вярно. Кратерното езеро Албано е в Европа.\r\nАлбано');
    assert.deepEqual([shown.rows[0], shown.focus, shown.checked], ['Атитлан', 'List1_0', -1]);

    // With no region a press only moves the caret.
    await clickAt(page, '#List1_0 > :nth-child(3)');
    shown = await readState(page);
    assert.deepEqual([shown.rows.length, shown.caret, shown.selected], [31, 2, -1]);
    assert.equal(await calls() - atStart, 2);

    // A slide with the button held answers the row pressed and nothing more.
    await clickAt(page, '#Option1_5');
    const origin = await clientOrigin(page);
    const first = centre(await rectOf(page, '#List1_0 > :first-child'));
    await page.mouse.move(origin.x + first.x, origin.y + first.y);
    await page.mouse.down();
    for (let dy = 4; dy <= 60; dy += 4) await page.mouse.move(origin.x + first.x + (dy % 8 ? 3 : -3), origin.y + first.y + dy);
    await page.mouse.up();
    await settle(page);
    shown = await readState(page);
    assert.equal(shown.feedback.split('\r\n')[0], 'Вярно. Кратерното езеро Атитлан е в Централна Америка и Карибите.');
    assert.equal(shown.rows.length, 30);

    // A press on the window's face, beside every control, leaves the focus
    // where it was, as in the desktop windows.
    await clickAt(page, '#Option1_4');
    const title = await rectOf(page, '#Label1_0');
    await page.mouse.click(origin.x + title.left + title.width + 20, origin.y + title.top + 4);
    shown = await readState(page);
    assert.deepEqual([shown.focus, shown.checked], ['Option1_4', 4]);

    // The wheel scrolls whole rows, three to a notch.
    const list = centre(await rectOf(page, '#List1_0'));
    await page.mouse.move(origin.x + list.x, origin.y + list.y);
    await page.mouse.wheel(0, 100);
    await page.waitForFunction(() => document.getElementById('List1_0').scrollTop > 0);
    shown = await readState(page);
    assert.equal(shown.top, 3);

    // A tap answers as a press does.
    await clickAt(page, '#Option1_2');
    const tapped = centre(await rectOf(page, '#List1_0 > :nth-child(4)'));
    const before = (await readState(page)).rows[3];
    await page.touchscreen.tap(origin.x + tapped.x, origin.y + tapped.y);
    await settle(page);
    shown = await readState(page);
    assert.equal(before, 'Венчи');
    assert.equal(shown.feedback.split('\r\n')[0], 'Вярно. Кратерното езеро Венчи е в Африка.');
    await shot(page, 'mouse-round');

    // A key's pick, answered or refused, is one call too; the reset none.
    const rows = shown.rows.length;
    const beforeKeys = await calls();
    for (const key of ['ArrowDown', 'End', 'Space']) {
        await clickAt(page, '#Option1_1');
        await page.focus('#List1_0');
        await page.keyboard.press(key);
        await settle(page);
    }
    await page.keyboard.press('Home');
    await settle(page);
    assert.equal(await calls() - beforeKeys, 4);
    assert.equal((await readState(page)).rows.length, rows - 3);
    const beforeReset = await calls();
    await clickAt(page, '#Command1_0');
    assert.equal(await calls(), beforeReset);
    shown = await readState(page);
    assert.deepEqual([shown.rows.length, shown.top, shown.caret, shown.feedback], [32, 0, 0, 'Нов избор']);
    await context.close();
});
