// The page's saved progress: the store's file kept whole in IndexedDB, and the one tab at a time that may
// write it.
//
// The game's store writes one small file; each put replaces the one record that holds it in a single
// readwrite transaction, so the record is always the whole old file or the whole new one. IndexedDB runs
// readwrite transactions on the same store in the order they were made, so the puts land in order.
// Nothing here throws at the page or leaves a promise to reject unseen: a storage that refuses is a
// reason, handed to the game, which tells the player their progress will not be kept.

const DEFAULT_NAME = 'tidewell';
const FILES = 'files';
const LEASES = 'leases';
const RECORD = 'prefs.dat';
const HOLDER = 'holder';
const MAX_REASON = 160;

// How long a tab's claim lasts without Web Locks unless it renews it, and how often a waiting tab looks.
export const LEASE_MS = 10000;
const LOOK_MS = 500;

// What the page shows while another tab holds the game.
export const WAITING_TEXT =
  'Tidewell is already open in another tab. Close it there and the game goes on here by itself, ' +
  'with your progress.';

function reasonOf(error) {
  const text = error?.name ? `${error.name}: ${error.message ?? ''}` : String(error ?? 'unknown');
  return text.length > MAX_REASON ? text.slice(0, MAX_REASON) : text;
}

// The page's handlers are its business: one that throws must not stop the store.
function tell(handler, ...args) {
  try {
    handler?.(...args);
  } catch (e) {
    console.error('store.js: a handler threw', e);
  }
}

function openDatabase(name) {
  return new Promise((resolve, reject) => {
    if (!globalThis.indexedDB) {
      reject(new Error('this browser keeps no IndexedDB'));
      return;
    }
    let request;
    try {
      request = indexedDB.open(name, 1);
    } catch (e) {
      reject(e);
      return;
    }
    request.onupgradeneeded = () => {
      request.result.createObjectStore(FILES);
      request.result.createObjectStore(LEASES);
    };
    request.onsuccess = () => {
      const db = request.result;
      // Someone wants the database gone or changed (the browser's "clear data"): let them.
      db.onversionchange = () => db.close();
      resolve(db);
    };
    request.onerror = () => reject(request.error);
  });
}

// One transaction with its outcome as a promise: `work(tx)` queues its requests and may return a reason
// to refuse (then the transaction is aborted, nothing of it lands). Resolves to null or why it failed.
function transact(db, stores, work) {
  return new Promise((resolve) => {
    let refusal = null;
    let tx;
    try {
      // Strict: a completed put is on the disk, as the window's store is after its fsync.
      tx = db.transaction(stores, 'readwrite', { durability: 'strict' });
      tx.oncomplete = () => resolve(null);
      tx.onabort = () => resolve(refusal ?? reasonOf(tx.error ?? new Error('the transaction was aborted')));
      work(tx, (why) => {
        refusal = why;
        tx.abort();
      });
    } catch (e) {
      try {
        tx?.abort();
      } catch {
        // Already finished or never made: the reason below is the one that counts.
      }
      refusal ??= reasonOf(e);
      if (!tx) resolve(refusal);
    }
  });
}

function readRecord(db) {
  return new Promise((resolve, reject) => {
    try {
      const request = db.transaction(FILES, 'readonly').objectStore(FILES).get(RECORD);
      request.onsuccess = () => resolve(request.result === undefined ? null : new Uint8Array(request.result));
      request.onerror = () => reject(request.error);
    } catch (e) {
      reject(e);
    }
  });
}

// The tab's claim when it holds the game without Web Locks; puts then check it inside their transaction.
let lease = null;

// Asks the browser not to evict the progress when space runs short. Not awaited: a browser may ask the
// player, and the game should not wait for the answer. Absent in an insecure context.
function keepStorage() {
  const storage = globalThis.navigator?.storage;
  if (!storage?.persist) return Promise.resolve(false);
  return (storage.persisted?.() ?? Promise.resolve(false))
    .then((already) => already || storage.persist())
    .catch(() => false);
}

