// Serves the page's folder over HTTP: `node tools/web/serve.mjs [--host H] [--port P] FOLDER`.
// Listens on 127.0.0.1 unless told otherwise (a phone on the same network needs --host 0.0.0.0, which
// shows the folder to that whole network), on port P (0: a free one), and prints where. A file with a
// `.gz` twin is sent compressed to browsers that accept it. Only regular files inside the folder are
// served; a path that leaves it, through `..` or a link, is refused.
import { createReadStream, realpathSync, statSync } from 'node:fs';
import http from 'node:http';
import { networkInterfaces } from 'node:os';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm', '.json': 'application/json',
  '.css': 'text/css; charset=utf-8', '.svg': 'image/svg+xml', '.png': 'image/png', '.woff': 'font/woff',
  '.data': 'application/octet-stream', '.pack': 'application/octet-stream',
};

function parse(argv) {
  const o = { host: '127.0.0.1', port: 8080, folder: null };
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === '--host') o.host = argv[++i];
    else if (argv[i] === '--port') o.port = Number(argv[++i]);
    else if (!o.folder) o.folder = argv[i];
    else throw new Error(`unexpected argument ${argv[i]}`);
  }
  if (!o.folder || !Number.isInteger(o.port) || o.port < 0 || o.port > 65535)
    throw new Error('usage: serve.mjs [--host H] [--port P] FOLDER');
  return o;
}

function regularFile(file) {
  try {
    return statSync(file).isFile();
  } catch {
    return false;
  }
}

// The real file a request names inside `root`, or null.
function resolveInside(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  let file = path.join(root, path.normalize(decoded));
  if (decoded.endsWith('/')) file = path.join(file, 'index.html');
  if (!regularFile(file)) return null;
  const real = realpathSync(file);
  return real.startsWith(root + path.sep) ? real : null;
}

let options;
try {
  options = parse(process.argv.slice(2));
} catch (e) {
  console.error(`serve.mjs: ${e.message}`);
  process.exit(2);
}
const root = realpathSync(options.folder);

const server = http.createServer((req, res) => {
  const urlPath = new URL(req.url, 'http://x').pathname;
  const file = req.method === 'GET' || req.method === 'HEAD' ? resolveInside(root, urlPath) : null;
  if (!file) {
    res.writeHead(req.method === 'GET' || req.method === 'HEAD' ? 404 : 405, { 'Content-Type': 'text/plain' });
    res.end('not here\n');
    return;
  }
  const headers = {
    'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
    'Cache-Control': 'no-cache',
    'Vary': 'Accept-Encoding',
  };
  let sent = file;
  if (/\bgzip\b/.test(req.headers['accept-encoding'] ?? '') && regularFile(`${file}.gz`)) {
    sent = `${file}.gz`;
    headers['Content-Encoding'] = 'gzip';
  }
  headers['Content-Length'] = statSync(sent).size;
  res.writeHead(200, headers);
  if (req.method === 'HEAD') res.end();
  else createReadStream(sent).pipe(res);
});
server.listen(options.port, options.host, () => {
  const { port } = server.address();
  const shown = options.host === '0.0.0.0' ? '127.0.0.1' : options.host;
  console.log(`Serving ${options.folder} on http://${shown}:${port}/`);
  if (options.host === '0.0.0.0') {
    // What a phone on the same network types in.
    const addresses = Object.values(networkInterfaces()).flat()
      .filter((a) => a && a.family === 'IPv4' && !a.internal).map((a) => `http://${a.address}:${port}/`);
    console.log(addresses.length ? `On this network: ${addresses.join('  ')}` : 'This machine has no network address.');
  }
});
