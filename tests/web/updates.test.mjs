// A new build reaching a visitor of the last one: through the browser's HTTP cache (on disk and
// in memory only), from a server that lets browsers cache for hours, and with the download cut.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { cp, readFile, writeFile, mkdtemp, rm } from 'node:fs/promises';
import { readFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { sharedSite, launchProfile, openGame, waitForTrace, siteDir, tap } from './harness.mjs';

// Build one's version (the newest release of the metainfo) and build two's, of the same length.
const metainfo = readFileSync(new URL('../../packaging/org.babybloom.BabyBloom.metainfo.xml', import.meta.url), 'utf8');
const VERSION_ONE = metainfo.match(/<release version="([^"]+)"/)[1];
const VERSION_TWO = VERSION_ONE.slice(0, -1) + (VERSION_ONE.endsWith('9') ? '8' : '9');
const ONE = 'version ' + VERSION_ONE;
const TWO = 'version ' + VERSION_TWO;
let work, buildOne, buildTwo, served, cutAssets = false;

// Build two: build one with another version in its program and its asset package laid out
// anew (every file moved along), so that build one's loader cannot read build two's package.
async function makeBuildTwo(from, to) {
  await cp(from, to, { recursive: true });
  const wasm = await readFile(join(to, 'babybloom.wasm'));
  const at = wasm.indexOf(Buffer.from('\0' + VERSION_ONE + '\0'));
  assert.ok(at > 0, 'the program holds its version');
  Buffer.from(VERSION_TWO).copy(wasm, at + 1);
  await writeFile(join(to, 'babybloom.wasm'), wasm);

  const shift = 4096;
  const data = await readFile(join(to, 'assets.data'));
  await writeFile(join(to, 'assets.data'), Buffer.concat([Buffer.alloc(shift, 7), data]));
  const loader = (await readFile(join(to, 'assets.js'), 'utf8'))
    .replace(/"(start|end)": (\d+)/g, (_, key, n) => `"${key}": ${Number(n) + shift}`)
    .replace(/"remote_package_size": (\d+)/, (_, n) => `"remote_package_size": ${Number(n) + shift}`);
  await writeFile(join(to, 'assets.js'), loader);

  const worker = await readFile(join(from, 'sw.js'), 'utf8');
  const files = [...worker.matchAll(/"url": "([^"]+)"/g)].map((m) => m[1]);
  const source = new URL('../../web/', import.meta.url).pathname;
  execFileSync('python3', [join(source, 'make_service_worker.py'), to, join(source, 'sw.js.in'), ...files]);
}

before(async () => {
  work = await mkdtemp(join(tmpdir(), 'babybloom-builds-'));
  buildOne = siteDir();
  buildTwo = join(work, 'two');
  await makeBuildTwo(buildOne, buildTwo);
  served = buildOne;
});
after(async () => {
  if (work) await rm(work, { recursive: true, force: true });
});
// A plain static server: files as they are (build two's compressed copies, copied with it, are
// build one's), from build one or two.
const site = sharedSite({
  lastModifiedOnly: true,
  plain: true,
  cut: (path) => cutAssets && path.endsWith('/assets.data'),
}, () => served);

// Asks for the browser's update check (made at navigations too) and waits until a build it
// found has installed or failed.
async function workerSettled(game) {
  await game.page.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    if (r) await r.update().catch(() => {});
  });
  await game.page.waitForFunction(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return r && r.active && !r.installing;
  }, null, { timeout: 30000, polling: 100 });
}

// The version of the last start in these trace lines.
function lastVersion(trace) {
  const line = trace.filter((l) => / version /.test(' ' + l)).pop();
  return line && line.slice(line.indexOf('version'));
}

// Which build the page runs once its home screen is up: the last start counts, as the page
// loads again by itself when a new build takes over.
async function reloadAndSee(game) {
  game.trace.length = 0;
  await game.page.reload();
  await waitForTrace(game, 'scene HomeScene', { timeout: 30000 });
  return lastVersion(game.trace);
}

async function firstVisit(context) {
  served = buildOne;
  const game = await openGame(site.browser, site.url, { context });
  await waitForTrace(game, 'scene HomeScene');
  assert.equal(lastVersion(game.trace), ONE);
  await workerSettled(game);
  return game;
}

async function checkUpdate(context) {
  const game = await firstVisit(context);
  served = buildTwo;
  await reloadAndSee(game);
  await workerSettled(game);
  assert.equal(await reloadAndSee(game), TWO, game.trace.join('\n'));
  await tap(game, 512, 384);
  await waitForTrace(game, 'scene TransitionFade RoleChooseScene');
  assert.deepEqual(game.log.filter((l) => /cannot|page error/.test(l)), []);
  // Offline it is build two too, whole.
  await game.context.setOffline(true);
  assert.equal(await reloadAndSee(game), TWO);
  assert.deepEqual(game.log.filter((l) => /cannot|page error/.test(l)), []);
}

test('a new build takes over at the next start, whole, with the disk cache on', async () => {
  const profile = await mkdtemp(join(work, 'profile-'));
  const context = await launchProfile(profile);
  try {
    await checkUpdate(context);
  } finally {
    await context.close();
  }
});

test('a new build takes over at the next start, whole, with the cache in memory only', async () => {
  const context = await site.browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true });
  try {
    await checkUpdate(context);
  } finally {
    await context.close();
  }
});

test('a download of a new build cut in the middle leaves the old one playing, online and offline', async () => {
  const context = await site.browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true });
  try {
    const game = await firstVisit(context);
    served = buildTwo;
    cutAssets = true;
    await reloadAndSee(game);
    await workerSettled(game);
    assert.equal(await reloadAndSee(game), ONE);
    cutAssets = false;
    await game.context.setOffline(true);
    assert.equal(await reloadAndSee(game), ONE);
    await tap(game, 512, 384);
    await waitForTrace(game, 'scene TransitionFade RoleChooseScene');
    assert.deepEqual(game.log.filter((l) => /cannot decode|page error/.test(l)), []);
  } finally {
    cutAssets = false;
    await context.close();
  }
});
