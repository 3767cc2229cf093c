// The painter's test page put together under build/web-test/painter/: the page's painter modules, the
// pictures' bundle and the fonts as the page's build makes them, and frames the native runner drew,
// each as its picture and the draw commands it was painted from.
import { execFile } from 'node:child_process';
import { copyFileSync, cpSync, existsSync, mkdirSync, rmSync } from 'node:fs';
import path from 'node:path';
import { promisify } from 'node:util';
import { root } from './harness.mjs';

const run = promisify(execFile);
export const folder = path.join(root, 'build/web-test/painter');
// The debug build's runner, which make test builds before the browser tests.
export const sim = process.env.TIDEWELL_SIM || path.join(root, 'build/debug/src/apps/sim/tidewell-sim');
// The web goldens: frames of commands kept with the picture the page painted of each, so they stand
// still while the game moves on; only the painter, the pictures and the browser move them.
export const golden = path.join(root, 'tests/web/golden');
// Debian's python has python3-fonttools; a python of the user's own may not.
export const python = existsSync('/usr/bin/python3') ? '/usr/bin/python3' : 'python3';

// name -> the runner's arguments for that frame, at the phone's 720 x 1280 unless a size is given.
export const frames = {
  beach: ['--level', 'Beach', '--seed', '3', '--max-seconds', '8', '--at-second', '5'],
  bonus: ['--level', 'RecyclingYard', '--unlock-all', '--seed', '3', '--max-seconds', '20', '--at-second', '6'],
  // Long past the bot's end: the results, with their texts, stars and counters settled.
  results: ['--level', 'Beach', '--seed', '3', '--max-seconds', '200', '--at-second', '200'],
  'beach-tablet': ['--level', 'Beach', '--seed', '3', '--max-seconds', '8', '--at-second', '5', '--size', '1024x768'],
  // Landscape, a minute in: the hero long and the sand crowded.
  'beach-landscape': ['--level', 'Beach', '--seed', '3', '--max-seconds', '60', '--at-second', '60', '--size',
    '1280x720'],
};

export async function preparePage() {
  if (!existsSync(sim)) throw new Error(`no runner at ${sim}: build the debug build first (make test does)`);
  rmSync(folder, { recursive: true, force: true });
  mkdirSync(path.join(folder, 'frames'), { recursive: true });
  for (const f of ['painter.js', 'frame_decoder.js', 'raster_cache.js', 'pictures.js', 'fonts.js'])
    copyFileSync(path.join(root, 'web', f), path.join(folder, f));
  copyFileSync(path.join(root, 'tests/web/painter.html'), path.join(folder, 'index.html'));
  copyFileSync(path.join(root, 'tests/web/picture_compare.mjs'), path.join(folder, 'picture_compare.mjs'));
  cpSync(golden, path.join(folder, 'golden'), { recursive: true });
  const jobs = [
    run(python, [path.join(root, 'tools/web/pack-pictures.py'), path.join(root, 'assets/sprites'),
      path.join(folder, 'pictures.pack')]),
    run(python, [path.join(root, 'tools/web/subset-fonts.py'), path.join(folder, 'fonts')]),
  ];
  for (const [name, args] of Object.entries(frames)) {
    const prefs = path.join(folder, 'prefs', name);
    jobs.push(run(sim, [...args, '--prefs', prefs, '--screenshot', path.join(folder, 'frames', `${name}.png`),
      '--frame-commands', path.join(folder, 'frames', `${name}.twc`)]));
  }
  await Promise.all(jobs);
  rmSync(path.join(folder, 'prefs'), { recursive: true, force: true });
  return folder;
}

// Opens the page in `browser` and waits until its pictures and fonts are in.
export async function openPage(browser, url) {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(String(e)));
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(m.text());
  });
  await page.goto(url);
  await page.waitForFunction(() => window.ready === true || undefined, { timeout: 20000 }).catch((e) => {
    throw new Error(`the painter's page did not come up: ${problems.join('; ') || e.message}`);
  });
  page.problems = problems;
  return page;
}
