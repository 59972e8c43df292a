#!/usr/bin/python3
"""Finds the client areas of Pelmora's frame and of its first unit window in a screenshot.

Usage: locate.py SCREENSHOT FRAME_X FRAME_Y [SCALE]
Prints "FRAME_CLIENT_X FRAME_CLIENT_Y CHILD_CLIENT_X CHILD_CLIENT_Y" in screen pixels.

The program places its windows at fixed client positions; only the menu bar and the MDI
child's title bar and frame, which the toolkit draws, lie between a top-level window's corner
and those client areas. They are found here by their dark edges: the menu bar ends where the
frame's client area begins with a black line, and the child's client area lies inside a black
line below its title bar (looked for left of the centred title) and right of its frame.
"""
import sys

from PIL import Image

TOOLBAR_HEIGHT = 38


def is_dark(pixel):
    return max(pixel[:3]) < 40


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit("usage: locate.py SCREENSHOT FRAME_X FRAME_Y [SCALE]")
    scale = int(sys.argv[4]) if len(sys.argv) == 5 else 1
    image = Image.open(sys.argv[1]).convert("RGB")
    fx, fy = int(sys.argv[2]), int(sys.argv[3])
    width, height = image.size

    def first_dark_down(x, y_from):
        for y in range(y_from, height):
            if is_dark(image.getpixel((x, y))):
                return y
        sys.exit(f"locate.py: no dark edge below ({x}, {y_from})")

    def first_dark_right(x_from, y):
        for x in range(x_from, width):
            if is_dark(image.getpixel((x, y))):
                return x
        sys.exit(f"locate.py: no dark edge right of ({x_from}, {y})")

    client_x = fx
    client_y = first_dark_down(fx + 1, fy)
    mdi_top = client_y + TOOLBAR_HEIGHT * scale
    child_y = first_dark_down(fx + 120 * scale, mdi_top + 2 * scale) + 1
    child_x = first_dark_right(fx, child_y + 10 * scale) + 1
    print(client_x, client_y, child_x, child_y)


if __name__ == "__main__":
    main()
