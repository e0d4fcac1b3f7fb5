// SPDX-License-Identifier: MIT
// What the web benchmarks share: a folder served on 127.0.0.1 as a strict static
// host serves it, compressed with gzip under a strict Content-Security-Policy, and
// Debian's Chromium, headless, on a profile of its own, stopped by its process id.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

export const contentSecurityPolicy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";
const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript',
    '.wasm': 'application/wasm',
    '.png': 'image/png',
    '.css': 'text/css',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
};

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

// Starts Chromium headless with WebGL from its software rasteriser and no network
// of its own; returns its DevTools port and endpoint, and how to stop it.
export async function startChromium() {
    const profile = mkdtempSync(path.join(tmpdir(), 'brickfall-bench-chromium-'));
    const child = spawn('/usr/bin/chromium', [
        '--headless', '--no-sandbox', '--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
        '--disable-background-networking', '--disable-component-update', '--disable-sync',
        '--no-first-run', '--disable-quic', '--no-default-browser-check',
        '--window-size=460,780', `--user-data-dir=${profile}`, '--remote-debugging-port=0', 'about:blank',
    ], { stdio: ['ignore', 'ignore', 'pipe'] });
    const ended = new Promise((resolve) => child.on('exit', resolve));
    const stop = async () => {
        if (child.exitCode === null && child.signalCode === null) {
            process.kill(child.pid, 'SIGTERM');
            const killer = setTimeout(() => process.kill(child.pid, 'SIGKILL'), 5000);
            await ended;
            clearTimeout(killer);
        }
        // The browser's helpers may still be writing into the profile for a moment.
        for (let attempt = 0; ; ++attempt)
            try {
                rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
                break;
            } catch (error) {
                if (attempt === 5)
                    throw error;
                await new Promise((resolve) => setTimeout(resolve, 500));
            }
    };
    try {
        const endpoint = await new Promise((resolve, reject) => {
            let said = '';
            const timer = setTimeout(() => reject(new Error(`Chromium did not start in 30 s: ${said}`)), 30000);
            child.stderr.on('data', (data) => {
                said += data;
                const found = said.match(/DevTools listening on (ws:\/\/[^\s]+)/);
                if (found) {
                    clearTimeout(timer);
                    resolve(found[1]);
                }
            });
            child.on('exit', (code) => reject(new Error(`Chromium ended with ${code}: ${said}`)));
        });
        return { endpoint, port: Number(new URL(endpoint).port), stop };
    } catch (error) {
        await stop();
        throw error;
    }
}

export function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}
