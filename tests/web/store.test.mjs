// The page's saved progress in a real browser: what is put survives a reload and a restart, a put cut off
// leaves a whole record, one tab at a time holds the game, and a storage that refuses is reported.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launchBrowser, root, serveFolder } from './harness.mjs';

// The page: store.js as the game's page loads it, and helpers to make and weigh bytes.
const page = `<!doctype html><meta charset="utf-8"><title>store</title>
<script type="module">
import * as store from './store.js';
window.store = store;
window.pattern = (n, seed) => {
  const b = new Uint8Array(n);
  let x = seed >>> 0 || 1;
  for (let i = 0; i < n; ++i) { x ^= x << 13; x ^= x >>> 17; x ^= x << 5; b[i] = x & 255; }
  return b;
};
window.digest = async (bytes) => bytes === null ? null :
  [...new Uint8Array(await crypto.subtle.digest('SHA-256', bytes))].map((v) => v.toString(16).padStart(2, '0')).join('');
// The raw database, as another tab or the browser would leave it.
window.raw = (fn, version = 1) => new Promise((resolve, reject) => {
  const r = indexedDB.open('tidewell', version);
  r.onupgradeneeded = () => { for (const s of ['files', 'leases']) if (!r.result.objectStoreNames.contains(s)) r.result.createObjectStore(s); };
  r.onerror = () => reject(r.error);
  r.onsuccess = () => {
    const db = r.result;
    const tx = db.transaction(['files', 'leases'], 'readwrite');
    const out = fn(tx);
    tx.oncomplete = () => { db.close(); resolve(out?.result); };
    tx.onabort = () => reject(tx.error);
  };
});
</script>`;

const folder = path.join(root, 'build/web-test/store');
// The store's C++ bridge, from `make wasm`.
const bridge = path.join(root, 'build/wasm/tests/web/store_bridge');
const haveBridge = existsSync(`${bridge}.js`) && existsSync(`${bridge}.wasm`);
let server;

before(async () => {
  mkdirSync(folder, { recursive: true });
  writeFileSync(path.join(folder, 'index.html'), page);
  copyFileSync(path.join(root, 'web/store.js'), path.join(folder, 'store.js'));
  if (haveBridge) for (const ext of ['js', 'wasm']) copyFileSync(`${bridge}.${ext}`, path.join(folder, `store_bridge.${ext}`));
  server = await serveFolder(folder);
});
after(() => server?.close());

// A browser closed however its test ends, so a failed test does not keep the run waiting on it.
async function withBrowser(options, fn) {
  const browser = await launchBrowser(options);
  try {
    return await fn(browser);
  } finally {
    await browser.dispose().catch(() => {});
  }
}

// A tab on the page. `insecure`: as on a phone at http://192.168.x.y, no Web Locks and no StorageManager.
async function openTab(browser, { insecure = false, beforeLoad } = {}) {
  const tab = await browser.newPage();
  tab.faults = [];
  tab.on('pageerror', (e) => tab.faults.push(String(e)));
  await tab.evaluateOnNewDocument((insecure) => {
    window.faults = [];
    addEventListener('unhandledrejection', (e) => window.faults.push(`unhandled: ${e.reason}`));
    if (insecure) {
      Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined });
      Object.defineProperty(Navigator.prototype, 'storage', { get: () => undefined });
    }
  }, insecure);
  if (beforeLoad) await tab.evaluateOnNewDocument(beforeLoad);
  await tab.goto(server.url);
  await tab.waitForFunction(() => window.store && window.pattern);
  return tab;
}

async function noFaults(tab) {
  assert.deepEqual([...tab.faults, ...(await tab.evaluate(() => window.faults))], []);
}

// The saved record's digest, read the way the page reads it at boot.
const savedDigest = (tab) => tab.evaluate(async () => digest((await store.openStore()).bytes));

