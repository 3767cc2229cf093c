// Paints one frame of draw commands on a 2D canvas the way the window's painter draws them: pictures
// copied onto whole pixels at the size they are rastered at, tints multiplying each channel, faded by
// their alpha, turned pictures as an affine map of their corners, sliced frames with their corners
// unstretched, texts in DejaVu at the place and size the C++ layout gave them, particles as soft dots.
import { decodeFrame, Kind } from './frame_decoder.js';
import { fontFamily, hintedRun, textMeasure } from './fonts.js';
import { makeCanvas, RasterCache, Tints } from './raster_cache.js';

export { decodeFrame };

// Corners this close (in target pixels) to a line of pixels count as upright.
const kUprightSlack = 0.01;
const kDotPixels = 32;
const kDotTints = 256;

const channel = (v) => Math.round(Math.min(Math.max(v, 0), 1) * 255);
const toRgba = (c) => [channel(c[0]), channel(c[1]), channel(c[2]), channel(c[3])];
// The first pixel whose centre is at or past `edge`: the rule SDL's triangles fill by.
const firstPixel = (edge) => Math.ceil(edge - 0.5);

// The whole pixels a rect covers.
export function snap(r) {
  const x = firstPixel(r.x), y = firstPixel(r.y);
  return { x, y, w: Math.max(0, firstPixel(r.x + r.w) - x), h: Math.max(0, firstPixel(r.y + r.h) - y) };
}

// The upright rect four corners (bottom-left, bottom-right, top-right, top-left) span and whether the
// picture is mirrored across it; null when the quad is turned.
export function upright(c) {
  const same = (a, b) => Math.abs(a - b) <= kUprightSlack;
  if (!same(c[0].y, c[1].y) || !same(c[2].y, c[3].y) || !same(c[0].x, c[3].x) || !same(c[1].x, c[2].x))
    return null;
  return {
    rect: {
      x: Math.min(c[0].x, c[1].x), y: Math.min(c[0].y, c[3].y),
      w: Math.abs(c[1].x - c[0].x), h: Math.abs(c[0].y - c[3].y),
    },
    mirrorX: c[1].x < c[0].x,
    mirrorY: c[3].y > c[0].y,
  };
}

function makeDot() {
  const canvas = makeCanvas(kDotPixels, kDotPixels);
  const g = canvas.getContext('2d');
  const data = g.createImageData(kDotPixels, kDotPixels);
  const r = kDotPixels / 2;
  for (let y = 0; y < kDotPixels; ++y) {
    for (let x = 0; x < kDotPixels; ++x) {
      const d = Math.hypot(x + 0.5 - r, y + 0.5 - r) / r;
      const i = (y * kDotPixels + x) * 4;
      data.data[i] = data.data[i + 1] = data.data[i + 2] = 255;
      data.data[i + 3] = Math.round(Math.min(Math.max((1 - d) / 0.35, 0), 1) * 255);
    }
  }
  g.putImageData(data, 0, 0);
  return canvas;
}

export class Painter {
  constructor(canvas, pictures) {
    this.canvas = canvas;
    this.g = canvas.getContext('2d', { alpha: false });
    this.pictures = pictures;
    this.cache = new RasterCache(pictures);
    // Particles fade through colours frame by frame, so the dot keeps many of them.
    const dot = makeDot();
    this.dot = new Tints(dot, kDotTints, (rgb) => dotIn(dot, rgb));
    this.clip = null;
    this.widths = new Map();
  }

  paint(bytes) {
    const frame = decodeFrame(bytes);
    const g = this.g;
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.globalAlpha = 1;
    g.imageSmoothingEnabled = true;
    const [r, gr, b] = toRgba(frame.clear);
    g.fillStyle = `rgb(${r},${gr},${b})`;
    g.fillRect(0, 0, this.canvas.width, this.canvas.height);
    this.clip = null;
    g.save();
    for (const c of frame.commands) {
      switch (c.kind) {
        case Kind.clip: this.setClip(c.rect); break;
        case Kind.sprite: this.sprite(c); break;
        case Kind.image: this.image(c); break;
        case Kind.turnedImage: this.turnedImage(c); break;
        case Kind.textRun: this.textRun(c); break;
        case Kind.icon: this.icon(c); break;
        case Kind.particle: this.quad(this.dot, c.corners, [0, 0, 1, 1], toRgba(c.color)); break;
        default: break;
      }
    }
    g.restore();
    this.cache.endFrame();
    return frame;
  }

