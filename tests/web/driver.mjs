#!/usr/bin/env node
// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// The browser quiz for the behaviour suite: opens the page from its file in a
// browser and takes one command a line on standard input, answering each
// with one line (see tests/behaviour/webdriver.h). The browser is headless
// Chromium, or the one CRATER_LAKES_WEB_ENGINE names: firefox (Firefox ESR,
// headless) or webkit (WebKitGTK, which needs a display); engines/ holds
// each one's mechanics. All input is real, through the browser's automation
// protocol, except putting the focus on a control and setting the list's
// scroll position, which the suite asks for as the program itself would do
// them. Every input is answered with what the page shows after it, so that
// reading the state back costs no second trip. "reopen" opens the page
// again, as the suite's next window.
//
//   node tests/web/driver.mjs build/web/dist/crater-lakes-1.00.html

import { createInterface } from 'node:readline';
import { PNG } from 'pngjs';
import { readState, settle, viewport } from './quizpage.mjs';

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
const engines = ['chromium', 'firefox', 'webkit'];
const engine = process.env.CRATER_LAKES_WEB_ENGINE || 'chromium';
if (!engines.includes(engine)) {
    process.stderr.write(`CRATER_LAKES_WEB_ENGINE: ${engine} is none of ${engines.join(', ')}\n`);
    process.exit(2);
}

// At a zoom other than 1 where CRATER_LAKES_WEB_ZOOM asks for one: the page
// drawn at that many device pixels to a CSS pixel, the grab and the
// rectangles in device pixels, the input in CSS pixels.
const zoom = Number(process.env.CRATER_LAKES_WEB_ZOOM) || 1;

const { start } = await import(`./engines/${engine}.mjs`);
const browser = await start({ zoom, viewport });
let page = await browser.open(html);

const decode = (text) => decodeURIComponent(text || '');

// Where the mouse is, so that a wheel over the list it is already over
// needs no move first.
let mouseAt = null;
async function moveMouse(point) {
    if (!mouseAt || mouseAt.x !== point.x || mouseAt.y !== point.y) {
        await page.mouse.move(point.x, point.y);
        mouseAt = point;
    }
}

// Where on the page, in CSS pixels, a point of `selector` is: its centre,
// or (`x`, `y`) from its top left corner. One trip.
async function pointOf(selector, x, y) {
    const point = await page.evaluate(([chosen, across, down]) => {
        const element = document.querySelector(chosen);
        if (!element) return null;
        const box = element.getBoundingClientRect();
        return across === null
            ? { x: box.left + box.width / 2, y: box.top + box.height / 2 }
            : { x: box.left + across, y: box.top + down };
    }, [selector, x === undefined ? null : Number(x), y === undefined ? null : Number(y)]);
    if (!point) throw new Error(`nothing at ${selector}`);
    return point;
}

const rowSelector = (row) => `#List1_0 > [role=option]:nth-child(${Number(row) + 1})`;

// A finger, where the engine gives one.
function finger() {
    if (!page.touch) throw new Error(`no touch here: ${page.noTouch}`);
    return page.touch;
}

async function tap(point) {
    await finger().start(point.x, point.y);
    await finger().end();
    await settle(page);
}

// Until the list has stopped scrolling: two frames with the same offset.
async function waitForScrollEnd() {
    for (const began = performance.now(); ;) {
        const still = await page.evaluate(() => new Promise((done) => {
            const list = document.getElementById('List1_0');
            const before = list.scrollTop;
            requestAnimationFrame(() => requestAnimationFrame(() => done(list.scrollTop === before)));
        }));
        if (still) return;
        if (performance.now() - began > 5000) throw new Error('the list is still scrolling after 5 s');
        await new Promise((done) => setTimeout(done, 50));
    }
}

async function click(selector, twice) {
    const point = await pointOf(selector);
    await page.mouse.click(point.x, point.y, twice === '1' ? 2 : 1);
    mouseAt = point;
}

// The rectangle of `selector` in the client area, as a reply.
async function rectReply(selector) {
    const rect = await page.evaluate((chosen) => {
        const client = document.getElementById('client').getBoundingClientRect();
        const element = document.querySelector(chosen);
        if (!element) return null;
        const box = element.getBoundingClientRect();
        return [box.left - client.left, box.top - client.top, box.width, box.height];
    }, selector);
    if (!rect) throw new Error(`nothing at ${selector}`);
    return `rect ${rect.map((value) => Math.round(value * zoom)).join(' ')}`;
}

