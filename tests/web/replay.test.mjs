// A run played in the page, taken from it as a replay file and played by the native runner: the runner
// sums it up as the page's probe does, and draws its last frame with the same sprites in the same places
// as the page's canvas showed at that moment.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { promisify } from 'node:util';
import { after, before, describe, it } from 'node:test';
import { launchBrowser, root, serveFolder } from './harness.mjs';
import { Fingers, frames, openPhone, probe, simPath, until, webDir } from './player.mjs';

const run = promisify(execFile);
const out = path.join(root, 'build/web-test/replay');
// The page draws like the window only with its real painter; until web/painter.js is in the sources
// the page is built with a stand-in, and the picture's comparison is marked to do.
const painterLanded = existsSync(path.join(root, 'web/painter.js'));

// Runs in the page: how far two pictures of the same size are apart, as the share of 16-pixel blocks
// whose mean colour differs by more than `tolerance` in some channel. Block means forgive what
// anti-aliasing and a gradient drawn a little lighter do to single pixels; a sprite drawn elsewhere
// changes every block it left and every block it came to.
function blocksApart(a, b, width, height, tolerance = 40) {
  const size = 16;
  let off = 0;
  let blocks = 0;
  for (let by = 0; by + size <= height; by += size) {
    for (let bx = 0; bx + size <= width; bx += size) {
      const sum = [0, 0, 0, 0, 0, 0];
      for (let y = by; y < by + size; ++y) {
        for (let x = bx; x < bx + size; ++x) {
          const i = (y * width + x) * 4;
          for (let c = 0; c < 3; ++c) {
            sum[c] += a[i + c];
            sum[c + 3] += b[i + c];
          }
        }
      }
      const n = size * size;
      if ([0, 1, 2].some((c) => Math.abs(sum[c] - sum[c + 3]) / n > tolerance)) ++off;
      ++blocks;
    }
  }
  return off / blocks;
}

describe('a run in the page, played again natively', () => {
  let server, browser, page;
  let held; // the page's probe once the game was held still
  let file;

  before(async () => {
    mkdirSync(out, { recursive: true });
    server = await serveFolder(webDir);
    browser = await launchBrowser();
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
    // Between two frames: what the canvas shows is the last frame the replay holds.
    await page.evaluate(() => {
      window.tidewell.held = true;
    });
    held = await probe(page);
    assert.ok(held.hero.alive && held.run.total > 0, `the hero ate on its way: ${JSON.stringify(held.run)}`);
    const bytes = await page.evaluate(() => {
      let s = '';
      for (const c of window.tidewell.replay()) s += String.fromCharCode(c);
      return btoa(s);
    });
    file = path.join(out, 'beach.twreplay');
    writeFileSync(file, Buffer.from(bytes, 'base64'));
    assert.equal(held.frame, (await probe(page)).frame, 'the game stood still while its replay was taken');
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

  it('draws its last frame with the same sprites in the same places as the page',
    { todo: painterLanded ? false : 'waits for web/painter.js' }, async () => {
      assert.ok(file, 'the page handed a replay over');
      const shot = path.join(out, 'beach.png');
      const size = await page.evaluate(() => [document.getElementById('game').width, document.getElementById('game').height]);
      await run(simPath, ['--replay', file, '--screenshot', shot, '--size', `${size[0]}x${size[1]}`]);
      const png = readFileSync(shot).toString('base64');
      const [same, moved, apart] = await page.evaluate(async (pngBase64, hero, measure) => {
        const blocksApartIn = new Function(`return (${measure})`)();
        const canvas = document.getElementById('game');
        const w = canvas.width, h = canvas.height;
        const read = (source) => {
          const c = new OffscreenCanvas(w, h);
          const g = c.getContext('2d');
          g.drawImage(source, 0, 0);
          return g;
        };
        const img = new Image();
        img.src = `data:image/png;base64,${pngBase64}`;
        await img.decode();
        const native = read(img).getImageData(0, 0, w, h).data;
        const shown = read(canvas).getImageData(0, 0, w, h).data;
        // The measure's own check: the native picture with its hero drawn 48 pixels aside must fail it.
        const g = read(img);
        const k = w / innerWidth;
        const part = g.getImageData(hero.x * k - 40, hero.y * k - 40, 80, 80);
        g.putImageData(part, hero.x * k + 8, hero.y * k - 40);
        const moved = g.getImageData(0, 0, w, h).data;
        return [blocksApartIn(native, native, w, h), blocksApartIn(native, moved, w, h), blocksApartIn(native, shown, w, h)];
      }, png, held.hero, blocksApart.toString());
      assert.equal(same, 0);
      const allowed = 0.003;
      assert.ok(moved > allowed, `a hero drawn aside fails the measure (${moved})`);
      assert.ok(apart <= allowed, `the page's picture is ${(apart * 100).toFixed(2)}% of blocks off the native one`);
    });
});
