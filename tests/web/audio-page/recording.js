// Every audio context the page makes records what reaches its output: the voices connect to
// `destination`, which leads through a recorder here. `refuse`: 'context' makes the browser refuse
// audio outright, 'resume' refuse to let a context run.
export function installRecording(refuse) {
  window.contexts = [];
  window.blocks = [];
  const Real = window.AudioContext;
  if (refuse === 'context') {
    window.AudioContext = function () { throw new DOMException('audio is switched off', 'NotAllowedError'); };
  } else {
    window.AudioContext = class Recording extends Real {
      constructor(...args) {
        super(...args);
        window.contexts.push(this);
        this.tap = this.createGain();
        const out = super.destination;
        this.ready = this.audioWorklet.addModule('recorder.js').then(() => {
          const recorder = new AudioWorkletNode(this, 'recorder');
          recorder.port.onmessage = (e) => window.blocks.push(e.data);
          this.tap.connect(recorder).connect(out);
        });
        if (refuse === 'resume') {
          this.suspend();
          this.resume = () => Promise.reject(new DOMException('not now', 'NotAllowedError'));
        }
      }
      get destination() { return this.tap; }
    };
  }
  // What reached the output between two frames, as one array (silence where nothing was rendered).
  window.signal = (from, to) => {
    const out = new Float32Array(Math.max(0, to - from));
    for (const b of window.blocks) {
      for (let i = 0; i < b.samples.length; ++i) {
        const f = b.frame + i;
        if (f >= from && f < to) out[f - from] = b.samples[i];
      }
    }
    return Array.from(out);
  };
  window.frameNow = () => Math.round(window.contexts[0].currentTime * window.contexts[0].sampleRate);
  window.sleep = (ms) => new Promise((r) => setTimeout(r, ms));
}
