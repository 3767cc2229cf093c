// The page: boots the game's module, runs a frame on every animation frame and paints what it hands
// back, and passes the page's pointers, keys, text field and visibility to it.
import createTidewell from './tidewell-web.js';
import { attachAudio } from './audio.js';
import { loadFonts, textMeasure } from './fonts.js';
import { Painter } from './painter.js';
import { loadPictures } from './pictures.js';
import { holdLock, openStore } from './store.js';

const canvas = document.getElementById('game');
const field = document.getElementById('field');
const notice = document.getElementById('notice');
const replayLink = document.getElementById('replay');
const params = new URLSearchParams(location.search);

// What the page's own tests and a curious developer can reach from the console.
// `held`: a test stops the game between two frames to compare what the page shows with another drawing of
// that frame; the page keeps its last picture meanwhile. Nothing of the page's own sets it.
const page = { frames: 0, costs: [], booted: false, error: null, held: false };
window.tidewell = page;

function say(text) {
  notice.textContent = text;
  notice.hidden = !text;
}

// The window's key names for the keys a browser names otherwise.
const keyNames = {
  ' ': 'space', Escape: 'escape', Enter: 'return', Backspace: 'backspace', Tab: 'tab', Delete: 'delete',
  ArrowLeft: 'left', ArrowRight: 'right', ArrowUp: 'up', ArrowDown: 'down',
};
function keyName(e) {
  if (keyNames[e.key]) return keyNames[e.key];
  return e.key.length === 1 ? e.key.toLowerCase() : '';
}

function viewSize() {
  return { w: window.innerWidth, h: window.innerHeight, ratio: window.devicePixelRatio || 1 };
}

function bootGame(M) {
  const v = viewSize();
  const seed = Number(params.get('seed') ?? 0);
  const level = params.get('level') ?? '';
  const dev = params.has('dev') ? 1 : 0;
  const rc = M.ccall('tw_boot', 'number', ['number', 'number', 'number', 'number', 'string', 'number'],
    [v.w, v.h, v.ratio, Number.isFinite(seed) ? seed : 0, level, dev]);
  if (rc !== 0) throw new Error(M.UTF8ToString(M._tw_error()));
}

function fitCanvas(M) {
  const w = M._tw_pixels(0), h = M._tw_pixels(1);
  // Setting a canvas' size clears it, so only a real change does.
  if (canvas.width !== w) canvas.width = w;
  if (canvas.height !== h) canvas.height = h;
}

// Pointer Events: the mouse as one pointer, every finger or pen its own. Positions are taken against
// the canvas, which fills the page.
function pointerInput(M, element) {
  const kinds = { pointerdown: 0, pointermove: 1, pointerup: 2, pointercancel: 3 };
  const send = (e) => {
    const mouse = e.pointerType === 'mouse';
    if (mouse && e.type === 'pointerdown' && e.button !== 0) return;
    if (mouse && e.type === 'pointerup' && e.button !== 0) return;
    const box = canvas.getBoundingClientRect();
    M._tw_pointer(kinds[e.type], mouse ? 1 : 0, e.pointerId, e.clientX - box.left, e.clientY - box.top);
  };
  for (const type of Object.keys(kinds)) element.addEventListener(type, send);
  // A finger held still on a phone opens the browser's menu for the picture; here it holds an item.
  element.addEventListener('contextmenu', (e) => e.preventDefault());
  element.addEventListener('pointerdown', (e) => {
    // The canvas keeps a finger that slides off it, as the window keeps one past its edge.
    if (element === canvas) canvas.setPointerCapture?.(e.pointerId);
  });
}

function keyInput(M) {
  window.addEventListener('keydown', (e) => {
    if (e.target === field) return;
    const name = keyName(e);
    if (!name) return;
    M.ccall('tw_key', null, ['string'], [name]);
    // Space and the arrows would scroll a page that has nothing to scroll.
    if (name === 'space' || name.length > 1) e.preventDefault();
  });
  canvas.addEventListener('wheel', (e) => {
    e.preventDefault();
    const box = canvas.getBoundingClientRect();
    // A notch is about 100 pixels or 3 lines of scroll; away from the player (up) zooms in.
    const per = e.deltaMode === 1 ? 3 : e.deltaMode === 2 ? 1 : 100;
    M._tw_wheel(-e.deltaY / per, e.clientX - box.left, e.clientY - box.top);
  }, { passive: false });
}

