// The painter's pictures kept rasterised at the sizes they are drawn at, as the window's texture cache
// keeps them: a copy onto the canvas is then a plain blit rather than an SVG drawn anew each frame. A
// picture drawn at one size for kSteadyFrames frames running (or the first time at all) gets a raster of
// exactly that size; one whose size keeps changing (a pulsing or growing body) is served from size steps
// a quarter octave apart and scaled down. Tinted copies are made once per colour (the colour multiplies
// each channel, as SDL's colour modulation does) and go with their raster. A picture drawn larger than
// kTiledPixels (a ground, the map) is held in tiles of kTileSide, each made once the canvas shows it.

export const kSteadyFrames = 6;
const kKeepFrames = 300;
const kKeepLargeFrames = 30;
const kLargePixels = 1024 * 1024;
const kMaxSide = 4096;
const kMaxPixels = 2048 * 2048;
export const kTiledPixels = 1024 * 1024;
export const kTileSide = 256;
const kKeepTileFrames = 120;
const kStepsPerOctave = 4;
// Tinted copies one raster keeps: a colour that changes every frame would otherwise pile them up.
const kTintsPerRaster = 8;

export function makeCanvas(w, h) {
  if (typeof OffscreenCanvas !== 'undefined') return new OffscreenCanvas(w, h);
  const c = document.createElement('canvas');
  c.width = w;
  c.height = h;
  return c;
}

// A copy of `source` with every channel multiplied by rgb (0..255), alpha kept.
export function tinted(source, rgb) {
  const w = source.width, h = source.height;
  const out = makeCanvas(w, h);
  const g = out.getContext('2d', { willReadFrequently: true });
  g.drawImage(source, 0, 0);
  const data = g.getImageData(0, 0, w, h);
  const p = data.data;
  const [r, gr, b] = rgb;
  for (let i = 0; i < p.length; i += 4) {
    p[i] = (p[i] * r + 127) / 255;
    p[i + 1] = (p[i + 1] * gr + 127) / 255;
    p[i + 2] = (p[i + 2] * b + 127) / 255;
  }
  g.putImageData(data, 0, 0);
  return out;
}

// Coloured copies of one picture, made by `make(rgb)` once per colour and kept, the one used last kept
// longest, up to `limit` of them: a colour that changes every frame would otherwise pile them up. White
// is the picture itself.
export class Tints {
  constructor(canvas, limit, make) {
    this.canvas = canvas;
    this.limit = limit;
    this.make = make;
    this.copies = new Map();
  }
  in(rgb) {
    if (rgb[0] === 255 && rgb[1] === 255 && rgb[2] === 255) return this.canvas;
    const key = (rgb[0] << 16) | (rgb[1] << 8) | rgb[2];
    let t = this.copies.get(key);
    if (t) {
      this.copies.delete(key);
    } else {
      t = this.make(rgb);
      if (this.copies.size >= this.limit) this.copies.delete(this.copies.keys().next().value);
    }
    this.copies.set(key, t);
    return t;
  }
}

class Raster {
  constructor(canvas, frame) {
    this.canvas = canvas;
    this.lastDrawn = frame;
    this.tints = new Tints(canvas, kTintsPerRaster, (rgb) => tinted(canvas, rgb));
  }
  // The raster in `rgb`, white meaning itself.
  in(rgb) {
    return this.tints.in(rgb);
  }
}

class Source {
  constructor(image) {
    this.image = image;
    this.width = image.naturalWidth || image.width;
    this.height = image.naturalHeight || image.height;
    this.rasters = new Map();
    this.tiles = new Map();
    this.askedLast = new Map();
    this.askedNow = new Map();
  }
}

export class RasterCache {
  constructor(pictures) {
    this.pictures = pictures;
    this.frame = 1;
    this.sources = new Map();
  }

  // The picture's source once it has loaded; null while it loads or when it cannot be shown.
  source(file) {
    let s = this.sources.get(file);
    if (s) return s;
    const image = file ? this.pictures.get(file) : null;
    if (!image) return null;
    s = new Source(image);
    if (!(s.width > 0 && s.height > 0)) return null;
    this.sources.set(file, s);
    return s;
  }

  framesAsked(s, key) {
    let n = s.askedNow.get(key);
    if (n === undefined) {
      n = (s.askedLast.get(key) ?? 0) + 1;
      s.askedNow.set(key, n);
    }
    return n;
  }

