#!/usr/bin/env node
// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// The browser quiz's start against bare pages of the same size, by turns in
// one headless Chromium driven over its DevTools pipe, each load in a fresh
// browser context so that nothing is cached, at each CPU rate given (the
// DevTools protocol's throttling of the page's thread; 1 is the machine's
// own speed). Two readings, each from loads of its own, all times from the
// navigation's start:
//
// - the paint that shows the quiz: the browser's own time (Element Timing)
//   of the paint of the quiz's heading, first lake and button, the latest
//   of the three, against the bare page's one label. It counts only where
//   that paint is settled: nothing on screen changes after it until the
//   page's start is over (its load event has come, no WebAssembly instance
//   is being made and the document has not changed for three frames). What
//   is on screen is each element's visible part, clipped by the viewport
//   and by the boxes above it that clip their overflow, with its text,
//   value, check, colours, edges, outline, scroll position and extent, and
//   focus: so a row added below the list's fold is no change, and neither
//   is an attribute that alters nothing seen, while a row in sight, a
//   colour, a focus mark or a scroll bar that grows is. First contentful
//   paint, and the task after the frame that shows it, are given beside it;
// - the first click answered: a click on the region "Европа" sent through
//   the DevTools protocol as soon as the frame that paints it is made (its
//   animation frame callbacks find it in the document), and answered when
//   the page has carried it out: the quiz's assignment has left its
//   feedback box. The bare page for this has the same label, one radio
//   button and a text, which a tiny inline script empties when the radio is
//   chosen. When the page's thread got to the click is given beside it.
//
// Each reading gives its pairs (those where both loads gave a time), the
// mean, median, standard deviation and range of each page, the ratio of the
// means with a 95 % bootstrap interval over the pairs, and the ratio of the
// medians. WEB_STARTUP_WHY=1 tells what changed on screen in each load left
// out.
//
//   node bench/web_startup.mjs QUIZ.html [PAIRS] [--rates 1,4] [--against OTHER.html]
//                              [--also OTHER.html]... [--paint-only]
//
// With --against, OTHER.html (another build of the quiz, or a variant of it)
// takes the bare pages' place, to compare two builds by turns; with --also,
// OTHER.html is C, a third page by turns with the two, and each reading is
// given for A against B, C against B and A against C: so one run tells how
// far each build is from the bare page and the one from the other, under
// the same load of the machine. Given again, --also adds D, E and so on,
// each read against B and A against it: variants of a page, each with one
// part taken out, tell in one run what each part costs. With --paint-only,
// the click is left out, for variants that cannot answer it.

import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromiumArguments, chromiumOnPath, viewport } from '../tests/web/quizpage.mjs';

const options = { pairs: 60, rates: [1, 4], against: null, also: [], click: true };
const positional = [];
for (let at = 2; at < process.argv.length; ++at) {
    const argument = process.argv[at];
    if (argument === '--rates') options.rates = String(process.argv[++at]).split(',').map(Number);
    else if (argument === '--against') options.against = process.argv[++at];
    else if (argument === '--also') options.also.push(process.argv[++at]);
    else if (argument === '--paint-only') options.click = false;
    else positional.push(argument);
}
const quiz = positional[0];
if (positional[1] !== undefined) options.pairs = Number(positional[1]);
if (!quiz || !(options.pairs > 0) || !options.rates.every((rate) => rate >= 1) ||
    options.against === undefined || options.also.includes(undefined)) {
    process.stderr.write('usage: web_startup.mjs QUIZ.html [PAIRS] [--rates 1,4] [--against OTHER.html] ' +
        '[--also OTHER.html]... [--paint-only]\n');
    process.exit(2);
}

