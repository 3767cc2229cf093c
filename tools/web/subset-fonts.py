#!/usr/bin/env python3
"""Makes the page's fonts: DejaVu Sans and Sans Bold cut down to the letters the game can show (the
texts of content/ and of the scene and game code, Latin-1 and common punctuation for names a player
types), as WOFF files the page loads with the FontFace API, and the measures the page needs to break
lines exactly where the window breaks them.

    tools/web/subset-fonts.py [--fonts DIR] OUT_DIR

writes OUT_DIR/DejaVuSans.woff, OUT_DIR/DejaVuSans-Bold.woff and OUT_DIR/font-metrics.json (which
the page's build compresses beside it). The window measures text with SDL_ttf, whose widths come from
FreeType's hinted glyphs: each glyph's advance and its drawn left and right edge, in whole pixels at
each size, summed without kerning. A browser measures unhinted outlines instead, so the widths drift
a pixel every few letters. The fonts keep no kerning or ligatures, so the page draws letters as the
window does, one after the other.
The metrics file therefore holds, read from SDL_ttf itself at every size from kMinSize to kMaxSize,
those three numbers for every letter of the fonts, written as their difference from the unhinted
outline's own (mostly 0), which the page adds back (web/fonts.js). font-metrics.json:

    { "unitsPerEm", "ascender", "descender", "lineGap": the regular face's (hhea) design units,
      "minSize", "maxSize", "chars": the letters measured, in order,
      "faces": { "regular" | "bold": { "advance", "xMin", "xMax": design units per letter,
                                       "hinted": for each size, for each letter, three numbers:
                                                 advance, left edge and right edge in pixels minus
                                                 round(advance), floor(xMin) and ceil(xMax) scaled } } }

Needs python3-fonttools and SDL2_ttf (libSDL2_ttf-2.0.so.0), both of which the native build has.
"""
import argparse
import ctypes
import gzip
import json
import logging
import math
import os
import re
import sys

try:
    from fontTools import subset
    from fontTools.ttLib import TTFont
except ImportError:  # a python of its own (pyenv) beside Debian's, which has the package
    sys.path.append('/usr/lib/python3/dist-packages')
    from fontTools import subset
    from fontTools.ttLib import TTFont

# fontTools says it drops FontForge's own table (FFTM), which no browser reads.
logging.getLogger('fontTools.subset').setLevel(logging.ERROR)

kMinSize, kMaxSize = 6, 128
kFaces = {'regular': 'DejaVuSans', 'bold': 'DejaVuSans-Bold'}
# Printable Latin-1 and the punctuation a name or a message may hold beyond it.
kRanges = [(0x20, 0x7e), (0xa0, 0xff), (0x2010, 0x2027), (0x2030, 0x203a), (0x20ac, 0x20ac), (0x2122, 0x2122)]


def game_texts(root):
    """Every letter of the string literals of the game's code and the texts of its data files."""
    letters = set()
    literal = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
    for folder in ['src/content', 'src/game', 'src/host']:
        for where, _, files in os.walk(os.path.join(root, folder)):
            for f in files:
                if f.endswith(('.cpp', '.h')):
                    with open(os.path.join(where, f), encoding='utf-8') as src:
                        for m in literal.finditer(src.read()):
                            letters.update(m.group(1))

    def walk(v):
        if isinstance(v, str):
            letters.update(v)
        elif isinstance(v, list):
            for x in v:
                walk(x)
        elif isinstance(v, dict):
            for k, x in v.items():
                walk(k)
                walk(x)

    data = os.path.join(root, 'content', 'data')
    for f in sorted(os.listdir(data)):
        if f.endswith('.json'):
            with open(os.path.join(data, f), encoding='utf-8') as src:
                walk(json.load(src))
    return {c for c in letters if ord(c) >= 0x20}


