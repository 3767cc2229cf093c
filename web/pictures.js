// The game's pictures from the one bundle tools/web/pack-pictures.py makes (its layout is described
// there): fetched once, and each picture turned into an image only when a frame first asks for it.

// name -> the picture's bytes within the bundle; throws on a bundle that is not whole.
export function readBundle(bytes) {
  const text = new TextDecoder('utf-8');
  let at = 0;
  const line = () => {
    const end = bytes.indexOf(10, at);
    if (end < 0) throw new Error('picture bundle cut short in its list');
    const s = text.decode(bytes.subarray(at, end));
    at = end + 1;
    return s;
  };
  if (line() !== 'TWP1') throw new Error('not a picture bundle');
  const count = Number(line());
  if (!Number.isInteger(count) || count < 0) throw new Error('picture bundle with a broken count');
  const list = [];
  for (let i = 0; i < count; ++i) {
    const [name, length] = line().split('\t');
    const n = Number(length);
    if (!name || !Number.isInteger(n) || n < 0) throw new Error(`picture bundle with a broken entry ${i}`);
    list.push([name, n]);
  }
  const entries = new Map();
  for (const [name, n] of list) {
    if (at + n > bytes.length) throw new Error(`picture bundle cut short in ${name}`);
    entries.set(name, bytes.subarray(at, at + n));
    at += n;
  }
  if (at !== bytes.length) throw new Error('picture bundle with bytes past its last picture');
  return entries;
}

export class Pictures {
  constructor(entries) {
    this.entries = entries;
    this.images = new Map();  // name -> { image, ready, failed }
    this.pending = new Set();
  }

  // An image ready to draw, or null while it loads or when there is none by that name (failed() then).
  get(file) {
    let p = this.images.get(file);
    if (!p) p = this.start(file);
    return p.ready ? p.image : null;
  }

  // True once a picture is known not to show: not in the bundle, or not an image the browser reads.
  failed(file) {
    const p = this.images.get(file);
    return p ? p.failed : !this.entries.has(file);
  }

  // Resolves once every picture asked for so far has loaded or failed.
  async settled() {
    while (this.pending.size) await Promise.allSettled([...this.pending]);
  }

  start(file) {
    const p = { image: null, ready: false, failed: false };
    this.images.set(file, p);
    const bytes = this.entries.get(file);
    if (!bytes) {
      p.failed = true;
      console.warn(`Renderer: cannot show picture ${file} (not in the bundle)`);
      return p;
    }
    const url = URL.createObjectURL(new Blob([bytes], { type: 'image/svg+xml' }));
    const image = new Image();
    image.src = url;
    const loading = (async () => {
      try {
        await image.decode();
        // A picture without a size of its own cannot be rastered at the size it is drawn.
        if (!(image.naturalWidth > 0 && image.naturalHeight > 0)) throw new Error('it has no size');
        p.image = image;
        p.ready = true;
      } catch (e) {
        p.failed = true;
        console.warn(`Renderer: cannot show picture ${file} (${e?.message ?? e})`);
      } finally {
        URL.revokeObjectURL(url);
        this.pending.delete(loading);
      }
    })();
    this.pending.add(loading);
    return p;
  }
}

export async function loadPictures(baseUrl) {
  const response = await fetch(new URL('pictures.pack', baseUrl));
  if (!response.ok) throw new Error(`cannot load the pictures: ${response.status} ${response.statusText}`);
  return new Pictures(readBundle(new Uint8Array(await response.arrayBuffer())));
}