// Opens the saved progress. Resolves, never rejects, to { bytes, problem, persisted, put(bytes) }:
// `bytes` the saved file (null when there is none), `problem` null or why the browser will not keep the
// progress (to hand to the game once it is up), `persisted` a promise of whether the browser promised to
// keep it. `put(bytes)` stores a copy of the whole file and resolves to true once the transaction is
// complete, or to false when the browser refused it, after `onProblem(reason)`.
export async function openStore(name = DEFAULT_NAME, { onProblem } = {}) {
  const persisted = keepStorage();
  let db;
  let bytes;
  try {
    db = await openDatabase(name);
    bytes = await readRecord(db);
  } catch (e) {
    // A record that is there but cannot be read must not be written over with a fresh start.
    db?.close();
    return { bytes: null, problem: reasonOf(e), persisted, put: async () => false };
  }
  const refused = (reason) => {
    tell(onProblem, reason);
    return false;
  };
  return {
    bytes,
    problem: null,
    persisted,
    async put(data) {
      if (lease?.lost) return refused(lease.lost);
      const copy = new Uint8Array(data);
      const claim = lease;
      const stores = claim ? [FILES, LEASES] : [FILES];
      const failure = await transact(db, stores, (tx, refuse) => {
        const files = tx.objectStore(FILES);
        if (!claim) {
          files.put(copy, RECORD);
          return;
        }
        const leases = tx.objectStore(LEASES);
        const holder = leases.get(HOLDER);
        holder.onsuccess = () => {
          if (holder.result?.owner !== claim.owner) {
            refuse(claim.lose());
            return;
          }
          leases.put({ owner: claim.owner, until: Date.now() + claim.ms }, HOLDER);
          files.put(copy, RECORD);
        };
      });
      return failure ? refused(failure) : true;
    },
  };
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function holdWebLock(name, onWaiting) {
  return new Promise((resolve, reject) => {
    // Never settles: the lock is the tab's until the tab is gone.
    const held = () => {
      resolve();
      return new Promise(() => {});
    };
    navigator.locks
      .request(name, { ifAvailable: true }, (lock) => {
        if (lock) return held();
        tell(onWaiting, WAITING_TEXT);
        return navigator.locks.request(name, held);
      })
      .catch(reject);
  });
}

// Takes the claim when nobody holds it, or when its holder let it run out (`renew`: only when it is ours
// still, as a claim that was lost stays lost: another tab may have saved since). Resolves to whether this
// tab holds it now.
async function claimLease(db, owner, ms, renew) {
  const failure = await transact(db, LEASES, (tx, refuse) => {
    const leases = tx.objectStore(LEASES);
    const holder = leases.get(HOLDER);
    holder.onsuccess = () => {
      const h = holder.result;
      const ours = h?.owner === owner;
      if (renew ? !ours : h && !ours && h.until > Date.now()) {
        refuse('held');
        return;
      }
      leases.put({ owner, until: Date.now() + ms }, HOLDER);
    };
  });
  return failure === null;
}

function releaseLease(db, owner) {
  return transact(db, LEASES, (tx) => {
    const leases = tx.objectStore(LEASES);
    const holder = leases.get(HOLDER);
    holder.onsuccess = () => {
      if (holder.result?.owner === owner) leases.delete(HOLDER);
    };
  });
}

// Without Web Locks (an insecure context, such as a phone opening the page at http://192.168.x.y), the
// claim is a record in the same database, taken and renewed in transactions, which are atomic between
// tabs. Every put checks in its own transaction that the claim is still this tab's, so two tabs never
// both write, even when a hidden tab's timers were slowed until its claim ran out and another took it.
async function holdLease(name, onWaiting, ms) {
  let db;
  try {
    db = await openDatabase(name);
  } catch {
    // No storage at all: nothing to write, so nothing two tabs could undo; openStore says why.
    return;
  }
  const owner = `${Date.now().toString(36)}-${Math.random().toString(36).slice(2)}`;
  let waited = false;
  while (!(await claimLease(db, owner, ms, false))) {
    if (!waited) tell(onWaiting, WAITING_TEXT);
    waited = true;
    await sleep(LOOK_MS);
  }
  const claim = {
    owner,
    ms,
    lost: null,
    lose() {
      clearInterval(timer);
      claim.lost ??= 'another tab took over the saved progress';
      return claim.lost;
    },
  };
  const timer = setInterval(async () => {
    if (!claim.lost && !(await claimLease(db, owner, ms, true))) claim.lose();
  }, ms / 3);
  // A page kept for the back button keeps its claim; one that is closed gives it up at once, so a waiting
  // tab need not wait for it to run out.
  addEventListener('pagehide', (e) => {
    if (!e.persisted) releaseLease(db, owner);
  });
  lease = claim;
}

// Resolves once this tab holds the game, to 'locks' (Web Locks) or 'lease' (the fallback). While another
// tab holds it, `onWaiting(text)` is called once, with words for the page to show.
export async function holdLock(onWaiting, { name = DEFAULT_NAME, leaseMs = LEASE_MS } = {}) {
  if (globalThis.navigator?.locks?.request) {
    try {
      await holdWebLock(name, onWaiting);
      return 'locks';
    } catch {
      // A context that refuses locks after all: the lease below still keeps a second writer out.
    }
  }
  await holdLease(name, onWaiting, leaseMs);
  return 'lease';
}