// The game's text field on screen gets a real one laid over it: a tap lands on it and a phone brings its
// keyboard up. What is typed goes to the game whole on every change; return or closing the keyboard
// ends the edit.
function textField(M) {
  let shown = null;
  field.addEventListener('input', () => M.ccall('tw_typed', null, ['string', 'number'], [field.value, 0]));
  field.addEventListener('keydown', (e) => {
    if (e.key !== 'Enter') return;
    e.preventDefault();
    M.ccall('tw_typed', null, ['string', 'number'], [field.value, 1]);
    field.blur();
  });
  field.addEventListener('blur', () => {
    if (shown?.focused) M.ccall('tw_typed', null, ['string', 'number'], [field.value, 1]);
  });
  pointerInput(M, field);
  return () => {
    const fields = JSON.parse(M.UTF8ToString(M._tw_fields()));
    shown = fields[0] ?? null;
    if (!shown) {
      if (!field.hidden) {
        field.blur();
        field.hidden = true;
      }
      return;
    }
    const r = shown.rect;
    Object.assign(field.style, { left: `${r.x}px`, top: `${r.y}px`, width: `${r.w}px`, height: `${r.h}px` });
    field.hidden = false;
    // The game's text wins whenever the player is not typing (it may cut what is too long).
    if (document.activeElement !== field || !shown.focused) field.value = shown.text;
    if (!shown.focused && document.activeElement === field) field.blur();
  };
}

function saveReplay(M) {
  const at = M._tw_replay_bytes();
  const bytes = M.HEAPU8.slice(at, at + M._tw_replay_size());
  const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  const a = document.createElement('a');
  a.href = url;
  a.download = 'tidewell-run.twreplay';
  a.click();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
  return bytes;
}

async function start() {
  say('Loading…');
  const base = new URL('.', location.href).href;
  const moduleReady = createTidewell({ tidewellText: textMeasure, locateFile: (f) => base + f });
  const assetsReady = Promise.all([loadPictures(base), loadFonts(base)]);
  // A second tab waits here, saying so, until the first one is closed: two tabs never both write.
  await holdLock((text) => say(text));
  say('Loading…');
  let tellGame = null;
  const failed = (reason) => tellGame?.(String(reason));
  const store = await openStore(undefined, { onProblem: failed });
  const [M, [pictures]] = await Promise.all([moduleReady, assetsReady]);
  page.module = M;

  M.FS.mkdirTree('/prefs');
  if (store.bytes) M.FS.writeFile('/prefs/prefs.dat', store.bytes);
  M.tidewellStore = { put: (bytes) => store.put(bytes) };

  bootGame(M);
  page.booted = true;
  // After the boot: the first gesture hands the game its sample rate, which a game not yet up would lose.
  attachAudio(M);
  tellGame = (reason) => M.ccall('tw_store_failed', null, ['string'], [reason]);
  if (store.problem) failed(store.problem);
  const painter = new Painter(canvas, pictures);
  pointerInput(M, canvas);
  keyInput(M);
  const syncField = textField(M);
  page.probe = () => JSON.parse(M.UTF8ToString(M._tw_probe()));
  page.control = (path) => JSON.parse(M.ccall('tw_control', 'string', ['string'], [path]));
  page.fields = () => JSON.parse(M.UTF8ToString(M._tw_fields()));
  page.replay = () => saveReplay(M);
  if (params.has('dev')) {
    replayLink.hidden = false;
    replayLink.addEventListener('click', (e) => {
      e.preventDefault();
      saveReplay(M);
    });
  }

  window.addEventListener('resize', () => {
    const v = viewSize();
    M._tw_resize(v.w, v.h, v.ratio);
  });

  let last = null;
  // Each run of frames has its number: a frame asked for before the page went out of sight may still come
  // after it is back, and must not make a second run beside the new one.
  let run = 0;
  let broken = false;
  const step = (now) => {
    const seconds = last === null ? 1 / 60 : (now - last) / 1000;
    last = now;
    const t0 = performance.now();
    M._tw_frame(seconds);
    const t1 = performance.now();
    fitCanvas(M);
    const at = M._tw_frame_bytes();
    painter.paint(M.HEAPU8.subarray(at, at + M._tw_frame_size()));
    const t2 = performance.now();
    syncField();
    page.frames += 1;
    // Engine step, command build, the call around both, painting: in milliseconds.
    page.costs.push([M._tw_frame_cost(0), M._tw_frame_cost(1), t1 - t0, t2 - t1]);
    if (page.costs.length > 600) page.costs.shift();
    if (page.frames === 1) say('');
  };
  const play = () => {
    const mine = ++run;
    last = null;
    const frame = (now) => {
      if (mine !== run || broken) return;
      if (page.held) {
        last = null;
      } else {
        try {
          step(now);
        } catch (e) {
          // The module cannot go on after a fault of its own; the player is told rather than left with a
          // picture that no longer moves. What was saved before it stays saved.
          broken = true;
          page.error = String(e?.message ?? e);
          say(`Tidewell stopped: ${page.error}. Reload the page to play on.`);
          throw e;
        }
      }
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  };
  // Out of sight the game stops, as the window's does when it loses the focus, and comes back paused.
  document.addEventListener('visibilitychange', () => {
    const visible = document.visibilityState === 'visible';
    // The game pauses its sound with it.
    M._tw_visible(visible ? 1 : 0);
    if (visible) play();
    else run += 1;
  });
  play();
}

page.ready = start().catch((e) => {
  page.error = String(e?.message ?? e);
  say(`Tidewell could not start: ${page.error}`);
  throw e;
});
