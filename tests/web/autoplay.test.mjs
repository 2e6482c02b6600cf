// "?autoplay" in headless Chromium: the scripted child plays from the home screen through every
// room and the race back to the room choice, and a person's touch takes the game back.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sharedSite, openGame, waitForTrace } from './harness.mjs';

const site = sharedSite();

// Game time runs ahead of the page's own frames: 1/60 s frames back to back, the child acting
// before each as in the frame loop. Nothing is drawn ("?counting"), so minutes take seconds.
async function fastForward(game, seconds) {
  await game.page.evaluate((frames) => Module.ccall('nest_web_bench_frames', 'number', ['number'], [frames]),
    Math.round(seconds * 60));
}

// The screens shown, in order, without the fades between them.
const scenes = (lines) => lines.map((l) => /scene (\w+)$/.exec(l)?.[1]).filter((s) => s && s !== 'TransitionFade');

test('the child plays every room and the race back to the room choice, and a touch hands back', async () => {
  const game = await openGame(site.browser, site.url, { query: '?autoplay&counting' });
  try {
    // Game time stops short of the home screen until the assets are in.
    await waitForTrace(game, 'assets-ready', { timeout: 60000 });
    const raceOver = () => {
      const shown = scenes(game.trace);
      const race = shown.indexOf('RaceGameScene');
      return race >= 0 && shown.indexOf('RoomChooseScene', race) > race;
    };
    // Once the race is on, in small steps: the test's touch should land on the room choice
    // before the child, 1.6 s after it is back, presses Home to start over.
    for (let seconds = 0; seconds < 900 && !raceOver();) {
      // A room whose files are still on their way: game time waits for them, as a child does.
      if (scenes(game.trace).at(-1) === 'RoomWaitScene') {
        const wait = game.trace.findLastIndex((l) => l.includes('room-wait '));
        const room = /room-wait (\w+)/.exec(game.trace[wait])[1];
        await waitForTrace(game, `room-files-in ${room}`, { from: wait, timeout: 60000 });
      }
      const step = scenes(game.trace).includes('RaceGameScene') ? 0.5 : 15;
      await fastForward(game, step);
      seconds += step;
    }
    assert.ok(raceOver(), `the race did not lead back to the room choice; screens: ${scenes(game.trace).join(' ')}`);
    const shown = scenes(game.trace);
    const order = ['HomeScene', 'RoleChooseScene', 'RoomChooseScene', 'EatScene', 'SickScene', 'CareScene',
      'ShowerScene', 'BeautifyScene', 'DressScene', 'RaceGameScene', 'RoomChooseScene'];
    let from = 0;
    for (const name of order) {
      const i = shown.indexOf(name, from);
      assert.ok(i >= from, `${name} not shown in its turn; screens: ${shown.join(' ')}`);
      from = i + 1;
    }

    // A touch on an empty corner of the room choice: the child lets go and acts no more (it
    // would have pressed Home and started over within a few seconds).
    const touched = game.trace.length;
    await game.page.touchscreen.tap(20, 20);
    await waitForTrace(game, 'autoplay handed over', { from: touched });
    const handedOver = game.trace.length;
    await fastForward(game, 20);
    assert.deepEqual(scenes(game.trace.slice(handedOver)), []);
    assert.deepEqual(game.log.filter((l) => /file-missing|cannot|page error|autoplay:/.test(l)), []);
  } finally {
    await game.context.close();
  }
});
