// What a frame costs the page: frames go straight into the canvas, a frame where nothing
// changed makes no WebGL call at all, and a changed one redraws only the rectangles that changed
// (no copy of the whole frame).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sharedSite, openGame, waitForTrace, walkToDining, countGlCalls, glCallsOverFrames } from './harness.mjs';

const site = sharedSite();

test('a still screen makes no WebGL call in its frames', async () => {
  // Two plain halves that never change once drawn.
  const game = await openGame(site.browser, site.url, { query: '?probe', init: countGlCalls });
  try {
    await waitForTrace(game, 'first-frame');
    await game.page.waitForTimeout(500);
    const calls = await glCallsOverFrames(game, 30);
    assert.deepEqual(calls.byName, {}, 'calls in 30 frames of a still screen');
  } finally {
    await game.context.close();
  }
});

test('frames of a room at rest redraw only what changed, straight into the canvas', async () => {
  const game = await openGame(site.browser, site.url, { init: countGlCalls, scale: 2 });
  try {
    await walkToDining(game);
    await game.page.waitForTimeout(1500);
    const calls = await glCallsOverFrames(game, 60);
    assert.equal(calls.byName.blitFramebuffer, undefined, 'no whole frame is copied to the canvas');
    assert.ok(calls.clears.length > 0, 'something moves in the dining room at rest');
    const share = calls.clears.reduce((sum, c) => sum + c.share, 0) / 60;
    assert.ok(share < 0.25, `a frame redraws ${(100 * share).toFixed(1)}% of the canvas on average`);
    // A room's frame sets its state once: what stays the same is not set again.
    assert.ok(calls.total / 60 < 30, `${(calls.total / 60).toFixed(1)} WebGL calls a frame`);
  } finally {
    await game.context.close();
  }
});