class SdlTtf:
    """The window's own measures: SDL_ttf's glyph metrics at a pixel size."""

    def __init__(self):
        self.lib = ctypes.CDLL('libSDL2_ttf-2.0.so.0')
        if self.lib.TTF_Init() != 0:
            sys.exit('subset-fonts: SDL_ttf does not start')
        self.lib.TTF_OpenFont.restype = ctypes.c_void_p
        self.lib.TTF_OpenFont.argtypes = [ctypes.c_char_p, ctypes.c_int]
        self.lib.TTF_CloseFont.argtypes = [ctypes.c_void_p]
        self.lib.TTF_GlyphMetrics32.argtypes = [ctypes.c_void_p, ctypes.c_uint32] + [ctypes.POINTER(ctypes.c_int)] * 5

    def glyphs(self, path, size, chars):
        font = self.lib.TTF_OpenFont(path.encode(), size)
        if not font:
            sys.exit(f'subset-fonts: SDL_ttf cannot open {path} at {size}')
        out = []
        for c in chars:
            m = [ctypes.c_int() for _ in range(5)]
            if self.lib.TTF_GlyphMetrics32(font, ord(c), *[ctypes.byref(v) for v in m]) != 0:
                sys.exit(f'subset-fonts: SDL_ttf has no metrics for U+{ord(c):04X} in {path}')
            out.append((m[4].value, m[0].value, m[1].value))  # advance, minx, maxx
        self.lib.TTF_CloseFont(font)
        return out


def face_metrics(font, path, chars, ttf):
    upem = font['head'].unitsPerEm
    cmap = font.getBestCmap()
    glyf = font['glyf']
    advance, xmin, xmax = [], [], []
    for c in chars:
        name = cmap[ord(c)]
        advance.append(font['hmtx'][name][0])
        g = glyf[name]
        has = hasattr(g, 'xMin') and g.numberOfContours != 0
        xmin.append(g.xMin if has else 0)
        xmax.append(g.xMax if has else 0)
    hinted = []
    for size in range(kMinSize, kMaxSize + 1):
        k = size / upem
        for (adv, lo, hi), a, x0, x1 in zip(ttf.glyphs(path, size, chars), advance, xmin, xmax):
            # Halves rounded up, as the page's Math.round does (Python's round() takes them to even).
            hinted += [adv - math.floor(a * k + 0.5), lo - math.floor(x0 * k), hi - math.ceil(x1 * k)]
    return {'advance': advance, 'xMin': xmin, 'xMax': xmax, 'hinted': hinted}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.normpath(os.path.join(here, '..', '..'))
    parser = argparse.ArgumentParser(description="Cuts DejaVu Sans down to the game's letters for the page.")
    parser.add_argument('--fonts', default='/usr/share/fonts/truetype/dejavu')
    parser.add_argument('out')
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)

    wanted = game_texts(root)
    for lo, hi in kRanges:
        wanted.update(chr(c) for c in range(lo, hi + 1))
    ttf = SdlTtf()
    faces = {}
    chars = None
    for face, name in kFaces.items():
        path = os.path.join(args.fonts, name + '.ttf')
        full = TTFont(path)
        cmap = full.getBestCmap()
        missing = sorted(c for c in wanted if ord(c) not in cmap)
        if missing:
            print(f'subset-fonts: {name} lacks {"".join(missing)!r}; the page falls back to sans-serif there')
        # Both faces measure the same letters, so one list of letters serves both.
        have = sorted(c for c in wanted if ord(c) in cmap)
        chars = have if chars is None else [c for c in chars if c in have]
        options = subset.Options()
        options.flavor = 'woff'
        options.with_zopfli = False
        # Browsers draw these outlines unhinted; the hints would be bytes for nothing.
        options.hinting = False
        options.desubroutinize = True
        options.name_IDs = [1, 2]
        options.layout_features = []
        sub = subset.Subsetter(options)
        sub.populate(unicodes=[ord(c) for c in have])
        font = TTFont(path)
        sub.subset(font)
        out = os.path.join(args.out, name + '.woff')
        font.flavor = 'woff'
        font.save(out)
        faces[face] = (full, path)
        print(f'subset-fonts: {out}: {len(have)} letters, {os.path.getsize(out)} bytes')
    regular = faces['regular'][0]
    metrics = {
        'unitsPerEm': regular['head'].unitsPerEm,
        'ascender': regular['hhea'].ascent,
        'descender': regular['hhea'].descent,
        'lineGap': regular['hhea'].lineGap,
        'minSize': kMinSize,
        'maxSize': kMaxSize,
        'chars': ''.join(chars),
        'faces': {face: face_metrics(f, p, chars, ttf) for face, (f, p) in faces.items()},
    }
    text = json.dumps(metrics, separators=(',', ':')).encode('utf-8')
    out = os.path.join(args.out, 'font-metrics.json')
    with open(out, 'wb') as f:
        f.write(text)
    packed = len(gzip.compress(text, compresslevel=9))
    print(f'subset-fonts: {out}: {len(chars)} letters at sizes {kMinSize}-{kMaxSize}, {len(text)} bytes '
          f'({packed} gzipped)')


if __name__ == '__main__':
    main()
