// What every browser test needs: the built site served on a free local port, and Debian's
// Chromium driven headless by playwright-core, with a page that collects the game's trace
// (console.log lines) and log (console.warn / error lines).
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { join, extname, delimiter } from 'node:path';
import { before, after } from 'node:test';
import { chromium } from 'playwright-core';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.jpg': 'image/jpeg', '.css': 'text/css',
};

// The compressed copies the build writes, best first.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

export function siteDir() {
  const dir = process.env.BABYBLOOM_WEB_SITE || new URL('../../build/web/web/site', import.meta.url).pathname;
  if (!existsSync(join(dir, 'index.html'))) throw new Error(`no web build in ${dir}: run cmake --build --preset web`);
  return dir;
}

// A static server for `dir` (or for the folder `dir()` names at each request, to swap builds),
// answering as tools/web/serve.py does: a file with a compressed copy beside it (FILE.br,
// FILE.gz) is sent as that copy to a browser that accepts its encoding, and an answer carries
// an ETag, so that a browser's revalidation costs a "not modified". `hooks.block(path)` may
// refuse a request (status 503) to stand for a network failure, and `hooks.cut(path)` send only
// half of the file and then drop the connection; `hooks.hold(path)` may return a promise the
// answer waits for (a slow file), and `hooks.served(path, bytes)` hears of each file sent whole
// (bytes as sent, compressed or not). By default every answer says Cache-Control: no-cache;
// `hooks.lastModifiedOnly` answers as a plain static server does, with an old Last-Modified, no
// Cache-Control and no revalidation, which browsers may cache for hours; `hooks.plain` sends no
// compressed copies.
export async function serve(dir, hooks = {}) {
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const root = typeof dir === 'function' ? dir() : dir;
    const file = join(root, path.endsWith('/') ? path + 'index.html' : path);
    if (hooks.block && hooks.block(path, req)) { res.writeHead(503); res.end(); return; }
    if (hooks.hold) await hooks.hold(path);
    try {
      const headers = { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream' };
      let sent = file;
      if (!hooks.plain) {
        const accepts = (req.headers['accept-encoding'] || '').split(',').map((e) => e.trim().split(';')[0]);
        const variants = ENCODINGS.filter(([, suffix]) => existsSync(file + suffix));
        if (variants.length) headers.Vary = 'Accept-Encoding';
        const chosen = variants.find(([name]) => accepts.includes(name));
        if (chosen) { headers['Content-Encoding'] = chosen[0]; sent = file + chosen[1]; }
      }
      const info = await stat(sent);
      const body = await readFile(sent);
      headers['Content-Length'] = info.size;
      if (hooks.lastModifiedOnly) headers['Last-Modified'] = new Date(Date.now() - 30 * 86400e3).toUTCString();
      else {
        headers['Cache-Control'] = 'no-cache';
        headers.ETag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
        if (req.headers['if-none-match'] === headers.ETag) {
          delete headers['Content-Length'];
          res.writeHead(304, headers);
          res.end();
          return;
        }
      }
      res.writeHead(200, headers);
      if (hooks.cut && hooks.cut(path)) {
        res.write(body.subarray(0, body.length >> 1), () => setTimeout(() => res.destroy(), 50));
        return;
      }
      res.end(body, () => hooks.served?.(path, body.length));
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((r) => { server.closeAllConnections?.(); server.close(r); }),
  };
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter))
    for (const name of ['chromium', 'chromium-browser'])
      if (existsSync(join(dir, name))) return join(dir, name);
  throw new Error('Chromium is not installed (Debian package "chromium")');
}

// WebGL 2 through the software rasteriser: no GPU in CI.
const ARGS = ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
              '--disable-gpu-sandbox', '--mute-audio'];

export async function launch() {
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args: ARGS });
}

// What the tests of one file share: the built site (or the folder `dir()` names), served with
// `hooks` (see serve), and one browser, started before the first test and closed after the last.
// Each test opens its game in a context of its own.
export function sharedSite(hooks = {}, dir = null) {
  const site = {};
  before(async () => {
    site.server = await serve(dir || siteDir(), hooks);
    site.url = site.server.url;
    site.browser = await launch();
  });
  after(async () => {
    await site.browser?.close();
    await site.server?.close();
  });
  return site;
}

// A browser with a profile on disk (its HTTP cache too), as a real visitor's: one context.
export async function launchProfile(userDataDir, { width = 1024, height = 768 } = {}) {
  return chromium.launchPersistentContext(userDataDir, {
    executablePath: chromiumPath(), headless: true, args: ARGS, viewport: { width, height }, hasTouch: true,
  });
}

// A touch tablet in landscape (1024 x 768 CSS pixels at 1 device pixel each, unless told).
// `prepare(page)` runs before the page is opened.
export async function openGame(browser, baseUrl, { query = '', context, width = 1024, height = 768, scale = 1, init, prepare } = {}) {
  const ctx = context || await browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale, hasTouch: true });
  const page = await ctx.newPage();
  const game = { page, context: ctx, trace: [], log: [] };
  page.on('console', (m) => {
    const text = m.text();
    if (m.type() === 'log') game.trace.push(text);
    else game.log.push(text);
  });
  page.on('pageerror', (e) => game.log.push('page error: ' + e.message));
  if (init) await page.addInitScript(init);
  if (prepare) await prepare(page);
  await page.goto(baseUrl + query);
  return game;
}

