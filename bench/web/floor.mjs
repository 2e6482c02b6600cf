// What the browser itself costs the main thread a frame, for reading the game's figure at rest
// against: a bare page with a WebGL 2 canvas the size of the game's (1024 x 768 CSS pixels at 2
// device pixels each, with the game's context attributes), measured as bench/web/measure.mjs
// measures the game. Once with animation frames that draw nothing, once with each frame clearing
// a small rectangle (as a frame of a room at rest changes a little of the canvas), which makes
// the page composite a new frame each time.
//   node bench/web/floor.mjs [RUNS]
import { launch } from '../../tests/web/harness.mjs';

const runs = Number(process.argv[2] || 3);
const median = (v) => { const s = [...v].sort((a, b) => a - b); return s[Math.floor((s.length - 1) / 2)]; };

const page = (draws) => `<!doctype html><body style="margin:0;overflow:hidden;background:#000">
<canvas id="c" style="position:fixed;left:0;top:0;width:100vw;height:100vh;display:block"></canvas><script>
const c = document.getElementById('c');
c.width = innerWidth * devicePixelRatio;
c.height = innerHeight * devicePixelRatio;
const gl = c.getContext('webgl2', { alpha: false, depth: false, stencil: true, antialias: false,
                                    preserveDrawingBuffer: true, powerPreference: 'low-power' });
let n = 0;
const frame = () => {
  ++n;
  if (${draws}) {
    gl.enable(gl.SCISSOR_TEST);
    gl.scissor(100 + n % 200, 100, 120, 120);
    gl.clearColor((n % 60) / 60, 0.5, 0.5, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
  }
  requestAnimationFrame(frame);
};
requestAnimationFrame(frame);
</script>`;

async function measure(browser, draws) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2 });
  const tab = await context.newPage();
  await tab.setContent(page(draws));
  await tab.waitForTimeout(1500);
  const cdp = await context.newCDPSession(tab);
  await cdp.send('Performance.enable');
  const taskSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const before = await taskSeconds();
  const frames = await tab.evaluate(() => new Promise((done) => {
    let n = 0;
    const end = performance.now() + 5000;
    const tick = (t) => { ++n; if (t < end) requestAnimationFrame(tick); else done(n); };
    requestAnimationFrame(tick);
  }));
  const after = await taskSeconds();
  await context.close();
  return (after - before) * 1000 / frames;
}

const browser = await launch();
try {
  for (const [name, draws] of [['drawing nothing', false], ['clearing a small rectangle', true]]) {
    const ms = [];
    for (let i = 0; i < runs; ++i) ms.push(await measure(browser, draws));
    console.log(`a bare WebGL page, each frame ${name}: main thread ${median(ms).toFixed(2)} ms a frame ` +
                `(median of ${runs} runs of 5 s, range ${Math.min(...ms).toFixed(2)}-${Math.max(...ms).toFixed(2)})`);
  }
} finally {
  await browser.close();
}