const folder = mkdtempSync(join(tmpdir(), 'web-startup-'));
// The yardsticks: the quiz's client area, centred as the quiz centres it,
// with one label in the quiz's font; for the click, a radio button and a
// text besides.
const bareHead = `<!DOCTYPE html>
<html lang="bg"><head><meta charset="utf-8"><title>Кратерни езера</title>
<style>html,body{margin:0}body{display:flex;min-height:100vh;background:#e8e8e8}
#client{position:relative;flex:none;margin:auto;width:499px;height:345px;background:#c0c0ff;
font:12pt "Times New Roman","Liberation Serif",serif}
#client>*{position:absolute}.label{left:16px;top:8px}#region{left:16px;top:112px}#text{left:16px;top:216px}</style></head>
<body><div id="client"><div class="label">Кратерни езера</div>`;
const barePaint = join(folder, 'bare.html');
writeFileSync(barePaint, `${bareHead}</div></body></html>\n`);
const bareClick = join(folder, 'bare-click.html');
writeFileSync(bareClick, `${bareHead}<label id="region"><input type="radio" name="region"><span>Европа</span></label>
<div id="text">Задача: създайте проект, който показва междупредметната връзка между География и Информатика.</div>
<script>document.querySelector("#region input").addEventListener("change", () => {
document.getElementById("text").textContent = ""; });</script></div></body></html>
`);

// A copy of a page with the attributes that have its heading, first lake
// and button (or, in a bare page, its label) reported when they are painted.
function marked(file, name) {
    let markup = readFileSync(file, 'utf8');
    const marks = [];
    for (const [mark, where] of [['heading', 'id="Label1_0"'], ['lake', 'role="option"'], ['button', 'id="Command1_0"']]) {
        const at = markup.indexOf(where);
        if (at < 0) continue;
        markup = `${markup.slice(0, at)}elementtiming="${mark}" ${markup.slice(at)}`;
        marks.push(mark);
    }
    if (!marks.length) {
        const at = markup.indexOf('class="label"');
        if (at >= 0) {
            markup = `${markup.slice(0, at)}elementtiming="label" ${markup.slice(at)}`;
            marks.push('label');
        }
    }
    if (!marks.length) {
        process.stderr.write(`${file}: nothing in its markup to time the paint of\n`);
        process.exit(1);
    }
    const copy = join(folder, name);
    writeFileSync(copy, markup);
    return { file: copy, marks };
}

// What is painted and clicked on each side. The quiz's text is the
// feedback box, which holds the assignment at the start.
const quizSide = (file, name) => ({
    paint: marked(file, `${name}.html`),
    click: { file, target: '#Option1_3', text: '#Text1_0' },
});
const sides = {
    A: quizSide(quiz, 'quiz'),
    B: options.against
        ? quizSide(options.against, 'against')
        : { paint: marked(barePaint, 'bare-marked.html'), click: { file: bareClick, target: '#region', text: '#text' } },
    // C, D, ... for each --also.
    ...Object.fromEntries(options.also.map((file, at) => [String.fromCharCode(67 + at), quizSide(file, `also-${at}`)])),
};

