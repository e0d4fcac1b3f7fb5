// SPDX-License-Identifier: MIT
// Lighthouse (mobile settings, simulated throttling) on the game's page and on the
// floor page, both served gzipped under the strict policy, alternated RUNS times
// in one browser, for tools/bench-web.sh:
//   node lighthouse.mjs GAME-PAGE FLOOR-PAGE RUNS
// prints one JSON line: every run's figures, and for each page their medians.
import lighthouse from 'lighthouse';
import path from 'node:path';
import { alternate, serveGzipped, startChromium } from './browser.mjs';

const [gamePage, floorPage, runs = '5'] = process.argv.slice(2);
const pages = { game: gamePage, floor: floorPage };
const served = {};
for (const [name, page] of Object.entries(pages))
    served[name] = await serveGzipped(path.dirname(path.resolve(page)));
const chromium = await startChromium();

// The figures of one report: seconds as milliseconds, scores from 0 to 1.
function figures(report) {
    const audit = (id) => report.audits[id].numericValue;
    const score = (id) => report.categories[id].score;
    return {
        performance: score('performance'),
        totalBlockingTime: audit('total-blocking-time'),
        timeToInteractive: audit('interactive'),
        firstContentfulPaint: audit('first-contentful-paint'),
        largestContentfulPaint: audit('largest-contentful-paint'),
        cumulativeLayoutShift: audit('cumulative-layout-shift'),
        bytes: audit('total-byte-weight'),
        accessibility: score('accessibility'),
        bestPractices: score('best-practices'),
        seo: score('seo'),
        warnings: report.runWarnings,
    };
}

async function audit(name) {
    const url = served[name].url(path.basename(pages[name]));
    const result = await lighthouse(url, {
        port: chromium.port,
        output: 'json',
        logLevel: 'error',
        onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo'],
    });
    if (result.lhr.runtimeError)
        throw new Error(`${name}: ${result.lhr.runtimeError.message}`);
    return figures(result.lhr);
}

try {
    const { seen, medians } = await alternate(Number(runs), audit);
    console.log(JSON.stringify({ runs: seen, medians }));
} finally {
    await chromium.stop();
    for (const { server } of Object.values(served))
        server.close();
}
