// The page's fonts: DejaVu Sans and Sans Bold cut down to the game's letters (tools/web/subset-fonts.py)
// and measured as the window's SDL_ttf measures them, so the C++ layout breaks lines in the page where
// it breaks them in the window. SDL_ttf sums each glyph's hinted advance in whole pixels, without
// kerning, and takes the string's width from the leftmost to the rightmost drawn pixel; the metrics file
// holds those hinted numbers as differences from the outlines'. A letter the file does not hold, or a
// size past its range, is measured by the browser in the font the page falls back to.
// The family both faces are loaded under; the painter draws in it.
export const fontFamily = 'TidewellSans';

let metrics = null;
let index = null;  // letter -> its place in metrics.chars
let measurer = null;

export async function loadFonts(baseUrl) {
  const face = (file, weight) => new FontFace(fontFamily, `url(${new URL(file, baseUrl)}) format('woff')`, { weight });
  const faces = [face('fonts/DejaVuSans.woff', '400'), face('fonts/DejaVuSans-Bold.woff', '700')];
  const response = await fetch(new URL('fonts/font-metrics.json', baseUrl));
  if (!response.ok) throw new Error(`cannot load the font metrics: ${response.status} ${response.statusText}`);
  const loaded = await Promise.all(faces.map((f) => f.load()));
  for (const f of loaded) document.fonts.add(f);
  useMetrics(await response.json());
}

// Takes the metrics file's contents (for tests that read it themselves).
export function useMetrics(m) {
  metrics = m;
  index = new Map();
  [...m.chars].forEach((c, i) => index.set(c, i));
}

const ceil26 = (v) => Math.ceil(v - 1e-9);

// SDL_ttf's line skip and ascent of the regular face: the design units scaled to the size and rounded
// up, as FreeType's 26.6 numbers are.
function fontMetrics(size) {
  if (!metrics || !(size > 0)) return null;
  const k = size / metrics.unitsPerEm;
  return {
    lineHeight: ceil26((metrics.ascender - metrics.descender + metrics.lineGap) * k),
    ascent: ceil26(metrics.ascender * k),
  };
}

function browserWidth(chars, bold, size) {
  if (!measurer) measurer = new OffscreenCanvas(1, 1).getContext('2d');
  measurer.font = `${bold ? 'bold ' : ''}${size}px ${fontFamily}, sans-serif`;
  return Math.round(measurer.measureText(chars).width);
}

// The run as SDL_ttf lays it out: `width` its picture's width, `left` where its picture starts from
// the first pen position (below 0 for a letter that reaches left of it), `pen` where the pen ends.
function hinted(chars, bold, size) {
  const face = metrics.faces[bold ? 'bold' : 'regular'];
  const k = size / metrics.unitsPerEm;
  const row = (size - metrics.minSize) * metrics.chars.length * 3;
  let x = 0, minX = 0, maxX = 0;
  for (const c of chars) {
    const i = index.get(c);
    if (i === undefined) return null;
    const h = row + i * 3;
    const left = Math.floor(face.xMin[i] * k) + face.hinted[h + 1];
    const right = Math.ceil(face.xMax[i] * k) + face.hinted[h + 2];
    minX = Math.min(minX, x + left);
    maxX = Math.max(maxX, x + right);
    x += Math.round(face.advance[i] * k) + face.hinted[h];
  }
  return { width: Math.max(maxX, x) - minX, left: minX, pen: x };
}

// hinted() for the sizes and letters the metrics hold, else null.
export function hintedRun(chars, bold, size) {
  if (!metrics || !Number.isInteger(size) || size < metrics.minSize || size > metrics.maxSize) return null;
  return hinted(chars, bold, size);
}

export const textMeasure = {
  metrics: fontMetrics,
  // The width in whole pixels of one run of letters of one style.
  width(chars, bold, size) {
    if (!metrics || !(size > 0)) return 0;
    const run = hintedRun(chars, bold, size);
    return run ? run.width : browserWidth(chars, bold, size);
  },
};
