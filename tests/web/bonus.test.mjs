// The belt game with two fingers at once: two items taken off the belt and held together, each flicked
// up the screen towards the monster of its kind, and what the game counted of them.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { launchBrowser, serveFolder } from './harness.mjs';
import { Fingers, frames, openPhone, probe, tapControl, until, webDir } from './player.mjs';

describe('the bonus level on a phone', () => {
  let server, browser, page, fingers;
  let taken; // the two items, as the probe placed them when the fingers went down

  before(async () => {
    server = await serveFolder(webDir);
    browser = await launchBrowser();
    // The developer's shortcut straight into the level, as the runner's --level.
    page = await openPhone(browser, `${server.url}?level=RecyclingYard&seed=3`);
    fingers = await Fingers.on(page);
  });
  after(async () => {
    await browser?.dispose();
    server?.close();
  });

  it('holds two items with two fingers at once', async () => {
    await until(page, 'the intro', (p) => p.bonus?.playing && p.shown.includes('MonsterManiaPopup'));
    await frames(page, 20);
    await tapControl(page, fingers, 'MonsterManiaPopup/Card/Close');
    // Two items on the belt within reach of a thumb and far enough apart for two, one of them of a kind
    // whose monster stands in the front row not far aside: a flick at it lands whatever the speed of the
    // page's frames.
    const pick = (q) => {
      const front = Math.max(...q.bonus.monsters.map((m) => m.y));
      const near = (i) => q.bonus.monsters.some((m) => m.kind === i.kind && m.y === front && Math.abs(m.x - i.x) < 120);
      const on = q.bonus.items.filter((i) => i.belt && i.x > 30 && i.x < 330);
      const first = on.find(near);
      const other = first && on.find((i) => i !== first && Math.abs(i.x - first.x) > 60);
      return other ? [first, other] : null;
    };
    let p;
    // The belt moves on between the wait and the reading: wait again if the pair has gone.
    for (let tries = 0; !taken && tries < 5; ++tries) {
      p = await until(page, 'two items on the belt, one for the front row', `(q) => !!(${pick})(q)`, 30000);
      taken = pick(p);
    }
    assert.ok(taken, 'two items stayed in reach long enough to take');
    assert.equal(p.bonus.held, 0);
    await fingers.press(1, taken[0].x, taken[0].y);
    await fingers.press(2, taken[1].x, taken[1].y);
    await frames(page, 3);
    const q = await probe(page);
    assert.equal(q.bonus.held, 2, `both fingers hold an item: ${JSON.stringify(q.bonus.items)}`);
  });

  it('flicks both up the screen, and the game counts where they went', async () => {
    assert.ok(taken, 'two items were held');
    const { monsters } = (await probe(page)).bonus;
    // Both strokes at once, most of the way to the monster of each item's kind, in two quick moves.
    const targets = taken.map((item) => {
      const m = monsters.find((k) => k.kind === item.kind);
      assert.ok(m, `a monster eats kind ${item.kind}`);
      return { x: item.x + (m.x - item.x) * 0.8, y: item.y + (m.y - item.y) * 0.8 };
    });
    for (let step = 1; step <= 2; ++step) {
      for (const [i, item] of taken.entries()) {
        const t = targets[i];
        await fingers.move(i + 1, item.x + ((t.x - item.x) * step) / 2, item.y + ((t.y - item.y) * step) / 2);
      }
      await frames(page, 1);
    }
    assert.ok(targets.every((t, i) => t.y < taken[i].y), 'the strokes go up the screen');
    await fingers.lift(1);
    await fingers.lift(2);
    await frames(page, 2);
    assert.equal((await probe(page)).bonus.held, 0, 'the items left the fingers');
    // Every item thrown ends as a hit or a miss once it has come down: swallowed, or gone from the floor.
    // An item the belt carries off meanwhile is a miss too, so the count may run past two.
    const p = await until(page, 'both throws to come down', (q) => q.bonus.items.every((i) => i.belt), 5000);
    assert.ok(p.bonus.hits + p.bonus.misses >= 2, `two throws, two outcomes: ${JSON.stringify(p.bonus)}`);
    assert.ok(p.bonus.hits >= 1, `a flick at its monster scores: ${JSON.stringify({ taken, p: p.bonus })}`);
  });
});