  setClip(rect) {
    const g = this.g;
    g.restore();
    g.save();
    this.clip = null;
    if (!rect) return;
    const x = Math.floor(rect.x), y = Math.floor(rect.y);
    this.clip = { x, y, w: Math.ceil(rect.x + rect.w) - x, h: Math.ceil(rect.y + rect.h) - y };
    g.beginPath();
    g.rect(this.clip.x, this.clip.y, this.clip.w, this.clip.h);
    g.clip();
  }

  // What the canvas shows now: the whole of it, cut by the clip.
  shown() {
    const W = this.canvas.width, H = this.canvas.height;
    if (!this.clip) return { x: 0, y: 0, w: W, h: H };
    const c = this.clip;
    const x = Math.max(0, c.x), y = Math.max(0, c.y);
    return { x, y, w: Math.max(0, Math.min(W, c.x + c.w) - x), h: Math.max(0, Math.min(H, c.y + c.h) - y) };
  }

  sprite(c) {
    const rgba = toRgba(c.color);
    const up = upright(c.corners);
    // A picture on its way is left out for now; one that cannot be shown (or none named) is drawn as
    // its rect in its colour, as the window draws it.
    const loading = () => c.file && !this.pictures.failed?.(c.file);
    let r = null;
    if (up) {
      const px = snap(up.rect);
      if (px.w <= 0 || px.h <= 0) return;
      if (!up.mirrorX && !up.mirrorY && this.tiled(c.file, up.rect, rgba)) return;
      r = this.cache.get(c.file, px.w, px.h);
      if (!r && loading()) return;
      if (r && (up.mirrorX || up.mirrorY)) this.mirrored(r, px, up.mirrorX, up.mirrorY, rgba);
      else this.rect(r, up.rect, [0, 0, 1, 1], rgba);
    } else {
      const len = (a, b) => Math.round(Math.hypot(b.x - a.x, b.y - a.y));
      r = this.cache.get(c.file, len(c.corners[0], c.corners[1]), len(c.corners[0], c.corners[3]));
      if (!r && loading()) return;
      this.quad(r, c.corners, [0, 0, 1, 1], rgba);
    }
    // With an outline, so a scene drawn without its pictures still shows where everything is.
    if (!r && c.file) this.outline(c.corners, c.color);
  }

  image(c) {
    const rgba = toRgba(c.color);
    const px = snap(c.area);
    const filled = { x: c.area.x, y: c.area.y, w: c.area.w * c.fill, h: c.area.h };
    if (c.hasSprite && c.slicedBorder > 0 && c.fill >= 1) return this.sliced(c, rgba);
    if (c.hasSprite && c.fill >= 1 && this.tiled(c.file, c.area, rgba)) return;
    const r = c.hasSprite && px.w > 0 && px.h > 0 ? this.cache.get(c.file, px.w, px.h) : null;
    // Still on its way: nothing, rather than a flat rect that flashes for a frame.
    if (!r && c.hasSprite && !this.pictures.failed?.(c.file)) return;
    this.rect(r, filled, [0, 0, c.fill, 1], rgba);
  }

  turnedImage(c) {
    const w = Math.round(c.size.x), h = Math.round(c.size.y);
    const r = c.hasSprite && w > 0 && h > 0 ? this.cache.get(c.file, w, h) : null;
    if (!r && c.hasSprite && !this.pictures.failed?.(c.file)) return;
    this.quad(r, c.corners, [0, 0, c.fill, 1], toRgba(c.color));
  }

