// A player's path through the page on a phone: the welcome page, a name typed into the page's own text
// field, the map, Sandy Beach steered by touch drags and a double tap, the run's end and its results,
// and after a reload the name, the wallet and the stars still there.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { launchBrowser, serveFolder } from './harness.mjs';
import { Fingers, booted, centre, frames, openPhone, probe, shown, tapControl, until, webDir } from './player.mjs';

// The page's heading (0 right, 90 down) from a drag's offset, and how far apart two headings are.
const headingOf = (dx, dy) => (Math.atan2(dy, dx) * 180) / Math.PI;
const apart = (a, b) => {
  const d = Math.abs(a - b) % 360;
  return Math.min(d, 360 - d);
};

describe('a player on a phone', () => {
  let server, browser, page, fingers;
  let kept; // what the run left in the store

  before(async () => {
    server = await serveFolder(webDir);
    browser = await launchBrowser();
    page = await openPhone(browser, `${server.url}?seed=7`);
    fingers = await Fingers.on(page);
  });
  after(async () => {
    await browser?.dispose();
    server?.close();
  });

  it('closes the welcome page and types a name into the page text field', async () => {
    await until(page, 'the welcome page', (p) => p.shown.includes('WelcomePage'));
    await frames(page, 20);
    await tapControl(page, fingers, 'WelcomePage/Card/Close');
    await until(page, 'the welcome page to close', (p) => !p.shown.includes('WelcomePage'));
    const [field] = await page.evaluate(() => window.tidewell.fields());
    assert.ok(field, 'the start screen shows its name field on a first launch');
    const box = await page.$eval('#field', (e) => (e.hidden ? null : e.getBoundingClientRect().toJSON()));
    assert.ok(box, "the page lays its own field over the game's");
    const c = centre({ x: box.x, y: box.y, w: box.width, h: box.height });
    await fingers.tap(c.x, c.y);
    assert.equal(await page.evaluate(() => document.activeElement?.id), 'field', 'a tap on it gives it the focus');
    await until(page, "the game's field to take the focus", (p) => p.field !== null);
    await page.keyboard.type('Ada');
    await page.keyboard.press('Enter');
    const p = await until(page, 'the name to be stored', (q) => q.player === 'Ada' && q.field === null);
    assert.equal(p.screen, 'StartScreen');
  });

  it('goes on to the map and starts Sandy Beach from its play control', async () => {
    await tapControl(page, fingers, 'StartScreen/Continue');
    await until(page, 'the map', (p) => p.screen === 'MapScreen');
    await frames(page, 40);
    const beach = (await probe(page)).levels.find((l) => l.name === 'Beach');
    assert.ok(beach?.play, "the map shows Beach's play control");
    const c = centre(beach.play);
    assert.ok(c.x > 0 && c.x < 360 && c.y > 0 && c.y < 640, `Beach's play control is on the page: ${JSON.stringify(c)}`);
    await fingers.tap(c.x, c.y);
    const p = await until(page, 'Beach to start', (q) => q.screen === 'LevelUI' && q.hero !== null);
    assert.equal(p.run.level, 'Beach');
    assert.ok(p.hero.alive);
  });

  it('steers the hero the way a drag points, and boosts on a double tap', async () => {
    // Each drag from the middle is held until the hero has come round; they go round the clock, so the
    // hero keeps near where it started.
    for (const [dx, dy] of [[0, -70], [70, 0], [0, 70], [-70, 0]]) {
      await fingers.press(1, 180, 320);
      await frames(page, 1);
      await fingers.slide(1, 180 + dx, 320 + dy, 4);
      await frames(page, 45);
      const { hero } = await probe(page);
      await fingers.lift(1);
      assert.ok(hero.alive, 'the hero lives through the drags');
      assert.ok(apart(hero.heading, headingOf(dx, dy)) < 15,
        `a drag by (${dx}, ${dy}) heads the hero at ${headingOf(dx, dy)}°, not ${hero.heading}°`);
    }
    await until(page, 'the boost to be ready', (p) => p.hero.boostReady);
    assert.equal((await probe(page)).hero.boosting, false);
    await fingers.tap(180, 320);
    await fingers.tap(180, 320);
    await until(page, 'the boost', (p) => p.hero.boosting, 2000);
  });

  it('ends the run on a wall and shows the results', async () => {
    // Straight down, held, until something stops the hero.
    await fingers.press(1, 180, 300);
    await fingers.slide(1, 180, 380, 4);
    await until(page, 'the hero to die', (p) => p.hero && !p.hero.alive, 60000);
    await fingers.lift(1);
    // Popups a first run may bring on its way (a toxic notice, a medal) are closed as a player would.
    const deadline = Date.now() + 30000;
    for (;;) {
      const p = await probe(page);
      if (shown(p, 'Results')) break;
      assert.ok(Date.now() < deadline, `no results: ${JSON.stringify(p.shown)}`);
      for (const close of ['ToxicNotice/Card/Close', 'BestScorePopup/Card/Close', 'GoldMedalPopup/Card/Close']) {
        if (await page.evaluate((c) => window.tidewell.control(c), close)) await tapControl(page, fingers, close);
      }
      await frames(page, 10);
    }
    await frames(page, 60);
    const p = await probe(page);
    const beach = p.levels.find((l) => l.name === 'Beach');
    kept = { wallet: p.wallet, stars: beach.stars, best: beach.best };
    // A first run starts from an empty wallet: it holds what the hero ate, and the level that total.
    assert.deepEqual(p.wallet, p.run.trash, "the run's trash goes to the wallet");
    assert.equal(beach.best, p.run.total, 'the run is the best so far');
  });

  it('keeps the name, the wallet and the stars over a reload', async () => {
    assert.ok(kept, 'the run came to its results');
    assert.ok(kept.wallet.some((n) => n > 0), 'the run left something in the wallet to keep');
    await page.reload();
    await booted(page);
    const p = await until(page, 'the start screen', (q) => q.screen === 'StartScreen');
    assert.equal(p.player, 'Ada');
    assert.deepEqual(p.wallet, kept.wallet);
    const beach = p.levels.find((l) => l.name === 'Beach');
    assert.equal(beach.stars, kept.stars);
    assert.equal(beach.best, kept.best);
  });
});
