// SPDX-License-Identifier: MIT
// What the web benchmarks share: a folder served on 127.0.0.1 as a strict static
// host serves it, compressed with gzip under a strict Content-Security-Policy;
// Debian's Chromium, started as the browser tests start it (tests/web/driver.mjs);
// and the two pages measured in turn, with the medians of their figures.
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

import { contentSecurityPolicy, launchChromium, types } from '../../tests/web/driver.mjs';

// Serves the files of one folder, and nothing above it, on a free port; each file
// is compressed once, with gzip -9, when first asked for.
export async function serveGzipped(folder) {
    const packed = new Map();
    const server = createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
        const file = path.join(folder, path.normalize(name === '/' ? '/index.html' : name));
        if (!file.startsWith(folder + path.sep)) {
            response.writeHead(403).end();
            return;
        }
        let body;
        try {
            body = packed.get(file) ?? gzipSync(readFileSync(file), { level: 9 });
        } catch {
            response.writeHead(404).end();
            return;
        }
        packed.set(file, body);
        response.writeHead(200, {
            'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
            'Content-Encoding': 'gzip',
            'Content-Security-Policy': contentSecurityPolicy,
            'Cache-Control': 'no-cache',
        });
        response.end(body);
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return { server, url: (page) => `http://127.0.0.1:${server.address().port}/${page}` };
}

// Chromium as the browser tests start it: WebGL drawn by SwiftShader in the GPU
// process, so that, as on a phone, the drawing and the compositing happen beside
// the page's main thread, not in it. (With --disable-gpu the main thread would
// also wait for every frame to be read back for the software compositor, a cost
// that no phone pays and that swamps both pages' own.)
export function startChromium() {
    return launchChromium([]);
}

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// Measures the game's page and the floor page in turn, ROUNDS times each, with
// measure(name), which gives an object of figures; returns every round's figures
// and, for each page, the median of each figure that is not a list. One round of
// each comes first and is not counted: the first page in a new browser would also
// pay for the browser's own start, such as SwiftShader compiling its routines in
// the GPU process.
export async function alternate(rounds, measure) {
    const names = ['game', 'floor'];
    for (const name of names)
        await measure(name);
    const seen = { game: [], floor: [] };
    for (let round = 0; round < rounds; ++round)
        for (const name of names)
            seen[name].push(await measure(name));
    const medians = {};
    for (const name of names) {
        medians[name] = {};
        for (const [key, value] of Object.entries(seen[name][0]))
            if (!Array.isArray(value))
                medians[name][key] = median(seen[name].map((figures) => figures[key]));
    }
    return { seen, medians };
}
