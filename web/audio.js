// The game's sound in the page. The C++ side (platform/web/web_audio*) decides what plays and hands over
// each sound's samples once, mono at this context's rate; here each voice is a buffer source through a
// gain of its own. Browsers refuse sound before the player's first gesture, so the context is made and
// resumed on the first touch, click or key, and only then is the game told the rate to make its sounds at
// (Module._tw_audio_open). A browser that refuses audio leaves the game silent, with one line in the
// console, and never an exception.

// A stopped voice fades out, and a loop fades in, over this long (seconds), as in the window's mixer:
// a cut in mid-wave clicks. A volume change glides over about a frame for the same reason.
export const EDGE_FADE = 0.02;
const VOLUME_GLIDE = 0.016;

// Touch unlocks audio on release in some browsers (pointerup, touchend), so those count as well.
const GESTURES = ['pointerdown', 'pointerup', 'touchend', 'keydown', 'click'];

let latest = null;

// Installs Module.tidewellAudio (what the C++ glue calls) and waits for the first gesture on `target`
// (the window). Returns the same object: setPaused(bool) for the page's visibility, describe() for a look.
export function attachAudio(Module, { target = globalThis } = {}) {
  const audio = new PageAudio(Module, target);
  Module.tidewellAudio = audio;
  latest = audio;
  return audio;
}

// The page's visibility, for the audio attached last.
export function setPaused(paused) {
  latest?.setPaused(paused);
}

// Holds an automated value where it stands at `time`, so what is scheduled next starts from there.
function hold(param, time) {
  if (typeof param.cancelAndHoldAtTime === 'function') {
    param.cancelAndHoldAtTime(time);
  } else {
    const value = param.value;
    param.cancelScheduledValues(time);
    param.setValueAtTime(value, time);
  }
}

class PageAudio {
  constructor(Module, target) {
    this.module = Module;
    this.target = target;
    this.context = null;
    this.opened = false;
    this.refused = false;
    this.warned = false;
    this.paused = false;
    this.sounds = new Map(); // clip name -> AudioBuffer
    this.voices = new Map(); // id -> { source, gain, fadedInAt }
    this.onGesture = () => this.unlock();
    for (const g of GESTURES) target.addEventListener(g, this.onGesture, { capture: true, passive: true });
  }

  // What the page plays now, for the page's own probe and the tests.
  describe() {
    return {
      context: this.refused ? 'refused' : this.context ? this.context.state : 'none',
      sampleRate: this.context ? this.context.sampleRate : 0,
      opened: this.opened,
      paused: this.paused,
      sounds: [...this.sounds.keys()],
      voices: [...this.voices.keys()],
    };
  }

  silent(why) {
    if (this.warned) return;
    this.warned = true;
    console.warn(`Tidewell plays without sound: ${why && why.message ? why.message : why}`);
  }

  stopListening() {
    for (const g of GESTURES) this.target.removeEventListener(g, this.onGesture, { capture: true });
  }

  unlock() {
    if (this.opened || this.refused) return;
    if (!this.context) {
      try {
        const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
        if (!Context) throw new Error('this browser has no Web Audio');
        this.context = new Context();
        this.context.onstatechange = () => this.open();
      } catch (e) {
        this.refused = true;
        this.stopListening();
        this.silent(e);
        return;
      }
    }
    if (this.paused) return;
    try {
      // Some browsers only let the output go once something has started inside a gesture.
      const blip = this.context.createBufferSource();
      blip.buffer = this.context.createBuffer(1, 1, this.context.sampleRate);
      blip.connect(this.context.destination);
      blip.start();
      Promise.resolve(this.context.resume()).then(() => this.open(), (e) => this.silent(e));
    } catch (e) {
      this.silent(e);
    }
    this.open();
  }

  // Once the context runs, the game makes its sounds at its rate: once only.
  open() {
    if (this.opened || !this.context || this.context.state !== 'running') return;
    this.opened = true;
    this.stopListening();
    try {
      this.module._tw_audio_open(this.context.sampleRate);
    } catch (e) {
      this.silent(e);
    }
  }

  setPaused(paused) {
    this.paused = !!paused;
    if (!this.context) return;
    // Before the first gesture has let the context run, resuming is the gesture's business.
    if (!this.paused && !this.opened) return;
    try {
      Promise.resolve(this.paused ? this.context.suspend() : this.context.resume()).catch((e) => this.silent(e));
    } catch (e) {
      this.silent(e);
    }
  }

  addSound(clip, samples) {
    if (!this.context || samples.length === 0) return;
    try {
      const buffer = this.context.createBuffer(1, samples.length, this.context.sampleRate);
      buffer.getChannelData(0).set(samples);
      this.sounds.set(clip, buffer);
    } catch (e) {
      this.silent(e);
    }
  }

  start(id, clip, loop, volume) {
    const buffer = this.sounds.get(clip);
    if (!this.context || !buffer) return;
    try {
      const now = this.context.currentTime;
      const source = this.context.createBufferSource();
      source.buffer = buffer;
      source.loop = !!loop;
      const gain = this.context.createGain();
      // An effect rises from silence by itself; a track starts wherever its loop stands, so it fades in.
      const voice = { source, gain, fadedInAt: loop ? now + EDGE_FADE : now };
      gain.gain.setValueAtTime(loop ? 0 : volume, now);
      if (loop) gain.gain.linearRampToValueAtTime(volume, voice.fadedInAt);
      source.connect(gain).connect(this.context.destination);
      source.onended = () => {
        gain.disconnect();
        if (this.voices.get(id) === voice) this.voices.delete(id);
      };
      source.start(now);
      this.voices.set(id, voice);
    } catch (e) {
      this.silent(e);
    }
  }

  stop(id) {
    const voice = this.voices.get(id);
    if (!voice) return;
    this.voices.delete(id);
    try {
      const now = this.context.currentTime;
      hold(voice.gain.gain, now);
      voice.gain.gain.linearRampToValueAtTime(0, now + EDGE_FADE);
      voice.source.stop(now + EDGE_FADE);
    } catch (e) {
      this.silent(e);
    }
  }

  setVolume(id, volume) {
    const voice = this.voices.get(id);
    if (!voice) return;
    try {
      const now = this.context.currentTime;
      hold(voice.gain.gain, now);
      // A loop still fading in reaches the new volume where its fade would have ended.
      voice.gain.gain.linearRampToValueAtTime(volume, Math.max(now + VOLUME_GLIDE, voice.fadedInAt));
    } catch (e) {
      this.silent(e);
    }
  }
}
