// SPDX-License-Identifier: MIT
// Plays the web build in Debian's Chromium for a test program that talks to it
// through stdin and stdout, one command a line:
//
//   key NAME       presses and releases a key (Playwright's names: g, ArrowLeft, Space)
//   click [page]   clicks the middle of the canvas, or the page beside it
//   focus          which element has the keys, and how far the page is scrolled, as JSON
//   shot           the canvas as it is on screen: "shot W H BYTES", then W*H*3 bytes of RGB
//   cast start     starts recording the frames the browser paints (a busy one skips some)
//   cast stop      stops, and answers "cast N", then N shots as above
//   hide | show    puts another tab in front of the game's, or closes it again
//   text           the words the page shows, as JSON
//   paints         with --watch-paints: for each frame drawn since the last call, the
//                  animation frames the browser began before it, as JSON
//   errors         console errors, uncaught exceptions and policy violations so far, as JSON
//   quit           stops the browser and the server
//
// For phones, tablets, gamepads and play offline (with --device or --scripted-pad):
//   layout         where the canvas and the touch buttons are, the page's and the
//                  window's sizes and the zoom, as JSON
//   touch KEY [MS] touches the button of that data-key and lifts the finger MS later
//   touch2 HOLD MS TAP   holds one button for MS, tapping another with a second finger
//   drag DX DY     a finger on the canvas's middle moved by DX, DY CSS pixels, lifted
//   doubletap X Y  two quick taps at that point of the window
//   pad [B...] [x=V]   the scripted pad: these buttons down, the stick's x at V; answers
//                  once two animation frames have passed, so the page has read it
//   padtap B       button B down for two animation frames, then up
//   worker         waits for the page's service worker to settle, and names the caches
//   build          the release marks of the page's HTML and style, and the caches, as JSON
//   installable    Chromium's installability errors and the manifest's icons, as JSON
//   server stop | server start FOLDER   ends the server, or serves FOLDER on its port
//   reload         loads the page again
//
// Every other answer is one line: "ok ..." or "error MESSAGE". The page is served
// from its own folder on 127.0.0.1 under the policy a strict static host sends,
// and the browser gets a profile of its own; both end with this process.
//
//   node driver.mjs PAGE [--time ISO-TIME] [--watch-paints] [--profile EMPTY-FOLDER]
//                   [--device WIDTHxHEIGHTxSCALE[,touch]] [--scripted-pad]
//                   [--] [EXTRA CHROMIUM ARGUMENTS...]
import { chromium } from 'playwright-core';
import jpeg from 'jpeg-js';
import { PNG } from 'pngjs';
import { spawn } from 'node:child_process';
import { mkdtempSync, readFile, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createInterface } from 'node:readline';

export const contentSecurityPolicy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";
export const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript',
    '.wasm': 'application/wasm',
    '.png': 'image/png',
    '.ico': 'image/x-icon',
    '.css': 'text/css',
    '.webmanifest': 'application/manifest+json',
};

// Serves the files of one folder, and nothing above it, on a free port.
export async function serveFolder(folder, port = 0) {
    const server = createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
        const file = path.join(folder, path.normalize(name));
        if (!file.startsWith(folder + path.sep)) {
            response.writeHead(403).end();
            return;
        }
        readFile(file, (error, body) => {
            if (error) {
                response.writeHead(404).end();
                return;
            }
            response.writeHead(200, {
                'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
                'Content-Security-Policy': contentSecurityPolicy,
                'Cache-Control': 'no-store',
            });
            response.end(body);
        });
    });
    await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
    return server;
}

