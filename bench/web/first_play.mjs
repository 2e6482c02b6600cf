// A first visit on a throttled network (Chromium's own throttling, no service worker, nothing
// cached): the bytes transferred and the time from navigation until the home screen can be
// played, and until every file has arrived. The local server sends files as they are (no
// compression), as a plain static server does.
import { serve, launch, openGame, waitForTrace, siteDir } from '../../tests/web/harness.mjs';

const links = (process.argv[2] || '1.6,10').split(',').map(Number);
const mib = (n) => (n / 1048576).toFixed(2) + ' MiB';

async function visit(browser, url, mbit) {
  let bytes = 0;
  const game = await openGame(browser, url, { query: '?nosw', context: await browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true }) });
  const gcdp = await game.context.newCDPSession(game.page);
  await gcdp.send('Network.enable');
  await gcdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await gcdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 40, downloadThroughput: (mbit * 1e6) / 8, uploadThroughput: (mbit * 1e6) / 8,
  });
  gcdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
  const start = Date.now();
  await game.page.reload();
  game.trace.length = 0;
  await waitForTrace(game, 'scene HomeScene', { timeout: 600000 });
  const home = Date.now() - start, homeBytes = bytes;
  // Every file: the first package, and each room's where the build has them.
  await game.page.waitForFunction(() => Module.nestAssetsReady === true && (!Module.nestRoomsIn || Module.nestEveryRoomIn === true),
                                  null, { timeout: 600000 });
  const all = Date.now() - start;
  console.log(`${String(mbit).padStart(4)} Mbit/s: home screen playable after ${(home / 1000).toFixed(1)} s and ${mib(homeBytes)}; ` +
              `every file in after ${(all / 1000).toFixed(1)} s and ${mib(bytes)}`);
  await game.context.close();
}

const server = await serve(siteDir());
const browser = await launch();
try {
  for (const mbit of links) await visit(browser, server.url, mbit);
} finally {
  await browser.close();
  await server.close();
}
