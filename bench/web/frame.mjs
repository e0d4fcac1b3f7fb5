// SPDX-License-Identifier: MIT
// The main thread's cost of a frame with a full well, the game's page against the
// floor page, for tools/bench-web.sh:
//   node frame.mjs WELL-FRAME-PAGE FLOOR-PAGE ROUNDS SECONDS
// Each round loads each page in turn, lets it draw for four seconds, past what the
// game's page does once after its start (its service worker registers three
// seconds in), then traces it for SECONDS: the CPU time of the tasks of the page's
// main thread (the trace's thread clock, so that time the busy host takes away
// from the thread is not counted), and the frames drawn meanwhile (the WebGL
// clears, counted by a script put in ahead of the page's own). Prints one JSON
// line: each round's CPU and wall milliseconds a frame and frames a second, their
// medians, and the ratio of the medians of CPU time a frame, the game's over the
// floor's.
import puppeteer from 'puppeteer-core';
import path from 'node:path';
import { alternate, serveGzipped, startChromium } from './browser.mjs';

const [wellPage, floorPage, rounds = '3', seconds = '10'] = process.argv.slice(2);
const pages = { game: wellPage, floor: floorPage };
const served = {};
for (const [name, page] of Object.entries(pages))
    served[name] = await serveGzipped(path.dirname(path.resolve(page)));
const chromium = await startChromium();
const browser = await puppeteer.connect({ browserWSEndpoint: chromium.endpoint, defaultViewport: null });

function countClears() {
    window.benchClears = 0;
    const clear = WebGLRenderingContext.prototype.clear;
    WebGLRenderingContext.prototype.clear = function (mask) {
        window.benchClears += 1;
        return clear.call(this, mask);
    };
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The CPU and wall time, in milliseconds, of the top-level tasks of the page's
// main thread in a trace: of the renderers' main threads, the busiest, since the
// page draws all the time and any other renderer idles.
function mainThreadTime(trace) {
    const events = JSON.parse(trace).traceEvents;
    const mains = new Set(events
        .filter((e) => e.ph === 'M' && e.name === 'thread_name' && e.args.name === 'CrRendererMain')
        .map((e) => `${e.pid}:${e.tid}`));
    const threads = new Map();
    for (const e of events) {
        const thread = `${e.pid}:${e.tid}`;
        if (!mains.has(thread) || e.ph !== 'X' || e.name !== 'ThreadControllerImpl::RunTask')
            continue;
        const time = threads.get(thread) ?? { cpu: 0, wall: 0, tasks: 0 };
        time.cpu += (e.tdur ?? 0) / 1000;
        time.wall += e.dur / 1000;
        time.tasks += 1;
        threads.set(thread, time);
    }
    return [...threads.values()].reduce((a, b) => (b.cpu > a.cpu ? b : a), { cpu: 0, wall: 0, tasks: 0 });
}

async function measure(name) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(countClears);
    await page.goto(served[name].url(path.basename(pages[name])));
    await page.waitForFunction(() => window.benchClears > 5, { timeout: 30000 });
    await sleep(4000);
    const clears = () => page.evaluate(() => window.benchClears);
    await page.tracing.start({ categories: ['toplevel'] });
    const clears0 = await clears();
    await sleep(Number(seconds) * 1000);
    const clears1 = await clears();
    const { cpu, wall, tasks } = mainThreadTime(Buffer.from(await page.tracing.stop()).toString());
    await page.close();
    const frames = clears1 - clears0;
    return {
        cpuMsPerFrame: cpu / frames,
        wallMsPerFrame: wall / frames,
        tasksPerFrame: tasks / frames,
        framesPerSecond: frames / Number(seconds),
    };
}

try {
    const { seen, medians } = await alternate(Number(rounds), measure);
    console.log(JSON.stringify({ rounds: seen, medians, ratio: medians.game.cpuMsPerFrame / medians.floor.cpuMsPerFrame }));
} finally {
    await browser.disconnect();
    await chromium.stop();
    for (const { server } of Object.values(served))
        server.close();
}