describe('what is put', () => {
  test('survives a reload and a browser restart on the same profile', async () => {
    const profile = mkdtempSync(path.join(tmpdir(), 'tidewell-store-'));
    let browser;
    try {
      browser = await launchBrowser({ profile });
      let tab = await openTab(browser);
      const put = await tab.evaluate(async () => {
        const s = await store.openStore();
        const bytes = pattern(5000, 7);
        return { before: s.bytes, ok: await s.put(bytes), digest: await digest(bytes) };
      });
      assert.deepEqual({ before: put.before, ok: put.ok }, { before: null, ok: true });
      await tab.reload();
      await tab.waitForFunction(() => window.store);
      assert.equal(await savedDigest(tab), put.digest);
      await noFaults(tab);
      await browser.dispose();

      browser = await launchBrowser({ profile });
      tab = await openTab(browser);
      assert.equal(await savedDigest(tab), put.digest);
    } finally {
      await browser?.dispose().catch(() => {});
      rmSync(profile, { recursive: true, force: true });
    }
  });

  test('puts land in the order they were made', async () => {
    await withBrowser({}, async (browser) => {
      const tab = await openTab(browser);
      const last = await tab.evaluate(async () => {
        const s = await store.openStore();
        // A big one first: were they not kept in order, the small ones would finish before it.
        const puts = [pattern(4 << 20, 1), pattern(10, 2), pattern(20, 3)].map((b) => s.put(b));
        if ((await Promise.all(puts)).includes(false)) return 'a put failed';
        return digest(pattern(20, 3));
      });
      assert.equal(await savedDigest(tab), last);
    });
  });

  // Whichever the browser managed, the record is one of the two files, all of it.
  for (const cut of ['the tab closes', 'the browser is killed']) {
    test(`a put in flight when ${cut} leaves the old record or the new one, whole`, async (t) => {
      const profile = mkdtempSync(path.join(tmpdir(), 'tidewell-store-'));
      let browser;
      try {
        browser = await launchBrowser({ profile });
        let tab = await openTab(browser);
        const digests = await tab.evaluate(async () => {
          const s = await store.openStore();
          const old = pattern(1 << 20, 11);
          if (!(await s.put(old))) return null;
          const fresh = pattern(24 << 20, 12);
          const d = [await digest(old), await digest(fresh)];
          window.inFlight = s.put(fresh);
          return d;
        });
        assert.ok(digests, 'the first put went through');
        if (cut === 'the tab closes') {
          await tab.close();
          tab = await openTab(browser);
        } else {
          browser.process().kill('SIGKILL');
          await new Promise((resolve) => browser.process().once('exit', resolve));
          browser = await launchBrowser({ profile });
          tab = await openTab(browser);
        }
        const saved = await savedDigest(tab);
        assert.ok(digests.includes(saved), `the record is ${saved}, neither file`);
        t.diagnostic(saved === digests[0] ? 'the old record was kept' : 'the new record landed');
      } finally {
        await browser?.dispose().catch(() => {});
        rmSync(profile, { recursive: true, force: true });
      }
    });
  }

  test('the browser is asked to keep the storage, and an insecure page, which has no way to ask, still stores', async () => {
    await withBrowser({}, async (browser) => {
      const tab = await openTab(browser, {
        beforeLoad: () => {
          window.persistAsked = 0;
          const persist = StorageManager.prototype.persist;
          StorageManager.prototype.persist = function () {
            window.persistAsked += 1;
            return persist.call(this);
          };
        },
      });
      const asked = await tab.evaluate(async () => {
        const s = await store.openStore();
        return { persisted: typeof (await s.persisted), asked: window.persistAsked };
      });
      assert.deepEqual(asked, { persisted: 'boolean', asked: 1 });
      const insecure = await openTab(browser, { insecure: true });
      const stored = await insecure.evaluate(async () => {
        const s = await store.openStore();
        return { persisted: await s.persisted, ok: await s.put(pattern(10, 1)) };
      });
      assert.deepEqual(stored, { persisted: false, ok: true });
      await noFaults(insecure);
    });
  });
});

