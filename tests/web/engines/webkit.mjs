// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// The quiz in WebKitGTK (Debian's webkit2gtk-driver), the engine of Safari,
// through classic WebDriver over HTTP to WebKitWebDriver, which starts its
// MiniBrowser in a window of its own: this needs a display.

import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { pathToFileURL } from 'node:url';
import { PNG } from 'pngjs';
import { settle } from '../quizpage.mjs';
import { waitForStart, watchStart } from './start.mjs';

// The driver's names of keys, as classic WebDriver codes them.
const keyCodes = {
    ArrowUp: '\uE013', ArrowDown: '\uE015', ArrowLeft: '\uE012', ArrowRight: '\uE014',
    Home: '\uE011', End: '\uE010', PageUp: '\uE00E', PageDown: '\uE00F',
    Space: '\uE00D', Enter: '\uE007', Tab: '\uE004',
    Shift: '\uE008', Control: '\uE009', Alt: '\uE00A',
};

// A port no one listens on now, for the driver to take.
function freePort() {
    return new Promise((done, fail) => {
        const server = createServer();
        server.once('error', fail);
        server.listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => done(port));
        });
    });
}

// WebKitWebDriver on a port of its own, answering; it ends with this process.
async function startDriver() {
    for (let attempt = 0; attempt < 3; ++attempt) {
        const port = await freePort();
        const child = spawn('WebKitWebDriver', [`--port=${port}`], { stdio: ['ignore', 'ignore', 'inherit'] });
        let ended = false;
        child.once('exit', () => {
            ended = true;
        });
        const base = `http://127.0.0.1:${port}`;
        for (const began = Date.now(); !ended && Date.now() - began < 10000;) {
            try {
                const status = await fetch(`${base}/status`, { signal: AbortSignal.timeout(1000) });
                if (status.ok) return { process: child, base };
            } catch {
                // not listening yet
            }
            await new Promise((done) => setTimeout(done, 50));
        }
        // Someone else took the port meanwhile, or the driver hangs.
        child.kill('SIGKILL');
    }
    throw new Error('WebKitWebDriver did not start');
}

