// Measures the web build: gzipped sizes, the time from navigation to the first frame in
// headless Chromium, the main thread's time and WebGL calls per frame in the dining room at rest,
// and the CPU time per frame in the dining room played back to back (with WebGL, and with the
// counting renderer to compare with the desktop build's bench/game_frame), on a tablet of 2
// device pixels to the CSS pixel. Given a second site (another build's build/web/web/site), the
// figures at rest are measured for both, their runs taking turns, and shown side by side.
//   node bench/web/measure.mjs [RUNS] [OTHER_SITE]
import { existsSync, readFileSync, readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { serve, launch, openGame, waitForTrace, siteDir, countGlCalls, glCallsOverFrames } from '../../tests/web/harness.mjs';

const runs = Number(process.argv[2] || 7);
const site = siteDir();
const otherSite = process.argv[3];
const kb = (n) => (n / 1024).toFixed(0) + ' KiB';

function sizes() {
  const rooms = readdirSync(site).filter((f) => f.startsWith('room-') && !/\.(br|gz)$/.test(f)).sort();
  const files = ['babybloom.wasm', 'babybloom.js', 'loading.jpg', 'assets.data', 'assets.js', ...rooms];
  let first = 0, all = 0;
  for (const f of files.filter((name) => existsSync(join(site, name)))) {
    const raw = readFileSync(join(site, f));
    const gz = gzipSync(raw, { level: 9 }).length;
    console.log(`${f.padEnd(16)} ${kb(raw.length).padStart(10)}  gzipped ${kb(gz).padStart(9)}`);
    all += gz;
    if (!f.startsWith('assets') && !f.startsWith('room-')) first += gz;
  }
  console.log(`before the first frame (program + loading picture), gzipped: ${kb(first)}; everything: ${kb(all)}`);
}

const median = (v) => { const s = [...v].sort((a, b) => a - b); return s[Math.floor((s.length - 1) / 2)]; };

async function firstFrames(browser, url) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const game = await openGame(browser, url, { query: '?nosw', scale: 2 });
    const line = game.trace[await waitForTrace(game, 'first-frame')];
    times.push(Number(/first-frame ([\d.]+) ms/.exec(line)[1]));
    await game.context.close();
  }
  console.log(`navigation to first frame over ${runs} loads: best ${Math.min(...times).toFixed(0)} ms, median ${median(times).toFixed(0)} ms, worst ${Math.max(...times).toFixed(0)} ms`);
}

// Opens the game and plays to the dining room, as a child would tap there.
async function openDining(browser, url, query, init) {
  const game = await openGame(browser, url, { query, scale: 2, init });
  const tap = (x, y) => game.page.touchscreen.tap(x, 768 - y);
  await waitForTrace(game, 'scene HomeScene');
  await tap(512, 384);
  await waitForTrace(game, 'scene RoleChooseScene', { from: 1 + await waitForTrace(game, 'scene TransitionFade RoleChooseScene') });
  await tap(202, 377);
  await waitForTrace(game, 'scene RoomChooseScene');
  await game.page.waitForTimeout(700);
  await tap(400, 220);
  await waitForTrace(game, 'scene EatScene');
  return game;
}

// The page's main-thread time per shown frame while the dining room rests, as the browser's own
// task accounting has it (all of its tasks, and the script among them, which includes the WebGL
// calls' issue), over a few seconds of the live page after the room has settled.
async function diningAtRest(browser, url) {
  const game = await openDining(browser, url, '?nosw');
  await game.page.waitForTimeout(2000);
  const cdp = await game.context.newCDPSession(game.page);
  await cdp.send('Performance.enable');
  const taskSeconds = async () => {
    const metrics = (await cdp.send('Performance.getMetrics')).metrics;
    return ['TaskDuration', 'ScriptDuration'].map((name) => metrics.find((m) => m.name === name).value);
  };
  const before = await taskSeconds();
  const frames = await game.page.evaluate(() => new Promise((done) => {
    let n = 0;
    const end = performance.now() + 5000;
    const tick = (t) => { ++n; if (t < end) requestAnimationFrame(tick); else done(n); };
    requestAnimationFrame(tick);
  }));
  const after = await taskSeconds();
  await game.context.close();
  return { ms: (after[0] - before[0]) * 1000 / frames, scriptMs: (after[1] - before[1]) * 1000 / frames, frames };
}

