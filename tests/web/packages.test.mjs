// The assets come in packages: the first (what the home screen and the way to the rooms need),
// then one per room in the background. The home screen plays with the rooms' packages held back,
// a room asked for before its package is in shows a wait and then opens, and after a whole visit
// every package is kept for playing offline, each file having been downloaded once.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
import { sharedSite, openGame, waitForTrace, siteDir, tap, tapUntil, drawn } from './harness.mjs';

// Program, page, loading picture and first package, sent compressed where that pays, as built
// now: 1.80 MiB, of which the program (wasm and script) is 0.25 MiB, the first package 1.45 MiB
// and the loading picture 0.07 MiB. The home screen must not need more.
const FIRST_PLAY_BUDGET = 1.85 * 1048576;

let served = [];       // [path, bytes] of every file sent whole
let asked = [];        // the path of every request
const held = new Map(); // room package -> its release, while it is held back
const release = (name) => { held.get(name)?.(); held.delete(name); };

// Held answers go before the server closes.
after(() => { for (const name of [...held.keys()]) release(name); });
const site = sharedSite({
  block: (path) => { asked.push(path); return false; },
  hold: (path) => {
    const room = /^\/(room-\w+)\.data$/.exec(path)?.[1];
    if (!room) return null;
    return new Promise((resolve) => {
      if (!held.has(room)) { resolve(); return; }
      const earlier = held.get(room);
      held.set(room, () => { earlier(); resolve(); });
    });
  },
  served: (path, bytes) => served.push([path, bytes]),
});

test('the home screen plays on the first package; a held room waits, opens when it arrives, and all is kept offline, each file downloaded once', async () => {
  const rooms = readdirSync(siteDir()).filter((f) => /^room-\w+\.data$/.test(f)).map((f) => f.replace('.data', ''));
  assert.ok(rooms.length >= 7, rooms.join());
  for (const room of rooms) held.set(room, () => {});
  served = [];
  asked = [];
  const game = await openGame(site.browser, site.url);
  try {
    await waitForTrace(game, 'scene HomeScene', { timeout: 30000 });
    const bytes = served.reduce((sum, [, n]) => sum + n, 0);
    assert.ok(!served.some(([path]) => path.startsWith('/room-') && path.endsWith('.data')), served.join('\n'));
    assert.ok(bytes <= FIRST_PLAY_BUDGET, `${(bytes / 1048576).toFixed(2)} MiB before the home screen`);
    const again = asked.filter((path, i) => asked.indexOf(path) !== i);
    assert.deepEqual(again, [], 'each file is asked for once before the home screen');
    console.error(`first package and program: ${(bytes / 1048576).toFixed(2)} MiB before the home screen played`);

    // Start, the first mother, room 1 (the dining room), whose package is still held back.
    await tap(game, 512, 384);
    await waitForTrace(game, 'scene RoleChooseScene');
    await tap(game, 202, 377);
    await waitForTrace(game, 'scene RoomChooseScene');
    await tapUntil(game, 400, 220, 'room-wait dining');
    const wait = await waitForTrace(game, 'room-wait dining');
    await waitForTrace(game, 'scene RoomWaitScene', { from: wait });
    await drawn(game, 500, 'the wait shows the loading picture, not a black screen');
    assert.ok(!game.trace.slice(wait).some((l) => l.includes('scene EatScene')), 'the room is not made before its files');

    release('room-dining');
    const arrived = await waitForTrace(game, 'room-files-in dining', { from: wait, timeout: 30000 });
    await waitForTrace(game, 'scene EatScene', { from: arrived });

    // The rest arrive; the service worker then keeps every file, and the game plays offline.
    for (const room of rooms) release(room);
    await game.page.waitForFunction(() => Module.nestEveryRoomIn === true, null, { timeout: 60000 });
    await game.page.evaluate(() => navigator.serviceWorker.ready);
    // Keeping them did not download them again: the worker took the browser's copies.
    const sent = served.map(([path]) => path);
    assert.deepEqual(sent.filter((path, i) => sent.indexOf(path) !== i), [], 'no file is sent whole twice');
    await game.context.setOffline(true);
    game.trace.length = 0;
    game.log.length = 0;
    await game.page.reload();
    await game.page.waitForFunction(() => Module.nestEveryRoomIn === true, null, { timeout: 60000 });
    await waitForTrace(game, 'scene HomeScene');
    assert.ok(!game.log.some((l) => /cannot get|cannot decode/.test(l)), game.log.join('\n'));
  } finally {
    await game.context.close();
  }
});
