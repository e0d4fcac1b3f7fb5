// SPDX-License-Identifier: MIT
// The page against its floor in words, with the targets, for tools/bench-web.sh:
//   node report.mjs LIGHTHOUSE-JSON FRAME-JSON
import { readFileSync } from 'node:fs';

const lighthouse = JSON.parse(readFileSync(process.argv[2]));
const frame = JSON.parse(readFileSync(process.argv[3]));
const { game, floor } = lighthouse.medians;
const met = (yes) => (yes ? 'met' : 'NOT met');
const ms = (value) => `${Math.round(value)} ms`;
const each = (name, key, format) => lighthouse.runs[name].map((run) => format(run[key])).join(', ');
const line = (what, key, format) =>
    console.log(`${what}, medians: game ${format(game[key])}, floor ${format(floor[key])}, ` +
        `ratio ${(game[key] / floor[key]).toFixed(2)} (game ${each('game', key, format)}; ` +
        `floor ${each('floor', key, format)})`);
line('performance score', 'performance', (v) => v.toFixed(2));
line('total blocking time', 'totalBlockingTime', ms);
line('time to interactive', 'timeToInteractive', ms);
line('first contentful paint', 'firstContentfulPaint', ms);
line('largest contentful paint', 'largestContentfulPaint', ms);
console.log(`cumulative layout shift, medians: game ${game.cumulativeLayoutShift.toFixed(3)}, ` +
    `floor ${floor.cumulativeLayoutShift.toFixed(3)}`);
line('bytes transferred', 'bytes', (v) => `${Math.round(v)} B`);
console.log(`the game's page, medians: accessibility ${game.accessibility}, ` +
    `best practices ${game.bestPractices}, SEO ${game.seo}`);
const cpu = (r) => r.cpuMsPerFrame.toFixed(3);
console.log(`a full-well frame, main-thread CPU, medians: game ${cpu(frame.medians.game)} ms, ` +
    `floor ${cpu(frame.medians.floor)} ms, ratio ${frame.ratio.toFixed(2)} ` +
    `(game ${frame.rounds.game.map(cpu).join(', ')}; floor ${frame.rounds.floor.map(cpu).join(', ')})`);
console.log(`target, time to interactive at most 1.15 x the floor's: ` +
    met(game.timeToInteractive <= 1.15 * floor.timeToInteractive));
console.log(`target, total blocking time at most 1.5 x the floor's + 50 ms: ` +
    met(game.totalBlockingTime <= 1.5 * floor.totalBlockingTime + 50));
console.log(`target, a performance score of at least 0.98: ${met(game.performance >= 0.98)}`);
console.log(`target, at most 32 KB transferred: ${met(game.bytes <= 32 * 1024)}`);
console.log(`target, a full-well frame at most 1.2 x the floor's: ${met(frame.ratio <= 1.2)}`);
