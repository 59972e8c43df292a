"""The 64 x 64 bitmaps: the About picture and the button faces.

A push button is about 64 x 37 to 40 pixels and shows its face centred inside
its bevel, so each face keeps its picture and its words within rows 18 to 45
on the light grey face.
"""

from icons import arrow_left, arrow_right, flask, ruler
from pixels import (AQUA, BLACK, BLUE, Canvas, GREEN, GREY, LIME, MAROON, NAVY, OLIVE, RED,
                    SILVER, TEAL, WHITE, YELLOW, centred_text, disc, ellipse, line, polygon,
                    rect, shift, text_mask, text_width)


def face():
    return Canvas(64, 64, SILVER)


def big_text(canvas, text, y, colour, shadow):
    """Text at twice the font's size, centred, with a one-pixel shadow."""
    big = set()
    x = 0
    for ch in text:
        mask = text_mask(ch, 0, 0)
        big |= {(x + 2 * gx + dx, y + 2 * gy + dy) for gx, gy in mask for dx in (0, 1)
                for dy in (0, 1)}
        x += 2 * text_width(ch) + 1
    width = x - 1 + 1
    big = shift(big, (canvas.width - width) // 2, 0)
    canvas.paint(shift(big, 1, 1), shadow)
    canvas.paint(big, colour)


def balance(c, x, y):
    """A pan balance 34 wide and 31 high with its top-left at x, y."""
    c.shape(polygon([(x + 10, y + 31), (x + 24, y + 31), (x + 20, y + 27), (x + 14, y + 27)]),
            GREY)
    c.shape(rect(x + 16, y + 5, x + 18, y + 27), GREY)
    c.shape(polygon([(x + 14, y + 5), (x + 17.5, y), (x + 21, y + 5)]), OLIVE)
    c.shape(rect(x + 1, y + 5, x + 33, y + 7), OLIVE)
    for px in (x + 4, x + 30):
        c.line(px, y + 8, px - 4, y + 19, BLACK)
        c.line(px, y + 8, px + 4, y + 19, BLACK)
        pan = {p for p in ellipse(px + 0.5, y + 19, 5.5, 3.5) if p[1] >= y + 19}
        c.shape(pan, YELLOW, BLACK)
    c.shape(rect(x + 2, y + 15, x + 7, y + 18), GREY)
    c.shape(rect(x + 28, y + 15, x + 33, y + 18), GREY)
    c.line(x + 16, y + 24, x + 18, y + 24, BLACK)


def picture_about():
    c = face()
    flask(c, 1, 5, 22, 28)
    balance(c, 26, 2)
    ruler(c, 1, 35, 62, 41, step=3)
    big_text(c, "Pelmora", 46, BLUE, NAVY)
    return c


def document(c, x, y, w=13, h=17):
    """A page with a folded corner and lines of text."""
    page = polygon([(x, y), (x + w - 4, y), (x + w + 1, y + 5), (x + w + 1, y + h + 1),
                    (x, y + h + 1)])
    c.shape(page, WHITE)
    c.paint(line(x + w - 4, y, x + w - 4, y + 4) | line(x + w - 4, y + 4, x + w, y + 4), BLACK)
    for ty in range(y + 4, y + h - 1, 2):
        right = x + w - 6 if ty < y + 5 else x + w - 2
        c.line(x + 2, ty, right, ty, GREY)


def clipboard(c, x, y):
    """A clipboard 16 wide and 17 high with its top-left at x, y."""
    c.shape(rect(x, y + 2, x + 15, y + 16), MAROON)
    c.shape(rect(x + 2, y + 4, x + 13, y + 15), WHITE)
    for ty in range(y + 7, y + 14, 2):
        c.line(x + 4, ty, x + 11, ty, GREY)
    c.shape(rect(x + 4, y, x + 11, y + 4), SILVER)
    c.fill(x + 6, y + 1, x + 9, y + 1, GREY)


def printer(c, x, y):
    """A printer 23 wide and 17 high with its top-left at x, y."""
    c.shape(rect(x + 5, y, x + 17, y + 5), WHITE)
    c.line(x + 7, y + 2, x + 15, y + 2, GREY)
    c.shape(polygon([(x + 2, y + 5), (x + 20, y + 5), (x + 22, y + 8), (x, y + 8)]), GREY)
    c.shape(rect(x, y + 8, x + 22, y + 15), SILVER)
    c.line(x + 1, y + 9, x + 21, y + 9, WHITE)
    c.shape(rect(x + 4, y + 11, x + 18, y + 13), GREY)
    c.px(x + 19, y + 10, LIME)
    c.shape(rect(x + 6, y + 13, x + 16, y + 16), WHITE)
    c.line(x + 8, y + 15, x + 14, y + 15, GREY)


def two_pages(c, x, y):
    """Two pages, one behind the other: 17 wide and 16 high."""
    document(c, x, y, 10, 11)
    document(c, x + 5, y + 3, 10, 11)


# The picture of a face fills rows 18 to 34, its words rows 37 to 45: what
# a 20-unit-high button shows of it inside its bevel.
PICTURE_TOP = 18
WORDS_TOP = 37


def face_copy():
    c = face()
    document(c, 6, 19, 11, 13)
    arrow_right(c, 22, 35, 26, GREEN, half=3)
    clipboard(c, 40, PICTURE_TOP)
    centred_text(c, "Copy", WORDS_TOP, BLACK)
    return c


def face_print():
    c = face()
    document(c, 4, 19, 11, 13)
    arrow_right(c, 20, 32, 26, GREEN, half=3)
    printer(c, 36, PICTURE_TOP)
    centred_text(c, "Print", WORDS_TOP, BLACK)
    return c


def face_next_page():
    c = face()
    two_pages(c, 9, 19)
    arrow_right(c, 31, 54, 26, BLUE, half=4)
    centred_text(c, "Next Page", WORDS_TOP, BLACK)
    return c


def face_last_page():
    c = face()
    two_pages(c, 38, 19)
    arrow_left(c, 9, 32, 26, BLUE, half=4)
    centred_text(c, "Last Page", WORDS_TOP, BLACK)
    return c


def face_ok():
    c = face()
    tick = polygon([(21, 25), (25, 21), (29, 26), (40, 16), (44, 20), (29, 34)])
    c.shape(shift(tick, 1, 1), GREY, None)
    c.shape(tick, LIME, GREEN)
    centred_text(c, "OK", WORDS_TOP, BLACK, bold=True)
    return c


def face_cancel():
    c = face()
    cross = (polygon([(23, 20), (26, 17), (41, 31), (38, 34)]) |
             polygon([(38, 17), (41, 20), (26, 34), (23, 31)]))
    c.shape(shift(cross, 1, 1), GREY, None)
    c.shape(cross, RED, MAROON)
    centred_text(c, "Cancel", WORDS_TOP, BLACK, bold=True)
    return c


QUESTION_MARK = ["..###..", ".#####.", "##...##", ".....##", "....##.", "...##..", "...##..",
                 ".......", "...##..", "...##.."]


def face_help():
    c = face()
    c.shape(disc(32, 26, 8.5), AQUA, NAVY)
    mark = {(29 + x, 21 + y) for y, row in enumerate(QUESTION_MARK) for x, ch in enumerate(row)
            if ch == '#'}
    c.paint(shift(mark, 1, 1), TEAL)
    c.paint(mark, NAVY)
    c.px(27, 21, WHITE)
    c.px(28, 20, WHITE)
    centred_text(c, "Help", WORDS_TOP, BLACK, bold=True)
    return c


PROGRAM_BITMAPS = [
    (1101, picture_about), (1320, face_copy), (1321, face_print), (1322, face_next_page),
    (1325, face_last_page),
]

# The custom controls' own faces, numbered as a button's id + 1000 would be.
CONTROL_FACES = [(1001, face_ok), (1002, face_cancel), (1998, face_help)]
