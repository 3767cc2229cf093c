// What painting a frame costs the page: the runner's frames of a Beach run (ten frames a tenth of a
// second apart, painted in turn, so sizes change as they do in play), of the bonus level and of the
// results, at 720 x 1280 in headless chromium without a GPU. Prints the median and 90th percentile of
// a paint (decode and draw, the drawing flushed by reading a pixel back) and the first paint of each,
// whose pictures are rastered then.
//   node bench/web/painter_bench.mjs      (after the debug build; TIDEWELL_SIM names another runner)
import { execFile } from 'node:child_process';
import path from 'node:path';
import { promisify } from 'node:util';
import { launchBrowser, serveFolder } from '../../tests/web/harness.mjs';
import { folder, frames, openPage, preparePage, sim } from '../../tests/web/painter_page.mjs';

const run = promisify(execFile);
await preparePage();
const beach = [];
for (let i = 0; i < 10; ++i) {
  const at = (5 + i / 10).toFixed(1);
  beach.push(`frames/beach-${at}.twc`);
  const out = (ext) => path.join(folder, 'frames', `beach-${at}.${ext}`);
  await run(sim, [...frames.beach.slice(0, -1), at, '--prefs', path.join(folder, 'prefs', at),
    '--screenshot', out('png'), '--frame-commands', out('twc')]);
}
const server = await serveFolder(folder);
const browser = await launchBrowser();
try {
  const page = await openPage(browser, server.url);
  const runs = { level: beach, bonus: ['frames/bonus.twc'], results: ['frames/results.twc'] };
  for (const [name, list] of Object.entries(runs)) {
    const r = await page.evaluate(async (list) => {
      const canvas = document.getElementById('canvas');
      const { Painter } = await import('./painter.js');
      const { loadPictures } = await import('./pictures.js');
      const pictures = await loadPictures(new URL('./', location.href));
      const all = await Promise.all(list.map(async (f) => new Uint8Array(await (await fetch(f)).arrayBuffer())));
      canvas.width = 720;
      canvas.height = 1280;
      const painter = new Painter(canvas, pictures);
      const g = canvas.getContext('2d');
      const time = (bytes) => {
        const t0 = performance.now();
        painter.paint(bytes);
        g.getImageData(0, 0, 1, 1);
        return performance.now() - t0;
      };
      time(all[0]);
      await pictures.settled();
      const first = time(all[0]);
      const times = [];
      for (let i = 0; i < 300; ++i) times.push(time(all[i % all.length]));
      times.sort((a, b) => a - b);
      return { first, median: times[150], p90: times[270] };
    }, list);
    console.log(`${name}: paint median ${r.median.toFixed(2)} ms, 90th percentile ${r.p90.toFixed(2)} ms, ` +
      `first paint with its pictures rastered ${r.first.toFixed(1)} ms`);
  }
} finally {
  await browser.dispose();
  server.close();
}
