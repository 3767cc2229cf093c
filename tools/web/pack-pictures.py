#!/usr/bin/env python3
"""Packs the game's SVG pictures into one bundle for the page, which fetches it once (served gzipped)
and turns a picture into an image only when a frame first draws it.

    tools/web/pack-pictures.py assets/sprites OUT

writes into OUT every SVG under the folder, each named by its path from the folder's parent (the
assets folder), which is how the sprite registry names a picture ("sprites/apple_core.svg") and where
the window's texture cache looks for it. The page's build compresses OUT beside it (OUT.gz), which the
page's server sends to browsers that take gzip.

The bundle ("TWP1"), all text in UTF-8:

    TWP1\\n
    <count>\\n
    <name>\\t<length in bytes>\\n      one line per picture, in the order of the bodies
    <body><body>...                   the files' bytes one after the other, nothing between

The files are copied byte for byte: they are written without comments or
spaces between elements already, and gzip takes what repeats between them.
"""
import argparse
import gzip
import os
import sys


def pack(pictures):
    assets = os.path.dirname(os.path.abspath(pictures))
    names = []
    for folder, _, files in os.walk(pictures):
        for f in files:
            if f.endswith('.svg'):
                names.append(os.path.relpath(os.path.join(folder, f), assets).replace(os.sep, '/'))
    names.sort()
    bodies = []
    for name in names:
        if '\t' in name or '\n' in name:
            sys.exit(f'pack-pictures: a picture name cannot hold a tab or a line break: {name!r}')
        with open(os.path.join(assets, name), 'rb') as f:
            bodies.append(f.read())
    head = f'TWP1\n{len(names)}\n' + ''.join(f'{n}\t{len(b)}\n' for n, b in zip(names, bodies))
    return head.encode('utf-8') + b''.join(bodies), len(names)


def main():
    parser = argparse.ArgumentParser(description='Packs the SVG pictures into one bundle for the page.')
    parser.add_argument('pictures', help='the folder of pictures, such as assets/sprites')
    parser.add_argument('out')
    args = parser.parse_args()
    data, count = pack(args.pictures)
    if count == 0:
        sys.exit(f'pack-pictures: no SVG pictures under {args.pictures}')
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out, 'wb') as f:
        f.write(data)
    packed = len(gzip.compress(data, compresslevel=9))
    print(f'pack-pictures: {count} pictures, {len(data)} bytes ({packed} gzipped) into {args.out}')


if __name__ == '__main__':
    main()
