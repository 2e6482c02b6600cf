// The web build in headless Chromium, played by touch as a child would, plus the page's
// services: storage across reloads, sound after the first touch, multi-touch, tilt, offline.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { sharedSite, openGame, waitForTrace, tap, tapUntil, walkToDining, colourCount, drawn } from './harness.mjs';

// The game's version: the newest release of the metainfo, as for the desktop program and the package.
const metainfo = readFileSync(new URL('../../packaging/org.babybloom.BabyBloom.metainfo.xml', import.meta.url), 'utf8');
const version = metainfo.match(/<release version="([^"]+)"/)[1];

let blockAssets = 0; // how many asset-package requests the server refuses next
const site = sharedSite({ block: (path) => path.endsWith('/assets.data') && blockAssets > 0 && blockAssets-- > 0 });

test('the first frame shows the loading picture, and touches walk Start, a mother and room 1', async () => {
  // A tablet's screen of 2 pixels to the CSS pixel (the other tests use 1, which draws a
  // quarter of the pixels in the software rasteriser; the phone tests use 3).
  const game = await openGame(site.browser, site.url, { scale: 2 });
  try {
    const first = await waitForTrace(game, 'first-frame');
    assert.match(game.trace[first], /first-frame \d+\.\d ms/);
    assert.ok(game.trace.slice(0, first).some((l) => l.includes('scene LoadingScene')));
    assert.ok(game.trace.slice(0, first).some((l) => l.endsWith(` version ${version}`)), `no "version ${version}" line`);
    await game.page.waitForTimeout(100);
    assert.ok(await colourCount(game) > 20, 'the first frame is not blank');
    await walkToDining(game);
    assert.ok(await colourCount(game) > 20, 'the dining room is drawn');
    assert.deepEqual(game.log.filter((l) => /file-missing|cannot|page error/.test(l)), []);
  } finally {
    await game.context.close();
  }
});

test('every room opens from the room choice in turn, is drawn, and its Next leads back', async () => {
  const game = await openGame(site.browser, site.url);
  try {
    await walkToDining(game);
    // Entering a room opens the next one; rooms 1 to 5 offer Next at once.
    const rooms = [
      [580, 220, 'SickScene'],
      [670, 320, 'CareScene'],
      [560, 380, 'ShowerScene'],
      [420, 430, 'BeautifyScene'],
      [370, 520, /scene (BabyChooseScene|DressScene)$/],
    ];
    for (const [x, y, scene] of [[400, 220, 'EatScene'], ...rooms]) {
      if (scene !== 'EatScene') {
        // Counted before the tap: the fade's line may already be in when the tap returns.
        const tapped = game.trace.length;
        await tap(game, 957, 155); // Next
        const back = await waitForTrace(game, 'scene TransitionFade RoomChooseScene', { from: tapped });
        await waitForTrace(game, 'scene RoomChooseScene', { from: back + 1 });
        const from = game.trace.length;
        await tapUntil(game, x, y, ' scene '); // taken once a screen change begins
        const opened = () => game.trace.slice(from).some((l) => (scene instanceof RegExp ? scene.test(l) : l.endsWith(`scene ${scene}`)));
        const end = Date.now() + 20000;
        while (!opened()) {
          assert.ok(Date.now() < end, `room at ${x}, ${y} did not open`);
          await game.page.waitForTimeout(25);
        }
      }
      await drawn(game, 20, `${scene} is drawn`);
    }
    assert.deepEqual(game.log.filter((l) => /file-missing|cannot|page error/.test(l)), []);
  } finally {
    await game.context.close();
  }
});