  textRun(c) {
    const font = textMeasure.metrics(c.fontSize);
    if (!font) return;
    const rgba = toRgba(c.color);
    if (rgba[3] === 0) return;
    const g = this.g;
    g.globalAlpha = rgba[3] / 255;
    g.fillStyle = `rgb(${rgba[0]},${rgba[1]},${rgba[2]})`;
    g.font = `${c.bold ? 'bold ' : ''}${c.fontSize}px ${fontFamily}, sans-serif`;
    g.textBaseline = 'alphabetic';
    // Placed as the window places its rendered string: the picture's top left on whole pixels, the pen
    // starting where the picture's first letter reaches left of it, and the letters spread to end where
    // the hinted ones end, so a run is as long in the page as in the window.
    const x = firstPixel(c.at.x), y = firstPixel(c.at.y);
    const run = hintedRun(c.chars, c.bold, c.fontSize);
    let spread = 1, from = 0;
    if (run) {
      const natural = this.naturalWidth(g.font, c.chars);
      if (natural > 0 && run.pen > 0) spread = run.pen / natural;
      from = -run.left;
    }
    g.setTransform(c.scale.x * spread, 0, 0, c.scale.y, x + from * c.scale.x, y);
    g.fillText(c.chars, 0, font.ascent);
    g.setTransform(1, 0, 0, 1, 0, 0);
  }

  // The browser's own width of a run, kept for the runs drawn again and again.
  naturalWidth(font, chars) {
    const key = `${font}|${chars}`;
    let w = this.widths.get(key);
    if (w === undefined) {
      w = this.g.measureText(chars).width;
      if (this.widths.size > 2000) this.widths.clear();
      this.widths.set(key, w);
    }
    return w;
  }

  icon(c) {
    const px = snap(c.box);
    const r = this.cache.get(c.file, Math.max(1, px.w), Math.max(1, px.h));
    if (!r && !this.pictures.failed?.(c.file)) return;
    // An icon keeps its own colours; only the text's fading reaches it.
    const rgba = r ? [255, 255, 255, channel(c.color[3])] : toRgba(c.color);
    this.rect(r, c.box, [0, 0, 1, 1], rgba);
  }

