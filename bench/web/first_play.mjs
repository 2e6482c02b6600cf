// A first visit on a throttled network (Chromium's own throttling from the first request on,
// nothing cached): the bytes the page received and the time from navigation until the home
// screen can be played, and until every file has arrived; then the bytes the service worker
// took to keep the game for playing offline. The local server answers as tools/web/serve.py
// does (compressed copies where the build made them), or, with "plain", sends files as they
// are, as a static server that does not compress. Files the server sent whole more than once
// are named.
import { serve, launch, openGame, waitForTrace, siteDir } from '../../tests/web/harness.mjs';

const links = (process.argv[2] || '1.6,10').split(',').map(Number);
const plain = process.argv[3] === 'plain';
const mib = (n) => (n / 1048576).toFixed(2) + ' MiB';

let sent = []; // [path, bytes] of each file the server sent whole

async function visit(browser, url, mbit) {
  let bytes = 0, start = 0;
  sent = [];
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true });
  const game = await openGame(browser, url, {
    context,
    prepare: async (page) => {
      const cdp = await context.newCDPSession(page);
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', {
        offline: false, latency: 40, downloadThroughput: (mbit * 1e6) / 8, uploadThroughput: (mbit * 1e6) / 8,
      });
      cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
      start = Date.now();
    },
  });
  await waitForTrace(game, 'scene HomeScene', { timeout: 600000 });
  const home = Date.now() - start, homeBytes = bytes;
  await game.page.waitForFunction(() => Module.nestEveryRoomIn === true, null, { timeout: 600000, polling: 100 });
  const all = Date.now() - start, allBytes = bytes, pageSent = sent.length;
  await game.page.evaluate(() => navigator.serviceWorker.ready);
  const kept = sent.slice(pageSent).reduce((sum, [, n]) => sum + n, 0);
  const paths = sent.map(([path]) => path);
  const twice = [...new Set(paths.filter((path, i) => paths.indexOf(path) !== i))];
  console.log(`${String(mbit).padStart(4)} Mbit/s: home screen playable after ${(home / 1000).toFixed(1)} s and ${mib(homeBytes)}; ` +
              `every file in after ${(all / 1000).toFixed(1)} s and ${mib(allBytes)}; kept for offline play with ${mib(kept)} more` +
              (twice.length ? `; sent twice: ${twice.join(' ')}` : ''));
  await context.close();
}

const server = await serve(siteDir(), { plain, served: (path, n) => sent.push([path, n]) });
const browser = await launch();
try {
  console.log(plain ? 'files sent as they are' : 'files sent compressed where the build made a copy');
  for (const mbit of links) await visit(browser, server.url, mbit);
} finally {
  await browser.close();
  await server.close();
}
