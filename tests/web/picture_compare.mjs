// Compares two pictures of the same size for what matters when two painters draw one frame: the same
// things in the same places, in the same colours. The two SVG renderers shade gradients apart (a whole
// floor a shade lighter) and anti-alias edges apart, so neither brightness nor single pixels are
// compared. Instead: the edges (where brightness jumps, as at every outline of this art) of each
// picture must lie within `reach` pixels of an edge of the other, and each block's mean colour (its
// Cb and Cr, brightness aside) must be within `colour` of the other's. A picture missing or out of
// place leaves edges without a match; one tinted otherwise changes its blocks' colour. Plain arrays of
// RGBA bytes, so it runs in the page.

function lumas(p, n) {
  const y = new Float32Array(n);
  for (let k = 0, i = 0; k < n; ++k, i += 4) y[k] = 0.299 * p[i] + 0.587 * p[i + 1] + 0.114 * p[i + 2];
  return y;
}

// 1 where brightness changes by more than `jump` across a pixel, across or down.
function edges(y, w, h, jump) {
  const e = new Uint8Array(w * h);
  for (let r = 1; r < h - 1; ++r) {
    for (let c = 1, k = r * w + 1; c < w - 1; ++c, ++k) {
      if (Math.abs(y[k + 1] - y[k - 1]) + Math.abs(y[k + w] - y[k - w]) > jump) e[k] = 1;
    }
  }
  return e;
}

// Each pixel set when one within `r` (a square) is set.
function grow(e, w, h, r) {
  const across = new Uint8Array(w * h), out = new Uint8Array(w * h);
  for (let row = 0; row < h; ++row) {
    let last = -1e9;
    for (let c = 0; c < w + r; ++c) {
      if (c < w && e[row * w + c]) last = c;
      const at = c - r;
      if (at >= 0 && c - last <= 2 * r) across[row * w + at] = 1;
    }
  }
  for (let c = 0; c < w; ++c) {
    let last = -1e9;
    for (let row = 0; row < h + r; ++row) {
      if (row < h && across[row * w + c]) last = row;
      const at = row - r;
      if (at >= 0 && row - last <= 2 * r) out[at * w + c] = 1;
    }
  }
  return out;
}

// The largest patch of blocks set that touch side by side or corner to corner: its size and bounds.
function largestPatch(off, bw, bh) {
  const seen = new Uint8Array(bw * bh);
  let largest = 0, at = null;
  for (let start = 0; start < off.length; ++start) {
    if (!off[start] || seen[start]) continue;
    const stack = [start];
    seen[start] = 1;
    let size = 0, x0 = bw, y0 = bh, x1 = 0, y1 = 0;
    while (stack.length) {
      const k = stack.pop();
      ++size;
      const x = k % bw, y = (k - x) / bw;
      x0 = Math.min(x0, x), y0 = Math.min(y0, y), x1 = Math.max(x1, x), y1 = Math.max(y1, y);
      for (let dy = -1; dy <= 1; ++dy) {
        for (let dx = -1; dx <= 1; ++dx) {
          const nx = x + dx, ny = y + dy;
          const j = ny * bw + nx;
          if (nx >= 0 && ny >= 0 && nx < bw && ny < bh && off[j] && !seen[j]) {
            seen[j] = 1;
            stack.push(j);
          }
        }
      }
    }
    if (size > largest) {
      largest = size;
      at = { x: x0, y: y0, w: x1 - x0 + 1, h: y1 - y0 + 1 };
    }
  }
  return { largest, at };
}

// { largest: blocks in the largest patch of neighbouring blocks off, at: its bounds in pixels, share:
//   of blocks off, blocks, off: 1 per block off } for RGBA `a` and `b` of width x height. A block
//   (`block` pixels square) is off when more than `unmatched` of its pixels are edges of one picture
//   (a jump above `jump`) with no edge of the other (above half of it) within `reach`, or when its
//   mean colour (Cb or Cr, 0..255) differs by more than `colour`.
export function compare(a, b, width, height,
  { block = 8, jump = 96, reach = 3, unmatched = 3, colour = 48 } = {}) {
  const n = width * height;
  const ya = lumas(a, n), yb = lumas(b, n);
  // A strong edge in one is matched by a faint one in the other: a gradient shaded apart can take an
  // edge's contrast from above the bar to just below it.
  const ea = edges(ya, width, height, jump), eb = edges(yb, width, height, jump);
  const na = grow(edges(ya, width, height, jump / 2), width, height, reach);
  const nb = grow(edges(yb, width, height, jump / 2), width, height, reach);
  const bw = Math.ceil(width / block), bh = Math.ceil(height / block);
  const lone = new Uint16Array(bw * bh);
  const sums = new Float64Array(bw * bh * 6);  // r g b of a, r g b of b
  for (let r = 0; r < height; ++r) {
    const br = ((r / block) | 0) * bw;
    for (let c = 0, k = r * width; c < width; ++c, ++k) {
      const j = br + ((c / block) | 0);
      if ((ea[k] && !nb[k]) || (eb[k] && !na[k])) ++lone[j];
      const i = k * 4;
      for (let ch = 0; ch < 3; ++ch) {
        sums[j * 6 + ch] += a[i + ch];
        sums[j * 6 + 3 + ch] += b[i + ch];
      }
    }
  }
  const off = new Uint8Array(bw * bh);
  let offCount = 0;
  for (let j = 0; j < off.length; ++j) {
    const s = sums.subarray(j * 6, j * 6 + 6);
    const ya = 0.299 * s[0] + 0.587 * s[1] + 0.114 * s[2], yb = 0.299 * s[3] + 0.587 * s[4] + 0.114 * s[5];
    const dc = Math.max(Math.abs(s[2] - ya - (s[5] - yb)), Math.abs(s[0] - ya - (s[3] - yb))) / (block * block);
    if (lone[j] > unmatched || dc > colour) {
      off[j] = 1;
      ++offCount;
    }
  }
  const { largest, at } = largestPatch(off, bw, bh);
  return {
    largest, share: offCount / off.length, blocks: off.length, bw, off: Array.from(off),
    at: at && { x: at.x * block, y: at.y * block, w: at.w * block, h: at.h * block },
  };
}