  // A frame's picture with its corners copied as they are and its edges and middle stretched.
  sliced(c, rgba) {
    const area = c.area;
    const aspect = c.spriteSize.y > 0 ? c.spriteSize.x / c.spriteSize.y : 1;
    const height = Math.min(area.w / aspect, area.h);
    const rh = Math.max(1, Math.round(height)), rw = Math.max(1, Math.round(height * aspect));
    const r = this.cache.get(c.file, rw, rh);
    if (!r && !this.pictures.failed?.(c.file)) return;
    const b = c.slicedBorder * Math.min(rw, rh);
    const bu = b / rw, bv = b / rh;
    const xs = [area.x, area.x + b, area.x + area.w - b, area.x + area.w];
    const ys = [area.y, area.y + b, area.y + area.h - b, area.y + area.h];
    const us = [0, bu, 1 - bu, 1], vs = [0, bv, 1 - bv, 1];
    for (let i = 0; i < 3; ++i) {
      for (let j = 0; j < 3; ++j) {
        if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
        this.rect(r, { x: xs[i], y: ys[j], w: xs[i + 1] - xs[i], h: ys[j + 1] - ys[j] },
          [us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]], rgba);
      }
    }
  }

  // A large picture from its tiles, placed on whole pixels from its corner at its size rounded; false
  // for one that is not held in tiles.
  tiled(file, rect, rgba) {
    const corner = snap(rect);
    const w = Math.round(rect.w), h = Math.round(rect.h);
    if (!file || w * h <= 1024 * 1024) return false;
    const shown = this.shown();
    const vis = {
      x: Math.max(shown.x, corner.x) - corner.x, y: Math.max(shown.y, corner.y) - corner.y,
    };
    vis.w = Math.min(shown.x + shown.w, corner.x + w) - corner.x - vis.x;
    vis.h = Math.min(shown.y + shown.h, corner.y + h) - corner.y - vis.y;
    if (vis.w <= 0 || vis.h <= 0) return this.cache.source(file) !== null;
    const tiles = this.cache.tiles(file, w, h, vis);
    if (!tiles) return false;
    if (rgba[3] === 0) return true;
    const g = this.g;
    g.globalAlpha = rgba[3] / 255;
    for (const [x, y, t] of tiles) g.drawImage(t.in(rgba), corner.x + x, corner.y + y);
    return true;
  }

  // A picture's part `uv` (0..1, v down) over the whole pixels of an upright rect; without a raster, a
  // flat rect of the colour.
  rect(r, rect, uv, rgba) {
    if (rgba[3] === 0) return;
    const t = snap(rect);
    if (t.w <= 0 || t.h <= 0) return;
    const g = this.g;
    g.globalAlpha = rgba[3] / 255;
    if (!r) {
      g.fillStyle = `rgb(${rgba[0]},${rgba[1]},${rgba[2]})`;
      g.fillRect(t.x, t.y, t.w, t.h);
      return;
    }
    const src = r.in(rgba);
    const W = src.width, H = src.height;
    const sx = uv[0] * W, sy = uv[1] * H, sw = uv[2] * W, sh = uv[3] * H;
    if (Math.round(sw) === t.w && Math.round(sh) === t.h && Math.round(sx) === sx && Math.round(sy) === sy) {
      g.drawImage(src, sx, sy, t.w, t.h, t.x, t.y, t.w, t.h);
      return;
    }
    const x0 = Math.round(sx), y0 = Math.round(sy);
    const w0 = Math.max(1, Math.round(sx + sw) - x0), h0 = Math.max(1, Math.round(sy + sh) - y0);
    g.drawImage(src, x0, y0, Math.min(w0, W - x0), Math.min(h0, H - y0), t.x, t.y, t.w, t.h);
  }

  mirrored(r, px, mirrorX, mirrorY, rgba) {
    if (rgba[3] === 0) return;
    const g = this.g;
    g.globalAlpha = rgba[3] / 255;
    g.setTransform(mirrorX ? -1 : 1, 0, 0, mirrorY ? -1 : 1, mirrorX ? px.x + px.w : px.x,
      mirrorY ? px.y + px.h : px.y);
    g.drawImage(r.in(rgba), 0, 0, px.w, px.h);
    g.setTransform(1, 0, 0, 1, 0, 0);
  }

  // A picture's part `uv` over four corners, as an affine map of its top-left, top-right and
  // bottom-left corners; an upright quad that is not mirrored is a plain copy.
  quad(r, c, uv, rgba) {
    if (rgba[3] === 0) return;
    const up = upright(c);
    if (up && (!r || (!up.mirrorX && !up.mirrorY))) return this.rect(r, up.rect, uv, rgba);
    const g = this.g;
    g.globalAlpha = rgba[3] / 255;
    if (!r) {
      g.fillStyle = `rgb(${rgba[0]},${rgba[1]},${rgba[2]})`;
      g.beginPath();
      g.moveTo(c[0].x, c[0].y);
      for (let i = 1; i < 4; ++i) g.lineTo(c[i].x, c[i].y);
      g.closePath();
      g.fill();
      return;
    }
    const src = r.in(rgba);
    const W = src.width, H = src.height;
    const [tl, tr, bl] = [c[3], c[2], c[0]];
    g.setTransform(tr.x - tl.x, tr.y - tl.y, bl.x - tl.x, bl.y - tl.y, tl.x, tl.y);
    g.drawImage(src, uv[0] * W, uv[1] * H, Math.max(uv[2] * W, 1e-3), Math.max(uv[3] * H, 1e-3), 0, 0, 1, 1);
    g.setTransform(1, 0, 0, 1, 0, 0);
  }

  outline(c, color) {
    const rgba = toRgba([color[0] * 0.45, color[1] * 0.45, color[2] * 0.45, color[3]]);
    if (rgba[3] === 0) return;
    const g = this.g;
    g.globalAlpha = rgba[3] / 255;
    g.strokeStyle = `rgb(${rgba[0]},${rgba[1]},${rgba[2]})`;
    g.lineWidth = 1;
    // Through the middle of the pixels SDL's lines light, not along their edges.
    g.beginPath();
    g.moveTo(c[0].x + 0.5, c[0].y + 0.5);
    for (let i = 1; i < 4; ++i) g.lineTo(c[i].x + 0.5, c[i].y + 0.5);
    g.closePath();
    g.stroke();
  }
}

// The dot in one colour: white with the dot's alpha, so the colour fills it and its alpha cuts it out.
function dotIn(dot, rgb) {
  const t = makeCanvas(kDotPixels, kDotPixels);
  const g = t.getContext('2d');
  g.fillStyle = `rgb(${rgb[0]},${rgb[1]},${rgb[2]})`;
  g.fillRect(0, 0, kDotPixels, kDotPixels);
  g.globalCompositeOperation = 'destination-in';
  g.drawImage(dot, 0, 0);
  return t;
}
