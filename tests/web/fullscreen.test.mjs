// Full screen in a browser tab: the first tap on a touch device asks for it, and the parents'
// corner (behind the grown-up gate) switches it off and on.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sharedSite, openGame, waitForTrace, tap, tapUntil } from './harness.mjs';

const site = sharedSite();

const fullscreen = (game, on) =>
  game.page.waitForFunction((o) => !!document.fullscreenElement === o, on, { timeout: 5000 });

test('the first tap asks for full screen, and the corner behind the gate switches it', async () => {
  const game = await openGame(site.browser, site.url);
  try {
    await waitForTrace(game, 'scene HomeScene');
    await tap(game, 851, 74); // "more": the gate
    await fullscreen(game, true);
    await game.page.waitForTimeout(400);
    // Press and hold the hand for the gate's two seconds (again, should the gate not have been
    // up yet at the press).
    const cdp = await game.context.newCDPSession(game.page);
    for (let attempt = 1; ; ++attempt) {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 512, y: 389, id: 1 }] });
      const open = await waitForTrace(game, 'parents-corner open', { timeout: 5000 }).then(() => true, (e) => { if (attempt === 3) throw e; return false; });
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      if (open) break;
    }
    // The full-screen switch, atop the right-hand column, once the corner takes taps.
    await tapUntil(game, 849, 618, () => game.page.evaluate(() => !document.fullscreenElement), { every: 1000 });
    await tap(game, 849, 618);
    await fullscreen(game, true);
    assert.deepEqual(game.log.filter((l) => l.startsWith('screen:')), []);
  } finally {
    await game.context.close();
  }
});
