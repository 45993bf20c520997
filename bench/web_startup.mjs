#!/usr/bin/env node
// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// The browser quiz's start against a bare page of the same size with one
// label, by turns in one headless Chromium: from the navigation's start to
// the settled first paint that shows the lakes (for the bare page: its
// label). Each load is a fresh browser context, so nothing is cached.
//
// The time is taken in the page, from its navigation's start: when what is
// awaited is in the document, the frame after is waited for and a task
// posted behind it, which runs once that frame has been painted; settled
// means that the next three frames change nothing in the document.
// First contentful paint is reported beside it.
//
//   node bench/web_startup.mjs QUIZ.html [PAIRS]

import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { launch, viewport } from '../tests/web/quizpage.mjs';

const quiz = process.argv[2];
const pairs = Number(process.argv[3] || 60);
if (!quiz || !(pairs > 0)) {
    process.stderr.write('usage: web_startup.mjs QUIZ.html [PAIRS]\n');
    process.exit(2);
}

// The yardstick: the quiz's client area, centred as the quiz centres it,
// with one label in the quiz's font.
const bare = join(mkdtempSync(join(tmpdir(), 'web-startup-')), 'bare.html');
writeFileSync(bare, `<!DOCTYPE html>
<html lang="bg"><head><meta charset="utf-8"><title>Кратерни езера</title>
<style>html,body{margin:0}body{display:flex;min-height:100vh;background:#e8e8e8}
#client{position:relative;flex:none;margin:auto;width:499px;height:345px;background:#c0c0ff;
font:12pt "Times New Roman","Liberation Serif",serif}
.label{position:absolute;left:16px;top:8px}</style></head>
<body><div id="client"><div class="label">Кратерни езера</div></div></body></html>
`);

// Runs in every page before its own scripts.
function watch(selector) {
    window.startup = new Promise((done) => {
        let changed = 0;
        let shownAt = null;
        const mutations = new MutationObserver(() => { changed += 1; });
        const afterPaint = (then) => requestAnimationFrame(() => {
            const channel = new MessageChannel();
            channel.port1.onmessage = then;
            channel.port2.postMessage(0);
        });
        // The frame that shows it, then three frames that change nothing.
        const settle = (quiet) => {
            const before = changed;
            afterPaint(() => {
                if (quiet === 0) shownAt = performance.now();
                if (changed !== before) {
                    settle(0);
                } else if (quiet === 3) {
                    mutations.disconnect();
                    const paint = performance.getEntriesByName('first-contentful-paint')[0];
                    done({ settled: shownAt, fcp: paint ? paint.startTime : null });
                } else {
                    settle(quiet + 1);
                }
            });
        };
        const look = () => {
            if (document.querySelector(selector)) {
                settle(0);
                return true;
            }
            return false;
        };
        const waitForIt = new MutationObserver(() => {
            if (look()) waitForIt.disconnect();
        });
        mutations.observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
        waitForIt.observe(document, { subtree: true, childList: true });
    });
}

async function start(browser, file, selector) {
    const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
    const page = await context.newPage();
    await page.addInitScript(watch, selector);
    await page.goto(pathToFileURL(file).href);
    const taken = await page.evaluate(() => window.startup);
    await context.close();
    return taken;
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const browser = await launch();
// One of each first, uncounted: the browser's own first start of a page.
await start(browser, quiz, '#List1_0 [role=option]');
await start(browser, bare, '.label');
const times = { quiz: [], bare: [], quizFcp: [], bareFcp: [] };
for (let pair = 0; pair < pairs; ++pair) {
    // By turns, which goes first changing from pair to pair.
    const order = pair % 2 ? ['bare', 'quiz'] : ['quiz', 'bare'];
    for (const which of order) {
        const taken = which === 'quiz'
            ? await start(browser, quiz, '#List1_0 [role=option]')
            : await start(browser, bare, '.label');
        times[which].push(taken.settled);
        if (taken.fcp !== null) times[`${which}Fcp`].push(taken.fcp);
    }
}
await browser.close();

const ms = (value) => `${value.toFixed(1)} ms`;
const ratio = (a, b) => (median(a) / median(b)).toFixed(3);
console.log(`${pairs} pairs, medians; A = the quiz, B = a bare page with one label`);
console.log(`navigation to settled first paint: A ${ms(median(times.quiz))}, B ${ms(median(times.bare))}`);
if (times.quizFcp.length && times.bareFcp.length) {
    console.log(`first contentful paint: A ${ms(median(times.quizFcp))}, B ${ms(median(times.bareFcp))}, ratio ${ratio(times.quizFcp, times.bareFcp)}`);
}
console.log(`start-up time ratio ${ratio(times.quiz, times.bare)}`);