export async function start({ zoom, viewport }) {
    if (zoom !== 1) throw new Error('WebKit is driven at zoom 1 only');
    const driver = await startDriver();
    const stop = () => driver.process.kill('SIGKILL');
    process.once('exit', stop);

    // One command; its value, or an error that says what the driver said.
    async function command(method, path, body, timeout = 15000) {
        const response = await fetch(`${driver.base}${path}`, {
            method,
            headers: body === undefined ? {} : { 'content-type': 'application/json' },
            body: body === undefined ? undefined : JSON.stringify(body),
            signal: AbortSignal.timeout(timeout),
        });
        const reply = await response.json();
        if (!response.ok) {
            const { error, message } = reply.value || {};
            throw new Error(`WebKitWebDriver: ${method} ${path.replace(/^\/session\/[^/]+/, '')}: ${error}: ${message}`);
        }
        return reply.value;
    }
    const created = await command('POST', '/session', { capabilities: { alwaysMatch: {} } }, 30000);
    const session = `/session/${created.sessionId}`;
    const call = (method, path, body, timeout) => command(method, `${session}${path}`, body, timeout);

    const evaluate = (fn, arg) => call('POST', '/execute/sync', {
        script: `return (${fn}).call(null, arguments[0]);`, args: [arg === undefined ? null : arg],
    });

    // The viewport the driver asks for: the window's size less its toolbar.
    const outer = await call('GET', '/window/rect');
    const inner = await evaluate(() => [innerWidth, innerHeight]);
    const size = { width: viewport.width + outer.width - inner[0], height: viewport.height + outer.height - inner[1] };
    // Each turn of the wheel from an input source of its own: WebKitWebDriver
    // sends the page nothing for a second scroll from the same source.
    let wheels = 0;
    // The window's size once its viewport came out right, for the next page.
    let windowSize = size;
    return {
        open,
        async close() {
            await call('DELETE', '', undefined, 5000).catch(() => {});
            stop();
        },
    };

    // The page read anew in the session's one window, as a fresh browser
    // would show it, with the pointer where a new window's is.
    async function open(html) {
        // WebDriver has no script to run before the page's own, but a hidden page
        // draws no frames: the quiz is read in a minimised window, the start
        // watched, and the window then shown at its size.
        await call('POST', '/window/minimize', {});
        await call('POST', '/url', { url: pathToFileURL(html).href }, 30000);
        if (await evaluate(() => document.visibilityState) !== 'hidden') {
            throw new Error('the minimised window shows the page');
        }
        await evaluate(watchStart);
        await call('POST', '/window/rect', windowSize);
        await waitForStart({ evaluate });
        // The toolbar may not have been laid out yet when the sizes were taken:
        // the window is then made up by what the viewport lacks, a few times.
        const viewed = () => evaluate(() => [innerWidth, innerHeight, document.hasFocus()]);
        let shown = await viewed();
        for (let tries = 0; tries < 5 && (shown[0] !== viewport.width || shown[1] !== viewport.height); ++tries) {
            const now = await call('GET', '/window/rect');
            await call('POST', '/window/rect', {
                width: now.width + viewport.width - shown[0], height: now.height + viewport.height - shown[1],
            });
            await new Promise((resolve) => setTimeout(resolve, 200));
            shown = await viewed();
        }
        // Nor may the window manager have given the new window the focus yet.
        for (let waited = 0; !shown[2] && waited < 10000; waited += 200) {
            await evaluate(() => window.focus());
            await new Promise((resolve) => setTimeout(resolve, 200));
            shown = await viewed();
        }
        if (shown[0] !== viewport.width || shown[1] !== viewport.height || !shown[2]) {
            throw new Error(`the viewport is ${shown[0]}×${shown[1]}, not ${viewport.width}×${viewport.height}, `
                + `${shown[2] ? 'with' : 'without'} the focus`);
        }
        const { width, height } = await call('GET', '/window/rect');
        windowSize = { width, height };

        const pointer = (actions) => call('POST', '/actions', {
            actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }],
        });
        const keys = (actions) => call('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
        const at = (x, y) => ({ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0 });
        const down = { type: 'pointerDown', button: 0 };
        const up = { type: 'pointerUp', button: 0 };
        let mouseAt = { x: 0, y: 0 };
        // Where the last page left the pointer is no place of this one's.
        await pointer([at(mouseAt.x, mouseAt.y)]);
        const strokes = (values) => [
            ...values.map((value) => ({ type: 'keyDown', value })),
            ...[...values].reverse().map((value) => ({ type: 'keyUp', value })),
        ];

        return {
            evaluate,
            mouse: {
                async move(x, y) {
                    await pointer([at(x, y)]);
                    mouseAt = { x, y };
                },
                down: () => pointer([down]),
                up: () => pointer([up]),
                async click(x, y, count) {
                    const presses = [];
                    for (let press = 0; press < count; ++press) presses.push(down, up);
                    await pointer([at(x, y), ...presses]);
                    mouseAt = { x, y };
                },
                wheel: (dy) => call('POST', '/actions', {
                    actions: [{
                        type: 'wheel', id: `wheel${++wheels}`, actions: [{
                            type: 'scroll', x: Math.round(mouseAt.x), y: Math.round(mouseAt.y),
                            deltaX: 0, deltaY: dy, duration: 0, origin: 'viewport',
                        }],
                    }],
                }),
            },
            press(name) {
                const parts = name.split('+');
                const key = parts.pop();
                const modifiers = parts.map((part) => keyCodes[part]);
                return keys(strokes([...modifiers, keyCodes[key] || (parts.length ? key.toLowerCase() : key)]));
            },
            typeCharacter: (character) => keys(strokes([character])),
            chord: (modifier, key) => keys(strokes([keyCodes[modifier], key])),
            // WebKitWebDriver's touch pointer reaches the page as a mouse.
            touch: null,
            noTouch: "WebKitWebDriver's touch pointer reaches the page as a mouse",
            // The viewport as last drawn, after a frame, cut to the box: an
            // element's own screenshot comes out as tall as the element's
            // bottom, black below its height.
            async screenshot(box) {
                await settle({ evaluate });
                const shot = PNG.sync.read(Buffer.from(await call('GET', '/screenshot'), 'base64'));
                const [x, y, width, height] = [box.x, box.y, box.width, box.height].map(Math.round);
                const cut = new PNG({ width, height });
                PNG.bitblt(shot, cut, x, y, width, height, 0, 0);
                return PNG.sync.write(cut);
            },
            // WebKitWebDriver's switch to another window leaves the page its
            // focus: the page sees no blur, and the quiz cannot be left this way.
            leaveAndComeBack: null,
            noLeaving: "the page keeps its focus in WebKitWebDriver's browser while another window is in front",
            // The next page is read into the same window.
            close: async () => {},
        };
    }
}