// Starts Chromium headless with WebGL from its software rasteriser, no network of
// its own and an empty profile; returns its DevTools endpoint and port, its process
// id and how to stop it, by that id. The profile is made and removed here, unless
// the caller names a folder of its own (which it then removes, also when this
// process had to be stopped). The benchmarks start it this way too.
export async function launchChromium(extraArguments = [], ownProfile = null) {
    const profile = ownProfile ?? mkdtempSync(path.join(tmpdir(), 'brickfall-chromium-'));
    const child = spawn('/usr/bin/chromium', [
        '--headless', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
        '--disable-background-networking', '--disable-component-update', '--disable-sync',
        '--no-first-run', '--disable-quic', '--no-default-browser-check', '--window-size=460,780',
        `--user-data-dir=${profile}`, '--remote-debugging-port=0', ...extraArguments, 'about:blank',
    ], { stdio: ['ignore', 'ignore', 'pipe'] });
    const ended = new Promise((resolve) => child.on('exit', resolve));
    // Asked to end first, so that its helper processes end with it and stop
    // writing into the profile, which is then removed.
    const stop = async () => {
        if (child.exitCode === null && child.signalCode === null) {
            process.kill(child.pid, 'SIGTERM');
            const killer = setTimeout(() => process.kill(child.pid, 'SIGKILL'), 5000);
            await ended;
            clearTimeout(killer);
        }
        // The browser's helpers may still be writing into it (a service worker's
        // storage, for one) for a moment after the browser has ended.
        for (let attempt = 1; !ownProfile; ++attempt) {
            try {
                rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
                break;
            } catch (error) {
                if (attempt === 5)
                    throw error;
                await new Promise((resolve) => setTimeout(resolve, 500));
            }
        }
    };
    const endpoint = await new Promise((resolve, reject) => {
        let said = '';
        const timer = setTimeout(() => reject(new Error(`Chromium did not start in 30 s: ${said}`)), 30000);
        child.stderr.on('data', (data) => {
            said += data;
            const found = said.match(/DevTools listening on (ws:\S+)/);
            if (found) {
                clearTimeout(timer);
                resolve(found[1]);
            }
        });
        child.on('exit', (code) => reject(new Error(`Chromium ended with ${code}: ${said}`)));
    }).catch(async (error) => {
        await stop();
        throw error;
    });
    return { endpoint, port: Number(new URL(endpoint).port), pid: child.pid, stop };
}

// Chromium as above, at one device pixel to a CSS pixel and in sRGB, so that the
// tests read the picture as drawn, and connected to.
export async function startBrowser(extraArguments = [], ownProfile = null) {
    const { endpoint, pid, stop } = await launchChromium(
        ['--force-device-scale-factor=1', '--force-color-profile=srgb', ...extraArguments], ownProfile);
    // No focus emulation: it would keep the page visible when another tab hides it.
    const browser = await chromium.connectOverCDP(endpoint, { noDefaults: true });
    return { browser, context: browser.contexts()[0], pid, stop };
}

// With --watch-paints, injected into the page before its own scripts run: for every
// frame the game starts to draw (a WebGL clear), how many animation frames, each the
// start of a paint, the browser ran since the frame before.
function watchClearsAndAnimationFrames() {
    window.brickfallTestClears = [];
    let animationFrames = 0;
    const request = window.requestAnimationFrame.bind(window);
    const counting = (callback) => {
        animationFrames += 1;
        request(counting);
    };
    request(counting);
    const clear = WebGLRenderingContext.prototype.clear;
    WebGLRenderingContext.prototype.clear = function (mask) {
        window.brickfallTestClears.push(animationFrames);
        animationFrames = 0;
        return clear.call(this, mask);
    };
}

// With --scripted-pad, in place of the browser's gamepads before the page's
// scripts run: one pad of the standard mapping, which the padtap and pad commands move.
function scriptPad() {
    const pad = {
        id: 'scripted pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
        buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
        axes: [0, 0, 0, 0],
    };
    window.brickfallTestPad = pad;
    Object.defineProperty(navigator, 'getGamepads', { value: () => [pad, null, null, null] });
}

function setPad([down, x]) {
    const pad = window.brickfallTestPad;
    pad.buttons.forEach((button, index) => {
        button.pressed = button.touched = down.includes(index);
        button.value = button.pressed ? 1 : 0;
    });
    pad.axes[0] = x;
    pad.timestamp = performance.now();
    return new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
}

// Where the page's parts are, in CSS pixels, and whether anything scrolls or zooms.
async function pageLayout() {
    // How far things on the page have moved by themselves since it began, as the
    // browser scores layout shifts; the buffered ones come in a task of their own.
    const shifted = await new Promise((resolve) => {
        let total = 0;
        new PerformanceObserver((list) => {
            for (const shift of list.getEntries())
                total += shift.hadRecentInput ? 0 : shift.value;
        }).observe({ type: 'layout-shift', buffered: true });
        setTimeout(() => resolve(total), 100);
    });
    const box = (element) => {
        const r = element.getBoundingClientRect();
        return { x: r.x, y: r.y, width: r.width, height: r.height };
    };
    const table = document.querySelector('table');
    return {
        window: { width: window.innerWidth, height: window.innerHeight },
        page: { width: document.documentElement.scrollWidth, height: document.documentElement.scrollHeight },
        zoom: window.visualViewport.scale,
        loaded: document.readyState === 'complete',
        shifted,
        canvas: box(document.getElementById('game')),
        keysTable: table.offsetParent !== null,
        buttons: Array.from(document.querySelectorAll('button[data-key]'), (button) => ({
            key: button.dataset.key, name: button.getAttribute('aria-label'),
            shown: button.offsetParent !== null, ...box(button),
        })),
    };
}

