#!/usr/bin/python3
"""Draws Pelmora's artwork and writes it where the resource scripts expect it.

    resources/art/make-art.py [--preview DIR]

Writes resources/icons/*.ico (32 x 32; 16 colours, ICON_POWER 256), the
program's desktop icons resources/icons/pelmora.svg and pelmora-<n>.png,
resources/bitmaps/<number>.bmp and the custom controls' faces in
platform/bwcc/bitmaps/. With --preview, also writes enlarged contact sheets
into DIR for looking at the pixels. Needs Debian's python3-pil for the PNGs.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)

from PIL import Image  # noqa: E402

import bitmaps  # noqa: E402
import icons  # noqa: E402
from pixels import write_bmp, write_ico, write_svg  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
ICON_DIR = os.path.join(ROOT, 'resources', 'icons')
BITMAP_DIR = os.path.join(ROOT, 'resources', 'bitmaps')
FACE_DIR = os.path.join(ROOT, 'platform', 'bwcc', 'bitmaps')
DESKTOP_SIZES = (64, 128, 256)


def to_pil(canvas, scale=1, background=None):
    image = Image.new('RGBA', (canvas.width, canvas.height), (0, 0, 0, 0))
    for y, row in enumerate(canvas.rows):
        for x, c in enumerate(row):
            if c is not None:
                image.putpixel((x, y), c + (255,))
            elif background is not None:
                image.putpixel((x, y), background + (255,))
    if scale != 1:
        image = image.resize((canvas.width * scale, canvas.height * scale), Image.NEAREST)
    return image


def sheet(canvases, scale, columns, background):
    w = max(c.width for c in canvases) * scale
    h = max(c.height for c in canvases) * scale
    rows = (len(canvases) + columns - 1) // columns
    out = Image.new('RGBA', (columns * (w + 8) + 8, rows * (h + 8) + 8), (40, 40, 40, 255))
    for i, canvas in enumerate(canvases):
        x, y = 8 + (i % columns) * (w + 8), 8 + (i // columns) * (h + 8)
        out.paste(to_pil(canvas, scale, background), (x, y))
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--preview', metavar='DIR')
    args = parser.parse_args()
    for d in (ICON_DIR, BITMAP_DIR, FACE_DIR):
        os.makedirs(d, exist_ok=True)

    drawn_icons = []
    for name, draw in icons.DIMENSIONS + [icons.PROGRAM]:
        canvas = draw()
        bits = 8 if name == 'ICON_POWER' else 4
        write_ico(os.path.join(ICON_DIR, name.lower() + '.ico'), canvas, bits)
        drawn_icons.append(canvas)

    program = drawn_icons[-1]
    write_svg(os.path.join(ICON_DIR, 'pelmora.svg'), program)
    for size in DESKTOP_SIZES:
        to_pil(program, size // program.width).save(
            os.path.join(ICON_DIR, f'pelmora-{size}.png'))

    drawn_bitmaps = []
    for folder, table in ((BITMAP_DIR, bitmaps.PROGRAM_BITMAPS),
                          (FACE_DIR, bitmaps.CONTROL_FACES)):
        for number, draw in table:
            canvas = draw()
            write_bmp(os.path.join(folder, f'{number}.bmp'), canvas)
            drawn_bitmaps.append(canvas)

    if args.preview:
        os.makedirs(args.preview, exist_ok=True)
        sheet(drawn_icons, 6, 6, (0, 128, 128)).save(os.path.join(args.preview, 'icons.png'))
        sheet(drawn_icons, 1, 12, (255, 255, 255)).save(
            os.path.join(args.preview, 'icons-1x.png'))
        sheet(drawn_bitmaps, 4, 4, None).save(os.path.join(args.preview, 'bitmaps.png'))


if __name__ == '__main__':
    main()
