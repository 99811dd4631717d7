// The web build's smoke test: the site in headless Chromium, emulating a phone (540x960 CSS
// pixels at device pixel ratio 2, touch). It plays the tutorial through with taps, fits a
// part in the garage by dragging, starts an arena match, reloads the page and resumes the
// match it cut off, reloads again, drops the match and checks the progress is still there.
// Any console error or page error fails it. A screenshot of each step goes to the folder it
// prints.
//   node tests/web/smoke.mjs SITE_DIR SHOT_DIR   (BLOCKWRECK_WEB_NODE: where puppeteer-core is)
import { createRequire } from 'node:module';
import { mkdirSync } from 'node:fs';
import { serve } from '../../scripts/serve-web.mjs';
import { decodePng } from './Png.mjs';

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
// Fixed waits are only for animations to settle; every state the test relies on is checked.

const { server, url } = await serve(site);
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  // Root needs no sandbox; WebGL 2 comes from the software renderer on a machine without GPU.
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--autoplay-policy=no-user-gesture-required'],
});
let step = 0;
let page;
try {
  page = await browser.newPage();
  await page.emulate({
    viewport: { width: 540, height: 960, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36',
  });
  page.on('console', (message) => {
    const text = message.text();
    log.push(text);
    // Chrome says so when a touch lands while it still treats the drag before it as a scroll:
    // the browser's notice, not the game's; the touch itself reaches the page.
    const browserNotice = text.startsWith('Ignored attempt to cancel a touch');
    if (message.type() === 'error' && !browserNotice) problems.push('console error: ' + text);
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
  const firstFrame = async () => {
    await page.waitForFunction(() => window.blockwreckFirstFrameMs, { timeout: 60000 });
    return page.evaluate(() => window.blockwreckFirstFrameMs);
  };

  // The page in CSS pixels; screenshots have twice as many.
  const look = async () => decodePng(await page.screenshot());
  const isGreen = ([r, g, b]) => g > 130 && r < 90 && b < 110;
  const waitFor = async (what, x, y, test, timeoutMs) => {
    const until = Date.now() + timeoutMs;
    for (;;) {
      if (problems.length) throw new Error(problems[0]);
      if (test((await look()).at(2 * x, 2 * y))) return;
      if (Date.now() > until) throw new Error(`${what} did not show within ${timeoutMs / 1000} s`);
      await sleep(300);
    }
  };
  // The game tells the page where its cars and shown buttons are (reading only), so the taps
  // follow the layout; before the game has started it tells nothing.
  const viewport = [540, 960];
  const probe = async () => JSON.parse(await page.evaluate(() =>
    (window.Module && Module._blockwreck_probe ? UTF8ToString(Module._blockwreck_probe()) : '{}')));
  const waitButton = async (name, timeoutMs) => {
    const until = Date.now() + timeoutMs;
    for (;;) {
      if (problems.length) throw new Error(problems[0]);
      const found = ((await probe()).buttons || []).find(([shown]) => shown === name);
      // A moment for its panel's animation to settle.
      if (found) return sleep(500).then(() => [found[1] * viewport[0], found[2] * viewport[1]]);
      if (Date.now() > until) throw new Error(`the button ${name} did not show within ${timeoutMs / 1000} s`);
      await sleep(300);
    }
  };

  await page.goto(url);
  const coldMs = await firstFrame();
  await sleep(1500);
  await shot('tutorial');
  // The tutorial: steer at the other car as a player does by eye, with the stick held down
  // and pushed from where the thumb landed towards the car's place on the screen. A car that
  // gets no nearer for a while is stuck against something: the gear button backs it off, as
  // the tutorial's hint says.
  const stick = [404, 744];
  const ended = () => log.findIndex((line) => /Level (Completed|Failed)/.test(line));
  const hold = async (dx, dy) => {
    const length = Math.hypot(dx, dy) || 1;
    await page.touchscreen.touchMove(stick[0] + 60 * dx / length, stick[1] + 60 * dy / length);
  };
  const backOff = async (dx, dy) => {
    await page.touchscreen.touchEnd();
    const gear = await waitButton('GearButton', 5000);
    await tap(...gear);
    await page.touchscreen.touchStart(...stick);
    for (let i = 0; i < 8; i++) {
      await hold(-dx, -dy);
      await sleep(100);
    }
    await page.touchscreen.touchEnd();
    await tap(...gear);
    await page.touchscreen.touchStart(...stick);
  };
  // Bounded by the game's clock (a slow machine plays slower, not less), and by the wall
  // clock against a game that stopped.
  const gameSeconds = 240;
  const wallUntil = Date.now() + 600000;
  let finished = -1;
  let closest = Infinity;
  let closestAt = 0;
  let backOffs = 0;
  await page.touchscreen.touchStart(...stick);
  for (let round = 0; (finished = ended()) < 0; round++) {
    if (problems.length) throw new Error(problems[0]);
    const seen = await probe();
    if (seen.time > gameSeconds || Date.now() > wallUntil) break;
    const bots = (seen.bots || []).filter((bot) => bot[2]);
    if (seen.self && bots.length) {
      const offsets = bots.map(([x, y]) => [(x - seen.self[0]) * viewport[0], (y - seen.self[1]) * viewport[1]]);
      const [dx, dy] = offsets.reduce((a, b) => (Math.hypot(...a) <= Math.hypot(...b) ? a : b));
      const distance = Math.hypot(dx, dy);
      // Touching (the cars' middles are then up to a car's length apart) is ramming, not stuck.
      if (distance < closest - 5 || distance < 110) {
        closest = distance;
        closestAt = seen.time;
      } else if (seen.time - closestAt > 3) {
        console.log(`web smoke: stuck ${Math.round(distance)} px from the other car at ${seen.time.toFixed(1)} s: backing off`);
        await backOff(dx, dy);
        backOffs++;
        closest = Infinity;
        continue;
      }
      await hold(dx, dy);
    }
    if (round === 10) await shot('tutorial-driving');
    await sleep(150);
  }
  await page.touchscreen.touchEnd();
  if (finished < 0) throw new Error('the tutorial match did not end');
  console.log(`web smoke: ${seconds()} s the tutorial match ended (${log[finished]}; backed off ${backOffs} times)`);
  const proceed = await waitButton('ContinueButton', 20000);
  await shot('tutorial-end');
  await tap(...proceed);
  const toGarage = await waitButton('RankButton', 20000);
  await shot('ranks');
  await tap(...toGarage);
  const play = await waitButton('PlayButton', 30000);
  await sleep(1000);
  await shot('garage');
  // Pull the saw from the shop up onto the car.
  const fitted = [54, 705];  // the shop item's FITTED label
  if (isGreen((await look()).at(2 * fitted[0], 2 * fitted[1]))) throw new Error('the saw is fitted before the drag');
  // Press the shop item and pull up until the part is out (the slot row dims), then carry it
  // to its place; a few tries, as a player would when a slow frame misses the gesture.
  const slotArrow = [73, 531];
  const pullOut = async (attempt) => {
    // The shop judges the pull 0.3 s after the touch: the finger must be up and still down.
    await page.touchscreen.touchStart(54, 709);
    for (let i = 1; i <= 3; i++) {
      await page.touchscreen.touchMove(54, 709 - 12 * i);
      await sleep(16);
    }
    await sleep(700);
    if ((await look()).at(2 * slotArrow[0], 2 * slotArrow[1])[0] < 180) return true;
    await shot(`pull-missed-${attempt}`);
    await page.touchscreen.touchEnd();
    await sleep(800);
    return false;
  };
  let isFitted = false;
  for (let attempt = 1; attempt <= 6 && !isFitted; attempt++) {
    if (!(await pullOut(attempt))) continue;
    await shot('part-pulled');
    // The part shows just above the finger; the game tells where the finger must go to lay
    // it on its place.
    const to = (await probe()).pullTo;
    if (!to) throw new Error('a part is out but the game tells no place for it');
    const [toX, toY] = [to[0] * viewport[0], to[1] * viewport[1]];
    for (let i = 1; i <= 12; i++) {
      await page.touchscreen.touchMove(54 + (toX - 54) * i / 12, 673 + (toY - 673) * i / 12);
      await sleep(50);
    }
    await sleep(500);
    await page.touchscreen.touchEnd();
    isFitted = await waitFor('the fitted saw', ...fitted, isGreen, 6000).then(() => true, (error) => {
      if (problems.length) throw error;
      return false;
    });
  }
  if (!isFitted) throw new Error('the saw could not be fitted by dragging');
  await shot('part-fitted');
  const beforePlay = log.length;
  await tap(...play);
  try {
    await waitLine(/Level Started/, 10000, beforePlay);
  } catch (error) {
    // Chrome can still take a tap right after the drag for the end of a scroll and swallow it.
    if (problems.length) throw error;
    console.log('web smoke: PLAY was not taken (the browser kept the tap for the drag): tapping again');
    await tap(...play);
    await waitLine(/Level Started/, 30000, beforePlay);
  }
  await sleep(4000);
  await shot('arena');
  // Committed saves and the match's journal reach the browser's storage shortly after; then
  // a reload, as a closed tab: the match it cut off is offered back and goes on.
  const saved = await page.evaluate(() => window.Module.dataSaved || 0);
  await page.waitForFunction((count) => window.Module.dataSaved > count, { timeout: 10000 }, saved);
  const beforeReload = log.length;
  await page.reload();
  const warmMs = await firstFrame();
  const resume = await waitButton('Resume', 30000);
  await shot('resume-offer');
  await tap(...resume);
  await waitLine(/Journal: the match is resumed/, 60000, beforeReload);
  await sleep(1000);
  await shot('resumed');
  // Once more, and this time the match is dropped: the tutorial is behind the player, so the
  // game opens in the garage with the saw still on.
  const beforeDrop = log.length;
  await page.reload();
  await firstFrame();
  await tap(...(await waitButton('Discard', 30000)));
  await waitButton('PlayButton', 30000).catch((error) => {
    throw new Error(error.message + ': the progress was lost');
  });
  await waitFor('the saw fitted after the reload', ...fitted, isGreen, 5000);
  await shot('reloaded');
  if (log.slice(beforeDrop).some((line) => /Level Started1$/.test(line))) {
    throw new Error('after the reload the tutorial started again: the progress was lost');
  }
  // A browser without WebGL 2 gets a message, not a blank canvas; one that blocks storage
  // plays on with a warning.
  const bare = await browser.newPage();
  await bare.emulate({ viewport: { width: 540, height: 960, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
  await bare.evaluateOnNewDocument(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
    };
  });
  await bare.goto(url);
  await bare.waitForFunction(() => /WebGL 2/.test(document.getElementById('message').innerText) &&
    getComputedStyle(document.getElementById('message')).display !== 'none', { timeout: 10000 });
  await bare.screenshot({ path: `${shots}/${String(++step).padStart(2, '0')}-no-webgl2.png` });
  await bare.close();
  const blocked = await browser.newPage();
  await blocked.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('blocked', 'SecurityError'); } });
  });
  blocked.on('pageerror', (error) => problems.push('page error with storage blocked: ' + error.message));
  await blocked.goto(url);
  await blocked.waitForFunction(() => window.blockwreckFirstFrameMs &&
    /storage/.test(document.getElementById('banner').innerText), { timeout: 30000 });
  await blocked.screenshot({ path: `${shots}/${String(++step).padStart(2, '0')}-storage-blocked.png` });
  await blocked.close();
  console.log(`web smoke: ${seconds()} s no-WebGL 2 and blocked-storage pages show their messages`);

  // One headless match of the autopilot, for the simulation's cost a frame under wasm
  // (compare `build/blockwreck --headless --autoplay --seed 7` on a fresh data folder).
  const timed = await browser.newPage();
  const summary = new Promise((done) => timed.on('console', (message) => {
    if (/^Match 1:/.test(message.text())) done(message.text());
  }));
  timed.on('pageerror', (error) => problems.push('page error in the headless match: ' + error.message));
  await timed.goto(url + '?args=' + encodeURIComponent('--headless --autoplay --seed 7 --data-dir /tmp'));
  const line = await Promise.race([summary, sleep(120000).then(() => null)]);
  if (!line) throw new Error('the headless match in the page did not end');
  console.log(`web smoke: wasm, seed 7: ${line}`);
  await timed.close();

  if (problems.length) throw new Error(problems[0]);
  console.log(`web smoke: first frame ${Math.round(coldMs)} ms (first visit), ${Math.round(warmMs)} ms (reload, warm cache)`);
  console.log(`web smoke: ${seconds()} s in all`);
  console.log('web smoke: 1 passed, 0 failed');
} catch (error) {
  console.error(`web smoke: FAILED at step ${step + 1} after ${seconds()} s: ${error.message}`);
  const file = `${shots}/${String(step + 1).padStart(2, '0')}-failed.png`;
  if (page) await page.screenshot({ path: file }).then(() => console.error(`web smoke: the screen then: ${file}`), () => {});
  console.error('web smoke: the page\'s last lines:\n  ' + log.slice(-15).join('\n  '));
  console.log('web smoke: 0 passed, 1 failed');
  process.exitCode = 1;
} finally {
  await browser.close();
  server.close();
  // No pending timer (the headless match's time limit) may hold the run open.
  process.exit();
}
