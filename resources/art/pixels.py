"""Pixel canvas, shape masks, a small pixel font and the Windows 3.x file
writers (16- and 256-colour ICO, 16-colour BMP) that make-art.py draws with.

Every image is drawn pixel by pixel on a Canvas; nothing is traced or sampled
from other artwork. Colours are RGB tuples; None is a transparent pixel (an
icon's AND mask; bitmaps have none).
"""

import struct

# The standard 16-colour palette in the order Windows keeps it.
BLACK = (0, 0, 0)
MAROON = (128, 0, 0)
GREEN = (0, 128, 0)
OLIVE = (128, 128, 0)
NAVY = (0, 0, 128)
PURPLE = (128, 0, 128)
TEAL = (0, 128, 128)
SILVER = (192, 192, 192)
GREY = (128, 128, 128)
RED = (255, 0, 0)
LIME = (0, 255, 0)
YELLOW = (255, 255, 0)
BLUE = (0, 0, 255)
FUCHSIA = (255, 0, 255)
AQUA = (0, 255, 255)
WHITE = (255, 255, 255)

PALETTE16 = [BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER,
             GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE]


class Canvas:
    def __init__(self, width, height, background=None):
        self.width = width
        self.height = height
        self.rows = [[background] * width for _ in range(height)]

    def get(self, x, y):
        if 0 <= x < self.width and 0 <= y < self.height:
            return self.rows[y][x]
        return None

    def px(self, x, y, c):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rows[y][x] = c

    def paint(self, mask, c):
        for x, y in mask:
            self.px(x, y, c)

    def fill(self, x0, y0, x1, y1, c):
        self.paint(rect(x0, y0, x1, y1), c)

    def frame(self, x0, y0, x1, y1, c):
        self.paint(border(rect(x0, y0, x1, y1)), c)

    def line(self, x0, y0, x1, y1, c):
        self.paint(line(x0, y0, x1, y1), c)

    def shape(self, mask, fill_colour, edge_colour=BLACK):
        """Fills a mask and draws its one-pixel inner edge."""
        self.paint(mask, fill_colour)
        if edge_colour is not None:
            self.paint(border(mask), edge_colour)

    def blit(self, other, dx, dy):
        for y in range(other.height):
            for x in range(other.width):
                c = other.rows[y][x]
                if c is not None:
                    self.px(dx + x, dy + y, c)

    def colours(self):
        return {c for row in self.rows for c in row if c is not None}


# ---- masks: sets of (x, y) pixels ------------------------------------------

def rect(x0, y0, x1, y1):
    """Inclusive corners."""
    return {(x, y) for x in range(x0, x1 + 1) for y in range(y0, y1 + 1)}


def ellipse(cx, cy, rx, ry):
    """Pixels whose centres lie inside the ellipse; cx, cy may be halves."""
    pts = set()
    for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
        for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
            dx = (x + 0.5 - cx) / rx
            dy = (y + 0.5 - cy) / ry
            if dx * dx + dy * dy <= 1.0:
                pts.add((x, y))
    return pts


def disc(cx, cy, r):
    return ellipse(cx, cy, r, r)


def polygon(points):
    """Pixels whose centres lie inside the polygon (even-odd rule)."""
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    pts = set()
    n = len(points)
    for y in range(int(min(ys)) - 1, int(max(ys)) + 2):
        for x in range(int(min(xs)) - 1, int(max(xs)) + 2):
            px, py = x + 0.5, y + 0.5
            inside = False
            j = n - 1
            for i in range(n):
                xi, yi = points[i]
                xj, yj = points[j]
                if (yi > py) != (yj > py):
                    if px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                        inside = not inside
                j = i
            if inside:
                pts.add((x, y))
    return pts


def line(x0, y0, x1, y1):
    """Bresenham, both end points included."""
    pts = set()
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx = 1 if x0 < x1 else -1
    sy = 1 if y0 < y1 else -1
    err = dx + dy
    while True:
        pts.add((x0, y0))
        if x0 == x1 and y0 == y1:
            return pts
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy


def border(mask):
    """The pixels of mask that touch a pixel outside it (4-neighbourhood)."""
    return {(x, y) for x, y in mask
            if not {(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)} <= mask}


def shift(mask, dx, dy):
    return {(x + dx, y + dy) for x, y in mask}


# ---- a small proportional pixel font ----------------------------------------
# Rows 0-6 hold capitals and ascenders, rows 2-6 the x-height, rows 7-8 the
# descenders; the baseline is under row 6.

