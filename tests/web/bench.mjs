// SPDX-License-Identifier: MIT
// Figures of the web build in headless Chromium, for tools/bench-web.sh:
//   node bench.mjs PAGE LOADS SECONDS
// prints one JSON line: the time from navigation to the first frame on screen for
// each of LOADS fresh loads, and the start of every tick's 50 ms sleep over SECONDS
// of a game left alone. The calendar clock is frozen at 1970-01-01 00:00:00, as the
// desktop's is in the same run, so both play the same pieces. What is measured is
// watched from outside the page, by scripts this benchmark puts in before the
// page's own: the page carries nothing of it.
import { serveFolder, startBrowser } from './driver.mjs';
import path from 'node:path';

const [pageFile, loads = '5', seconds = '20'] = process.argv.slice(2);

// The first WebGL clear starts the first frame; the browser shows it at the paint
// that follows, which begins with the next animation frame. The tick's sleep is the
// one timer of 50 ms that the page sets.
// The calendar clock is frozen here rather than through Playwright's clock, whose
// fake takes over performance.now as well.
function watch() {
    const now = performance.now.bind(performance);
    const RealDate = Date;
    window.Date = class extends RealDate {
        constructor(...time) {
            super(...(time.length ? time : [0]));
        }
        static now() {
            return 0;
        }
    };
    window.brickfallBench = { firstFrame: null, tickSleeps: [] };
    let drawn = false;
    const clear = WebGLRenderingContext.prototype.clear;
    WebGLRenderingContext.prototype.clear = function (mask) {
        if (!drawn) {
            drawn = true;
            requestAnimationFrame(() => (window.brickfallBench.firstFrame = now()));
        }
        return clear.call(this, mask);
    };
    const setTimer = window.setTimeout;
    window.setTimeout = function (callback, delay, ...rest) {
        if (delay === 50)
            window.brickfallBench.tickSleeps.push(now());
        return setTimer.call(window, callback, delay, ...rest);
    };
}

const server = await serveFolder(path.dirname(path.resolve(pageFile)));
const { browser, context, stop } = await startBrowser();
try {
    const url = `http://127.0.0.1:${server.address().port}/${path.basename(pageFile)}`;
    const firstFrames = [];
    let tickSleeps = [];
    for (let load = 0; load < Number(loads); ++load) {
        const page = await context.newPage();
        await page.addInitScript(watch);
        await page.goto(url);
        await page.waitForFunction(() => window.brickfallBench.firstFrame !== null, null, { timeout: 30000 });
        firstFrames.push(await page.evaluate(() => window.brickfallBench.firstFrame));
        if (load === Number(loads) - 1) {
            await page.evaluate(() => window.brickfallBench.tickSleeps.splice(0));
            await new Promise((resolve) => setTimeout(resolve, Number(seconds) * 1000));
            tickSleeps = await page.evaluate(() => window.brickfallBench.tickSleeps);
        }
        await page.close();
    }
    console.log(JSON.stringify({ firstFrames, tickSleeps }));
} finally {
    await browser.close().catch(() => {});
    await stop();
    server.close();
}