// The canvas's place on the page, in CSS pixels (one device pixel each here).
async function canvasBox(page) {
    const box = await page.locator('canvas').first().boundingBox();
    if (!box)
        throw new Error('the page shows no canvas');
    return { x: Math.round(box.x), y: Math.round(box.y), width: Math.round(box.width), height: Math.round(box.height) };
}

// RGB bytes of the box cut from a PNG or JPEG picture of the page.
function rgbOf(picture, box) {
    const image = picture[0] === 0xff ? jpeg.decode(picture, { useTArray: true }) : PNG.sync.read(picture);
    const width = Math.min(box.width, image.width - box.x), height = Math.min(box.height, image.height - box.y);
    if (width <= 0 || height <= 0)
        return { width: 0, height: 0, rgb: Buffer.alloc(0) };
    const rgb = Buffer.alloc(width * height * 3);
    for (let y = 0; y < height; ++y)
        for (let x = 0; x < width; ++x) {
            const from = ((box.y + y) * image.width + box.x + x) * 4, to = (y * width + x) * 3;
            rgb[to] = image.data[from];
            rgb[to + 1] = image.data[from + 1];
            rgb[to + 2] = image.data[from + 2];
        }
    return { width, height, rgb };
}

async function main() {
    const [pageFile, ...rest] = process.argv.slice(2);
    let time = null;
    let watchPaints = false;
    let profile = null;
    let device = null;
    let scriptedPad = false;
    let extra = [];
    for (let i = 0; i < rest.length; ++i) {
        if (rest[i] === '--time')
            time = rest[++i];
        else if (rest[i] === '--watch-paints')
            watchPaints = true;
        else if (rest[i] === '--profile')
            profile = rest[++i];
        else if (rest[i] === '--device')
            device = rest[++i];
        else if (rest[i] === '--scripted-pad')
            scriptedPad = true;
        else if (rest[i] === '--') {
            extra = rest.slice(i + 1);
            break;
        }
    }
    const folder = path.dirname(path.resolve(pageFile));
    const served = { server: await serveFolder(folder) };
    const { browser, context, stop } = await startBrowser(extra, profile);
    const quit = async () => {
        await browser.close().catch(() => {});
        await stop();
        served.server?.close();
    };

    try {
        await play(context, browser, served, pageFile, { time, watchPaints, device, scriptedPad });
    } finally {
        await quit();
    }
}