test('an effect starts in the Web Audio graph after the first touch, and the mp3 music decodes', async () => {
  const game = await openGame(site.browser, site.url, {
    init: () => {
      window.__sources = [];
      window.__contexts = new Set();
      const start = AudioBufferSourceNode.prototype.start;
      AudioBufferSourceNode.prototype.start = function (...args) {
        window.__contexts.add(this.context);
        window.__sources.push({ at: performance.now(), duration: this.buffer ? this.buffer.duration : 0,
          loop: this.loop });
        return start.apply(this, args);
      };
    },
  });
  try {
    await waitForTrace(game, 'scene HomeScene');
    const touchedAt = await game.page.evaluate(() => performance.now());
    await tap(game, 512, 384);
    await waitForTrace(game, 'effect-play Start.mp3');
    await game.page.waitForFunction(
      (t) => window.__sources.some((s) => s.at > t && !s.loop && s.duration > 0), touchedAt, { timeout: 10000 });
    // The tune is a long mp3: the browser may still be decoding it when the short effect plays.
    await game.page.waitForFunction(() => window.__sources.some((s) => s.loop && s.duration > 1), null, { timeout: 10000 })
      .catch(() => {});
    const sources = await game.page.evaluate(() => window.__sources);
    assert.ok(sources.some((s) => s.loop && s.duration > 1), 'the home tune was decoded and started, looping');
    // The browser holds sound until the page is touched; the touch lets it run. The context
    // resumes asynchronously, so the effect may be started a moment before it runs.
    const running = await game.page.waitForFunction(
      () => [...window.__contexts].every((c) => c.state === 'running'), null, { timeout: 5000 })
      .then(() => true, () => false);
    assert.ok(running, 'the audio context runs after the touch');
    assert.ok(game.log.filter((l) => l.startsWith('audio:')).length === 0, game.log.join('\n'));
  } finally {
    await game.context.close();
  }
});

test('without Web Audio the game goes on silently after one log line', async () => {
  const game = await openGame(site.browser, site.url, {
    init: () => { window.AudioContext = undefined; window.webkitAudioContext = undefined; },
  });
  try {
    await waitForTrace(game, 'scene HomeScene');
    await tap(game, 512, 384);
    await waitForTrace(game, 'effect-play Start.mp3');
    await waitForTrace(game, 'scene RoleChooseScene');
    assert.equal(game.log.filter((l) => l.startsWith('audio:')).length, 1, game.log.join('\n'));
  } finally {
    await game.context.close();
  }
});

test('settings survive a reload, and a damaged store gives the defaults', async () => {
  const context = await site.browser.newContext({ viewport: { width: 1024, height: 768 }, deviceScaleFactor: 1, hasTouch: true });
  try {
    const game = await openGame(site.browser, site.url, { context });
    await walkToDining(game); // entering room 1 opens room 2 for good
    await waitForTrace(game, 'settings-written');
    await game.page.waitForTimeout(300); // the page stores the folder asynchronously

    // After a reload room 2 is open: tapping it enters the checkup.
    game.trace.length = 0;
    await game.page.reload();
    await waitForTrace(game, 'scene HomeScene');
    await tap(game, 512, 384);
    await waitForTrace(game, 'scene RoleChooseScene', { from: 1 + await waitForTrace(game, 'scene TransitionFade RoleChooseScene') });
    await tap(game, 202, 377);
    await waitForTrace(game, 'scene RoomChooseScene');
    await tapUntil(game, 580, 220, 'scene TransitionFade SickScene');

    // Damage the stored file, then reload: defaults, one warning, and room 2 is shut again.
    await game.page.evaluate(() => new Promise((resolve, reject) => {
      Module.FS.writeFile('/persist/settings.plist', '<plist><dict><key>level2status</key><true/');
      Module.FS.syncfs(false, (e) => (e ? reject(e) : resolve()));
    }));
    game.trace.length = 0;
    game.log.length = 0;
    await game.page.reload();
    await waitForTrace(game, 'scene HomeScene');
    assert.ok(game.log.some((l) => l.includes('unusable') && l.includes('using defaults')), game.log.join('\n'));
    await tap(game, 512, 384);
    await waitForTrace(game, 'scene RoleChooseScene', { from: 1 + await waitForTrace(game, 'scene TransitionFade RoleChooseScene') });
    await tap(game, 202, 377);
    await waitForTrace(game, 'scene RoomChooseScene');
    await game.page.waitForTimeout(700);
    await tap(game, 580, 220);
    await game.page.waitForTimeout(300);
    assert.ok(!game.trace.some((l) => l.includes('SickScene')), 'room 2 is shut with the defaults');
  } finally {
    await context.close();
  }
});

