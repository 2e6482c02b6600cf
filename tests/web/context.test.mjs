// A lost graphics context in the middle of a room: taken, the game holds, and on its return the
// same room is drawn again and answers touches; one that never comes back offers a start again.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sharedSite, openGame, waitForTrace, tap, walkToDining, colourCount, countGlCalls } from './harness.mjs';

const site = sharedSite();

// The share of sampled pixels of two screenshots that are nearly the same colour.
async function likeness(game, a, b) {
  return game.page.evaluate(async ([pa, pb]) => {
    const pixels = async (data) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const c = document.createElement('canvas');
      c.width = image.width;
      c.height = image.height;
      const g = c.getContext('2d');
      g.drawImage(image, 0, 0);
      return g.getImageData(0, 0, c.width, c.height).data;
    };
    const x = await pixels(pa), y = await pixels(pb);
    let same = 0, all = 0;
    for (let i = 0; i < x.length; i += 4 * 101, ++all)
      if (Math.abs(x[i] - y[i]) + Math.abs(x[i + 1] - y[i + 1]) + Math.abs(x[i + 2] - y[i + 2]) < 30) ++same;
    return same / all;
  }, [a.toString('base64'), b.toString('base64')]);
}

const loseContext = (game) => game.page.evaluate(() => {
  window.__lose = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
  window.__lose.loseContext();
});

test('a context lost in a room comes back to the same room, drawn whole, and touches still work', async () => {
  const game = await openGame(site.browser, site.url, { init: countGlCalls });
  try {
    await walkToDining(game);
    await game.page.waitForTimeout(1500);
    const before = await game.page.screenshot();
    const from = game.trace.length;
    await loseContext(game);
    await waitForTrace(game, 'context-lost', { from });
    await waitForTrace(game, 'notify applicationDidEnterBackground', { from });
    const clearsBefore = await game.page.evaluate(() => window.glCalls.clears.length);
    await game.page.evaluate(() => window.__lose.restoreContext());
    await waitForTrace(game, 'context-restored', { from });
    await game.page.waitForTimeout(800);
    // The restored canvas holds nothing: its first frame is drawn whole, later ones in part.
    const clears = await game.page.evaluate((n) => window.glCalls.clears.slice(n), clearsBefore);
    assert.ok(clears.length > 1, 'frames are drawn after the context came back');
    assert.equal(clears[0].share, 1, 'the first frame after the context came back clears the whole canvas');
    assert.ok(clears.slice(1).some((c) => c.share < 0.5), 'later frames redraw only what changed');
    const after = await game.page.screenshot();
    assert.ok(await colourCount(game) > 20, 'the room is drawn again');
    const alike = await likeness(game, before, after);
    assert.ok(alike > 0.8, `the same room: ${alike.toFixed(2)} of the picture alike`);
    assert.ok(!game.trace.slice(from).some((l) => / scene /.test(' ' + l)), 'no other scene was started');
    // A press that moves a little and lets go on Next still reaches the game.
    const tapped = game.trace.length;
    await game.page.touchscreen.tap(957, 768 - 155);
    await waitForTrace(game, 'scene TransitionFade RoomChooseScene', { from: tapped });
    assert.deepEqual(game.log.filter((l) => /cannot|page error|graphics:/.test(l)), []);
  } finally {
    await game.context.close();
  }
});

test('a context that does not come back shows the loading picture with a button to start again', async () => {
  const game = await openGame(site.browser, site.url);
  try {
    await waitForTrace(game, 'scene HomeScene');
    await loseContext(game);
    await game.page.waitForSelector('#lost-button', { state: 'visible', timeout: 10000 });
    game.trace.length = 0;
    await game.page.touchscreen.tap(512, 768 * 0.66);
    await waitForTrace(game, 'scene HomeScene');
  } finally {
    await game.context.close();
  }
});
