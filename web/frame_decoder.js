// Reads one frame of draw commands from the bytes the C++ side encodes (src/platform/common/
// command_buffer.h, "TWC1"): little-endian, each command a kind byte and then its fields. Bytes that
// are not exactly one whole frame are refused, as the C++ decoder refuses them, so a painter never
// draws half a frame or a frame read out of step.

const kMagic = 0x31435754;

export const Kind = Object.freeze({
  clip: 0, sprite: 1, image: 2, turnedImage: 3, text: 4, textRun: 5, icon: 6, particle: 7,
});

class Reader {
  constructor(bytes) {
    this.bytes = bytes;
    this.view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    this.at = 0;
    this.utf8 = new TextDecoder('utf-8');
  }
  need(n, what) {
    if (n > this.bytes.length - this.at)
      throw new Error(`frame cut short: ${what} at byte ${this.at} runs past the end (${this.bytes.length})`);
  }
  u8(what) {
    this.need(1, what);
    return this.bytes[this.at++];
  }
  u32(what) {
    this.need(4, what);
    const v = this.view.getUint32(this.at, true);
    this.at += 4;
    return v;
  }
  i32(what) {
    this.need(4, what);
    const v = this.view.getInt32(this.at, true);
    this.at += 4;
    return v;
  }
  f32(what) {
    this.need(4, what);
    const v = this.view.getFloat32(this.at, true);
    this.at += 4;
    return v;
  }
  bool(what) {
    const b = this.u8(what);
    if (b > 1) throw new Error(`damaged frame: ${what} at byte ${this.at - 1} is ${b}, not 0 or 1`);
    return b === 1;
  }
  string(what) {
    const n = this.u32(what);
    this.need(n, what);
    const s = this.utf8.decode(this.bytes.subarray(this.at, this.at + n));
    this.at += n;
    return s;
  }
  point(what) {
    return { x: this.f32(what), y: this.f32(what) };
  }
  box(what) {
    return { x: this.f32(what), y: this.f32(what), w: this.f32(what), h: this.f32(what) };
  }
  corners(what) {
    return [this.point(what), this.point(what), this.point(what), this.point(what)];
  }
  color(what) {
    return [this.f32(what), this.f32(what), this.f32(what), this.f32(what)];
  }
}

// Each kind's fields in the order the C++ side writes them.
const readers = [
  (r) => ({ kind: Kind.clip, rect: r.bool('clip') ? r.box('clip') : null }),
  (r) => ({ kind: Kind.sprite, file: r.string('sprite'), corners: r.corners('sprite'), color: r.color('sprite') }),
  (r) => ({
    kind: Kind.image, hasSprite: r.bool('image'), file: r.string('image'), spriteSize: r.point('image'),
    area: r.box('image'), fill: r.f32('image'), slicedBorder: r.f32('image'), color: r.color('image'),
  }),
  (r) => ({
    kind: Kind.turnedImage, hasSprite: r.bool('turned image'), file: r.string('turned image'),
    corners: r.corners('turned image'), size: r.point('turned image'), fill: r.f32('turned image'),
    color: r.color('turned image'),
  }),
  () => ({ kind: Kind.text }),
  (r) => ({
    kind: Kind.textRun, chars: r.string('text run'), bold: r.bool('text run'), fontSize: r.i32('text run'),
    at: r.point('text run'), scale: r.point('text run'), color: r.color('text run'),
  }),
  (r) => ({ kind: Kind.icon, file: r.string('icon'), box: r.box('icon'), color: r.color('icon') }),
  (r) => ({ kind: Kind.particle, corners: r.corners('particle'), color: r.color('particle') }),
];

// { clear: [r, g, b, a], commands: [...] } with colours in 0..1 and places in target pixels; throws on
// bytes that are not one whole frame.
export function decodeFrame(bytes) {
  if (!(bytes instanceof Uint8Array)) throw new TypeError('a frame is a Uint8Array');
  const r = new Reader(bytes);
  const magic = r.u32('magic');
  if (magic !== kMagic) throw new Error(`not a frame of draw commands: magic 0x${magic.toString(16)}`);
  const count = r.u32('command count');
  const clear = r.color('clear colour');
  // Each command takes a byte at least, so a count past the bytes left is damage, not a large frame.
  if (count > bytes.length - r.at) throw new Error(`damaged frame: ${count} commands in ${bytes.length} bytes`);
  const commands = new Array(count);
  for (let i = 0; i < count; ++i) {
    const kind = r.u8('command kind');
    const read = readers[kind];
    if (!read) throw new Error(`damaged frame: unknown command kind ${kind} at byte ${r.at - 1}`);
    commands[i] = read(r);
  }
  if (r.at !== bytes.length) throw new Error(`damaged frame: ${bytes.length - r.at} bytes past its last command`);
  return { clear, commands };
}
