// The page's sound (web/audio.js) in chromium, with a stand-in for the game's Module: the context starts
// on the first gesture and tells the game its rate once; voices start, loop, change volume, fade out
// when stopped and hold while paused, as what reaches the output shows; a browser that refuses audio
// leaves the page silent without an exception.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { copyFileSync, existsSync, mkdirSync } from 'node:fs';
import path from 'node:path';
import { launchBrowser, root, serveFolder } from './harness.mjs';

const folder = path.join(root, 'build/web-test/audio');
// The wasm build's probe (tests/web/audio-page/probe.cpp): the engine's sounds through the real glue.
const probeBuild = path.join(root, 'build/wasm/tests');
const probeFiles = ['web_audio_probe.js', 'web_audio_probe.wasm'];
let browser;
let server;

before(async () => {
  mkdirSync(folder, { recursive: true });
  copyFileSync(path.join(root, 'web/audio.js'), path.join(folder, 'audio.js'));
  for (const f of ['index.html', 'probe.html', 'recording.js', 'recorder.js'])
    copyFileSync(path.join(root, 'tests/web/audio-page', f), path.join(folder, f));
  for (const f of probeFiles) {
    if (existsSync(path.join(probeBuild, f))) copyFileSync(path.join(probeBuild, f), path.join(folder, f));
  }
  browser = await launchBrowser();
  server = await serveFolder(folder);
});

after(async () => {
  server?.close();
  await browser?.dispose();
});

// A page with its console warnings and uncaught errors gathered.
async function openPage(query = '', file = '') {
  const page = await browser.newPage();
  const warnings = [];
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'warning' || m.type() === 'warn') warnings.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(server.url + file + query);
  await page.waitForFunction(() => window.audio);
  return { page, warnings, errors };
}

// The stretches where the signal holds still for at least `minimum` frames: { value, start, length }.
function plateaus(signal, minimum) {
  const out = [];
  let start = 0;
  for (let i = 1; i <= signal.length; ++i) {
    if (i < signal.length && Math.abs(signal[i] - signal[start]) < 1e-4) continue;
    if (i - start >= minimum) out.push({ value: signal[start], start, length: i - start });
    start = i;
  }
  return out;
}

