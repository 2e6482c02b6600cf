// A first visit on a poor network: the program's own files (its wasm, the loading picture)
// failing to download show the loading picture, say so once, and are fetched again until the
// game starts.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sharedSite, openGame, waitForTrace, colourCount } from './harness.mjs';

const refuse = { '/babybloom.wasm': 0, '/loading.jpg': 0 };
const site = sharedSite({ block: (path) => refuse[path] > 0 && refuse[path]-- > 0 });

test('a wasm refused twice and a loading picture refused once: the picture shows, one line each, and the game starts', async () => {
  refuse['/babybloom.wasm'] = 2;
  refuse['/loading.jpg'] = 1;
  const game = await openGame(site.browser, site.url, { query: '?nosw' });
  try {
    await game.page.waitForFunction(() => document.querySelector('#splash') && !document.querySelector('#splash').hidden);
    await game.page.waitForFunction(() => document.querySelector('#splash').getBoundingClientRect().width > 0);
    await waitForTrace(game, 'scene HomeScene', { timeout: 30000 });
    assert.equal(refuse['/babybloom.wasm'], 0, 'the wasm was refused twice');
    assert.equal(game.log.filter((l) => l.startsWith('download: cannot get babybloom.wasm')).length, 1, game.log.join('\n'));
    assert.equal(game.log.filter((l) => l.startsWith('download: cannot get loading.jpg')).length, 1, game.log.join('\n'));
    assert.ok(await colourCount(game) > 20, 'the home screen is drawn');
  } finally {
    await game.context.close();
  }
});

test('while the program cannot be fetched, the page shows the loading picture, not a black page', async () => {
  refuse['/babybloom.wasm'] = 1000;
  const game = await openGame(site.browser, site.url, { query: '?nosw' });
  try {
    await game.page.waitForFunction(() => [...document.querySelectorAll('body *')].length > 0);
    const from = Date.now();
    while (!game.log.some((l) => l.startsWith('download: cannot get babybloom.wasm'))) {
      assert.ok(Date.now() - from < 10000, 'the failure is said');
      await game.page.waitForTimeout(50);
    }
    await game.page.waitForTimeout(300);
    assert.ok(await colourCount(game) > 20, 'the loading picture is on the page');
  } finally {
    refuse['/babybloom.wasm'] = 0;
    await game.context.close();
  }
});