GLYPHS = {
    'A': [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    'C': [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    'H': ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    'K': ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    'L': ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    'N': ["#...#", "##..#", "##..#", "#.#.#", "#..##", "#..##", "#...#"],
    'O': [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    'P': ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    'V': ["#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."],
    'a': ["....", "....", ".##.", "...#", ".###", "#..#", ".###"],
    'c': ["....", "....", ".###", "#...", "#...", "#...", ".###"],
    'e': ["....", "....", ".##.", "#..#", "####", "#...", ".###"],
    'g': ["....", "....", ".###", "#..#", "#..#", "#..#", ".###", "...#", "###."],
    'i': ["#", ".", "#", "#", "#", "#", "#"],
    'k': ["#...", "#...", "#..#", "#.#.", "##..", "#.#.", "#..#"],
    'l': ["#", "#", "#", "#", "#", "#", "#"],
    'm': [".....", ".....", "####.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"],
    'n': ["....", "....", "###.", "#..#", "#..#", "#..#", "#..#"],
    'o': ["....", "....", ".##.", "#..#", "#..#", "#..#", ".##."],
    'p': ["....", "....", "###.", "#..#", "#..#", "#..#", "###.", "#...", "#..."],
    'r': ["...", "...", "#.#", "##.", "#..", "#..", "#.."],
    's': ["....", "....", ".###", "#...", ".##.", "...#", "###."],
    't': ["...", ".#.", "###", ".#.", ".#.", ".#.", "..#"],
    'x': [".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"],
    'y': ["....", "....", "#..#", "#..#", "#..#", "#..#", ".###", "...#", "###."],
    '+': ["...", "...", ".#.", "###", ".#.", "...", "..."],
    '-': ["...", "...", "...", "###", "...", "...", "..."],
    ' ': ["..", ".."],
}


def glyph_mask(ch, bold=False):
    rows = GLYPHS[ch]
    pts = {(x, y) for y, row in enumerate(rows) for x, c in enumerate(row) if c == '#'}
    width = len(rows[0])
    if bold:
        pts |= shift(pts, 1, 0)
        width += 1
    return pts, width


def text_width(text, bold=False, gap=1):
    widths = [glyph_mask(ch, bold)[1] for ch in text]
    return sum(widths) + gap * (len(text) - 1)


def text_mask(text, x, y, bold=False, gap=1):
    """The pixels of text with its top-left (row 0 of the font) at x, y."""
    pts = set()
    for ch in text:
        mask, width = glyph_mask(ch, bold)
        pts |= shift(mask, x, y)
        x += width + gap
    return pts


def centred_text(canvas, text, y, colour, bold=False, gap=1):
    x = (canvas.width - text_width(text, bold, gap)) // 2
    canvas.paint(text_mask(text, x, y, bold, gap), colour)


# ---- Windows 3.x file formats ------------------------------------------------

def _palette_for(canvas, bits):
    if bits == 4:
        used = canvas.colours()
        stray = used - set(PALETTE16)
        if stray:
            raise ValueError(f"colours outside the 16-colour palette: {sorted(stray)}")
        return list(PALETTE16)
    palette = list(PALETTE16)
    for c in sorted(canvas.colours() - set(PALETTE16)):
        palette.append(c)
    if len(palette) > 256:
        raise ValueError(f"{len(palette)} colours do not fit a 256-colour image")
    return palette + [BLACK] * (256 - len(palette))


def _dib(canvas, bits, with_mask):
    """BITMAPINFOHEADER, palette and bottom-up pixel rows (plus the AND mask)."""
    palette = _palette_for(canvas, bits)
    index = {c: i for i, c in reversed(list(enumerate(palette)))}
    w, h = canvas.width, canvas.height
    xor_stride = ((w * bits + 31) // 32) * 4
    and_stride = ((w + 31) // 32) * 4
    pixels = bytearray()
    mask = bytearray()
    for y in reversed(range(h)):
        row = bytearray(xor_stride)
        mrow = bytearray(and_stride)
        for x in range(w):
            c = canvas.rows[y][x]
            i = 0 if c is None else index[c]
            if bits == 4:
                row[x // 2] |= i << (4 if x % 2 == 0 else 0)
            else:
                row[x] = i
            if c is None:
                mrow[x // 8] |= 0x80 >> (x % 8)
        pixels += row
        mask += mrow
    height_field = 2 * h if with_mask else h
    image_size = len(pixels) + (len(mask) if with_mask else 0)
    header = struct.pack('<IiiHHIIiiII', 40, w, height_field, 1, bits, 0,
                         image_size, 0, 0, len(palette), 0)
    table = b''.join(bytes((b, g, r, 0)) for r, g, b in palette)
    return header + table + bytes(pixels) + (bytes(mask) if with_mask else b'')


def write_ico(path, canvas, bits=4):
    """A one-image icon file with its AND mask, as the ICON resource holds it."""
    dib = _dib(canvas, bits, with_mask=True)
    colour_count = 16 if bits == 4 else 0
    header = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', canvas.width % 256, canvas.height % 256,
                        colour_count, 0, 1, bits, len(dib), 6 + 16)
    with open(path, 'wb') as f:
        f.write(header + entry + dib)


def write_bmp(path, canvas):
    """A 16-colour device-independent bitmap file."""
    if any(c is None for row in canvas.rows for c in row):
        raise ValueError(f"{path}: a bitmap has no transparent pixels")
    dib = _dib(canvas, 4, with_mask=False)
    offset = 14 + 40 + 16 * 4
    with open(path, 'wb') as f:
        f.write(b'BM' + struct.pack('<IHHI', 14 + len(dib), 0, 0, offset) + dib)


def write_svg(path, canvas):
    """The pixels as squares, so the icon scales without blurring."""
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {canvas.width} '
           f'{canvas.height}" width="256" height="256" shape-rendering="crispEdges">']
    for y, row in enumerate(canvas.rows):
        x = 0
        while x < canvas.width:
            c = row[x]
            run = 1
            while x + run < canvas.width and row[x + run] == c:
                run += 1
            if c is not None:
                out.append(f'<rect x="{x}" y="{y}" width="{run}" height="1" '
                           f'fill="#{c[0]:02x}{c[1]:02x}{c[2]:02x}"/>')
            x += run
    out.append('</svg>')
    with open(path, 'w') as f:
        f.write('\n'.join(out) + '\n')