// Waits until a trace line contains `text` (after `from` lines), returning its index.
export async function waitForTrace(game, text, { from = 0, timeout = 20000 } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    for (let i = from; i < game.trace.length; ++i) if (game.trace[i].includes(text)) return i;
    if (Date.now() > end)
      throw new Error(`no trace line with "${text}" within ${timeout} ms; trace:\n${game.trace.join('\n')}\nlog:\n${game.log.join('\n')}`);
    await game.page.waitForTimeout(25);
  }
}

// The page is 1024 x 768 CSS pixels, the design area's own shape: a design point (x, y) is at
// CSS (x, 768 - y).
const at = (x, y) => [x, 768 - y];
export async function tap(game, x, y) {
  await game.page.touchscreen.tap(...at(x, y));
}

// Waits until `done()` (async) is true.
export async function until(game, done, what, { timeout = 20000 } = {}) {
  for (const end = Date.now() + timeout; !(await done());) {
    if (Date.now() > end) throw new Error(`not within ${timeout} ms: ${what}`);
    await game.page.waitForTimeout(25);
  }
}

// Taps a button that comes alive a moment after its screen shows (the room choice's buttons,
// a dialog's) until the tap is taken: a trace line containing `taken` comes, or `taken()`
// (async) is true. A tap that is not taken is tried again after `every` ms.
export async function tapUntil(game, x, y, taken, { every = 300, timeout = 20000 } = {}) {
  const from = game.trace.length;
  const done = typeof taken === 'function' ? taken : async () => game.trace.slice(from).some((l) => l.includes(taken));
  for (const end = Date.now() + timeout; Date.now() < end;) {
    await tap(game, x, y);
    for (const next = Date.now() + every; Date.now() < next; await game.page.waitForTimeout(25))
      if (await done()) return;
  }
  throw new Error(`a tap at ${x}, ${y} was not taken within ${timeout} ms; trace:\n${game.trace.slice(from).join('\n')}`);
}

// Home → Start → the first mother → room 1.
export async function walkToDining(game) {
  await waitForTrace(game, 'scene HomeScene');
  await tap(game, 512, 384);
  const chooser = await waitForTrace(game, 'scene TransitionFade RoleChooseScene');
  await waitForTrace(game, 'scene RoleChooseScene', { from: chooser + 1 });
  await tap(game, 202, 377);
  await waitForTrace(game, 'scene RoomChooseScene');
  await tapUntil(game, 400, 220, 'EatScene');
  await waitForTrace(game, 'scene EatScene');
}

// Waits until the screen shows more than `colours` distinct colours (a screen drawn, not a
// black or blank one).
export async function drawn(game, colours = 20, what = 'the screen is drawn') {
  await until(game, async () => (await colourCount(game)) > colours, what);
}

// Distinct colours in a screenshot, counted by the page itself from the PNG.
export async function colourCount(game) {
  const png = (await game.page.screenshot()).toString('base64');
  return game.page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 4 * 97) seen.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
    return seen.size;
  }, png);
}

// An init script (openGame's `init`) that counts the page's WebGL calls by name, and records the
// area each clear covers (the scissor box when the scissor test is on, else the whole drawing
// buffer) against the drawing buffer's, in `window.glCalls`.
export function countGlCalls() {
  const calls = { byName: {}, clears: [] };
  window.glCalls = calls;
  const P = WebGL2RenderingContext.prototype;
  const scissorOn = new WeakMap(), boxes = new WeakMap();
  for (const name of Object.getOwnPropertyNames(P)) {
    const f = Object.getOwnPropertyDescriptor(P, name).value;
    if (typeof f !== 'function' || name === 'constructor') continue;
    P[name] = function (...args) {
      calls.byName[name] = (calls.byName[name] || 0) + 1;
      if ((name === 'enable' || name === 'disable') && args[0] === this.SCISSOR_TEST) scissorOn.set(this, name === 'enable');
      else if (name === 'scissor') boxes.set(this, args.slice(0, 4));
      else if (name === 'clear') {
        const whole = this.drawingBufferWidth * this.drawingBufferHeight;
        const box = scissorOn.get(this) ? boxes.get(this) : null;
        const area = box ? Math.max(0, Math.min(box[2], this.drawingBufferWidth - box[0])) *
                           Math.max(0, Math.min(box[3], this.drawingBufferHeight - box[1])) : whole;
        calls.clears.push({ share: area / whole });
      }
      return f.apply(this, args);
    };
  }
}

// The WebGL calls (by name, and all together) the page made over the next `frames` animation
// frames, and the clears among them, with a page opened with `init: countGlCalls`.
export async function glCallsOverFrames(game, frames) {
  return game.page.evaluate((n) => new Promise((done) => {
    const calls = window.glCalls;
    const byName = { ...calls.byName }, clears = calls.clears.length;
    let left = n;
    const tick = () => {
      if (--left > 0) return requestAnimationFrame(tick);
      const made = {};
      for (const [name, count] of Object.entries(calls.byName)) if (count > (byName[name] || 0)) made[name] = count - (byName[name] || 0);
      done({ byName: made, total: Object.values(made).reduce((a, b) => a + b, 0), clears: calls.clears.slice(clears) });
    };
    requestAnimationFrame(tick);
  }), frames);
}
