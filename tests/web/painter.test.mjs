// The web painter: frames the native runner drew, painted in chromium from the commands they were drawn
// from, against the runner's pictures and against goldens the page painted; damaged frames refused;
// texts measured as the window's SDL_ttf measures them.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { decodeFrame, Kind } from '../../web/frame_decoder.js';
import { hintedRun, textMeasure, useMetrics } from '../../web/fonts.js';
import { readBundle } from '../../web/pictures.js';
import { encodeFrame, rectCorners } from './frame_writer.mjs';
import { launchBrowser, root, serveFolder } from './harness.mjs';
import { folder, frames, golden, openPage, preparePage, python } from './painter_page.mjs';

// What the page may differ from the window by: patches of at most this many 8 px blocks whose edges
// have no match within 2 px or whose colour is off. A sprite 10 px out of place leaves a patch of
// about 30; the two SVG renderers' anti-aliasing and gradients leave 4 at most.
const kNative = { options: { reach: 2, colour: 32 }, largest: 8 };
// Against the page's own earlier picture only another chromium's anti-aliasing may differ.
const kGolden = { options: { reach: 2, colour: 16 }, largest: 4 };

let server, browser, page;
const sizeOf = (name) => (frames[name].includes('--size') ? frames[name].at(-1).split('x').map(Number) : [720, 1280]);
const bytes = (name) => new Uint8Array(readFileSync(path.join(folder, 'frames', `${name}.twc`)));

before(async () => {
  await preparePage();
  useMetrics(JSON.parse(readFileSync(path.join(folder, 'fonts/font-metrics.json'), 'utf8')));
  server = await serveFolder(folder);
  browser = await launchBrowser();
  page = await openPage(browser, server.url);
});

after(async () => {
  await browser?.dispose();
  server?.close();
});

async function paintAndCompare(frame, size, against, options, broken = null) {
  await page.evaluate((f, w, h, b) => window.paintFrame(f, w, h, b), frame, size[0], size[1], broken);
  const result = await page.evaluate((u, o) => window.compareWith(u, o), against, options);
  assert.equal(result.error, undefined, result.error);
  delete result.off;
  return result;
}

describe('decoding', () => {
  test('the runner\'s frames decode, and every picture they name is in the bundle', () => {
    const bundle = readBundle(new Uint8Array(readFileSync(path.join(folder, 'pictures.pack'))));
    for (const name of Object.keys(frames)) {
      const frame = decodeFrame(bytes(name));
      assert.equal(frame.clear.length, 4);
      const kinds = new Map();
      for (const c of frame.commands) kinds.set(c.kind, (kinds.get(c.kind) ?? 0) + 1);
      assert.ok(kinds.get(Kind.sprite) > 10, `${name}: sprites`);
      assert.ok(kinds.get(Kind.textRun) > 0, `${name}: texts`);
      for (const c of frame.commands) {
        if ((c.kind === Kind.sprite || c.kind === Kind.icon || c.hasSprite) && c.file)
          assert.ok(bundle.has(c.file), `${name}: ${c.file} is not in the bundle`);
      }
    }
  });

  test('damaged frames are refused', () => {
    const real = bytes('beach');
    // A frame of one clip command and nothing else, written by hand: magic, count, clear, kind, box.
    const clip = (present, ...extra) => {
      const b = new Uint8Array(4 + 4 + 16 + 2 + (present === 1 ? 16 : 0) + extra.length);
      const v = new DataView(b.buffer);
      v.setUint32(0, 0x31435754, true);
      v.setUint32(4, 1, true);
      b[24] = Kind.clip;
      b[25] = present;
      b.set(extra, b.length - extra.length);
      return b;
    };
    assert.equal(decodeFrame(clip(0)).commands[0].rect, null);
    assert.deepEqual(decodeFrame(clip(1)).commands[0].rect, { x: 0, y: 0, w: 0, h: 0 });
    const cases = [
      ['empty', new Uint8Array(0), /cut short/],
      ['cut in the header', real.slice(0, 10), /cut short/],
      ['cut before the first command', real.slice(0, 24), /cut short|damaged/],
      ['cut in the middle', real.slice(0, real.length >> 1), /cut short|damaged/],
      ['one byte short', real.slice(0, real.length - 1), /cut short/],
      ['a byte past its end', new Uint8Array([...real, 0]), /past its last command/],
      ['wrong magic', new Uint8Array([0x54, 0x57, 0x43, 0x32, ...real.slice(4)]), /not a frame/],
      ['an unknown kind', (() => { const b = clip(0); b[24] = 8; return b; })(), /unknown command kind 8/],
      ['a bool that is neither 0 nor 1', clip(2), /not 0 or 1/],
      ['more commands than bytes', (() => { const b = real.slice(); b[7] = 0x7f; return b; })(), /damaged/],
    ];
    for (const [what, b, message] of cases) assert.throws(() => decodeFrame(b), message, what);
    assert.throws(() => decodeFrame([1, 2, 3]), TypeError);
  });

  test('a picture bundle cut short or padded is refused', () => {
    const text = new TextEncoder().encode('TWP1\n2\nsprites/a.svg\t3\nsprites/b.svg\t2\n<a>bc');
    assert.deepEqual([...readBundle(text).keys()], ['sprites/a.svg', 'sprites/b.svg']);
    assert.equal(new TextDecoder().decode(readBundle(text).get('sprites/b.svg')), 'bc');
    assert.throws(() => readBundle(text.slice(0, -1)), /cut short in sprites\/b.svg/);
    assert.throws(() => readBundle(new Uint8Array([...text, 32])), /past its last picture/);
    assert.throws(() => readBundle(text.slice(0, 12)), /cut short in its list/);
    assert.throws(() => readBundle(new TextEncoder().encode('TWP2\n0\n')), /not a picture bundle/);
  });
});