  static bounded(s, w, h) {
    if (w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels) return [w, h];
    const scale = Math.min(Math.sqrt(kMaxPixels / (s.width * s.height)), kMaxSide / s.width, kMaxSide / s.height);
    return [Math.max(1, Math.floor(s.width * scale)), Math.max(1, Math.floor(s.height * scale))];
  }

  // A raster of `file` for drawing at w x h pixels (perhaps of another size: a size step or a bound),
  // or null while it loads or when it cannot be shown.
  get(file, w, h) {
    const s = this.source(file);
    if (!s) return null;
    w = Math.max(1, w);
    h = Math.max(1, h);
    const key = w * 65536 + h;
    const steady = (s.rasters.size === 0 && s.tiles.size === 0) || this.framesAsked(s, key) >= kSteadyFrames;
    const exact = RasterCache.bounded(s, w, h);
    let want = exact;
    if (!steady) {
      const scale = Math.max(w / s.width, h / s.height);
      const step = 2 ** (Math.ceil(Math.log2(scale) * kStepsPerOctave - 1e-3) / kStepsPerOctave);
      want = RasterCache.bounded(s, Math.max(Math.ceil(s.width * step), w), Math.max(Math.ceil(s.height * step), h));
    }
    let r = s.rasters.get(exact[0] * 65536 + exact[1]) ?? s.rasters.get(want[0] * 65536 + want[1]);
    if (!r) {
      const canvas = makeCanvas(want[0], want[1]);
      canvas.getContext('2d').drawImage(s.image, 0, 0, want[0], want[1]);
      r = new Raster(canvas, this.frame);
      s.rasters.set(want[0] * 65536 + want[1], r);
    }
    r.lastDrawn = this.frame;
    return r;
  }

  // The tiles of `file` drawn at w x h pixels that touch `visible` (a rect in the picture's own pixels),
  // as [x, y, raster]; null for a picture that is not held in tiles, or while its size keeps changing.
  tiles(file, w, h, visible) {
    if (w * h <= kTiledPixels) return null;
    const s = this.source(file);
    if (!s) return null;
    const key = w * 65536 + h;
    let known = false;
    for (const t of s.tiles.values()) {
      if (t.drawn === key) {
        known = true;
        break;
      }
    }
    if (!known && !(s.tiles.size === 0 && s.rasters.size === 0) && this.framesAsked(s, key) < kSteadyFrames)
      return null;
    const out = [];
    const x0 = Math.max(0, Math.floor(visible.x / kTileSide) * kTileSide);
    const y0 = Math.max(0, Math.floor(visible.y / kTileSide) * kTileSide);
    const x1 = Math.min(w, visible.x + visible.w), y1 = Math.min(h, visible.y + visible.h);
    for (let y = y0; y < y1; y += kTileSide) {
      for (let x = x0; x < x1; x += kTileSide) {
        const id = `${key}:${x}:${y}`;
        let t = s.tiles.get(id);
        if (!t) {
          const tw = Math.min(kTileSide, w - x), th = Math.min(kTileSide, h - y);
          const canvas = makeCanvas(tw, th);
          // The part of the picture this tile shows, drawn at the whole picture's scale.
          const kx = s.width / w, ky = s.height / h;
          canvas.getContext('2d').drawImage(s.image, x * kx, y * ky, tw * kx, th * ky, 0, 0, tw, th);
          t = new Raster(canvas, this.frame);
          t.drawn = key;
          s.tiles.set(id, t);
        }
        t.lastDrawn = this.frame;
        out.push([x, y, t]);
      }
    }
    return out;
  }

  // Ends a frame: what no frame has drawn for a while is let go.
  endFrame() {
    ++this.frame;
    for (const s of this.sources.values()) {
      [s.askedLast, s.askedNow] = [s.askedNow, s.askedLast];
      s.askedNow.clear();
      for (const [k, r] of s.rasters) {
        const large = r.canvas.width * r.canvas.height > kLargePixels;
        if (this.frame - r.lastDrawn > (large ? kKeepLargeFrames : kKeepFrames)) s.rasters.delete(k);
      }
      for (const [k, t] of s.tiles) {
        if (this.frame - t.lastDrawn > kKeepTileFrames) s.tiles.delete(k);
      }
    }
  }
}