describe('the page sound', () => {
  test('starts on the first gesture, tells the rate once, and plays voices as the game says', async () => {
    const { page, errors } = await openPage();
    assert.deepEqual(await page.evaluate(() => [window.audio.describe().context, window.opened]), ['none', []],
      'nothing is made before a gesture');
    await page.mouse.click(20, 20);
    await page.waitForFunction(() => window.opened.length > 0);
    await page.keyboard.press('a');
    await page.mouse.click(30, 30);
    await page.evaluate(() => window.sleep(50));
    const opened = await page.evaluate(() => ({
      opened: window.opened, rate: window.contexts[0].sampleRate, state: window.audio.describe().context,
    }));
    assert.equal(opened.state, 'running');
    assert.deepEqual(opened.opened, [opened.rate], 'opened once, with the context\'s own rate');
    const rate = opened.rate;

    // A 50 ms hum (a loop) and a 0.1 s beep, both flat, so what reaches the output is the gains.
    const timeline = await page.evaluate(async () => {
      await window.contexts[0].ready;
      const a = window.Module.tidewellAudio;
      const rate = window.contexts[0].sampleRate;
      a.addSound('hum', new Float32Array(Math.round(rate * 0.05)).fill(1));
      a.addSound('beep', new Float32Array(Math.round(rate * 0.1)).fill(0.5));
      const from = window.frameNow();
      await window.sleep(30);
      a.start(1, 'hum', true, 0.5);
      await window.sleep(200);
      a.setVolume(1, 0.25);
      await window.sleep(100);
      a.start(2, 'beep', false, 1);
      await window.sleep(250);
      const voicesBeforeStop = window.audio.describe().voices;
      a.stop(1);
      a.stop(7); // a voice the page never had
      await window.sleep(150);
      return { signal: window.signal(from, window.frameNow()), voicesBeforeStop, voices: window.audio.describe().voices };
    });
    const ms = (frames) => (frames / rate) * 1000;
    const held = plateaus(timeline.signal, Math.round(rate * 0.005));
    const values = held.map((p) => Math.round(p.value * 100) / 100);
    assert.deepEqual(values, [0, 0.5, 0.25, 0.75, 0.25, 0], `the output's steps: ${JSON.stringify(values)}`);
    const gap = (i) => ms(held[i + 1].start - (held[i].start + held[i].length));
    assert.ok(gap(0) > 12 && gap(0) < 26, `the loop fades in over about 20 ms (${gap(0)} ms)`);
    assert.ok(ms(held[1].length) > 150, 'the 50 ms loop runs on');
    assert.ok(gap(1) < 25, `a new volume glides in over about a frame (${gap(1)} ms)`);
    assert.ok(gap(2) < 0.1 && gap(3) < 0.1, 'an effect starts and ends at once: its own sound has the edges');
    assert.equal(held[3].length, Math.round(rate * 0.1), 'the beep plays its samples at the context\'s rate, once');
    assert.ok(gap(4) > 12 && gap(4) < 26, `a stopped voice fades out over about 20 ms (${gap(4)} ms)`);
    assert.ok(ms(held[5].length) > 80, 'and stays silent');
    assert.deepEqual(timeline.voicesBeforeStop, [1], 'the beep is forgotten once it has ended');
    assert.deepEqual(timeline.voices, []);
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('pausing holds the clock, and a voice started meanwhile sounds once it goes on', async () => {
    const { page, errors } = await openPage();
    await page.mouse.click(20, 20);
    await page.waitForFunction(() => window.opened.length > 0);
    const r = await page.evaluate(async () => {
      await window.contexts[0].ready;
      const ctx = window.contexts[0];
      const a = window.Module.tidewellAudio;
      a.addSound('hum', new Float32Array(Math.round(ctx.sampleRate * 0.05)).fill(1));
      a.setPaused(true);
      await window.sleep(60);
      const pausedState = ctx.state;
      const t0 = ctx.currentTime;
      a.start(1, 'hum', true, 0.8);
      const from = window.frameNow();
      await window.sleep(150);
      const stood = ctx.currentTime - t0;
      a.setPaused(false);
      await window.sleep(150);
      return { pausedState, stood, state: ctx.state, signal: window.signal(from, window.frameNow()) };
    });
    assert.equal(r.pausedState, 'suspended');
    assert.ok(r.stood < 0.01, `no time passes while paused (${r.stood} s)`);
    assert.equal(r.state, 'running');
    // Nothing is rendered while paused, so the signal from the pause on begins where the sound went on.
    const held = plateaus(r.signal, 200).map((p) => Math.round(p.value * 100) / 100);
    assert.deepEqual(held, [0.8], 'the voice started while paused sounds once the sound goes on');
    assert.ok(r.signal[0] < 0.1, `rising from silence there (${r.signal[0]})`);
    assert.deepEqual(errors, []);
    await page.close();
  });

  for (const [refuse, what] of [['context', 'no audio context can be made'], ['resume', 'the context may not run']]) {
    test(`when ${what}, the page goes on silent and says so once`, async () => {
      const { page, warnings, errors } = await openPage(`?refuse=${refuse}`);
      await page.mouse.click(20, 20);
      await page.keyboard.press('a');
      await page.mouse.click(30, 30);
      const calls = await page.evaluate(async () => {
        await window.sleep(100);
        const a = window.Module.tidewellAudio;
        a.addSound('hum', new Float32Array(100).fill(1));
        a.start(1, 'hum', true, 1);
        a.setVolume(1, 0.5);
        a.stop(1);
        a.setPaused(true);
        a.setPaused(false);
        return { opened: window.opened, voices: a.describe().voices };
      });
      assert.deepEqual(calls.opened, [], 'the game is never told to make its sounds');
      assert.deepEqual(calls.voices, []);
      assert.equal(warnings.filter((w) => w.includes('without sound')).length, 1, warnings.join('\n'));
      assert.deepEqual(errors, []);
      await page.close();
    });
  }

  const built = probeFiles.every((f) => existsSync(path.join(probeBuild, f)));
  test('the synthesised sounds reach the page whole through the wasm build, and the music plays',
    { skip: !built && 'no wasm probe: make wasm builds it' }, async () => {
      const { page, errors } = await openPage('', 'probe.html');
      await page.mouse.click(20, 20);
      // The music is made a note a frame: on a busy machine it comes well after the tap.
      await page.waitForFunction(() => window.Module.expected && window.audio.describe().voices.length > 0 &&
        Object.keys(window.Module.expected).every((name) => window.audio.sounds.has(name)), { timeout: 30000 });
      const r = await page.evaluate(async () => {
        const from = window.frameNow();
        await window.sleep(300);
        const made = {};
        for (const name of Object.keys(window.Module.expected)) {
          const data = window.audio.sounds.get(name).getChannelData(0);
          let sum = 0;
          for (const v of data) sum += v;
          made[name] = { length: data.length, sum };
        }
        const signal = window.signal(from, window.frameNow());
        return { made, expected: window.Module.expected, sounds: window.audio.describe().sounds,
          loudest: signal.reduce((m, v) => Math.max(m, Math.abs(v)), 0) };
      });
      assert.deepEqual(r.made, r.expected, 'the samples the synth made, every one');
      assert.ok(r.sounds.indexOf('tap') < r.sounds.indexOf('menu_theme'), r.sounds.join(' '));
      assert.ok(r.loudest > 0.05, `the menu theme is heard (${r.loudest})`);
      assert.deepEqual(errors, []);
      await page.close();
    });
});