// Runs in every page of the paint's loads before its own scripts, and
// reports through the binding `startupTaken`: the page is never asked
// anything while it starts.
function watchPaint({ marks }) {
    const done = (taken) => window.startupTaken(JSON.stringify(taken));
    const painted = new Map();
    new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) {
            if (!painted.has(entry.identifier)) painted.set(entry.identifier, entry.renderTime || entry.loadTime);
        }
    }).observe({ type: 'element', buffered: true });
    // The frame that shows it is the first whose animation frame
    // callbacks find all that is awaited in the document. What it shows
    // is looked at in a task behind it, once its paint is done, so that
    // looking costs that paint nothing; what changed in between is
    // noted as it changes, and counts where it is on screen then.
    let shownAt = null;
    let atShown = null;
    const between = [];
    let changedAt = 0;
    new MutationObserver((records) => {
        changedAt = performance.now();
        if (shownAt !== null && atShown === null) between.push(...records);
    }).observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
    // What the document's records do not tell: values, checks, scrolls
    // and the focus.
    const note = (element) => {
        if (shownAt !== null && atShown === null) between.push({ type: 'state', target: element });
    };
    for (const [kind, property] of [[HTMLTextAreaElement, 'value'], [HTMLInputElement, 'value'],
        [HTMLInputElement, 'checked'], [Element, 'scrollTop'], [Element, 'scrollLeft']]) {
        const own = Object.getOwnPropertyDescriptor(kind.prototype, property);
        Object.defineProperty(kind.prototype, property, {
            ...own,
            set(value) {
                note(this);
                own.set.call(this, value);
            },
        });
    }
    for (const type of ['focusin', 'focusout', 'scroll']) {
        addEventListener(type, (event) => note(event.target), true);
    }
    // The start is not over while a WebAssembly instance is being made.
    let instances = 0;
    const instantiate = WebAssembly.instantiate;
    WebAssembly.instantiate = function (...args) {
        instances += 1;
        return instantiate.apply(this, args).finally(() => {
            instances -= 1;
        });
    };
    let loaded = false;
    addEventListener('load', () => {
        loaded = true;
    });

    // What an element shows on screen: its visible part, clipped by the
    // viewport and by every box above it that clips its overflow, and
    // what is drawn in it.
    const look = ['color', 'backgroundColor', 'borderTopColor', 'borderRightColor', 'borderBottomColor',
        'borderLeftColor', 'borderTopWidth', 'borderLeftWidth', 'outlineStyle', 'outlineColor', 'outlineWidth',
        'outlineOffset', 'boxShadow', 'opacity', 'fontFamily', 'fontSize', 'fontWeight', 'textDecorationLine'];
    const shown = () => {
        const clips = new Map();
        const clipOf = (element) => {
            if (!clips.has(element)) {
                const style = getComputedStyle(element);
                let clip = null;
                if (style.overflowX !== 'visible' || style.overflowY !== 'visible') {
                    const box = element.getBoundingClientRect();
                    const left = box.left + element.clientLeft;
                    const top = box.top + element.clientTop;
                    clip = [left, top, left + element.clientWidth, top + element.clientHeight];
                }
                clips.set(element, clip);
            }
            return clips.get(element);
        };
        const view = new Map();
        for (const element of document.body ? document.body.querySelectorAll('*') : []) {
            if (!element.checkVisibility({ opacityProperty: true, visibilityProperty: true })) continue;
            const box = element.getBoundingClientRect();
            let [left, top, right, bottom] = [Math.max(box.left, 0), Math.max(box.top, 0),
                Math.min(box.right, innerWidth), Math.min(box.bottom, innerHeight)];
            for (let up = element.parentElement; up && up !== document.body; up = up.parentElement) {
                const clip = clipOf(up);
                if (!clip) continue;
                left = Math.max(left, clip[0]);
                top = Math.max(top, clip[1]);
                right = Math.min(right, clip[2]);
                bottom = Math.min(bottom, clip[3]);
            }
            if (right <= left || bottom <= top) continue;
            const style = getComputedStyle(element);
            const text = Array.from(element.childNodes, (node) => (node.nodeType === Node.TEXT_NODE ? node.data : '')).join('');
            view.set(element, JSON.stringify([
                [left, top, right, bottom].map((each) => Math.round(each * 4) / 4),
                text, element.value ?? null, element.checked ?? null,
                element.scrollTop, element.scrollLeft, element.scrollHeight, element.scrollWidth,
                document.activeElement === element, look.map((name) => style[name]),
            ]));
        }
        return view;
    };
    const named = (element) => element.id ? `#${element.id}`
        : `${element.parentElement ? named(element.parentElement) : ''} > ${element.localName}${element.className ? `.${element.className}` : ''}`;
    // The first element whose look differs, with what it shows then and now.
    const difference = (before, after) => {
        for (const [element, seen] of before) {
            if (after.get(element) !== seen) return `${named(element)}: ${seen.slice(0, 200)} -> ${String(after.get(element)).slice(0, 200)}`;
        }
        for (const [element, seen] of after) {
            if (!before.has(element)) return `${named(element)}: new, ${seen.slice(0, 200)}`;
        }
        return null;
    };
    // Whether a change noted between the frame and the look at it is on
    // screen: a node added or changed that the look finds there, or a
    // node taken from an element that is not hidden.
    const elementOf = (node) => (node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement);
    const onScreen = (node) => {
        const element = node && elementOf(node);
        if (!element) return false;
        // Text is on screen where it has boxes there: a line break
        // between elements has none.
        if (node.nodeType === Node.TEXT_NODE) {
            const range = document.createRange();
            range.selectNodeContents(node);
            if (!Array.from(range.getClientRects()).some((box) => box.width > 0 && box.height > 0)) return false;
        }
        if (atShown.has(element)) return true;
        return element.isConnected && Array.from(element.querySelectorAll('*')).some((inside) => atShown.has(inside));
    };
    const seenChange = (record) => {
        const where = `${record.type} in ${elementOf(record.target) ? named(elementOf(record.target)) : 'the document'} ` +
            `between the frame and the look at it`;
        if (record.type !== 'childList') return onScreen(record.target) ? where : null;
        if (record.removedNodes.length && elementOf(record.target)?.checkVisibility()) return `${where}: a node taken away`;
        return Array.from(record.addedNodes).some(onScreen) ? `${where}: a node added` : null;
    };

    let frameDone = null;
    // What changed on screen after the frame that shows it, if anything.
    let moved = null;
    let quiet = 0;
    let lastChange = 0;
    const finish = () => {
        const report = (waited) => {
            const times = marks.map((each) => painted.get(each));
            if (times.some((time) => time === undefined) && waited < 2000) {
                setTimeout(() => report(waited + 10), 10);
                return;
            }
            const paint = performance.getEntriesByName('first-contentful-paint')[0];
            done({
                painted: times.every((time) => time !== undefined) && !moved ? Math.max(...times) : null,
                moved,
                frameDone,
                fcp: paint ? paint.startTime : null,
            });
        };
        report(0);
    };
    // Then every frame until three frames after the start is over.
    const frame = () => {
        if (shownAt === null) {
            if (marks.every((each) => document.querySelector(`[elementtiming="${each}"]`))) {
                shownAt = performance.now();
                const channel = new MessageChannel();
                channel.port1.onmessage = () => {
                    frameDone = performance.now();
                    atShown = shown();
                    moved = between.map(seenChange).find((each) => each) ?? null;
                    lastChange = changedAt;
                };
                channel.port2.postMessage(0);
            }
            requestAnimationFrame(frame);
            return;
        }
        if (atShown !== null) {
            if (!moved) moved = difference(atShown, shown());
            const still = changedAt === lastChange;
            lastChange = changedAt;
            quiet = still && loaded && instances === 0 ? quiet + 1 : 0;
        }
        if (quiet >= 3 || performance.now() > 25000) finish();
        else requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
}