describe('painting', () => {
  for (const name of Object.keys(frames)) {
    test(`${name}: the same pictures in the same places as the window`, async (t) => {
      const r = await paintAndCompare(`frames/${name}.twc`, sizeOf(name), `frames/${name}.png`, kNative.options);
      if (name === 'beach') {
        // The first frame the page paints: of the bundle's pictures, only those it names became images.
        const named = new Set(decodeFrame(bytes(name)).commands.map((c) => c.file).filter(Boolean));
        const made = await page.evaluate(() => window.picturesMade());
        assert.ok(made > 10 && made <= named.size, `${made} pictures made for ${named.size} named`);
      }
      t.diagnostic(`largest patch off ${r.largest} blocks, ${(r.share * 100).toFixed(2)} % of blocks off`);
      assert.ok(r.largest <= kNative.largest, `a patch of ${r.largest} blocks off at ${JSON.stringify(r.at)}`);
    });
  }

  test('a broken painter fails the comparison', async () => {
    const cases = [
      ['an apple core 10 px to the right', { shift: 10, file: 'sprites/0_apple_core.svg' }],
      ['an apple core left out', { drop: true, file: 'sprites/0_apple_core.svg' }],
      ['every tint white', { untinted: true }],
    ];
    for (const [what, broken] of cases) {
      const r = await paintAndCompare('frames/beach.twc', [720, 1280], 'frames/beach.png', kNative.options, broken);
      assert.ok(r.largest > kNative.largest, `${what}: only ${r.largest} blocks off`);
    }
  });

  test('the goldens the page painted before', async (t) => {
    const names = readdirSync(golden).filter((f) => f.endsWith('.twc')).map((f) => f.slice(0, -4));
    assert.ok(names.length >= 2, 'the goldens are missing');
    for (const name of names) {
      const size = name.match(/(\d+)x(\d+)$/).slice(1).map(Number);
      const png = path.join(golden, `${name}.png`);
      if (process.env.TIDEWELL_UPDATE_GOLDENS === '1') {
        await page.evaluate((f, w, h) => window.paintFrame(f, w, h), `golden/${name}.twc`, ...size);
        const data = await page.evaluate(() => window.pngOfCanvas());
        writeFileSync(png, Buffer.from(data.split(',')[1], 'base64'));
        t.diagnostic(`wrote ${png}`);
        continue;
      }
      assert.ok(existsSync(png), `${png} is missing: TIDEWELL_UPDATE_GOLDENS=1 paints it`);
      const r = await paintAndCompare(`golden/${name}.twc`, size, `golden/${name}.png`, kGolden.options);
      assert.ok(r.largest <= kGolden.largest, `${name}: a patch of ${r.largest} blocks off at ${JSON.stringify(r.at)}` +
        ' (a change to the painter or the pictures that is meant: TIDEWELL_UPDATE_GOLDENS=1 tools/web/painter-test.sh)');
    }
  });

  test('clips, flat rects, fills, turned images, missing pictures, tints, dots and letters', async () => {
    const frame = encodeFrame({
      clear: [0.2, 0.4, 0.6, 1],
      commands: [
        { kind: Kind.clip, rect: { x: 0, y: 0, w: 15.5, h: 100 } },
        { kind: Kind.image, hasSprite: false, area: { x: 10, y: 10, w: 20, h: 20 }, color: [1, 0, 0, 1] },
        { kind: Kind.clip, rect: null },
        { kind: Kind.image, hasSprite: false, area: { x: 40, y: 10, w: 20, h: 10 }, fill: 0.5, color: [0, 1, 0, 1] },
        { kind: Kind.turnedImage, hasSprite: false, size: { x: 14, y: 14 }, color: [0, 0, 1, 1],
          corners: [{ x: 25, y: 70 }, { x: 35, y: 60 }, { x: 25, y: 50 }, { x: 15, y: 60 }] },
        { kind: Kind.sprite, file: 'sprites/not_there.svg', corners: rectCorners(60, 40, 30, 30), color: [1, 1, 1, 1] },
        { kind: Kind.sprite, file: 'sprites/ui_icon_pause.svg', corners: rectCorners(64, 72, 28, 28),
          color: [1, 0, 0, 1] },
        { kind: Kind.particle, corners: rectCorners(5, 80, 10, 10), color: [1, 1, 0, 0.5] },
        { kind: Kind.text },
        { kind: Kind.textRun, chars: 'I', bold: true, fontSize: 16, at: { x: 40, y: 30 }, color: [1, 1, 1, 1] },
      ],
    });
    await page.evaluate((f) => window.paintBytes(f, 100, 100), frame);
    const clear = [51, 102, 153];
    const cases = [
      ['the clear colour', [5, 5], clear],
      ['a flat rect inside the clip', [12, 15], [255, 0, 0]],
      ['a flat rect past the clip', [20, 15], clear],
      ['the filled part', [45, 15], [0, 255, 0]],
      ['past the fill', [55, 15], clear],
      ['a turned flat image\'s middle', [25, 60], [0, 0, 255]],
      ['outside the turned image, inside its bounds', [17, 52], clear],
      ['a missing picture: its rect in its colour', [75, 55], [255, 255, 255]],
      ['on the outline, a darker shade', [75, 40], [115, 115, 115]],
      ['a white bar tinted red', [73, 86], [255, 0, 0]],
      ['a yellow dot, half faded', [10, 85], [153, 179, 77]],
    ];
    const got = await page.evaluate((p) => window.pixelsAt(p), cases.map((c) => c[1]));
    const wrong = cases.filter((c, i) => c[2].some((v, k) => Math.abs(v - got[i][k]) > 3))
      .map((c) => `${c[0]} at ${c[1]}: ${got[cases.indexOf(c)].slice(0, 3)}, not ${c[2]}`);
    assert.deepEqual(wrong, []);
    // The letter: lit below its top left, within its ascent, and nothing left of where it starts.
    const grid = [];
    for (let y = 26; y < 50; ++y) for (let x = 36; x < 52; ++x) grid.push([x, y]);
    const lit = (await page.evaluate((p) => window.pixelsAt(p), grid)).map((p, i) => [grid[i], p[0] > 200])
      .filter(([, on]) => on).map(([at]) => at);
    assert.ok(lit.length > 10, 'the letter is drawn');
    const ascent = textMeasure.metrics(16).ascent;
    assert.ok(lit.every(([x, y]) => x >= 40 && y >= 30 && y < 30 + ascent + 1), JSON.stringify(lit));
  });

  test('nothing went wrong in the page', () => {
    // The page asks for no favicon of its own; chromium's request for one is no fault of the painter.
    assert.deepEqual(page.problems.filter((p) => !/status of 404/.test(p)), []);
  });
});

