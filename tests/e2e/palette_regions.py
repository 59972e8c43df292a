#!/usr/bin/python3
"""Compares the text of the program's windows in two screenshots, for the palette test.

  palette_regions.py DEFAULT.png DEFAULT.pos OTHER.png OTHER.pos

Each .pos file holds "NAME LEFT TOP RIGHT BOTTOM" lines: the places of the toolbar's prompt,
the unit names of the Length window and the result dialog's title in that screenshot. Each
region must show text in the default palette (enough pixels far from the region's background)
and show the same pixels in the other: its text kept, in the same colours.
"""
import sys

from PIL import Image


def regions(path):
    out = {}
    for line in open(path, encoding="ascii"):
        name, *box = line.split()
        out[name] = tuple(int(v) for v in box)
    return out


def crop(image, box):
    left, top, right, bottom = box
    return image.crop((left, top, right + 1, bottom + 1)).convert("RGB")


def ink(region):
    """Pixels whose brightness is far from the region's commonest colour's."""
    pixels = list(region.getdata())
    background = max(set(pixels), key=pixels.count)
    level = sum(background) / 3
    return sum(1 for p in pixels if abs(sum(p) / 3 - level) > 100)


def main(default_png, default_pos, other_png, other_pos):
    default, other = Image.open(default_png), Image.open(other_png)
    places, other_places = regions(default_pos), regions(other_pos)
    problems = []
    for name, box in places.items():
        mine, theirs = crop(default, box), crop(other, other_places[name])
        if ink(mine) < 20:
            problems.append(f"{name}: no text in the default palette")
        elif ink(theirs) < 20:
            problems.append(f"{name}: its text is not readable in the other palette")
        elif list(mine.getdata()) != list(theirs.getdata()):
            problems.append(f"{name}: drawn otherwise in the other palette")
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:5]))