// Runs in every page of the click's loads before its own scripts: calls the
// binding `clickNow` in the frame that paints the target, and reports
// through `startupTaken` when the text no longer holds what it held then.
function watchClick({ target, text }) {
    let reported = false;
    const done = (taken) => {
        if (!reported) window.startupTaken(JSON.stringify(taken));
        reported = true;
    };
    let assignment = null;
    let received = null;
    const check = () => {
        const box = document.querySelector(text);
        if (assignment === null || !box) return;
        const now = box.value ?? box.textContent;
        if (!now.includes(assignment)) done({ answered: performance.now(), received });
    };
    const setter = Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, 'value');
    Object.defineProperty(HTMLTextAreaElement.prototype, 'value', {
        ...setter,
        set(value) {
            setter.set.call(this, value);
            check();
        },
    });
    new MutationObserver(check).observe(document, { subtree: true, childList: true, characterData: true });
    // When the page's thread got to the click, before the page's own handlers.
    addEventListener('pointerdown', () => {
        received ??= performance.now();
    }, true);
    const frame = () => {
        const box = document.querySelector(text);
        if (document.querySelector(`${target} input`) && box) {
            assignment = (box.value ?? box.textContent).trim();
            window.clickNow('');
        } else {
            requestAnimationFrame(frame);
        }
    };
    requestAnimationFrame(frame);
}

// Chromium on its DevTools pipe, with nothing between: a test library
// would add its own script world and scripts to every page, which cost a
// fresh page as much time again as a small page's own start, and would hide
// the scroll bars, which the quiz's list and box show.
class Chromium {
    constructor() {
        this.starts = 0;
        this.start();
    }