describe('text measures', () => {
  test('widths, line heights and ascents are SDL_ttf\'s', () => {
    const texts = ['', ' ', 'Play', 'Level 1: Sandy Beach', 'Trash for each star', 'x4', '0:54', '14 / 25',
      'Touch to go on', 'jigsaw', 'Tj', 'Zoë & Æsop — «ça» ½ ¿¡', 'WAVE AWAY  ', '1234567890'];
    const sizes = [6, 11, 16, 24, 32, 37, 48, 64, 100, 128];
    const cases = [];
    for (const chars of texts) {
      for (const size of sizes) cases.push([chars, false, size], [chars, true, size]);
    }
    const native = JSON.parse(execFileSync(python, [path.join(root, 'tests/web/sdl_ttf_widths.py')], {
      input: JSON.stringify(cases), maxBuffer: 1 << 24,
    }));
    const wrong = [];
    cases.forEach(([chars, bold, size], i) => {
      const [w, lineSkip, ascent] = native[i];
      const m = textMeasure.metrics(size);
      if (textMeasure.width(chars, bold, size) !== w || m.lineHeight !== lineSkip || m.ascent !== ascent)
        wrong.push(`${JSON.stringify(chars)} ${bold ? 'bold' : 'regular'} ${size}: ` +
          `${textMeasure.width(chars, bold, size)} ${m.lineHeight} ${m.ascent}, SDL_ttf ${w} ${lineSkip} ${ascent}`);
    });
    assert.deepEqual(wrong, []);
    assert.equal(hintedRun('a\u4e00', false, 16), null, 'a letter outside the fonts is the browser\'s to measure');
    assert.equal(textMeasure.metrics(0), null);
  });
});
