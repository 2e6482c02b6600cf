// The page itself: a strict Content-Security-Policy that the game runs under without a single
// violation, and a manifest whose icons (maskable ones too) are there at their sizes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sharedSite, openGame, waitForTrace, walkToDining } from './harness.mjs';

const site = sharedSite();

test('the game starts and plays under a strict policy that allows no script but its own', async () => {
  const game = await openGame(site.browser, site.url, {
    init: () => {
      window.__violations = [];
      document.addEventListener('securitypolicyviolation', (e) => window.__violations.push(e.violatedDirective + ' ' + e.blockedURI));
    },
  });
  try {
    const policy = await game.page.evaluate(() => document.querySelector('meta[http-equiv="Content-Security-Policy"]')?.content || '');
    for (const rule of ["default-src 'self'", "object-src 'none'", "base-uri 'none'"]) assert.ok(policy.includes(rule), policy);
    assert.ok(!/'unsafe-inline'|'unsafe-eval'|\*/.test(policy), policy);
    await walkToDining(game);
    await game.page.evaluate(() => navigator.serviceWorker.ready);
    assert.deepEqual(await game.page.evaluate(() => window.__violations), []);
    // An inline script of someone else's is refused.
    await game.page.evaluate(() => {
      const s = document.createElement('script');
      s.textContent = 'window.__ran = true';
      document.body.appendChild(s);
    });
    assert.equal(await game.page.evaluate(() => window.__ran === true), false);
  } finally {
    await game.context.close();
  }
});

test('the manifest offers icons for any shape and maskable ones, each at its size', async () => {
  const game = await openGame(site.browser, site.url, { query: '?nosw' });
  try {
    await waitForTrace(game, 'scene HomeScene');
    const icons = await game.page.evaluate(async () => {
      const manifest = await (await fetch('manifest.webmanifest')).json();
      return Promise.all(manifest.icons.map(async (icon) => {
        const bitmap = await createImageBitmap(await (await fetch(icon.src)).blob());
        return { purpose: icon.purpose || 'any', sizes: icon.sizes, real: bitmap.width + 'x' + bitmap.height };
      }));
    });
    for (const icon of icons) assert.equal(icon.real, icon.sizes, JSON.stringify(icon));
    assert.ok(icons.some((i) => i.purpose === 'maskable' && i.sizes === '512x512'), JSON.stringify(icons));
    assert.ok(icons.some((i) => i.purpose === 'maskable' && i.sizes === '192x192'), JSON.stringify(icons));
  } finally {
    await game.context.close();
  }
});
