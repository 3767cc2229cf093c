// The page as a phone's browser treats it: sent to the background and back, turned on its side, and
// opened in a second tab while the first still plays.
import assert from 'node:assert/strict';
import { after, afterEach, before, describe, it } from 'node:test';
import { launchBrowser, serveFolder } from './harness.mjs';
import { Fingers, booted, frames, openPhone, phone, probe, tapControl, until, webDir } from './player.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const control = (page, path) => page.evaluate((p) => window.tidewell.control(p), path);

describe('the page in a phone browser', () => {
  let server, browser;
  // Every page a test opened is closed after it, passed or failed: an open page keeps the game's lock,
  // and the next test's page would wait for it.
  const opened = [];
  const open = async (url) => {
    const page = await openPhone(browser, url);
    opened.push(page);
    return page;
  };
  afterEach(async () => {
    for (const page of opened.splice(0)) await page.close().catch(() => {});
  });

  before(async () => {
    server = await serveFolder(webDir);
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.dispose();
    server?.close();
  });

  it('stops out of sight and comes back to the pause panel, as the window does on a focus loss', async () => {
    const page = await open(`${server.url}?level=Beach&seed=5`);
    await until(page, 'the level', (p) => p.screen === 'LevelUI' && p.hero !== null && p.hero.alive);
    await frames(page, 30);
    assert.equal(await control(page, 'LevelUI/PausePanel'), null, 'no pause panel while playing');

    const other = await browser.newPage();
    opened.push(other);
    await other.bringToFront();
    await sleep(300);
    assert.equal(await page.evaluate(() => document.visibilityState), 'hidden');
    const stopped = await page.evaluate(() => window.tidewell.frames);
    await sleep(500);
    assert.equal(await page.evaluate(() => window.tidewell.frames), stopped, 'no frame runs out of sight');

    await page.bringToFront();
    await frames(page, 10);
    const before = await page.evaluate(() => window.tidewell.frames);
    await sleep(1000);
    const ran = (await page.evaluate(() => window.tidewell.frames)) - before;
    assert.ok(ran > 20 && ran <= 75, `one frame an animation frame once back, not two: ${ran} in a second`);
    assert.notEqual(await control(page, 'LevelUI/PausePanel'), null, 'back in sight, the level waits paused');
    const hero = (await probe(page)).hero;
    assert.ok(hero.alive, 'the time away did not run the hero into anything');
  });

  it('starts its sound with the first touch: the game makes its sounds and the menu music plays', async () => {
    const page = await open(`${server.url}?seed=5`);
    const heard = () => page.evaluate(() => window.tidewell.module.tidewellAudio.describe());
    await frames(page, 10);
    assert.deepEqual((await heard()).sounds, [], 'no sound before a gesture, as browsers require');
    const fingers = await Fingers.on(page);
    await fingers.tap(20, 600);
    await page.waitForFunction(() => {
      const d = window.tidewell.module.tidewellAudio.describe();
      return d.sounds.includes('menu_theme') && d.voices.length > 0;
    }, { timeout: 20000 });
    const d = await heard();
    assert.ok(d.sounds.includes('tap'), `the effects are made too: ${d.sounds.join(' ')}`);
  });

  it('lays the game out anew when the phone turns, canvas and all', async () => {
    const page = await open(`${server.url}?seed=5`);
    const size = () => page.evaluate(() => {
      const c = document.getElementById('game');
      return { w: c.width, h: c.height, css: [c.clientWidth, c.clientHeight] };
    });
    await frames(page, 5);
    assert.deepEqual(await size(), { w: 720, h: 1280, css: [360, 640] });
    await page.setViewport({ ...phone, width: 640, height: 360 });
    await frames(page, 5);
    assert.deepEqual(await size(), { w: 1280, h: 720, css: [640, 360] }, 'drawn at the new shape');
    const close = await control(page, 'WelcomePage/Card/Close');
    assert.ok(close && close.x >= 0 && close.x + close.w <= 640 && close.y + close.h <= 360,
      `the welcome page's control is laid out on the turned page: ${JSON.stringify(close)}`);
  });

  it("plays in one tab at a time: a second one waits, says so, and goes on with the first one's progress", async () => {
    const first = await open(`${server.url}?seed=5`);
    const fingers = await Fingers.on(first);
    await until(first, 'the welcome page', (p) => p.shown.includes('WelcomePage'));
    await frames(first, 20);
    await tapControl(first, fingers, 'WelcomePage/Card/Close');
    await until(first, 'the name field', (p) => !p.shown.includes('WelcomePage'));
    const box = await first.$eval('#field', (e) => e.getBoundingClientRect().toJSON());
    await fingers.tap(box.x + box.width / 2, box.y + box.height / 2);
    await first.keyboard.type('Tabby');
    await first.keyboard.press('Enter');
    await until(first, 'the name to be stored', (p) => p.player === 'Tabby');
    await frames(first, 10);

    const second = await browser.newPage();
    opened.push(second);
    await second.setViewport(phone);
    await second.goto(server.url);
    await second.waitForFunction(() => !document.getElementById('notice').hidden &&
      /another tab/.test(document.getElementById('notice').textContent), { timeout: 10000 });
    await sleep(500);
    assert.equal(await second.evaluate(() => window.tidewell.booted), false, 'the second tab does not start');
    assert.equal((await probe(first)).player, 'Tabby', 'the first plays on');

    await first.close();
    await booted(second);
    await until(second, 'the game in the second tab', (p) => p.frame > 5);
    assert.equal((await probe(second)).player, 'Tabby', 'nothing the first tab saved is lost');
    assert.equal(await second.evaluate(() => document.getElementById('notice').hidden), true, 'the notice goes');
  });
});