async function stateReply() {
    const shown = await readState(page);
    return ['state', shown.rows.map(encodeURIComponent).join('|'), shown.selected, shown.caret, shown.top,
        shown.visibleRows, shown.checked, encodeURIComponent(shown.feedback), shown.focus || '-'].join('\t');
}

// What the learner does. Each is answered with the state after it: the
// protocol's events are handled by the page before their calls return, and
// the page's handlers change it at once.
const inputs = {
    async clickRegion(region, twice) {
        await click(`#Option1_${Number(region)}`, twice);
    },
    async clickRow(row, twice) {
        await click(rowSelector(row), twice);
    },
    async pressBelowRows() {
        const point = await page.evaluate(() => {
            const list = document.getElementById('List1_0');
            const box = list.getBoundingClientRect();
            const inner = box.top + list.clientTop;
            const last = list.lastElementChild;
            const from = last ? last.getBoundingClientRect().bottom : inner;
            const to = inner + list.clientHeight;
            return to - from < 2 ? null : { x: box.left + box.width / 3, y: (from + to) / 2 };
        });
        if (!point) throw new Error('the list is full');
        await page.mouse.click(point.x, point.y, 1);
        mouseAt = point;
    },
    async slideRow(row, dy) {
        const start = await pointOf(rowSelector(row));
        await moveMouse(start);
        await page.mouse.down();
        // Each move waits for the frame that takes it; four are a wobble.
        const steps = 4;
        for (let step = 1; step <= steps; ++step) {
            const wobble = step % 2 ? 3 : -3;
            await page.mouse.move(start.x + wobble, start.y + (Number(dy) * step) / steps);
        }
        const end = { x: start.x, y: start.y + Number(dy) };
        await page.mouse.move(end.x, end.y);
        await page.mouse.up();
        mouseAt = end;
    },
    async wheel(notches) {
        // The page takes the wheel itself, before the event's call returns.
        await moveMouse(await pointOf('#List1_0'));
        await page.mouse.wheel(100 * Number(notches));
    },
    async scrollTo(top) {
        await page.evaluate((row) => {
            const list = document.getElementById('List1_0');
            list.scrollTop = row * parseFloat(getComputedStyle(list).getPropertyValue('--row'));
        }, Number(top));
    },
    // A finger, through the protocol's touch events, as a touch screen gives them.
    async tapRow(row) {
        await tap(await pointOf(rowSelector(row)));
    },
    async tapControl(name) {
        const id = decode(name);
        await tap(await pointOf(id.startsWith('Option1_') ? `#${id} span` : `#${id}`));
    },
    async swipeRow(row, dy, back) {
        // In the grab's pixels from the suite, in CSS pixels here.
        const distance = Number(dy) / zoom;
        const start = await pointOf(rowSelector(row));
        const path = [];
        const steps = 12;
        for (let step = 1; step <= steps; ++step) path.push(start.y + (distance * step) / steps);
        if (back === '1') for (let step = steps - 1; step >= 0; --step) path.push(start.y + (distance * step) / steps);
        const touch = finger();
        await touch.start(start.x, start.y);
        for (const y of path) await touch.move(start.x, y);
        // Held still before it is lifted, so that the list does not fling on.
        await new Promise((done) => setTimeout(done, 150));
        await touch.move(start.x, path[path.length - 1]);
        await touch.end();
        await settle(page);
        await waitForScrollEnd();
    },
    async longPressRow(row) {
        const point = await pointOf(rowSelector(row));
        await finger().start(point.x, point.y);
        await new Promise((done) => setTimeout(done, 1000));
        await finger().end();
        await settle(page);
    },
    async clickButton() {
        await click('#Command1_0', '0');
    },
    async clickFeedback(y) {
        // Where the desktop drivers press it: 40 pixels in, `y` down the box.
        const point = await pointOf('#Text1_0', 40, y);
        await page.mouse.click(point.x, point.y, 1);
        mouseAt = point;
    },
    async key(name) {
        if (!keys[name]) throw new Error(`no key ${name}`);
        await page.press(keys[name]);
    },
    async type(text) {
        for (const character of decode(text)) await page.typeCharacter(character);
    },
    // A letter with Alt or Ctrl held, as the keyboard sends it: the key, the
    // modifier, and no text.
    async chord(modifier, letter) {
        const held = { Alt: 'Alt', Ctrl: 'Control' };
        if (!held[modifier]) throw new Error(`no modifier ${modifier}`);
        await page.chord(held[modifier], decode(letter));
    },
    async paste(text) {
        const written = await page
            .evaluate((shown) => navigator.clipboard.writeText(shown).then(() => true, () => false), decode(text))
            .catch(() => false);
        if (written) {
            await page.press('Control+V');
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
        if (!page.leaveAndComeBack) throw new Error(`no leaving here: ${page.noLeaving}`);
        await page.leaveAndComeBack();
        await settle(page);
    },
};

// The page's pixels in `box` (CSS pixels), as "image WIDTH HEIGHT RGB" with
// the RGB bytes in base64.
async function imageReply(box) {
    const png = PNG.sync.read(await page.screenshot(box));
    const rgb = Buffer.alloc(png.width * png.height * 3);
    for (let at = 0; at < png.width * png.height; ++at) {
        rgb[at * 3] = png.data[at * 4];
        rgb[at * 3 + 1] = png.data[at * 4 + 1];
        rgb[at * 3 + 2] = png.data[at * 4 + 2];
    }
    return `image ${png.width} ${png.height} ${rgb.toString('base64')}`;
}

// The page opened afresh for the suite's next window, in the same browser:
// a fresh context, or the engine's one window read anew. What it shows then.
async function reopen() {
    await page.close();
    page = await browser.open(html);
    mouseAt = null;
    return stateReply();
}

// What the page shows; these change nothing.
const reads = {
    state: stateReply,
    // Whether a finger is real input here: "touches 1", or "touches 0" and why not.
    async touches() {
        return page.touch ? 'touches 1' : `touches 0 ${encodeURIComponent(page.noTouch)}`;
    },
    async grab() {
        // The client area, one CSS pixel to `zoom` pixels of the image.
        const box = await page.evaluate(() => {
            const client = document.getElementById('client').getBoundingClientRect();
            return { x: client.left, y: client.top, width: client.width, height: client.height };
        });
        return imageReply(box);
    },
    // `text` alone, black on `face` (six hex digits), in the font in which
    // control `name` shows its caption, at the grab's scale: how the caption
    // must look. Drawn over the page's top left corner for the shot, then
    // taken away again.
    async sampleText(name, text, face) {
        const box = await page.evaluate(({ id, caption, colour }) => {
            const control = document.getElementById(id);
            const shows = control.querySelector('legend, span') || control;
            const style = getComputedStyle(shows);
            // At the caption's own fraction of a pixel, which its letters'
            // edges are drawn by.
            const text = document.createRange();
            text.selectNodeContents(shows);
            const from = text.getBoundingClientRect();
            const sample = document.createElement('span');
            sample.id = 'sample-text';
            sample.textContent = caption;
            Object.assign(sample.style, {
                position: 'fixed', left: `${from.left - Math.floor(from.left)}px`,
                top: `${from.top - Math.floor(from.top)}px`, zIndex: '2147483647', margin: '0',
                padding: '2px 4px', border: 'none', whiteSpace: 'pre', lineHeight: 'normal',
                color: '#000', background: `#${colour}`, fontFamily: style.fontFamily,
                fontSize: style.fontSize, fontWeight: style.fontWeight, fontStyle: style.fontStyle,
            });
            document.body.append(sample);
            const shown = sample.getBoundingClientRect();
            return { x: 0, y: 0, width: Math.ceil(shown.right), height: Math.ceil(shown.bottom) };
        }, { id: decode(name), caption: decode(text), colour: face });
        try {
            return await imageReply(box);
        } finally {
            await page.evaluate(() => document.getElementById('sample-text').remove());
        }
    },
    async rowRect(row) {
        return rectReply(rowSelector(row));
    },
    async controlRect(name) {
        return rectReply(`#${decode(name)}`);
    },
    // Every control the page made, as "id:parent:left:top:width:height:caption"
    // from the top left corner of its parent, the client area for none ("-"),
    // with the text it shows of its own, percent-encoded. An
    // element that takes the focus or stands in the client area without
    // belonging to a control is made too, with id "?".
    async made() {
        const all = await page.evaluate(() => {
            const client = document.getElementById('client');
            const controlOf = (element) => element.parentElement.closest('[data-control]');
            const focusable = (element) => element.tabIndex >= 0 && !element.disabled;
            const made = [];
            for (const element of client.querySelectorAll('*')) {
                const control = element.dataset.control;
                const owner = controlOf(element);
                const loose = !control && !owner && (element.parentElement === client || focusable(element));
                if (!control && !loose) continue;
                if (!control && element.classList.contains('live') && element.previousElementSibling
                    && element.previousElementSibling.id === 'Text1_0') {
                    // The feedback box's announcements for screen readers: a part of the box.
                    continue;
                }
                const parent = owner || client;
                const box = element.getBoundingClientRect();
                const frame = parent.getBoundingClientRect();
                const captionOf = {
                    FIELDSET: () => element.querySelector('legend').textContent,
                    LABEL: () => element.querySelector('span').textContent,
                    DIV: () => (element.getAttribute('role') === 'listbox' ? '' : element.textContent),
                    BUTTON: () => element.textContent,
                };
                const caption = control && captionOf[element.tagName] ? captionOf[element.tagName]() : '';
                made.push([control || '?', owner ? owner.dataset.control : '-',
                    box.left - frame.left, box.top - frame.top, box.width, box.height]
                    .map((value) => (typeof value === 'number' ? Math.round(value) : value))
                    .concat(encodeURIComponent(caption)).join(':'));
            }
            return made;
        });
        return `made ${all.join(' ')}`;
    },
    // The controls the Tab key takes, from the first, pressed through; a
    // radio group is one stop for Tab, standing for its buttons in order.
    async tabOrder() {
        const order = [];
        const first = await page.evaluate(() => {
            const start = document.activeElement;
            const focusable = Array.from(document.querySelectorAll('#client [data-control]'))
                .map((control) => control.querySelector('input') || control)
                .find((element) => element.tabIndex >= 0);
            focusable.focus();
            window.craterTabStart = start;
            return focusable.closest('[data-control]').dataset.control;
        });
        let at = first;
        for (let guard = 0; guard < 40; ++guard) {
            if (at && at !== order[order.length - 1]) {
                if (at.startsWith('Option1_')) {
                    const group = await page.evaluate(() => Array.from(
                        document.querySelectorAll('input[type=radio][name=region]'),
                        (radio) => radio.closest('[data-control]').dataset.control));
                    order.push(...group.filter((id) => !order.includes(id)));
                } else {
                    order.push(at);
                }
            }
            await page.press('Tab');
            at = await page.evaluate(() => {
                const focused = document.activeElement && document.activeElement.closest('[data-control]');
                return focused ? focused.dataset.control : null;
            });
            if (at === first) break;
        }
        await page.evaluate(() => {
            if (window.craterTabStart) window.craterTabStart.focus();
            delete window.craterTabStart;
        });
        return `tabs ${order.join(' ')}`;
    },
};

// With CRATER_LAKES_DRIVER_TIMES set, where the driver's time went, by
// command, on standard error at the end.
const spent = process.env.CRATER_LAKES_DRIVER_TIMES ? new Map() : null;

const lines = createInterface({ input: process.stdin, terminal: false });
for await (const line of lines) {
    const [name, ...args] = line.trim().split(' ');
    const began = spent ? performance.now() : 0;
    let reply;
    try {
        if (Object.hasOwn(inputs, name)) {
            await inputs[name](...args);
            reply = await stateReply();
        } else if (Object.hasOwn(reads, name)) {
            reply = await reads[name](...args);
        } else if (name === 'reopen') {
            reply = await reopen();
        } else {
            throw new Error(`no command ${name}`);
        }
    } catch (error) {
        reply = `error ${String(error.message || error).split('\n')[0]}`;
    }
    process.stdout.write(`${reply}\n`);
    if (spent) {
        const [count, total] = spent.get(name) || [0, 0];
        spent.set(name, [count + 1, total + performance.now() - began]);
    }
}
await page.close();
await browser.close();
if (spent) {
    for (const [name, [count, total]] of [...spent].sort((a, b) => b[1][1] - a[1][1])) {
        process.stderr.write(`${name}: ${count} in ${total.toFixed(0)} ms, ${(total / count).toFixed(2)} ms each\n`);
    }
}
