#!/usr/bin/env python3
"""The window's text measures for the painter's browser test: reads a JSON list of [chars, bold, size]
on standard input and prints, for each, [TTF_SizeUTF8's width, TTF_FontLineSkip, TTF_FontAscent] of
DejaVu Sans (Bold) at that size, as SDL_ttf gives them to the window's painter."""
import ctypes
import json
import sys

FONTS = {False: b'/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf',
         True: b'/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf'}

ttf = ctypes.CDLL('libSDL2_ttf-2.0.so.0')
if ttf.TTF_Init() != 0:
    sys.exit('SDL_ttf does not start')
ttf.TTF_OpenFont.restype = ctypes.c_void_p
ttf.TTF_OpenFont.argtypes = [ctypes.c_char_p, ctypes.c_int]
ttf.TTF_CloseFont.argtypes = [ctypes.c_void_p]
ttf.TTF_FontLineSkip.argtypes = [ctypes.c_void_p]
ttf.TTF_FontAscent.argtypes = [ctypes.c_void_p]
ttf.TTF_SizeUTF8.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]

out = []
for chars, bold, size in json.load(sys.stdin):
    font = ttf.TTF_OpenFont(FONTS[bool(bold)], size)
    regular = ttf.TTF_OpenFont(FONTS[False], size)
    w, h = ctypes.c_int(), ctypes.c_int()
    ttf.TTF_SizeUTF8(font, chars.encode('utf-8'), ctypes.byref(w), ctypes.byref(h))
    # The window takes a font's line height and ascent from its regular face (TextPainter::Metrics).
    out.append([w.value, ttf.TTF_FontLineSkip(regular), ttf.TTF_FontAscent(regular)])
    ttf.TTF_CloseFont(font)
    ttf.TTF_CloseFont(regular)
json.dump(out, sys.stdout)