test('two fingers reach two listeners, and a devicemotion event reaches the accelerometer', async () => {
  const game = await openGame(site.browser, site.url, { query: '?probe' });
  try {
    await waitForTrace(game, 'scene ProbeScene');
    const cdp = await game.context.newCDPSession(game.page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 200, y: 400, id: 11 }, { x: 800, y: 400, id: 12 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await waitForTrace(game, 'probe-touch left began id=1');
    await waitForTrace(game, 'probe-touch right began id=2');
    await waitForTrace(game, 'probe-touch left ended id=1');
    await waitForTrace(game, 'probe-touch right ended id=2');

    // Right edge of the screen down by 30 degrees: x = +0.5 g.
    await game.page.evaluate(() => window.dispatchEvent(new DeviceMotionEvent('devicemotion', {
      accelerationIncludingGravity: { x: -4.903, y: 0, z: -8.493 }, interval: 16 })));
    await waitForTrace(game, 'probe-tilt x=0.50 y=');
  } finally {
    await game.context.close();
  }
});

test('a failed asset download keeps the loading picture, says so once and tries again', async () => {
  blockAssets = 1;
  const game = await openGame(site.browser, site.url);
  try {
    await waitForTrace(game, 'scene HomeScene', { timeout: 30000 });
    assert.equal(game.log.filter((l) => l.startsWith('download: cannot get assets.data')).length, 1, game.log.join('\n'));
    const ready = game.trace.findIndex((l) => l.includes('assets-ready'));
    const home = game.trace.findIndex((l) => l.includes('scene HomeScene'));
    assert.ok(ready >= 0 && ready < home, 'the home screen waits for the assets');
  } finally {
    blockAssets = 0;
    await game.context.close();
  }
});

test('after the first visit the game starts with no network', async () => {
  const game = await openGame(site.browser, site.url);
  try {
    await waitForTrace(game, 'assets-ready');
    await game.page.evaluate(() => navigator.serviceWorker.ready);
    await game.page.waitForFunction(async () => {
      const names = await caches.keys();
      if (!names.length) return false;
      const cache = await caches.open(names[0]);
      return (await cache.keys()).length >= 10;
    }, null, { timeout: 20000 });
    await game.context.setOffline(true);
    game.trace.length = 0;
    await game.page.reload();
    await waitForTrace(game, 'scene HomeScene');
    await tap(game, 512, 384);
    await waitForTrace(game, 'scene TransitionFade RoleChooseScene');
  } finally {
    await game.context.close();
  }
});

test('hiding the page sends the game to the background, and showing it brings it back', async () => {
  const game = await openGame(site.browser, site.url, {
    init: () => {
      let hidden = false;
      Object.defineProperty(document, 'hidden', { get: () => hidden });
      Object.defineProperty(document, 'visibilityState', { get: () => (hidden ? 'hidden' : 'visible') });
      window.__setHidden = (h) => { hidden = h; document.dispatchEvent(new Event('visibilitychange')); };
    },
  });
  try {
    await waitForTrace(game, 'scene HomeScene');
    await game.page.evaluate(() => window.__setHidden(true));
    const away = await waitForTrace(game, 'notify applicationDidEnterBackground');
    await waitForTrace(game, 'music-pause', { from: away });
    await game.page.evaluate(() => window.__setHidden(false));
    const back = await waitForTrace(game, 'notify applicationWillEnterForeground', { from: away });
    await waitForTrace(game, 'music-resume', { from: back });
    // The game runs on: Start still works.
    await tap(game, 512, 384);
    await waitForTrace(game, 'scene TransitionFade RoleChooseScene');
  } finally {
    await game.context.close();
  }
});

test('a refused motion permission and a full storage quota each give one log line, and play goes on', async () => {
  const game = await openGame(site.browser, site.url, {
    init: () => {
      DeviceMotionEvent.requestPermission = () => Promise.resolve('denied');
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        if (window.__quotaFull) throw new DOMException('the quota is full', 'QuotaExceededError');
        return put.apply(this, args);
      };
    },
  });
  try {
    await waitForTrace(game, 'scene HomeScene');
    await game.page.evaluate(() => { window.__quotaFull = true; });
    await walkToDining(game); // entering room 1 writes the settings
    await waitForTrace(game, 'settings-written');
    await game.page.waitForTimeout(300);
    assert.equal(game.log.filter((l) => l.startsWith('motion: permission denied')).length, 1, game.log.join('\n'));
    assert.equal(game.log.filter((l) => l.startsWith('settings: cannot keep them')).length, 1, game.log.join('\n'));
    assert.ok(await colourCount(game) > 20, 'the dining room is drawn');
  } finally {
    await game.context.close();
  }
});
