// A run played in the page, taken from it as a replay file and played by the native runner: the runner
// sums it up as the page's probe does, and draws its last frame with the same sprites in the same places
// as the page's canvas showed at that moment.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { setTimeout as sleep } from 'node:timers/promises';
import path from 'node:path';
import { promisify } from 'node:util';
import { after, before, describe, it } from 'node:test';
import { launchBrowser, root, serveFolder } from './harness.mjs';
import { Fingers, frames, openPhone, probe, simPath, until, webDir } from './player.mjs';
import { compare } from './picture_compare.mjs';

const run = promisify(execFile);
const out = path.join(root, 'build/web-test/replay');

// The painter's own measure of two pictures of one frame, with the bounds its test holds the page to
// against the window: edges matched within two pixels, colours within 32, and no patch of more than 8
// neighbouring blocks off.
const kBounds = { options: { reach: 2, colour: 32 }, largest: 8 };

// RGBA bytes of `width` x `height` with the `size`-pixel square at (x, y) drawn again `shift` pixels to
// its right: a sprite painted out of place.
function moved(rgba, width, x, y, size, shift) {
  const out = Uint8Array.from(rgba);
  for (let r = y; r < y + size; ++r) {
    const from = (r * width + x) * 4;
    out.set(rgba.subarray(from, from + size * 4), from + shift * 4);
  }
  return out;
}

describe('a run in the page, played again natively', () => {
  let server, browser, page;
  let held; // the page's probe once the game was held still
  let file;

  before(async () => {
    mkdirSync(out, { recursive: true });
    server = await serveFolder(webDir);
    browser = await launchBrowser();
    // The page offers its replay as a download: it lands here, not in the user's own folder.
    rmSync(path.join(out, 'tidewell-run.twreplay'), { force: true });
    const cdp = await browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: out });
    page = await openPhone(browser, `${server.url}?level=Beach&seed=4`);
  });
  after(async () => {
    await browser?.dispose();
    server?.close();
  });

  it('plays a few seconds of Beach with drags and hands its replay over', async () => {
    const fingers = await Fingers.on(page);
    await until(page, 'Beach', (p) => p.screen === 'LevelUI' && p.hero !== null);
    await fingers.press(1, 180, 320);
    await fingers.slide(1, 250, 320, 4);
    await frames(page, 60);
    await fingers.slide(1, 180, 390, 4);
    await frames(page, 60);
    await fingers.lift(1);
    await frames(page, 10);
    // Between two frames: what the canvas shows is the last frame the replay holds. Held where no spark
    // is in flight: sparks are the painter's own, aged by every frame it paints, and the runner paints
    // only the frame it draws, so a frame with sparks would differ by them alone.
    for (let tries = 0; ; ++tries) {
      const sparks = await page.evaluate(async () => {
        window.tidewell.held = true;
        const { decodeFrame, Kind } = await import('./frame_decoder.js');
        const M = window.tidewell.module;
        const at = M._tw_frame_bytes();
        const frame = decodeFrame(M.HEAPU8.subarray(at, at + M._tw_frame_size()));
        return frame.commands.filter((c) => c.kind === Kind.particle).length;
      });
      if (sparks === 0) break;
      assert.ok(tries < 100, 'a frame without sparks came within 100 tries');
      await page.evaluate(() => {
        window.tidewell.held = false;
      });
      await frames(page, 3);
    }
    held = await probe(page);
    assert.ok(held.hero.alive && held.run.total > 0, `the hero ate on its way: ${JSON.stringify(held.run)}`);
    const bytes = await page.evaluate(() => {
      let s = '';
      for (const c of window.tidewell.replay()) s += String.fromCharCode(c);
      return btoa(s);
    });
    assert.equal(held.frame, (await probe(page)).frame, 'the game stood still while its replay was taken');
    // What the player downloads is what the page handed over.
    const downloaded = path.join(out, 'tidewell-run.twreplay');
    for (let waited = 0; !existsSync(downloaded) && waited < 5000; waited += 50) await sleep(50);
    assert.ok(existsSync(downloaded), 'the page offered the replay as a download');
    assert.deepEqual(readFileSync(downloaded), Buffer.from(bytes, 'base64'));
    file = downloaded;
  });

  it('sums up natively as the page saw it', async () => {
    assert.ok(file, 'the page handed a replay over');
    const { stdout } = await run(simPath, ['--replay', file, '--json']);
    const summary = JSON.parse(stdout);
    assert.equal(summary.frames, held.frame, 'as many frames as the page ran');
    assert.equal(summary.seed, 4);
    const [level] = summary.levels;
    assert.equal(level?.level, 'Beach');
    const attempt = level.attempts.at(-1);
    assert.equal(attempt.end, 'running', 'the run was still going when the page was held');
    assert.equal(attempt.total, held.run.total);
    assert.deepEqual(Object.values(attempt.trash), held.run.trash, 'the same trash, kind by kind');
  });

  it('draws its last frame with the same sprites in the same places as the page', async (t) => {
    assert.ok(file, 'the page handed a replay over');
    const shot = path.join(out, 'beach.png');
    const size = await page.evaluate(() => [document.getElementById('game').width, document.getElementById('game').height]);
    await run(simPath, ['--replay', file, '--screenshot', shot, '--size', `${size[0]}x${size[1]}`]);
    const png = readFileSync(shot).toString('base64');
    const [native, shown, shownPng] = await page.evaluate(async (pngBase64) => {
      const canvas = document.getElementById('game');
      const w = canvas.width, h = canvas.height;
      const rgba = (source) => {
        const g = new OffscreenCanvas(w, h).getContext('2d');
        g.drawImage(source, 0, 0);
        const bytes = g.getImageData(0, 0, w, h).data;
        let s = '';
        for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
        return btoa(s);
      };
      const img = new Image();
      img.src = `data:image/png;base64,${pngBase64}`;
      await img.decode();
      return [rgba(img), rgba(canvas), canvas.toDataURL('image/png')];
    }, png);
    // Beside the native picture, for a look when the two part.
    writeFileSync(path.join(out, 'beach-page.png'), Buffer.from(shownPng.split(',')[1], 'base64'));
    const [w, h] = size;
    const a = new Uint8Array(Buffer.from(native, 'base64'));
    const b = new Uint8Array(Buffer.from(shown, 'base64'));
    assert.equal(a.length, w * h * 4, 'the native picture has the canvas size');
    const r = compare(a, b, w, h, kBounds.options);
    t.diagnostic(`largest patch off ${r.largest} blocks, ${(r.share * 100).toFixed(2)} % of blocks off`);
    assert.ok(r.largest <= kBounds.largest, `a patch of ${r.largest} blocks off at ${JSON.stringify(r.at)}`);
    // The measure itself: the hero drawn 48 pixels aside in the native picture must fail it.
    const k = w / 360;
    const aside = moved(a, w, Math.round(held.hero.x * k - 40), Math.round(held.hero.y * k - 40), 80, 48);
    const m = compare(a, aside, w, h, kBounds.options);
    assert.ok(m.largest > kBounds.largest, `a hero drawn aside leaves only ${m.largest} blocks off`);
  });
});
