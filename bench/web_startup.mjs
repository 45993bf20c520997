#!/usr/bin/env node
// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// The browser quiz's start against a bare page of the same size with one
// label, by turns in one headless Chromium: from the navigation's start to
// the settled first paint that shows the lakes (for the bare page: its
// label). Each load is a fresh browser context, so nothing is cached.
//
// The time is taken in the page, from its navigation's start, two ways:
// - the browser's own time of the paint that first shows what is awaited
//   (Element Timing, on the quiz's heading, first lake and button, and on
//   the bare page's label, marked in the markup of the copies that are
//   loaded), taken only where nothing in the document changes after that
//   paint;
// - when what is awaited is in the document, the frame after is waited for
//   and a task posted behind it, which runs once that frame has been painted
//   and the page's own work behind it is done.
// Both are settled: the three frames after change nothing in the document.
// First contentful paint is reported beside them. The start-up time ratio,
// the last line, is of the first way's means.
//
//   node bench/web_startup.mjs QUIZ.html [PAIRS]

import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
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

const folder = mkdtempSync(join(tmpdir(), 'web-startup-'));
// The yardstick: the quiz's client area, centred as the quiz centres it,
// with one label in the quiz's font.
const bare = join(folder, 'bare.html');
writeFileSync(bare, `<!DOCTYPE html>
<html lang="bg"><head><meta charset="utf-8"><title>Кратерни езера</title>
<style>html,body{margin:0}body{display:flex;min-height:100vh;background:#e8e8e8}
#client{position:relative;flex:none;margin:auto;width:499px;height:345px;background:#c0c0ff;
font:12pt "Times New Roman","Liberation Serif",serif}
.label{position:absolute;left:16px;top:8px}</style></head>
<body><div id="client"><div class="label" elementtiming="label">Кратерни езера</div></div></body></html>
`);
// The quiz as it is, but for the attributes that have its heading, first
// lake and button reported when they are painted.
const quizCopy = join(folder, 'quiz.html');
let markup = readFileSync(quiz, 'utf8');
for (const [name, where] of [['heading', 'id="Label1_0"'], ['lake', 'role="option"'], ['button', 'id="Command1_0"']]) {
    const at = markup.indexOf(where);
    if (at < 0) {
        process.stderr.write(`${quiz}: no ${where} in its markup\n`);
        process.exit(1);
    }
    markup = `${markup.slice(0, at)}elementtiming="${name}" ${markup.slice(at)}`;
}
writeFileSync(quizCopy, markup);

// Runs in every page before its own scripts.
function watch({ selector, marks }) {
    window.startup = new Promise((done) => {
        let changed = 0;
        let changedAt = 0;
        let shownAt = null;
        // Element Timing reports the first paint of each element that
        // carries the attribute in the page's markup.
        const painted = new Map();
        new PerformanceObserver((list) => {
            for (const entry of list.getEntries()) {
                if (!painted.has(entry.identifier)) painted.set(entry.identifier, entry.renderTime || entry.loadTime);
            }
        }).observe({ type: 'element', buffered: true });
        const mutations = new MutationObserver(() => {
            changed += 1;
            changedAt = performance.now();
        });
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
                    // The paints' times come once the frames have been
                    // presented, which can be after these frames.
                    const report = (waited) => {
                        const times = marks.map((each) => painted.get(each));
                        if (times.some((time) => time === undefined) && waited < 1000) {
                            setTimeout(() => report(waited + 10), 10);
                            return;
                        }
                        const paint = performance.getEntriesByName('first-contentful-paint')[0];
                        const paintedAt = times.every((time) => time !== undefined) ? Math.max(...times) : null;
                        done({
                            settled: shownAt,
                            painted: paintedAt !== null && changedAt <= paintedAt ? paintedAt : null,
                            fcp: paint ? paint.startTime : null,
                        });
                    };
                    report(0);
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

async function start(browser, file, { selector, marks }) {
    const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
    const page = await context.newPage();
    await page.addInitScript(watch, { selector, marks });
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
const mean = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;

// What each page must have shown: the quiz's heading, first lake and button,
// which stand at the top, in the middle and at the bottom of its markup.
const pages = {
    quiz: { file: quizCopy, selector: '#List1_0 [role=option]', marks: ['heading', 'lake', 'button'] },
    bare: { file: bare, selector: '.label', marks: ['label'] },
};
const browser = await launch();
// One of each first, uncounted: the browser's own first start of a page.
for (const which of ['quiz', 'bare']) await start(browser, pages[which].file, pages[which]);
const times = { quiz: [], bare: [], quizPainted: [], barePainted: [], quizFcp: [], bareFcp: [] };
const unsettled = { quiz: 0, bare: 0 };
for (let pair = 0; pair < pairs; ++pair) {
    // By turns, which goes first changing from pair to pair.
    const order = pair % 2 ? ['bare', 'quiz'] : ['quiz', 'bare'];
    for (const which of order) {
        const taken = await start(browser, pages[which].file, pages[which]);
        times[which].push(taken.settled);
        if (taken.painted !== null) times[`${which}Painted`].push(taken.painted);
        else unsettled[which] += 1;
        if (taken.fcp !== null) times[`${which}Fcp`].push(taken.fcp);
    }
}
await browser.close();

const ms = (value) => `${value.toFixed(1)} ms`;
const ratio = (a, b, average = median) => (average(a) / average(b)).toFixed(3);
console.log(`${pairs} pairs; A = the quiz, B = a bare page with one label`);
if (times.quizPainted.length && times.barePainted.length) {
    // The browser gives these times in steps of a few milliseconds, so their
    // means tell more than their medians.
    console.log(`navigation to the settled paint that shows it, the browser's own time: ` +
        `A ${ms(mean(times.quizPainted))}, B ${ms(mean(times.barePainted))} (means; medians ` +
        `${ms(median(times.quizPainted))} and ${ms(median(times.barePainted))})`);
}
if (unsettled.quiz || unsettled.bare) {
    console.log(`loads that gave no such time, left out (a change after that paint, or an element ` +
        `not reported): A ${unsettled.quiz}, B ${unsettled.bare}`);
}
console.log(`navigation to the task after the settled paint's frame: A ${ms(median(times.quiz))}, ` +
    `B ${ms(median(times.bare))} (medians), ratio ${ratio(times.quiz, times.bare)}`);
if (times.quizFcp.length && times.bareFcp.length) {
    console.log(`first contentful paint: A ${ms(median(times.quizFcp))}, B ${ms(median(times.bareFcp))} (medians), ` +
        `ratio ${ratio(times.quizFcp, times.bareFcp)}`);
}
if (times.quizPainted.length && times.barePainted.length) {
    console.log(`start-up time ratio ${ratio(times.quizPainted, times.barePainted, mean)}`);
} else {
    console.log('no start-up time ratio: no load gave the time of its paint');
    process.exitCode = 1;
}
