// The settings kept in IndexedDB against a slow or failing browser store: a child's open rooms
// are never replaced by a save made before the store was read.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sharedSite, openGame, waitForTrace, tap } from './harness.mjs';

const site = sharedSite();

const ROOMS = ['level2status', 'level3status', 'level4status', 'level5status', 'level6status'];

// With "?slowstore" every indexedDB.open waits until window.__answerStore() is called; with
// "?brokenstore" the first one fails, as a damaged or locked database does, and later ones work.
function storeTroubles() {
  const open = IDBFactory.prototype.open;
  if (location.search.includes('slowstore')) {
    const held = [];
    let answering = false;
    window.__answerStore = () => { answering = true; held.splice(0).forEach((f) => f()); };
    IDBFactory.prototype.open = function (...args) {
      if (answering) return open.apply(this, args);
      const factory = this;
      const request = {};
      held.push(() => {
        const real = open.apply(factory, args);
        real.onupgradeneeded = (e) => request.onupgradeneeded && request.onupgradeneeded(e);
        real.onsuccess = (e) => { request.result = real.result; if (request.onsuccess) request.onsuccess(e); };
        real.onerror = (e) => request.onerror && request.onerror(e);
      });
      return request;
    };
  } else if (location.search.includes('brokenstore')) {
    let failed = false;
    IDBFactory.prototype.open = function (...args) {
      if (!failed) {
        failed = true;
        throw new DOMException('the database is damaged', 'UnknownError');
      }
      return open.apply(this, args);
    };
  }
}

// The settings file as the browser keeps it (what the next visit reads), as key -> bool.
async function storedSettings(game) {
  const text = await game.page.evaluate(() => new Promise((resolve, reject) => {
    const r = indexedDB.open('/persist');
    r.onerror = () => reject(r.error);
    r.onsuccess = () => {
      const db = r.result;
      const get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get('/persist/settings.plist');
      get.onerror = () => reject(get.error);
      get.onsuccess = () => {
        db.close();
        resolve(get.result ? new TextDecoder().decode(get.result.contents) : '');
      };
    };
  }));
  const values = {};
  for (const [, key, value] of text.matchAll(/<key>(\w+)<\/key>\s*<(true|false)\/>/g)) values[key] = value === 'true';
  return values;
}

// A profile whose store holds rooms 2 to 6 open and the sound on.
async function profileWithOpenRooms() {
  const context = await site.browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true });
  await context.addInitScript(storeTroubles);
  const game = await openGame(site.browser, site.url, { context });
  await waitForTrace(game, 'scene HomeScene');
  await game.page.evaluate((rooms) => new Promise((resolve, reject) => {
    const dict = rooms.map((k) => `<key>${k}</key><true/>`).join('') + '<key>soundstatus</key><true/>';
    Module.FS.writeFile('/persist/settings.plist', `<?xml version="1.0"?><plist version="1.0"><dict>${dict}</dict></plist>`);
    Module.FS.syncfs(false, (e) => (e ? reject(e) : resolve()));
  }), ROOMS);
  return game;
}

async function visit(game, query) {
  game.trace.length = 0;
  game.log.length = 0;
  await game.page.goto(site.url + query);
  await waitForTrace(game, 'scene HomeScene');
}

// Each tap on the sound button is a save; `count` taps, each waited for.
async function tapSound(game, count) {
  for (let i = 0; i < count; ++i) {
    const from = game.trace.length;
    await tap(game, 179, 74);
    await waitForTrace(game, 'settings-written', { from });
  }
}

test('a store that answers late keeps its rooms through saves made before and after it answered', async () => {
  const game = await profileWithOpenRooms();
  try {
    await visit(game, '?slowstore');
    await tapSound(game, 1); // sound off while the store has not answered
    await game.page.evaluate(() => window.__answerStore());
    // The answer puts the stored file back in the folder.
    await game.page.waitForFunction(() => Module.FS.analyzePath('/persist/settings.plist').exists &&
      /level6status/.test(new TextDecoder().decode(Module.FS.readFile('/persist/settings.plist'))), null, { timeout: 10000 });
    await tapSound(game, 2); // on and off again, after the answer
    let stored;
    for (const end = Date.now() + 10000; Date.now() < end; await game.page.waitForTimeout(50)) {
      stored = await storedSettings(game);
      if (stored.soundstatus === false) break;
    }
    assert.equal(stored.soundstatus, false, 'the last save was kept');
    for (const room of ROOMS) assert.equal(stored[room], true, `${room} is still open: ${JSON.stringify(stored)}`);

    // The next visit reads the same.
    await visit(game, '');
    const file = await game.page.evaluate(() => new TextDecoder().decode(Module.FS.readFile('/persist/settings.plist')));
    for (const room of ROOMS) assert.match(file, new RegExp(`<key>${room}</key>\\s*<true/>`));
  } finally {
    await game.context.close();
  }
});

test('a store that cannot be read is left alone, and says so once', async () => {
  const game = await profileWithOpenRooms();
  try {
    await visit(game, '?brokenstore');
    await tapSound(game, 2);
    await game.page.waitForTimeout(500); // a write, if one were made, lands in this time
    const stored = await storedSettings(game);
    assert.equal(stored.soundstatus, true, 'the store was not written');
    for (const room of ROOMS) assert.equal(stored[room], true, `${room} is still open`);
    assert.equal(game.log.filter((l) => l.startsWith('settings:')).length, 1, game.log.join('\n'));
  } finally {
    await game.context.close();
  }
});
