#!/usr/bin/env node
// Measures the page in headless chromium on a phone's viewport (360x640 CSS pixels at 2x, 720x1280
// drawn): the median frame in a level and on the map and where its time went, the download a browser
// makes, gzipped, and the time from opening the page to the start screen's first picture. Not a test:
// it prints a table. With --picture FILE it also writes the page showing a level there (for the README).
//   node tools/web/measure.mjs [--frames N] [--picture docs/web.png] [WEB_DIR]
import { readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { launchBrowser, root, serveFolder } from '../../tests/web/harness.mjs';
import { Fingers, booted, frames, phone, probe, tapControl, until } from '../../tests/web/player.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  if (i < 0) return fallback;
  const [, value] = args.splice(i, 2);
  return value;
};
const count = Number(option('--frames', '300'));
const picture = option('--picture', null);
const dir = path.resolve(args[0] ?? path.join(root, 'build/web'));

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? (s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2) : NaN;
};

// The page's own account of its last `n` frames (engine step, command build, the call around both,
// painting) and the animation frames' spacing, over the frames from now on.
async function sample(page, n) {
  await page.evaluate(() => {
    window.tidewell.costs.length = 0;
    window.measureStamps = [];
    const stamp = (t) => {
      window.measureStamps.push(t);
      if (window.measureStamps.length <= 2000) requestAnimationFrame(stamp);
    };
    requestAnimationFrame(stamp);
  });
  await frames(page, n);
  const { costs, stamps } = await page.evaluate(() => ({ costs: window.tidewell.costs.slice(), stamps: window.measureStamps }));
  const part = (i) => median(costs.map((c) => c[i]));
  const gaps = stamps.slice(1).map((t, i) => t - stamps[i]);
  return {
    frames: costs.length, step: part(0), build: part(1), call: part(2), paint: part(3),
    main: median(costs.map((c) => c[2] + c[3])), interval: median(gaps),
  };
}

const server = await serveFolder(dir);
const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  await page.setViewport(phone);
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  let fetched = 0;
  let requests = 0;
  // Only what came over the wire: pictures the page unpacks into blob: and data: URLs are not fetched.
  const overWire = new Set();
  cdp.on('Network.requestWillBeSent', (e) => {
    if (/^https?:/.test(e.request.url)) overWire.add(e.requestId);
  });
  cdp.on('Network.loadingFinished', (e) => {
    if (!overWire.has(e.requestId)) return;
    fetched += e.encodedDataLength;
    requests += 1;
  });
  const t0 = Date.now();
  await page.goto(server.url);
  await booted(page);
  await page.waitForFunction(() => window.tidewell.frames > 0, { polling: 'raf', timeout: 30000 });
  const toStart = Date.now() - t0;
  const firstScreen = (await probe(page)).screen;
  // Everything the start wants has come by now; the level's pictures come in the same bundle.
  await frames(page, 30);
  const download = fetched;
  const gz = readdirSync(dir, { recursive: true }).filter((f) => f.endsWith('.gz'))
    .reduce((s, f) => s + statSync(path.join(dir, f)).size, 0);

  // The map, as a player reaches it.
  const fingers = await Fingers.on(page);
  await tapControl(page, fingers, 'WelcomePage/Card/Close');
  await frames(page, 10);
  if ((await page.evaluate(() => window.tidewell.fields())).length) {
    await tapControl(page, fingers, 'StartScreen/Settings/Name/Input');
    await page.keyboard.type('Measure');
    await page.keyboard.press('Enter');
    await frames(page, 5);
  }
  await tapControl(page, fingers, 'StartScreen/Continue');
  await until(page, 'the map', (p) => p.screen === 'MapScreen');
  await frames(page, 60);
  const map = await sample(page, count);

  // A level, with the hero going round under a held finger.
  await page.goto(`${server.url}?level=Beach&seed=2`);
  await booted(page);
  await until(page, 'Beach', (p) => p.screen === 'LevelUI' && p.hero !== null);
  const steer = await Fingers.on(page);
  await steer.press(1, 180, 320);
  await steer.slide(1, 240, 320, 4);
  const round = (async () => {
    const turns = [[180, 380], [120, 320], [180, 260], [240, 320]];
    for (let i = 0; i < Math.ceil(count / 40); ++i) {
      await frames(page, 40);
      await steer.slide(1, ...turns[i % 4], 3);
    }
  })();
  const level = await sample(page, count);
  await round;
  if (picture) await page.screenshot({ path: path.resolve(picture) });
  await steer.lift(1);

  const ms = (v) => v.toFixed(2).padStart(7);
  console.log(`page ${dir}, ${phone.width}x${phone.height} at ${phone.deviceScaleFactor}x, median of ${count} frames (ms):`);
  console.log('           frame gap  main thread  engine step  command build  wasm call  painting');
  for (const [name, s] of [['level', level], ['map', map]]) {
    console.log(`${name.padEnd(9)} ${ms(s.interval)}    ${ms(s.main)}      ${ms(s.step)}        ${ms(s.build)}    ${ms(s.call)}  ${ms(s.paint)}`);
  }
  console.log(`download: ${(download / 1024).toFixed(0)} KiB over ${requests} requests as fetched ` +
    `(${(gz / 1024).toFixed(0)} KiB of .gz files in the folder)`);
  console.log(`opening to the first picture (${firstScreen}): ${toStart} ms`);
  if (picture) console.log(`picture: ${picture}`);
} finally {
  await browser.dispose();
  server.close();
}