describe('one tab at a time', () => {
  for (const { mode, insecure } of [
    { mode: 'locks', insecure: false },
    { mode: 'lease', insecure: true },
  ]) {
    test(`with ${mode}: a second tab waits and says so, then takes over with the first one's progress`, async () => {
      await withBrowser({}, async (browser) => {
        const first = await openTab(browser, { insecure });
        // The takeover comes from the close, which gives the claim back; on a machine so busy that the
        // closing tab dies before its last transaction lands, the claim runs out instead, as it would
        // for a tab that crashed.
        const held = await first.evaluate(async () => {
          const how = await store.holdLock(() => {}, { leaseMs: 8000 });
          const s = await store.openStore();
          return { how, ok: await s.put(pattern(300, 5)), digest: await digest(pattern(300, 5)) };
        });
        assert.deepEqual({ how: held.how, ok: held.ok }, { how: mode, ok: true });

        const second = await openTab(browser, { insecure });
        await second.evaluate(() => {
          window.waiting = null;
          window.held = null;
          store.holdLock((text) => (window.waiting = text), { leaseMs: 8000 }).then((how) => (window.held = how));
        });
        await second.waitForFunction(() => window.waiting !== null);
        assert.match(await second.evaluate(() => window.waiting), /already open in another tab/);
        await new Promise((resolve) => setTimeout(resolve, 1500));
        assert.equal(await second.evaluate(() => window.held), null, 'still waiting while the first is open');

        await first.close();
        await second.waitForFunction(() => window.held !== null, { timeout: 30000 });
        assert.equal(await second.evaluate(() => window.held), mode);
        assert.equal(await savedDigest(second), held.digest, 'nothing lost');
        await noFaults(second);
      });
    });
  }

  test('without Web Locks, a claim left by a tab that died runs out and is taken over', async () => {
    await withBrowser({}, async (browser) => {
      const tab = await openTab(browser, { insecure: true });
      const outcome = await tab.evaluate(async () => {
        await raw((tx) => tx.objectStore('leases').put({ owner: 'gone', until: Date.now() + 1500 }, 'holder'));
        let waited = 0;
        const how = await store.holdLock(() => (waited += 1));
        const holder = await raw((tx) => tx.objectStore('leases').get('holder'));
        return { how, waited, taken: holder.owner !== 'gone' };
      });
      assert.deepEqual(outcome, { how: 'lease', waited: 1, taken: true });
    });
  });

  test('without Web Locks, a tab whose claim was taken over is refused its puts, and stays refused', async () => {
    await withBrowser({}, async (browser) => {
      const tab = await openTab(browser, { insecure: true });
      const outcome = await tab.evaluate(async () => {
        const problems = [];
        await store.holdLock(() => {});
        const s = await store.openStore('tidewell', { onProblem: (why) => problems.push(why) });
        const first = await s.put(pattern(100, 1));
        // What another tab does once this one's timers were held back long enough for the claim to run out.
        await raw((tx) => tx.objectStore('leases').put({ owner: 'other', until: Date.now() + 60000 }, 'holder'));
        const taken = await s.put(pattern(100, 2));
        await raw((tx) => tx.objectStore('leases').delete('holder'));
        const afterwards = await s.put(pattern(100, 3));
        const saved = await digest(await raw((tx) => tx.objectStore('files').get('prefs.dat')));
        return { first, taken, afterwards, problems, kept: saved === (await digest(pattern(100, 1))) };
      });
      assert.deepEqual(outcome, {
        first: true,
        taken: false,
        afterwards: false,
        problems: ['another tab took over the saved progress', 'another tab took over the saved progress'],
        kept: true,
      });
      await noFaults(tab);
    });
  });
});

