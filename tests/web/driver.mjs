#!/usr/bin/env node
// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// The browser quiz for the behaviour suite: opens the page from its file in
// headless Chromium and takes one command a line on standard input, answering
// each with one line (see tests/behaviour/webdriver.h). All input is real,
// through the DevTools protocol, except putting the focus on a control and
// setting the list's scroll position, which the suite asks for as the
// program itself would do them.
//
//   node tests/web/driver.mjs build/web/dist/crater-lakes-1.00.html

import { createInterface } from 'node:readline';
import { PNG } from 'pngjs';
import {
    centre, clientOrigin, launch, openQuiz, readState, rectOf, settle, typeCharacter,
} from './quizpage.mjs';

const keys = {
    Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight',
    Home: 'Home', End: 'End', PageUp: 'PageUp', PageDown: 'PageDown',
    Space: 'Space', Return: 'Enter', Tab: 'Tab', BackTab: 'Shift+Tab',
};

const html = process.argv[2];
if (!html) {
    process.stderr.write('usage: driver.mjs PAGE.html\n');
    process.exit(2);
}

const browser = await launch();
const { context, page, cdp } = await openQuiz(browser, html);
await context.grantPermissions(['clipboard-read', 'clipboard-write']).catch(() => {});

const decode = (text) => decodeURIComponent(text || '');

async function pointAt(rect) {
    const origin = await clientOrigin(page);
    const point = centre(rect);
    return { x: origin.x + point.x, y: origin.y + point.y };
}

async function mustRect(selector) {
    const rect = await rectOf(page, selector);
    if (!rect) throw new Error(`nothing at ${selector}`);
    return rect;
}

async function rowRect(row) {
    return mustRect(`#List1_0 > [role=option]:nth-child(${Number(row) + 1})`);
}

async function click(rect, twice) {
    const point = await pointAt(rect);
    await page.mouse.click(point.x, point.y, { clickCount: twice === '1' ? 2 : 1 });
}

const commands = {
    async clickRegion(region, twice) {
        await click(await mustRect(`#Option1_${Number(region)}`), twice);
    },
    async clickRow(row, twice) {
        await click(await rowRect(row), twice);
    },
    async pressBelowRows() {
        const list = await mustRect('#List1_0');
        const count = await page.evaluate(() => document.getElementById('List1_0').children.length);
        const inner = await page.evaluate(() => {
            const element = document.getElementById('List1_0');
            return { top: element.clientTop, height: element.clientHeight };
        });
        const below = count > 0 ? await rowRect(count - 1) : { top: list.top + inner.top, height: 0 };
        const from = below.top + below.height;
        const to = list.top + inner.top + inner.height;
        if (to - from < 2) throw new Error('the list is full');
        const origin = await clientOrigin(page);
        const x = origin.x + list.left + list.width / 3;
        const y = origin.y + (from + to) / 2;
        await page.mouse.click(x, y);
    },
    async slideRow(row, dy) {
        const start = await pointAt(await rowRect(row));
        await page.mouse.move(start.x, start.y);
        await page.mouse.down();
        const steps = 8;
        for (let step = 1; step <= steps; ++step) {
            const wobble = step % 2 ? 3 : -3;
            await page.mouse.move(start.x + wobble, start.y + (Number(dy) * step) / steps);
        }
        await page.mouse.move(start.x, start.y + Number(dy));
        await page.mouse.up();
    },
    async wheel(notches) {
        const point = await pointAt(await mustRect('#List1_0'));
        await page.mouse.move(point.x, point.y);
        await page.mouse.wheel(0, 100 * Number(notches));
    },
    async scrollTo(top) {
        await page.evaluate((row) => {
            const list = document.getElementById('List1_0');
            list.scrollTop = row * parseFloat(getComputedStyle(list).getPropertyValue('--row'));
        }, Number(top));
    },
    async clickButton() {
        await click(await mustRect('#Command1_0'), '0');
    },
    async clickFeedback(y) {
        const box = await mustRect('#Text1_0');
        const origin = await clientOrigin(page);
        await page.mouse.click(origin.x + box.left + box.width / 2, origin.y + Number(y));
    },
    async key(name) {
        if (!keys[name]) throw new Error(`no key ${name}`);
        await page.keyboard.press(keys[name]);
    },
    async type(text) {
        for (const character of decode(text)) await typeCharacter(page, cdp, character);
    },
    async paste(text) {
        const written = await page
            .evaluate((shown) => navigator.clipboard.writeText(shown).then(() => true, () => false), decode(text))
            .catch(() => false);
        if (written) {
            await page.keyboard.press('Control+V');
            return;
        }
        // Headless without a clipboard: the paste event a Ctrl+V would raise.
        await page.evaluate((shown) => {
            const data = new DataTransfer();
            data.setData('text/plain', shown);
            const target = document.activeElement || document.body;
            target.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
        }, decode(text));
    },
    async focus(name) {
        const found = await page.evaluate((id) => {
            const control = document.getElementById(id);
            if (!control) return false;
            (control.querySelector('input') || control).focus();
            return true;
        }, decode(name));
        if (!found) throw new Error(`no control ${name}`);
    },
    async leaveAndComeBack() {
        const other = await context.newPage();
        await other.bringToFront();
        await settle(other);
        await page.bringToFront();
        await other.close();
    },
    async state() {
        const shown = await readState(page);
        return ['state', shown.rows.map(encodeURIComponent).join('|'), shown.selected, shown.caret, shown.top,
            shown.visibleRows, shown.checked, encodeURIComponent(shown.feedback), shown.focus || '-'].join('\t');
    },
    async grab() {
        const origin = await clientOrigin(page);
        const size = await page.evaluate(() => {
            const client = document.getElementById('client');
            return { width: client.offsetWidth, height: client.offsetHeight };
        });
        const png = PNG.sync.read(await page.screenshot({
            clip: { x: origin.x, y: origin.y, width: size.width, height: size.height },
        }));
        const rgb = Buffer.alloc(png.width * png.height * 3);
        for (let at = 0; at < png.width * png.height; ++at) {
            rgb[at * 3] = png.data[at * 4];
            rgb[at * 3 + 1] = png.data[at * 4 + 1];
            rgb[at * 3 + 2] = png.data[at * 4 + 2];
        }
        return `image ${png.width} ${png.height} ${rgb.toString('base64')}`;
    },
    async rowRect(row) {
        const rect = await rowRect(row);
        return `rect ${[rect.left, rect.top, rect.width, rect.height].map(Math.round).join(' ')}`;
    },
    async controlRect(name) {
        const rect = await mustRect(`#${decode(name)}`);
        return `rect ${[rect.left, rect.top, rect.width, rect.height].map(Math.round).join(' ')}`;
    },
};

const lines = createInterface({ input: process.stdin, terminal: false });
for await (const line of lines) {
    const [name, ...args] = line.trim().split(' ');
    let reply;
    try {
        const command = Object.hasOwn(commands, name) ? commands[name] : null;
        if (!command) throw new Error(`no command ${name}`);
        reply = await command(...args);
        // What the input did is on the page before the next command reads it.
        await settle(page);
    } catch (error) {
        reply = `error ${String(error.message || error).split('\n')[0]}`;
    }
    process.stdout.write(`${reply || 'ok'}\n`);
}
await browser.close();
