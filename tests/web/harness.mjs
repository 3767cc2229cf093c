// What every browser test stands on: the system's chromium driven by puppeteer-core, and a folder served
// on 127.0.0.1 by the page's own server.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
// Installed by tools/web/install-deps.sh into build/web-deps, outside the sources.
const puppeteer = createRequire(path.join(root, 'build/web-deps/'))('puppeteer-core');

// Users' browsers may live elsewhere than Debian's: TIDEWELL_CHROMIUM names another one.
export function chromiumPath() {
  return process.env.TIDEWELL_CHROMIUM || '/usr/bin/chromium';
}

// A browser of its own for each test file: a fresh profile, so no test sees another's saved progress.
// The networking flags keep chromium from reaching out of a closed machine; --no-sandbox only as root,
// where chromium will not start without it.
export async function launchBrowser({ profile } = {}) {
  const userDataDir = profile ?? mkdtempSync(path.join(tmpdir(), 'tidewell-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required',
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), args, userDataDir, headless: true });
  browser.profile = userDataDir;
  browser.dispose = async () => {
    await browser.close();
    if (!profile) rmSync(userDataDir, { recursive: true, force: true });
  };
  return browser;
}

// Serves `folder` with tools/web/serve.mjs on a free port; resolves once it prints where it listens.
export function serveFolder(folder) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [path.join(root, 'tools/web/serve.mjs'), '--port', '0', folder], {
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    let out = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const m = out.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) resolve({ url: m[0], close: () => child.kill() });
    });
    child.on('exit', (code) => reject(new Error(`the server ended (${code}) before it listened: ${out}`)));
  });
}
