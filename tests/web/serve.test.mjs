// The page's server: what it sends, compressed when it can, and nothing outside its folder.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { gzipSync } from 'node:zlib';
import { serveFolder } from './harness.mjs';

let dir, outside, server;

function get(urlPath, { method = 'GET', headers = {} } = {}) {
  const url = new URL(server.url);
  return new Promise((resolve, reject) => {
    // A raw path: the client must not tidy `..` away before the server sees it.
    const req = http.request({ host: url.hostname, port: url.port, path: urlPath, method, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

before(async () => {
  dir = mkdtempSync(path.join(tmpdir(), 'tidewell-serve-'));
  outside = mkdtempSync(path.join(tmpdir(), 'tidewell-outside-'));
  writeFileSync(path.join(outside, 'secret.txt'), 'not for the page');
  mkdirSync(path.join(dir, 'site'));
  writeFileSync(path.join(dir, 'site', 'index.html'), '<p>page</p>');
  writeFileSync(path.join(dir, 'site', 'game.wasm'), 'wasm bytes');
  writeFileSync(path.join(dir, 'site', 'game.wasm.gz'), gzipSync('wasm bytes'));
  symlinkSync(path.join(outside, 'secret.txt'), path.join(dir, 'site', 'link.txt'));
  server = await serveFolder(path.join(dir, 'site'));
});

after(() => {
  server?.close();
  rmSync(dir, { recursive: true, force: true });
  rmSync(outside, { recursive: true, force: true });
});

test('the folder is served with its types, the index for a folder', async () => {
  const page = await get('/');
  assert.equal(page.status, 200);
  assert.equal(page.body.toString(), '<p>page</p>');
  assert.match(page.headers['content-type'], /^text\/html/);
  const plain = await get('/game.wasm');
  assert.equal(plain.headers['content-type'], 'application/wasm');
  assert.equal(plain.headers['content-encoding'], undefined, 'no gzip for a browser that does not ask for it');
  assert.equal(plain.body.toString(), 'wasm bytes');
});

test('a file with a gzip twin goes compressed to a browser that takes it', async () => {
  const r = await get('/game.wasm', { headers: { 'Accept-Encoding': 'gzip, br' } });
  assert.equal(r.status, 200);
  assert.equal(r.headers['content-encoding'], 'gzip');
  assert.equal(r.headers['content-type'], 'application/wasm', 'the type is the file\'s, not the twin\'s');
  assert.deepEqual(r.body, gzipSync('wasm bytes'));
});

test('nothing outside the folder, and nothing but reads', async () => {
  for (const p of ['/../secret.txt', '/..%2f..%2fetc%2fpasswd', '/link.txt', '/%00', '/%E0%A4%A', '/missing.js']) {
    const r = await get(p);
    assert.equal(r.status, 404, p);
    assert.doesNotMatch(r.body.toString(), /not for the page|root:/, p);
  }
  assert.equal((await get('/index.html', { method: 'POST' })).status, 405);
});
