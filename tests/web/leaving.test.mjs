// Leaving the game in a browser: "Yes" to the quit question goes back to the page the game was
// opened from, or shows a calm goodbye with a button to play again; the back gesture asks the
// question once and then lets the browser go back.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sharedSite, openGame, waitForTrace, tap, tapUntil } from './harness.mjs';

const site = sharedSite();

// The home screen, touched once (the page's back handling starts with the first touch).
async function home(game) {
  await waitForTrace(game, 'scene HomeScene');
  await tap(game, 300, 620); // sky: no button
}

async function question(game, open = true) {
  await game.page.waitForFunction((o) => !!Module.nestQuitQuestionOpen === o, open, { timeout: 10000 });
}

// "Yes" (its button comes alive after the dialog has popped up), until `left()` is true.
async function answerYes(game, left) {
  await tapUntil(game, 404, 290, left, { every: 500 });
}

// A tab that showed another page of the site first.
async function fromAnotherPage() {
  const game = await openGame(site.browser, site.url, { query: 'manifest.webmanifest' });
  await game.page.goto(site.url);
  return game;
}

test('"Yes" on a game opened by itself shows the goodbye, whose button plays again', async () => {
  const game = await openGame(site.browser, site.url);
  try {
    // As a tab opened on the game: no entry before it.
    const cdp = await game.context.newCDPSession(game.page);
    await cdp.send('Page.resetNavigationHistory');
    assert.equal(await game.page.evaluate(() => history.length), 1);
    await home(game);
    await game.page.keyboard.press('Escape');
    await question(game);
    await answerYes(game, () => game.page.isVisible('#goodbye-button'));
    assert.equal(game.page.url(), site.url);
    game.trace.length = 0;
    await game.page.touchscreen.tap(512, 768 * 0.66);
    await waitForTrace(game, 'scene HomeScene');
  } finally {
    await game.context.close();
  }
});

test('"Yes" goes back to the page the game was opened from', async () => {
  const game = await fromAnotherPage();
  try {
    await home(game);
    await game.page.keyboard.press('Escape');
    await question(game);
    await answerYes(game, async () => /manifest\.webmanifest$/.test(game.page.url()));
    await game.page.waitForURL(/manifest\.webmanifest$/, { timeout: 10000 });
  } finally {
    await game.context.close();
  }
});

test('the back gesture asks once, and a second one leaves', async () => {
  const game = await fromAnotherPage();
  try {
    await home(game);
    await game.page.evaluate(() => history.back());
    await question(game);
    assert.equal(game.page.url(), site.url, 'the first back stays in the game');
    await game.page.evaluate(() => history.back());
    await game.page.waitForURL(/manifest\.webmanifest$/, { timeout: 10000 });
  } finally {
    await game.context.close();
  }
});
