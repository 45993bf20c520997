// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// The quiz in Debian's Firefox ESR, headless, through the WebDriver BiDi that
// Firefox has built in, spoken by puppeteer-core; no geckodriver.

import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';
import { settle } from '../quizpage.mjs';
import { waitForStart, watchStart } from './start.mjs';

// The driver's names of keys, as WebDriver BiDi has them.
const keyNames = { Space: ' ' };

export async function start({ zoom, viewport }) {
    if (zoom !== 1) throw new Error('Firefox is driven at zoom 1 only');
    const browser = await puppeteer.launch({
        browser: 'firefox',
        protocol: 'webDriverBiDi',
        executablePath: '/usr/bin/firefox-esr',
        headless: true,
        // Without these a headless window has no focus to give, and the
        // page's focus and blur never come.
        extraPrefsFirefox: { 'focusmanager.testmode': true, 'dom.disable_window_flip': true },
        // A profile that one browser after another takes up again, where
        // CRATER_LAKES_FIREFOX_PROFILE names one: Firefox starts in half the
        // time from a profile it has made before.
        ...(process.env.CRATER_LAKES_FIREFOX_PROFILE ? { userDataDir: process.env.CRATER_LAKES_FIREFOX_PROFILE } : {}),
        timeout: 30000,
    });
    return {
        open: (html) => open(browser, html, viewport),
        close: () => browser.close(),
    };
}

// The page in a context of its own, as a fresh browser would show it.
async function open(browser, html, viewport) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(viewport);
    await page.evaluateOnNewDocument(watchStart);
    await page.goto(pathToFileURL(html).href);
    await waitForStart(page);
    // Another tab, to leave the quiz for.
    const elsewhere = await context.newPage();
    await page.bringToFront();

    const keyboard = page.keyboard;
    return {
        evaluate: (fn, arg) => page.evaluate(fn, arg),
        mouse: {
            move: (x, y) => page.mouse.move(x, y),
            down: () => page.mouse.down(),
            up: () => page.mouse.up(),
            click: (x, y, count) => page.mouse.click(x, y, { count }),
            wheel: (dy) => page.mouse.wheel({ deltaY: dy }),
        },
        async press(name) {
            const parts = name.split('+').map((part) => keyNames[part] || part);
            const key = parts.pop();
            for (const modifier of parts) await keyboard.down(modifier);
            // A letter with a modifier is the letter's key, as Ctrl+V is.
            await keyboard.press(parts.length && key.length === 1 ? key.toLowerCase() : key);
            for (const modifier of parts.reverse()) await keyboard.up(modifier);
        },
        // Any one character is a key value of its own to WebDriver BiDi.
        typeCharacter: (character) => keyboard.press(character),
        async chord(modifier, key) {
            await keyboard.down(modifier);
            await keyboard.press(key);
            await keyboard.up(modifier);
        },
        // Firefox's touch through WebDriver BiDi reaches the page as touch and
        // pointer events, but the browser does nothing with it itself: a
        // swipe does not scroll the list, as a finger on a touch screen does.
        touch: null,
        noTouch: 'a swipe by the touch of WebDriver BiDi does not scroll the list in Firefox',
        screenshot: async (box) => Buffer.from(await page.screenshot({ clip: box })),
        // The quiz's window loses the focus and gets it back, as the page sees it.
        async leaveAndComeBack() {
            await page.evaluate(() => {
                const seen = window.craterLeft = { blur: false, focus: false };
                addEventListener('blur', () => (seen.blur = true), { once: true });
                addEventListener('focus', () => (seen.focus = seen.blur), { once: true });
            });
            await elsewhere.bringToFront();
            await settle(elsewhere);
            await page.bringToFront();
            await settle(page);
            const seen = await page.evaluate(() => window.craterLeft);
            if (!seen.blur || !seen.focus) throw new Error('the quiz\'s window was not left and come back to');
        },
        close: () => context.close(),
    };
}
