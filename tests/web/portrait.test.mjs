// A phone held upright: a "turn me" picture over a game that waits (one first opened upright
// starts only when turned, laid out for the landscape screen), and play going on when turned.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sharedSite, openGame, waitForTrace } from './harness.mjs';

const site = sharedSite();

const turnShown = (game, shown) =>
  game.page.waitForFunction((s) => !document.getElementById('turn').hidden === s, shown, { timeout: 10000 });

test('opened upright, the game waits under "turn me" and, turned, is laid out for landscape', async () => {
  const game = await openGame(site.browser, site.url, { width: 390, height: 844, scale: 3 });
  try {
    await turnShown(game, true);
    await game.page.waitForTimeout(1500);
    assert.ok(!game.trace.some((l) => l.includes('scene LoadingScene')), 'the game has not started upright');
    await game.page.setViewportSize({ width: 844, height: 390 });
    await turnShown(game, false);
    await waitForTrace(game, 'scene HomeScene');
    // Start sits in the middle of the screen, and the first mother where a landscape layout
    // puts her (a third of the way across).
    await game.page.touchscreen.tap(422, 195);
    await waitForTrace(game, 'scene RoleChooseScene', { from: 1 + await waitForTrace(game, 'scene TransitionFade RoleChooseScene') });
    await game.page.waitForTimeout(300);
    await game.page.touchscreen.tap(262, 215);
    await waitForTrace(game, 'scene RoomChooseScene');
  } finally {
    await game.context.close();
  }
});

test('turned upright in play, the game holds under "turn me" and goes on when turned back', async () => {
  const game = await openGame(site.browser, site.url, { width: 844, height: 390, scale: 3 });
  try {
    await waitForTrace(game, 'scene HomeScene');
    const from = game.trace.length;
    await game.page.setViewportSize({ width: 390, height: 844 });
    await turnShown(game, true);
    await waitForTrace(game, 'notify applicationDidEnterBackground', { from });
    await game.page.setViewportSize({ width: 844, height: 390 });
    await turnShown(game, false);
    await waitForTrace(game, 'notify applicationWillEnterForeground', { from });
    await game.page.touchscreen.tap(422, 195);
    await waitForTrace(game, 'scene TransitionFade RoleChooseScene', { from });
    assert.ok(!game.trace.slice(from).some((l) => l.includes('scene LoadingScene')), 'play went on, not started again');
  } finally {
    await game.context.close();
  }
});
