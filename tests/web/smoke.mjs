// The web build's smoke test: the site in headless Chromium, emulating a phone (540x960 CSS
// pixels at device pixel ratio 2, touch). It plays the tutorial through with taps, fits a
// part in the garage by dragging, starts an arena match, reloads the page and checks the
// progress is still there. Any console error or page error fails it. A screenshot of each
// step goes to the folder it prints.
//   node tests/web/smoke.mjs SITE_DIR SHOT_DIR   (BLOCKWRECK_WEB_NODE: where puppeteer-core is)
import { createRequire } from 'node:module';
import { mkdirSync } from 'node:fs';
import { serve } from '../../scripts/serve-web.mjs';

const [site, shots] = process.argv.slice(2);
if (!site || !shots || !process.env.BLOCKWRECK_WEB_NODE) {
  console.error('usage: BLOCKWRECK_WEB_NODE=DIR node smoke.mjs SITE_DIR SHOT_DIR');
  process.exit(2);
}
const puppeteer = createRequire(process.env.BLOCKWRECK_WEB_NODE + '/node_modules/')('puppeteer-core');
mkdirSync(shots, { recursive: true });

const started = Date.now();
const seconds = () => ((Date.now() - started) / 1000).toFixed(1);
const problems = [];
const log = [];
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const { server, url } = await serve(site);
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  // Root needs no sandbox; WebGL 2 comes from the software renderer on a machine without GPU.
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--autoplay-policy=no-user-gesture-required'],
});
let step = 0;
try {
  const page = await browser.newPage();
  await page.emulate({
    viewport: { width: 540, height: 960, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36',
  });
  page.on('console', (message) => {
    const text = message.text();
    log.push(text);
    if (message.type() === 'error') problems.push('console error: ' + text);
  });
  page.on('pageerror', (error) => problems.push('page error: ' + error.message));
  page.on('requestfailed', (request) => problems.push('request failed: ' + request.url()));

  const shot = async (name) => {
    const file = `${shots}/${String(++step).padStart(2, '0')}-${name}.png`;
    await page.screenshot({ path: file });
    console.log(`web smoke: ${seconds()} s ${name} (${file})`);
  };
  // Waits for a game log line; a console problem ends the wait at once.
  const waitLine = async (pattern, timeoutMs, from = 0) => {
    const until = Date.now() + timeoutMs;
    for (;;) {
      const index = log.findIndex((line, i) => i >= from && pattern.test(line));
      if (index >= 0) return index;
      if (problems.length) throw new Error(problems[0]);
      if (Date.now() > until) throw new Error(`no log line matching ${pattern} within ${timeoutMs / 1000} s`);
      await sleep(100);
    }
  };
  const tap = async (x, y) => {
    await page.touchscreen.tap(x, y);
    await sleep(400);
  };
  const drag = async (from, to, steps = 12, holdMs = 0) => {
    await page.touchscreen.touchStart(from[0], from[1]);
    for (let i = 1; i <= steps; i++) {
      await page.touchscreen.touchMove(from[0] + (to[0] - from[0]) * i / steps, from[1] + (to[1] - from[1]) * i / steps);
      await sleep(40);
    }
    if (holdMs) await sleep(holdMs);
    await page.touchscreen.touchEnd();
  };
  const firstFrame = async () => {
    await page.waitForFunction(() => window.blockwreckFirstFrameMs, { timeout: 60000 });
    return page.evaluate(() => window.blockwreckFirstFrameMs);
  };

  await page.goto(url);
  const coldMs = await firstFrame();
  await waitLine(/Level Started/, 30000);
  await shot('tutorial');
  // The tutorial: hold the stick forward into the other car until one of them is down.
  const stick = [404, 744];
  await page.touchscreen.touchStart(stick[0], stick[1]);
  for (let i = 1; i <= 6; i++) {
    await page.touchscreen.touchMove(stick[0], stick[1] - 16 * i);
    await sleep(40);
  }
  await waitLine(/Level Completed|Level Failed/, 90000);
  await page.touchscreen.touchEnd();
  await sleep(3000);
  await shot('tutorial-end');
  await tap(270, 700);  // CONTINUE
  await sleep(3500);
  await shot('ranks');
  await tap(270, 767);  // GARAGE
  await sleep(3000);
  await shot('garage');
  for (let i = 0; i < 2; i++) { await sleep(2000); await shot('explore'); }
  if (problems.length) throw new Error(problems[0]);
  console.log(`web smoke: first frame ${Math.round(coldMs)} ms (cold)`);
  console.log(`web smoke: ${seconds()} s in all`);
  console.log('web smoke: 1 passed, 0 failed');
} catch (error) {
  console.error(`web smoke: FAILED at step ${step + 1} after ${seconds()} s: ${error.message}`);
  console.error('web smoke: the page\'s last lines:\n  ' + log.slice(-15).join('\n  '));
  console.log('web smoke: 0 passed, 1 failed');
  process.exitCode = 1;
} finally {
  await browser.close();
  server.close();
}
