#!/usr/bin/python3
"""Draws Pelmora's artwork and writes it where the resource scripts expect it.

    resources/art/make-art.py [--preview DIR] [--check]

Writes resources/icons/*.ico (32 x 32; 16 colours, ICON_POWER 256), the
program's desktop icons resources/icons/pelmora.svg and pelmora-<n>.png (48,
64, 128, 256), resources/bitmaps/<number>.bmp and the custom controls' faces
in platform/bwcc/bitmaps/. With --preview, also writes enlarged contact sheets
into DIR for looking at the pixels. With --check, writes nothing and fails
when a committed file differs from what the script draws. Needs Debian's
python3-pil for the PNGs.
"""

import argparse
import filecmp
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)

from PIL import Image  # noqa: E402

import bitmaps  # noqa: E402
import icons  # noqa: E402
from pixels import write_bmp, write_ico, write_svg  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
ICON_DIR = os.path.join('resources', 'icons')
BITMAP_DIR = os.path.join('resources', 'bitmaps')
FACE_DIR = os.path.join('platform', 'bwcc', 'bitmaps')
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


def draw_all(root):
    """Writes every image under root; returns the canvases and the files written."""
    written = []
    for d in (ICON_DIR, BITMAP_DIR, FACE_DIR):
        os.makedirs(os.path.join(root, d), exist_ok=True)

    def path(folder, name):
        written.append(os.path.join(folder, name))
        return os.path.join(root, folder, name)

    drawn_icons = []
    for name, draw in icons.DIMENSIONS + [icons.PROGRAM]:
        canvas = draw()
        bits = 8 if name == 'ICON_POWER' else 4
        write_ico(path(ICON_DIR, name.lower() + '.ico'), canvas, bits)
        drawn_icons.append(canvas)

    program = drawn_icons[-1]
    write_svg(path(ICON_DIR, 'pelmora.svg'), program)
    to_pil(icons.icon_program_48()).save(path(ICON_DIR, 'pelmora-48.png'))
    for size in DESKTOP_SIZES:
        to_pil(program, size // program.width).save(path(ICON_DIR, f'pelmora-{size}.png'))

    drawn_bitmaps = []
    for folder, table in ((BITMAP_DIR, bitmaps.PROGRAM_BITMAPS),
                          (FACE_DIR, bitmaps.CONTROL_FACES)):
        for number, draw in table:
            canvas = draw()
            write_bmp(path(folder, f'{number}.bmp'), canvas)
            drawn_bitmaps.append(canvas)
    return drawn_icons, drawn_bitmaps, written


def check():
    with tempfile.TemporaryDirectory() as scratch:
        _, _, written = draw_all(scratch)
        stale = [f for f in written
                 if not os.path.exists(os.path.join(ROOT, f))
                 or not filecmp.cmp(os.path.join(scratch, f), os.path.join(ROOT, f), shallow=False)]
    for f in stale:
        print(f'{f}: differs from what make-art.py draws', file=sys.stderr)
    return 1 if stale else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--preview', metavar='DIR')
    parser.add_argument('--check', action='store_true')
    args = parser.parse_args()
    if args.check:
        return check()
    drawn_icons, drawn_bitmaps, _ = draw_all(ROOT)
    if args.preview:
        os.makedirs(args.preview, exist_ok=True)
        sheet(drawn_icons, 6, 6, (0, 128, 128)).save(os.path.join(args.preview, 'icons.png'))
        sheet(drawn_icons, 1, 12, (255, 255, 255)).save(
            os.path.join(args.preview, 'icons-1x.png'))
        sheet(drawn_bitmaps, 4, 4, None).save(os.path.join(args.preview, 'bitmaps.png'))
    return 0


if __name__ == '__main__':
    sys.exit(main())