    start() {
        this.profile = join(folder, `profile-${++this.starts}`);
        const sandbox = process.getuid() === 0 ? ['--no-sandbox'] : [];
        this.process = spawn(chromiumOnPath(), ['--headless', '--remote-debugging-pipe',
            `--user-data-dir=${this.profile}`, ...sandbox, ...chromiumArguments, 'about:blank'],
        { stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'] });
        this.sent = 0;
        this.waiting = new Map();
        this.listeners = new Set();
        let read = '';
        this.process.stdio[4].on('data', (data) => {
            read += data.toString();
            for (let end = read.indexOf('\0'); end >= 0; end = read.indexOf('\0')) {
                const message = JSON.parse(read.slice(0, end));
                read = read.slice(end + 1);
                const answer = this.waiting.get(message.id);
                if (answer) {
                    this.waiting.delete(message.id);
                    if (message.error) answer.failed(new Error(`${answer.method}: ${message.error.message}`));
                    else answer.done(message.result);
                } else {
                    for (const listener of this.listeners) listener(message);
                }
            }
        });
    }

    // An answer, or a failure after 30 seconds without one.
    send(method, params = {}, sessionId = undefined) {
        const id = ++this.sent;
        return new Promise((done, failed) => {
            const late = setTimeout(() => {
                this.waiting.delete(id);
                failed(new Error(`${method}: no answer in 30 s`));
            }, 30000);
            const answered = (then) => (value) => {
                clearTimeout(late);
                then(value);
            };
            this.waiting.set(id, { method, done: answered(done), failed: answered(failed) });
            this.process.stdio[3].write(`${JSON.stringify({ id, method, params, sessionId })}\0`);
        });
    }

    async close() {
        const ended = new Promise((done) => this.process.once('exit', done));
        await this.send('Browser.close').catch(() => {});
        await Promise.race([ended, new Promise((done) => setTimeout(done, 5000))]);
        if (this.process.exitCode === null && this.process.signalCode === null) this.process.kill('SIGKILL');
        for (const { failed } of this.waiting.values()) failed(new Error('Chromium closed'));
        this.waiting.clear();
    }

    // After a load that failed: a new Chromium, and the failure told.
    async again(error) {
        console.log(`a load failed (${error.message}); Chromium started again`);
        await this.close();
        this.start();
    }
}

// One load of `file` in a fresh browser context at the CPU rate given, with
// `watch(argument)` run in the page before its own scripts, and bindings
// for it: `startupTaken`, whose first call the load resolves to (null after
// 30 seconds, or where the browser fails), and the others handed to
// `called` with the page's session.
async function load(chromium, rate, file, watch, argument, how = {}) {
    try {
        return await loadOnce(chromium, rate, file, watch, argument, how);
    } catch (error) {
        await chromium.again(error);
        return null;
    }
}

async function loadOnce(chromium, rate, file, watch, argument, { bindings = [], called = () => {} }) {
    const { browserContextId } = await chromium.send('Target.createBrowserContext', { disposeOnDetach: true });
    const { targetId } = await chromium.send('Target.createTarget', { url: 'about:blank', browserContextId });
    const { sessionId } = await chromium.send('Target.attachToTarget', { targetId, flatten: true });
    const send = (method, params) => chromium.send(method, params, sessionId);
    await send('Emulation.setDeviceMetricsOverride', { ...viewport, deviceScaleFactor: 1, mobile: false });
    if (rate !== 1) await send('Emulation.setCPUThrottlingRate', { rate });
    // The watching script is put into the page only with the Page domain
    // on; the bindings call back through the Runtime domain's events.
    await send('Page.enable');
    await send('Runtime.enable');
    for (const name of ['startupTaken', ...bindings]) await send('Runtime.addBinding', { name });
    await send('Page.addScriptToEvaluateOnNewDocument', { source: `(${watch})(${JSON.stringify(argument)});` });
    let listener;
    const taken = new Promise((done) => {
        listener = (message) => {
            if (message.sessionId !== sessionId || message.method !== 'Runtime.bindingCalled') return;
            if (message.params.name === 'startupTaken') done(JSON.parse(message.params.payload));
            else called(message.params.name, send);
        };
        chromium.listeners.add(listener);
    });
    await send('Page.navigate', { url: pathToFileURL(file).href });
    const result = await Promise.race([taken, new Promise((done) => setTimeout(() => done(null), 30000))]);
    chromium.listeners.delete(listener);
    await chromium.send('Target.disposeBrowserContext', { browserContextId });
    return result;
}

async function paintLoad(chromium, rate, { file, marks }) {
    return await load(chromium, rate, file, watchPaint, { marks }) ??
        { painted: null, moved: 'no report in 30 s', frameDone: null, fcp: null };
}

// Where the target's centre is, in the viewport: the same on every load.
function watchPlace(selector) {
    addEventListener('load', () => {
        const box = document.querySelector(selector).getBoundingClientRect();
        window.startupTaken(JSON.stringify({ x: box.left + box.width / 2, y: box.top + box.height / 2 }));
    });
}

async function clickLoad(chromium, rate, side, point) {
    const sent = [];
    const result = await load(chromium, rate, side.file, watchClick, { target: side.target, text: side.text }, {
        bindings: ['clickNow'],
        called: (name, send) => {
            for (const type of ['mousePressed', 'mouseReleased']) {
                sent.push(send('Input.dispatchMouseEvent', { type, ...point, button: 'left', clickCount: 1 }));
            }
        },
    });
    await Promise.allSettled(sent);
    return result;
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const mean = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;
const deviation = (values) => {
    const average = mean(values);
    return Math.sqrt(values.reduce((sum, value) => sum + (value - average) ** 2, 0) / Math.max(1, values.length - 1));
};
// The same draws on every run, so that an interval changes only with the data.
function draws(seed) {
    let state = seed >>> 0;
    return () => {
        state = (state + 0x6d2b79f5) >>> 0;
        let mixed = Math.imul(state ^ (state >>> 15), 1 | state);
        mixed = (mixed + Math.imul(mixed ^ (mixed >>> 7), 61 | mixed)) ^ mixed;
        return ((mixed ^ (mixed >>> 14)) >>> 0) / 4294967296;
    };
}
// The ratio of the means, and where 95 % of it falls when the pairs are
// drawn again with replacement.
function ratioOfMeans(pairs) {
    const ratio = mean(pairs.map(([a]) => a)) / mean(pairs.map(([, b]) => b));
    const random = draws(20261219);
    const ratios = [];
    for (let round = 0; round < 4000; ++round) {
        let a = 0;
        let b = 0;
        for (let each = 0; each < pairs.length; ++each) {
            const [one, other] = pairs[Math.floor(random() * pairs.length)];
            a += one;
            b += other;
        }
        ratios.push(a / b);
    }
    ratios.sort((x, y) => x - y);
    return { ratio, low: ratios[Math.floor(ratios.length * 0.025)], high: ratios[Math.ceil(ratios.length * 0.975) - 1] };
}

const ms = (value) => value.toFixed(1);
function describe(values) {
    return `mean ${ms(mean(values))}, median ${ms(median(values))}, sd ${ms(deviation(values))}, ` +
        `${ms(Math.min(...values))} to ${ms(Math.max(...values))} ms`;
}
// One reading: its line, and its ratio of means for the verdict.
function reading(name, pairs, asked, [one, other] = ['A', 'B']) {
    if (!pairs.length) {
        console.log(`${name}: no pair of ${asked} gave a time`);
        return null;
    }
    const a = pairs.map(([one]) => one);
    const b = pairs.map(([, other]) => other);
    const { ratio, low, high } = ratioOfMeans(pairs);
    console.log(`${name}: ${pairs.length} of ${asked} pairs\n` +
        `    ${one} ${describe(a)}\n    ${other} ${describe(b)}\n` +
        `    ratio of means ${ratio.toFixed(3)} (95 % ${low.toFixed(3)} to ${high.toFixed(3)}), ` +
        `of medians ${(median(a) / median(b)).toFixed(3)}`);
    return ratio;
}

const chromium = new Chromium();
const place = (side) => load(chromium, 1, side.file, watchPlace, side.target);
const names = Object.keys(sides);
const points = {};
for (const which of options.click ? names : []) points[which] = await place(sides[which].click);
console.log(options.against
    ? `A = ${quiz}, B = ${options.against}`
    : 'A = the quiz; B = a bare page with one label (for the click: with one radio button and a text besides)');
options.also.forEach((file, at) => console.log(`${String.fromCharCode(67 + at)} = ${file}`));
// Each reading compares these, the first of each against the second.
const others = names.filter((which) => which !== 'A' && which !== 'B');
const compared = [['A', 'B'], ...others.map((which) => [which, 'B']), ...others.map((which) => ['A', which])];
// The orders the loads of a pair go in, taken by turns, so that each page
// goes first, and after each other, as often as the others; of more than
// three, each turn of the pages and the same backwards, so that each goes
// first and last as often as the others.
const turned = names.flatMap((_, at) => {
    const order = [...names.slice(at), ...names.slice(0, at)];
    return [order, [...order].reverse()];
});
const orders = names.length === 2 ? [['A', 'B'], ['B', 'A']]
    : names.length === 3 ? [['A', 'B', 'C'], ['C', 'B', 'A'], ['B', 'C', 'A'], ['A', 'C', 'B'], ['C', 'A', 'B'], ['B', 'A', 'C']]
    : turned;
for (const rate of options.rates) {
    // One of each first, uncounted: the browser's own first start of a page.
    for (const which of names) {
        await paintLoad(chromium, rate, sides[which].paint);
        if (options.click) await clickLoad(chromium, rate, sides[which].click, points[which]);
    }
    const loads = [];
    const unsettled = Object.fromEntries(names.map((which) => [which, 0]));
    const unanswered = { ...unsettled };
    for (let pair = 0; pair < options.pairs; ++pair) {
        const order = orders[pair % orders.length];
        const paint = {};
        const click = {};
        for (const which of order) paint[which] = await paintLoad(chromium, rate, sides[which].paint);
        for (const which of options.click ? order : []) click[which] = await clickLoad(chromium, rate, sides[which].click, points[which]);
        for (const which of order) {
            if (paint[which].painted === null) {
                unsettled[which] += 1;
                if (process.env.WEB_STARTUP_WHY) console.log(`${which} left out: ${paint[which].moved ?? 'an element not reported'}`);
            }
            if (options.click && click[which] === null) unanswered[which] += 1;
        }
        loads.push({ paint, click });
    }
    // The pairs of one time, where both loads gave it.
    const pairsOf = ([one, other], kind, time) => loads.flatMap((each) => {
        const [a, b] = [each[kind][one], each[kind][other]];
        return a && b && a[time] !== null && b[time] !== null ? [[a[time], b[time]]] : [];
    });
    console.log(`\n== CPU rate ${rate}${rate === 1 ? ' (the machine\'s own speed)' : ' (slowed by the DevTools protocol)'}, ` +
        `${options.pairs} pairs; times from the navigation's start`);
    for (const sidesCompared of compared) {
        const [one, other] = sidesCompared;
        if (compared.length > 1) console.log(`-- ${one} against ${other}`);
        const ask = (name, kind, time) => reading(name, pairsOf(sidesCompared, kind, time), options.pairs, sidesCompared);
        const paintRatio = ask('the settled paint that shows it, the browser\'s time', 'paint', 'painted');
        console.log(`    left out, with something on screen changed after that paint or an element not reported: ` +
            `${one} ${unsettled[one]}, ${other} ${unsettled[other]}`);
        ask('first contentful paint', 'paint', 'fcp');
        ask('the task after the frame that shows it', 'paint', 'frameDone');
        const clickRatio = options.click ? ask('the first click answered', 'click', 'answered') : null;
        if (unanswered[one] || unanswered[other]) {
            console.log(`    unanswered in 30 s: ${one} ${unanswered[one]}, ${other} ${unanswered[other]}`);
        }
        if (options.click) ask('    that click received by the page', 'click', 'received');
        // The lines the verdicts are read from: the quiz against the bare page.
        if (one !== 'A' || other !== 'B') continue;
        console.log(`rate ${rate} paint ratio ${paintRatio === null ? 'none' : paintRatio.toFixed(3)}`);
        if (options.click) console.log(`rate ${rate} click ratio ${clickRatio === null ? 'none' : clickRatio.toFixed(3)}`);
        if (paintRatio === null || (options.click && clickRatio === null)) process.exitCode = 1;
    }
}
await chromium.close();
rmSync(folder, { recursive: true, force: true });