// The WebGL calls a frame makes while the dining room rests, over two seconds of frames (in a
// page of its own: counting them costs time).
async function glCallsAtRest(browser, url) {
  const game = await openDining(browser, url, '?nosw', countGlCalls);
  await game.page.waitForTimeout(2000);
  const frames = 120;
  const calls = await glCallsOverFrames(game, frames);
  await game.context.close();
  const share = calls.clears.reduce((sum, c) => sum + c.share, 0) / frames;
  return { perFrame: calls.total / frames, share, byName: calls.byName, frames };
}

const range = (v, digits = 2) => `${median(v).toFixed(digits)} (${Math.min(...v).toFixed(digits)}-${Math.max(...v).toFixed(digits)})`;

// The figures at rest of one site or of two side by side, the runs taking turns.
async function atRest(browser, sites) {
  const rests = sites.map(() => []);
  for (let i = 0; i < Math.min(runs, 5); ++i)
    for (let k = 0; k < sites.length; ++k) rests[k].push(await diningAtRest(browser, sites[k].url));
  const calls = [];
  for (const s of sites) calls.push(await glCallsAtRest(browser, s.url));
  console.log(`dining room at rest in the live page, WebGL 2, median (range) of ${rests[0].length} runs of 5 s:`);
  for (let k = 0; k < sites.length; ++k) {
    const r = rests[k], c = calls[k];
    const fps = r.map((x) => x.frames / 5);
    console.log(`  ${sites[k].name.padEnd(6)} main thread ${range(r.map((x) => x.ms))} ms a frame, script ${range(r.map((x) => x.scriptMs))} ms; ` +
                `${range(fps, 0)} frames a second; ${c.perFrame.toFixed(1)} WebGL calls a frame, ` +
                `${(100 * c.share).toFixed(1)}% of the canvas cleared a frame`);
    const top = Object.entries(c.byName).sort((a, b) => b[1] - a[1]).map(([n, v]) => `${n} ${(v / c.frames).toFixed(2)}`);
    console.log(`         calls a frame: ${top.join(', ')}`);
  }
}

async function diningFrame(browser, url, query) {
  const game = await openDining(browser, url, query);
  // Frames back to back, as bench/game_frame runs them on the desktop (fewer through WebGL,
  // whose software rasteriser in headless Chromium is slow).
  const frames = query.includes('counting') ? 2000 : 300;
  // The first run lets the engine's optimising compiler take over the hot code; of the next
  // ones the best counts, as on the desktop side.
  const s = await game.page.evaluate((n) => {
    Module.ccall('nest_web_bench_frames', 'number', ['number'], [n]);
    let best = Infinity;
    for (let i = 0; i < 5; ++i) best = Math.min(best, Module.ccall('nest_web_bench_frames', 'number', ['number'], [n]));
    return { us: best };
  }, frames);
  s.frames = frames;
  await game.context.close();
  return s;
}

sizes();
const server = await serve(site);
const other = otherSite ? await serve(otherSite) : null;
const browser = await launch();
try {
  await firstFrames(browser, server.url);
  await atRest(browser, [{ name: 'this', url: server.url }, ...(other ? [{ name: 'other', url: other.url }] : [])]);
  for (const [name, query] of [['WebGL 2', '?nosw'], ['counting renderer', '?nosw&counting']]) {
    const s = await diningFrame(browser, server.url, query);
    console.log(`dining room in the browser, ${name}: ${s.us.toFixed(2)} us per frame (best of 5 runs of ${s.frames} frames back to back, after as many more)`);
  }
} finally {
  await browser.close();
  await server.close();
  await other?.close();
}
