// Hands every rendered block of what reaches it to the page, with the frame it starts at.
class Recorder extends AudioWorkletProcessor {
  process(inputs) {
    const channel = inputs[0] && inputs[0][0];
    this.port.postMessage({ frame: currentFrame, samples: channel ? channel.slice() : new Float32Array(128) });
    return true;
  }
}
registerProcessor('recorder', Recorder);
