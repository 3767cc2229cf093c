// What the browser tests do to the page as a player would: a phone's viewport, fingers through the
// browser's own touch input, the keyboard, and waits on what the game says of itself (window.tidewell's
// probe, read only, never used to act).
import assert from 'node:assert/strict';
import path from 'node:path';
import { root } from './harness.mjs';

// The page's folder (made by `make web-build`) and the debug runner; tools/web/run-tests.sh sets both.
export const webDir = process.env.TIDEWELL_WEB_DIR || path.join(root, 'build/web');
export const simPath = process.env.TIDEWELL_SIM || path.join(root, 'build/debug/src/apps/sim/tidewell-sim');

export const phone = { width: 360, height: 640, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

// A page on the phone's viewport at `url`, once the game is up. What the page logs as an error and any
// exception it throws are kept in `page.faults`, for a test to show when it fails.
export async function openPhone(browser, url, viewport = phone) {
  const page = await browser.newPage();
  page.faults = [];
  page.on('pageerror', (e) => page.faults.push(`exception: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() === 'error') page.faults.push(`console: ${m.text()}`);
  });
  await page.setViewport(viewport);
  await page.goto(url);
  await booted(page);
  return page;
}

export async function booted(page) {
  await page.waitForFunction(() => window.tidewell?.booted || window.tidewell?.error, { timeout: 30000 });
  const error = await page.evaluate(() => window.tidewell.error);
  assert.equal(error, null, `the page did not start: ${error}`);
}

export function probe(page) {
  return page.evaluate(() => window.tidewell.probe());
}

// Waits for `check(probe)` to hold: a function, or its source, that runs in the page on every frame,
// so it may use nothing but its argument. Fails saying `what` was awaited and what the probe said last.
export async function until(page, what, check, timeout = 20000) {
  try {
    await page.waitForFunction(`(${check})(window.tidewell.probe())`, { timeout, polling: 'raf' });
  } catch (e) {
    const last = await probe(page).catch(() => null);
    const { levels, ...rest } = last ?? {};
    assert.fail(`waited ${timeout} ms for ${what}: ${e.message}\nlast probe: ${JSON.stringify(rest)}` +
      `\npage faults: ${page.faults.join('\n') || 'none'}`);
  }
  return probe(page);
}

// Lets the page run `n` more frames.
export async function frames(page, n) {
  const start = await page.evaluate(() => window.tidewell.frames);
  await page.waitForFunction((s, k) => window.tidewell.frames >= s + k, { polling: 'raf', timeout: 20000 },
    start, n);
}

// Several fingers at once, through the DevTools protocol's touch input (puppeteer's touchscreen has
// one). Every event carries every finger down; one left out of a move is lifted, as chromium reads it.
export class Fingers {
  static async on(page) {
    const f = new Fingers();
    f.page = page;
    f.session = await page.createCDPSession();
    f.down = new Map();
    return f;
  }
  points() {
    return [...this.down].map(([id, p]) => ({ id, x: p.x, y: p.y, radiusX: 4, radiusY: 4, force: 1 }));
  }
  async press(id, x, y) {
    this.down.set(id, { x, y });
    await this.session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: this.points() });
  }
  async move(id, x, y) {
    this.down.set(id, { x, y });
    await this.session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: this.points() });
  }
  async lift(id) {
    this.down.delete(id);
    const type = this.down.size ? 'touchMove' : 'touchEnd';
    await this.session.send('Input.dispatchTouchEvent', { type, touchPoints: this.points() });
  }
  // A finger down and up again a few frames later.
  async tap(x, y, id = 1) {
    await this.press(id, x, y);
    await frames(this.page, 2);
    await this.lift(id);
    await frames(this.page, 2);
  }
  // A finger from where it is to (x, y) in `steps` moves, one a frame.
  async slide(id, x, y, steps) {
    const from = this.down.get(id);
    for (let i = 1; i <= steps; ++i) {
      await this.move(id, from.x + ((x - from.x) * i) / steps, from.y + ((y - from.y) * i) / steps);
      await frames(this.page, 1);
    }
  }
}

export function centre(rect) {
  return { x: rect.x + rect.w / 2, y: rect.y + rect.h / 2 };
}

// A tap on the middle of the shell's control at `path`, which must be on screen.
export async function tapControl(page, fingers, path) {
  const rect = await page.evaluate((p) => window.tidewell.control(p), path);
  assert.ok(rect, `the control ${path} is not on screen`);
  const c = centre(rect);
  await fingers.tap(c.x, c.y);
}

export function shown(p, name) {
  return p.shown.includes(name);
}