// A phone or tablet, as Chromium's device emulation makes one: "360x640x3,touch".
async function emulate(cdp, device) {
    const [size, input] = device.split(',');
    const [width, height, scale] = size.split('x').map(Number);
    const touch = input === 'touch';
    await cdp.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: scale, mobile: touch });
    await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: touch, maxTouchPoints: touch ? 5 : 1 });
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function play(context, browser, served, pageFile, { time, watchPaints, device, scriptedPad }) {
    const page = context.pages()[0] ?? (await context.newPage());
    const problems = [];
    page.on('console', (message) => {
        if (message.type() === 'error')
            problems.push(`console error: ${message.text()}`);
    });
    page.on('pageerror', (error) => problems.push(`uncaught: ${error.message}`));
    page.on('crash', () => problems.push('the page crashed'));
    if (time)
        await page.clock.setFixedTime(new Date(time.replace(' ', 'T') + 'Z'));
    if (watchPaints)
        await page.addInitScript(watchClearsAndAnimationFrames);
    if (scriptedPad)
        await page.addInitScript(scriptPad);
    const cdp = await context.newCDPSession(page);
    const browserCdp = await browser.newBrowserCDPSession();
    if (device)
        await emulate(cdp, device);
    const port = served.server.address().port;
    const address = `http://127.0.0.1:${port}/${path.basename(pageFile)}`;
    await page.goto(address);

    // Touch points of the emulated screen, in CSS pixels of the window, each [x, y]
    // with the finger's number its id; a touchEnd names the fingers that lift.
    const fingers = (type, points, firstId = 0) => cdp.send('Input.dispatchTouchEvent', {
        type, touchPoints: points.map(([x, y], i) => ({ x, y, id: firstId + i, radiusX: 4, radiusY: 4, force: 1 })),
    });
    const buttonMiddle = async (key) => {
        const box = await page.locator(`button[data-key="${key}"]`).boundingBox();
        if (!box)
            throw new Error(`no button for ${key} on show`);
        return [box.x + box.width / 2, box.y + box.height / 2];
    };

    let frames = null;
    cdp.on('Page.screencastFrame', (frame) => {
        cdp.send('Page.screencastFrameAck', { sessionId: frame.sessionId }).catch(() => {});
        frames?.push(Buffer.from(frame.data, 'base64'));
    });
    let otherTab = null;
    const waitForVisibility = (state) =>
        page.waitForFunction((wanted) => document.visibilityState === wanted, state, { timeout: 10000 });

    const write = (text) => new Promise((resolve) => process.stdout.write(text, resolve));
    const sendShot = async ({ width, height, rgb }) => {
        await write(`shot ${width} ${height} ${rgb.length}\n`);
        await write(rgb);
    };
    const commands = {
        key: async (name) => {
            await page.keyboard.press(name);
            return 'ok';
        },
        click: async (where) => {
            // The page's top-left corner lies in its margin, beside the canvas.
            const box = where === 'page' ? { x: 0, y: 0, width: 8, height: 8 } : await canvasBox(page);
            await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
            return 'ok';
        },
        focus: async () => `ok ${JSON.stringify(await page.evaluate(() => ({
            focused: document.activeElement?.tagName ?? null,
            scrolled: Math.round(window.scrollY),
        })))}`,
        shot: async () => {
            const box = await canvasBox(page);
            const { data } = await cdp.send('Page.captureScreenshot', { format: 'png' });
            await sendShot(rgbOf(Buffer.from(data, 'base64'), box));
        },
        cast: async (what) => {
            if (what === 'start') {
                frames = [];
                // JPEG at full quality: a PNG of every frame costs the browser so
                // much time that it would paint fewer frames while recording.
                await cdp.send('Page.startScreencast', { format: 'jpeg', quality: 100, everyNthFrame: 1 });
                return 'ok';
            }
            await cdp.send('Page.stopScreencast');
            const box = await canvasBox(page);
            const recorded = frames ?? [];
            frames = null;
            await write(`cast ${recorded.length}\n`);
            for (const picture of recorded)
                await sendShot(rgbOf(picture, box));
        },
        hide: async () => {
            ({ targetId: otherTab } = await browserCdp.send('Target.createTarget', { url: 'about:blank' }));
            await browserCdp.send('Target.activateTarget', { targetId: otherTab });
            await waitForVisibility('hidden');
            return 'ok';
        },
        show: async () => {
            if (otherTab)
                await browserCdp.send('Target.closeTarget', { targetId: otherTab });
            otherTab = null;
            await page.bringToFront();
            await waitForVisibility('visible');
            return 'ok';
        },
        text: async () => `ok ${JSON.stringify(await page.evaluate(() => document.body.innerText))}`,
        errors: async () => `ok ${JSON.stringify(problems)}`,
        layout: async () => `ok ${JSON.stringify(await page.evaluate(pageLayout))}`,
        touch: async (words) => {
            const [key, ms] = words.split(' ');
            const at = await buttonMiddle(key);
            await fingers('touchStart', [at]);
            await pause(Number(ms ?? 0));
            await fingers('touchEnd', []);
            return 'ok';
        },
        touch2: async (words) => {
            const [held, ms, tapped] = words.split(' ');
            const first = await buttonMiddle(held), second = await buttonMiddle(tapped);
            await fingers('touchStart', [first]);
            await pause(Number(ms) / 2);
            await fingers('touchStart', [first, second]);
            await fingers('touchEnd', [second], 1);
            await pause(Number(ms) / 2);
            await fingers('touchEnd', []);
            return 'ok';
        },
        drag: async (words) => {
            const [dx, dy] = words.split(' ').map(Number);
            const box = await canvasBox(page);
            const x = box.x + box.width / 2, y = box.y + box.height / 2;
            await fingers('touchStart', [[x, y]]);
            for (let step = 1; step <= 10; ++step)
                await fingers('touchMove', [[x + (dx * step) / 10, y + (dy * step) / 10]]);
            await fingers('touchEnd', []);
            return 'ok';
        },
        doubletap: async (words) => {
            const [x, y] = words.split(' ').map(Number);
            for (let tap = 0; tap < 2; ++tap) {
                await fingers('touchStart', [[x, y]]);
                await fingers('touchEnd', []);
                await pause(50);
            }
            await pause(500);  // a zoom would have begun by now
            return 'ok';
        },
        pad: async (words) => {
            const down = words.split(' ').filter((word) => /^\d+$/.test(word)).map(Number);
            const x = Number((words.match(/x=(\S+)/) ?? [0, 0])[1]);
            await page.evaluate(setPad, [down, x]);
            return 'ok';
        },
        padtap: async (button) => {
            await page.evaluate(setPad, [[Number(button)], 0]);
            await page.evaluate(setPad, [[], 0]);
            return 'ok';
        },
        worker: async () => `ok ${JSON.stringify(await page.evaluate(async () => {
            // Settled: the update check done, no worker installing or waiting to take
            // over, the active one activated.
            const registration = await navigator.serviceWorker.ready;
            await registration.update().catch(() => {});
            const settled = () => !registration.installing && !registration.waiting &&
                registration.active?.state === 'activated';
            for (let wait = 0; wait < 200 && !settled(); ++wait)
                await new Promise((resolve) => setTimeout(resolve, 100));
            if (!settled())
                return { unsettled: ['installing', 'waiting', 'active'].map((role) => `${role} ${registration[role]?.state ?? 'none'}`) };
            return caches.keys();
        }).then((found) => {
            if (found.unsettled)
                throw new Error(`the service worker did not settle in 20 s: ${found.unsettled.join(', ')}`);
            return found;
        }))}`,
        build: async () => `ok ${JSON.stringify(await page.evaluate(async () => ({
            html: document.documentElement.dataset.build ?? '',
            style: getComputedStyle(document.documentElement).getPropertyValue('--build').trim(),
            caches: await caches.keys(),
        })))}`,
        installable: async () => {
            const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
            const { url, data } = await cdp.send('Page.getAppManifest');
            // Each icon's size, and how many of its pixels differ from the 32-pixel
            // icon scaled up by nearest neighbour.
            const icons = await page.evaluate(async ([manifestUrl, manifest]) => {
                const pixels = async (address) => {
                    const image = new Image();
                    image.src = new URL(address, manifestUrl).href;
                    await image.decode();
                    const canvas = new OffscreenCanvas(image.naturalWidth, image.naturalHeight);
                    const context = canvas.getContext('2d');
                    context.drawImage(image, 0, 0);
                    return context.getImageData(0, 0, canvas.width, canvas.height);
                };
                const small = await pixels('brickfall-32.png');
                return Promise.all(JSON.parse(manifest).icons.map(async (icon) => {
                    const big = await pixels(icon.src);
                    let differ = 0;
                    for (let y = 0; y < big.height; ++y)
                        for (let x = 0; x < big.width; ++x) {
                            const from = (Math.floor((y * 32) / big.height) * 32 + Math.floor((x * 32) / big.width)) * 4;
                            const to = (y * big.width + x) * 4;
                            for (let channel = 0; channel < 4; ++channel)
                                if (big.data[to + channel] !== small.data[from + channel]) {
                                    differ += 1;
                                    break;
                                }
                        }
                    return { claimed: icon.sizes, real: `${big.width}x${big.height}`, differ };
                }));
            }, [url, data]);
            return `ok ${JSON.stringify({ errors: installabilityErrors.map((e) => e.errorId), icons })}`;
        },
        server: async (words) => {
            const [what, folder] = words.split(' ');
            if (what === 'stop') {
                served.server.closeAllConnections();
                await new Promise((resolve) => served.server.close(resolve));
                served.server = null;
            } else {
                served.server = await serveFolder(path.resolve(folder), port);
            }
            return 'ok';
        },
        reload: async () => {
            await page.goto(address);
            return 'ok';
        },
        paints: async () => `ok ${JSON.stringify(await page.evaluate(() => window.brickfallTestClears.splice(0)))}`,
    };

    await write('ready\n');
    for await (const line of createInterface({ input: process.stdin })) {
        const [name, ...words] = line.trim().split(/\s+/);
        if (name === 'quit')
            break;
        try {
            if (!commands[name])
                throw new Error(`no command ${name}`);
            const answer = await commands[name](words.join(' '));
            if (answer)
                await write(`${answer}\n`);
        } catch (error) {
            await write(`error ${String(error.message).split('\n')[0]}\n`);
        }
    }
}

if (import.meta.url === `file://${process.argv[1]}`)
    main().catch((error) => {
        process.stdout.write(`error ${String(error.message).split('\n')[0]}\n`);
        process.exit(1);
    });
