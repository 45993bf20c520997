// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// The browser quiz in Debian's headless Chromium, shared by the page tests
// and the behaviour suite's driver: the launch, the page opened from its
// file with every request refused, and real input through the DevTools
// protocol.

import { accessSync, constants } from 'node:fs';
import { delimiter, join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

// The browser comes from the system, never from a download.
export function chromiumOnPath() {
    for (const name of ['chromium', 'chromium-browser']) {
        for (const dir of (process.env.PATH || '').split(delimiter)) {
            const candidate = join(dir, name);
            try {
                accessSync(candidate, constants.X_OK);
                return candidate;
            } catch {
                // not here
            }
        }
    }
    throw new Error('no chromium on PATH');
}

// What Chromium is started with besides, so that it asks nothing of the
// network while it runs.
export const chromiumArguments = [
    '--disable-background-networking',
    '--disable-component-update',
    '--no-first-run',
    '--disable-sync',
    '--disable-quic',
];

// Headless unless `options.headed`, which needs a display.
export async function launch(options = {}) {
    return chromium.launch({
        executablePath: chromiumOnPath(),
        headless: !options.headed,
        // Chromium's sandbox does not run as root; playwright then turns it off itself.
        chromiumSandbox: process.getuid() !== 0,
        args: chromiumArguments,
        timeout: 30000,
    });
}

// The window's own size, 499 × 345: the page fills the viewport it has, and
// in this one it is the window at its own scale, one CSS pixel to a pixel of
// the layout table, on the pixel grid.
export const viewport = { width: 499, height: 345 };

// Opens the quiz in a fresh context. Every request but the page's own file is
// refused and recorded, and so is every breach of the page's policy.
export async function openQuiz(browser, html, options = {}) {
    const context = await browser.newContext({
        viewport: options.viewport || viewport,
        deviceScaleFactor: options.zoom || 1,
        hasTouch: Boolean(options.touch),
        // A phone's or a tablet's browser: the page's viewport tag counts.
        isMobile: Boolean(options.mobile),
        locale: 'bg-BG',
    });
    const url = pathToFileURL(html).href;
    const requests = [];
    await context.route('**/*', (route) => {
        if (route.request().url() !== url) requests.push(route.request().url());
        return route.request().url() === url ? route.continue() : route.abort();
    });
    const page = await context.newPage();
    page.on('request', (request) => {
        if (request.url() !== url) requests.push(request.url());
    });
    const problems = [];
    page.on('pageerror', (error) => problems.push(`error: ${error.message}`));
    page.on('console', (message) => {
        if (message.type() === 'error') problems.push(`console: ${message.text()}`);
    });
    await page.addInitScript(() => {
        document.addEventListener('securitypolicyviolation', (event) => {
            console.error(`policy: ${event.violatedDirective} ${event.blockedURI}`);
        });
    });
    // A script of the caller's, run before the page's own.
    if (options.beforePage) await page.addInitScript(options.beforePage);
    await page.goto(url);
    await page.waitForSelector('#List1_0 [role=option]', { timeout: 15000 });
    const cdp = await context.newCDPSession(page);
    return { context, page, cdp, requests, problems };
}

// The client area's top left corner in the page, in CSS pixels.
export async function clientOrigin(page) {
    return page.evaluate(() => {
        const box = document.getElementById('client').getBoundingClientRect();
        return { x: box.left, y: box.top };
    });
}

// The rectangle of `selector` in the client area.
export async function rectOf(page, selector) {
    return page.evaluate((chosen) => {
        const client = document.getElementById('client').getBoundingClientRect();
        const element = document.querySelector(chosen);
        if (!element) return null;
        const box = element.getBoundingClientRect();
        return { left: box.left - client.left, top: box.top - client.top, width: box.width, height: box.height };
    }, selector);
}

export function centre(rect) {
    return { x: rect.left + rect.width / 2, y: rect.top + rect.height / 2 };
}

// One character as a key of its own: a keydown the page sees with that key,
// for letters beyond the US keyboard too.
export async function typeCharacter(page, cdp, character) {
    if (/^[\x21-\x7e]$/.test(character)) {
        await page.keyboard.press(character);
        return;
    }
    await cdp.send('Input.dispatchKeyEvent', {
        type: 'keyDown', key: character, text: character, unmodifiedText: character,
    });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: character });
}

// Until the page has drawn what the last input did.
export async function settle(page) {
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

// What the page shows, read off its controls.
export async function readState(page) {
    return page.evaluate(() => {
        const list = document.getElementById('List1_0');
        const rows = Array.from(list.children);
        const rowHeight = parseFloat(getComputedStyle(list).getPropertyValue('--row'));
        const caretId = list.getAttribute('aria-activedescendant');
        const checked = Array.from(document.querySelectorAll('input[type=radio]'))
            .map((radio, region) => (radio.checked ? region : -1))
            .filter((region) => region >= 0);
        const focused = document.activeElement && document.activeElement.closest('[data-control]');
        return {
            rows: rows.map((row) => row.textContent),
            selected: rows.findIndex((row) => row.getAttribute('aria-selected') === 'true'),
            caret: caretId ? rows.findIndex((row) => row.id === caretId) : -1,
            top: Math.round(list.scrollTop / rowHeight),
            visibleRows: Math.floor(list.clientHeight / rowHeight),
            rowHeight,
            checked: checked.length === 0 ? -1 : checked.length > 1 ? -2 : checked[0],
            feedback: document.getElementById('Text1_0').value.replace(/\n/g, '\r\n'),
            focus: focused ? focused.dataset.control : null,
            live: document.querySelector('[aria-live=polite]').textContent,
        };
    });
}
