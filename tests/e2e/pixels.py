#!/usr/bin/python3
"""Reads what the screen shows of Pelmora's frame, for the end-to-end tests.

Usage:
  pixels.py SCREENSHOT client-top X Y W      first row of the frame's client area: the
                                             toolbar's top border, the first black pixel below
                                             (X + W - 10, Y), X Y W the frame's window
  pixels.py SCREENSHOT active-child L T R B  the rectangle of the active MDI child (its
                                             title bar in the caption colour and the frame's
                                             outline below its left end) inside the given
                                             area, as "LEFT TOP RIGHT BOTTOM", inclusive
  pixels.py SCREENSHOT blank L T R B         fails when the area holds other than the MDI
                                             client's white background
  pixels.py SCREENSHOT ink L T R B           fails when the area holds nothing but white
  pixels.py SCREENSHOT outlines X Y W H SCALE fails, naming it, when a one-pixel line of the
                                             toolbar, the input field or the status bar is
                                             missing; X Y W H the frame's window, SCALE the
                                             scale factor (a fraction)
"""
import sys

from PIL import Image


def is_caption(p):
    """The active title bar's navy (the system colours' highlight), in the style's shading."""
    r, g, b = p[:3]
    return b >= 100 and r < 50 and g < 50


def fail(message):
    sys.exit(f"pixels.py: {message}")


def shade(p):
    """K black, W white, L light grey, G grey, ? anything else."""
    if max(p) < 40:
        return "K"
    if min(p) > 245:
        return "W"
    if max(p) - min(p) < 12 and 176 <= p[0] <= 208:
        return "L"
    if max(p) - min(p) < 12 and 112 <= p[0] <= 144:
        return "G"
    return "?"


def runs(pixels):
    """The shades along a line of pixels, each run of one shade once."""
    out = ""
    for p in pixels:
        s = shade(p)
        if not out or out[-1] != s:
            out += s
    return out


def outlines(px, fx, fy, fw, fh, scale):
    """The toolbar: its black border, then (after two white pixels) light grey, grey and
    black outlines, each a pixel further in, on all four sides; the input field's black
    border (251, 7, 100 x 25 in the frame's client area); the status bar's black border
    and its bevel, black above, white below, two pixels inside it."""
    def at(v):
        return int(v * scale)

    # Down the toolbar's right part, where neither the menu bar nor the toolbar has text.
    right = fx + fw - at(10)
    top = None
    for y in range(fy, fy + fh):
        if shade(px[right, y]) == "K":
            top = y
            break
    if top is None:
        fail("no toolbar below the menu bar")
    problems = []

    def expect(what, seen, wanted, how):
        ok = {"is": seen == wanted, "starts": seen.startswith(wanted),
              "ends": seen.endswith(wanted), "has": wanted in seen}[how]
        if not ok:
            problems.append(f"{what}: {seen!r}, wanted {how} {wanted!r}")

    column = [px[right, y] for y in range(top, top + at(38) + 1)]
    seen = runs(column)
    expect("toolbar, down its right part", seen[: seen.rfind("K") + 1], "KWLGKWKGLWK", "is")
    row = top + at(19.5)
    expect("toolbar, its left end", runs([px[x, row] for x in range(fx, fx + at(20))]),
           "KWLGKW", "starts")
    expect("toolbar, its right end",
           runs([px[x, row] for x in range(fx + fw - at(20), fx + fw)]), "WKGLWK", "ends")

    def black_across(what, pixels):
        if "K" not in "".join(shade(p) for p in pixels):
            problems.append(f"{what} is missing")

    mid_row = top + at(29.5)
    for name, x in (("left", 251), ("right", 350)):
        black_across(f"the input field's {name} edge",
                     [px[c, mid_row] for c in range(fx + at(x) - 1, fx + at(x + 1) + 2)])
    mid_col = fx + at(335.5)
    for name, y in (("top", 7), ("bottom", 31)):
        black_across(f"the input field's {name} edge",
                     [px[mid_col, r] for r in range(top + at(y) - 1, top + at(y + 1) + 2)])

    bottom = fy + fh
    seen = runs([px[fx + at(5), y] for y in range(bottom - at(22) - 2, bottom)])
    expect("status bar, down its left part", seen[seen.find("K"):], "KLKLWLK", "is")
    row = bottom - at(11)
    expect("status bar, its left end", runs([px[x, row] for x in range(fx, fx + at(8))]),
           "KLKL", "starts")
    expect("status bar, its right end",
           runs([px[x, row] for x in range(fx + fw - at(8), fx + fw)]), "LWLK", "ends")
    if problems:
        fail("; ".join(problems))


def main():
    image = Image.open(sys.argv[1]).convert("RGB")
    what = sys.argv[2]
    args = [int(a) for a in sys.argv[3:7]]
    px = image.load()
    if what == "client-top":
        # Down the frame's right part, where the menu bar has no text.
        x, y = args[:2]
        width = int(sys.argv[5])
        for row in range(y, image.size[1]):
            if max(px[x + width - 10, row]) < 40:
                print(row)
                return
        fail("no toolbar border below the menu bar")
    if what == "outlines":
        outlines(px, *[int(a) for a in sys.argv[3:7]], float(sys.argv[7]))
        return
    left, top, right, bottom = args
    if what == "active-child":
        # The title bar: rows with a long run of the caption's colour (icons on other
        # windows' title bars may have a pixel or two of it).
        def longest_run(y):
            best, start = (0, 0, 0), None
            for x in range(left, right + 2):
                if x <= right and is_caption(px[x, y]):
                    start = x if start is None else start
                elif start is not None:
                    best = max(best, (x - start, start, x - 1))
                    start = None
            return best

        rows = []
        for y in range(top, bottom + 1):
            length, a, b = longest_run(y)
            if length >= 100:
                rows.append((y, a, b))
            elif rows:
                break
        if not rows:
            fail("no active title bar")
        x0 = min(a for _, a, _ in rows)
        x1 = max(b for _, _, b in rows)
        y0, y1 = rows[0][0], rows[-1][0]
        # The title bar lies inside the frame's outline (dark, in the caption's hue for the
        # active window), which runs down from its left end and on, grey, along the side.
        middle = (y0 + y1) // 2
        outline = px[x0 - 1, middle]
        if max(outline) > 200 or is_caption(outline):
            fail(f"no frame outline left of the title bar at ({x0 - 1}, {middle})")
        x0, x1, y0 = x0 - 1, x1 + 1, y0 - 1
        y = middle
        while y + 1 < image.size[1] and px[x0, y + 1] == outline:
            y += 1
        # Below the title bar the outline goes on grey, to the frame's bottom.
        side = px[x0, y + 1] if y + 1 < image.size[1] else None
        if side and max(side) - min(side) < 8 and max(side) < 200:
            while y + 1 < image.size[1] and px[x0, y + 1] == side:
                y += 1
        print(x0, y0, x1, y)
    elif what == "blank":
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                if px[x, y] != (255, 255, 255):
                    fail(f"({x}, {y}) is {px[x, y]}, not the client's background")
    elif what == "ink":
        if all(px[x, y] == (255, 255, 255) for y in range(top, bottom + 1)
               for x in range(left, right + 1)):
            fail("nothing is drawn there")
    else:
        fail(f"unknown question {what}")


if __name__ == "__main__":
    main()