describe('a storage that refuses', () => {
  // Each is reported as a reason, never thrown: `open` is true when the store opened and its put failed.
  const cases = [
    {
      name: 'a put that throws QuotaExceededError',
      afterOpen: () => {
        IDBObjectStore.prototype.put = () => {
          throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        };
      },
      open: true,
      reason: /^QuotaExceededError/,
    },
    { name: 'a storage really full', quota: 64 << 10, open: true, reason: /^QuotaExceededError/ },
    {
      name: 'indexedDB.open throwing',
      beforeOpen: () => {
        IDBFactory.prototype.open = () => {
          throw new DOMException('The operation is insecure.', 'SecurityError');
        };
      },
      open: false,
      reason: /^SecurityError/,
    },
    {
      name: 'a database of a later version',
      beforeOpen: () => raw(() => {}, 5),
      open: false,
      reason: /^VersionError/,
    },
    {
      name: 'no IndexedDB at all',
      beforeOpen: () => Object.defineProperty(window, 'indexedDB', { value: undefined }),
      open: false,
      reason: /no IndexedDB/,
    },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      await withBrowser({}, async (browser) => {
        const tab = await openTab(browser);
        if (c.quota) {
          const cdp = await tab.createCDPSession();
          await cdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(server.url).origin, quotaSize: c.quota });
        }
        if (c.beforeOpen) await tab.evaluate(c.beforeOpen);
        await tab.evaluate(async () => {
          window.problems = [];
          window.opened = await store.openStore('tidewell', { onProblem: (why) => window.problems.push(why) });
        });
        if (c.afterOpen) await tab.evaluate(c.afterOpen);
        const outcome = await tab.evaluate(async () => ({
          problem: opened.problem,
          ok: await opened.put(pattern(1 << 20, 3)),
          problems,
        }));
        assert.equal(outcome.ok, false);
        if (c.open) {
          assert.equal(outcome.problem, null);
          assert.equal(outcome.problems.length, 1);
          assert.match(outcome.problems[0], c.reason);
        } else {
          assert.match(outcome.problem ?? '', c.reason);
          assert.deepEqual(outcome.problems, [], 'the page hands store.problem to the game itself');
        }
        await noFaults(tab);
      });
    });
  }

  test('a saved record that cannot be read is not written over', async () => {
    await withBrowser({}, async (browser) => {
      const tab = await openTab(browser);
      const kept = await tab.evaluate(async () => {
        const s = await store.openStore();
        await s.put(pattern(500, 9));
        const get = IDBObjectStore.prototype.get;
        IDBObjectStore.prototype.get = () => {
          throw new DOMException('Reading failed.', 'UnknownError');
        };
        const broken = await store.openStore();
        const ok = await broken.put(pattern(10, 1));
        IDBObjectStore.prototype.get = get;
        return { problem: broken.problem, ok };
      });
      assert.deepEqual(kept, { problem: 'UnknownError: Reading failed.', ok: false });
      assert.equal(await savedDigest(tab), await tab.evaluate(() => digest(pattern(500, 9))));
      await noFaults(tab);
    });
  });
});

// The page's order at boot: the lock, the saved record into the memory file system, then the game, whose
// flushes the mirror hands to the store and whose refusals come back through the page.
async function bootBridge(tab) {
  return tab.evaluate(async () => {
    const { default: createModule } = await import('./store_bridge.js');
    await store.holdLock(() => {});
    const Module = await createModule();
    const saved = await store.openStore('tidewell', {
      onProblem: (why) => Module.ccall('bridge_failed', null, ['string'], [why]),
    });
    Module.tidewellStore = saved;
    Module.FS.mkdir('/prefs');
    if (saved.bytes) Module.FS.writeFile('/prefs/prefs.dat', saved.bytes);
    Module._bridge_boot();
    window.game = Module;
    window.problem = () => Module.UTF8ToString(Module._bridge_problem());
    return Module._bridge_stars();
  });
}

const recordHas = (tab, text) =>
  tab.waitForFunction(
    async (text) => new TextDecoder().decode((await store.openStore()).bytes ?? new Uint8Array()).includes(text),
    { polling: 100, timeout: 5000 },
    text,
  );

describe('the game through the page', { skip: haveBridge ? false : 'needs make wasm (build/wasm/tests/web/store_bridge.*)' }, () => {
  test('keeps what the game stores across reloads, and a refusal reaches the game', async () => {
    await withBrowser({}, async (browser) => {
      const tab = await openTab(browser);
      assert.equal(await bootBridge(tab), -1, 'a first visit starts from nothing');
      await tab.evaluate(() => game._bridge_frame(2));
      await recordHas(tab, 'Beach.Stars 2');
      await tab.reload();
      await tab.waitForFunction(() => window.store);
      assert.equal(await bootBridge(tab), 2);
      // A value of the same length: the file is replaced with one of the same size.
      await tab.evaluate(() => game._bridge_frame(3));
      await recordHas(tab, 'Beach.Stars 3');
      await tab.reload();
      await tab.waitForFunction(() => window.store);
      assert.equal(await bootBridge(tab), 3);

      await tab.evaluate(() => {
        IDBObjectStore.prototype.put = () => {
          throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        };
        game._bridge_frame(1);
      });
      await tab.waitForFunction(() => window.problem() !== '', { timeout: 5000 });
      assert.match(await tab.evaluate(() => window.problem()), /^QuotaExceededError/);
      await noFaults(tab);
    });
  });
});
