"""The 32 x 32 icons: one per dimension and the program's own."""

import math

from pixels import (AQUA, BLACK, BLUE, Canvas, FUCHSIA, GREEN, GREY, LIME, MAROON, NAVY, OLIVE,
                    RED, SILVER, TEAL, WHITE, YELLOW, border, disc, ellipse, line,
                    polygon, rect, shift, text_mask)


def new():
    return Canvas(32, 32)


def arrow_right(c, x0, x1, y, colour, half=3):
    """A thick arrow along row y (shaft 3 pixels) ending in a point at x1."""
    c.shape(rect(x0, y - 1, x1 - half - 1, y + 1) | polygon(
        [(x1 - half - 1, y - half - 0.5), (x1 + 1, y + 0.5), (x1 - half - 1, y + half + 1.5)]),
        colour)


def arrow_left(c, x0, x1, y, colour, half=3):
    c.shape(rect(x0 + half + 1, y - 1, x1, y + 1) | polygon(
        [(x0 + half + 1, y - half - 0.5), (x0, y + 0.5), (x0 + half + 1, y + half + 1.5)]),
        colour)


def ruler(c, x0, y0, x1, y1, step=2):
    c.shape(rect(x0, y0, x1, y1), YELLOW)
    for i, x in enumerate(range(x0 + 2, x1 - 1, step)):
        length = 4 if i % 4 == 0 else (3 if i % 2 == 0 else 2)
        c.line(x, y0 + 1, x, y0 + length, BLACK)


def flask(c, x, y, w=15, h=20):
    """A laboratory flask w wide and h high with its top-left at x, y."""
    neck = max(3, w // 3)
    n0 = x + (w - neck) // 2
    n1 = n0 + neck - 1
    shoulder = y + (2 * h) // 5
    glass = rect(n0, y + 1, n1, shoulder) | polygon(
        [(n0, shoulder), (n1 + 1, shoulder), (x + w, y + h - 1), (x + w, y + h), (x, y + h),
         (x, y + h - 1)])
    c.shape(glass, WHITE)
    c.fill(n0 - 1, y, n1 + 1, y + 1, WHITE)
    c.frame(n0 - 1, y, n1 + 1, y + 1, BLACK)
    surface = y + (2 * h) // 3
    liquid = {p for p in glass - border(glass) if p[1] >= surface}
    c.paint(liquid, LIME)
    c.paint({p for p in liquid if p[1] == surface}, GREEN)
    for fx, fy in ((0.4, 0.8), (0.6, 0.75), (0.53, 0.9), (0.3, 0.92)):
        c.px(x + round(fx * w), y + round(fy * h), WHITE)
    c.line(n0 + 1, y + 3, n0 + 1, shoulder, SILVER)


def icon_length():
    c = new()
    ruler(c, 1, 14, 30, 23)
    # A dimension line over the ruler: end bars and a double arrow.
    c.line(1, 4, 1, 11, BLACK)
    c.line(30, 4, 30, 11, BLACK)
    c.line(3, 7, 28, 7, RED)
    c.paint(polygon([(2, 7.5), (7, 3.5), (7, 11.5)]), RED)
    c.paint(polygon([(30, 7.5), (25, 3.5), (25, 11.5)]), RED)
    return c


def icon_area():
    c = new()
    c.fill(4, 4, 27, 27, AQUA)
    for i in range(4, 28, 6):
        c.line(i, 4, i, 27, TEAL)
        c.line(4, i, 27, i, TEAL)
    c.fill(5, 5, 9, 9, BLUE)
    c.frame(3, 3, 28, 28, BLACK)
    c.line(29, 4, 29, 29, GREY)
    c.line(4, 29, 29, 29, GREY)
    return c


def icon_volume():
    c = new()
    front = rect(3, 11, 20, 28)
    top = polygon([(3, 11), (11, 3), (29, 3), (21, 11)])
    side = polygon([(21, 11), (29, 3), (29, 20), (21, 28)])
    c.paint(top, AQUA)
    c.paint(side, NAVY)
    c.paint(front, BLUE)
    # Grid lines on the faces show it is a unit cube made of smaller ones.
    for i in (9, 15):
        c.line(i, 11, i, 28, NAVY)
        c.line(3, i + 6, 20, i + 6, NAVY)
    for edge in ((3, 11, 11, 3), (11, 3, 29, 3), (29, 3, 29, 20), (29, 20, 21, 28),
                 (21, 11, 29, 3), (3, 11, 21, 11), (21, 11, 21, 28), (3, 28, 21, 28),
                 (3, 11, 3, 28)):
        c.line(*edge, BLACK)
    return c


def icon_time():
    c = new()
    c.shape(disc(16, 16, 15.5), NAVY)
    c.shape(disc(16, 16, 12.5), WHITE)
    for hour in range(12):
        a = math.radians(hour * 30)
        x, y = 15.5 + 10.4 * math.sin(a), 15.5 - 10.4 * math.cos(a)
        c.px(round(x), round(y), BLACK)
        if hour % 3 == 0:
            x2, y2 = 15.5 + 8.6 * math.sin(a), 15.5 - 8.6 * math.cos(a)
            c.line(round(x), round(y), round(x2), round(y2), BLACK)
    c.paint(line(15, 16, 10, 12) | line(16, 16, 11, 12), BLACK)
    c.paint(line(16, 15, 16, 6) | line(15, 15, 15, 6), BLACK)
    c.line(16, 16, 21, 22, RED)
    c.fill(15, 15, 16, 16, RED)
    return c


def icon_frequency():
    c = new()
    c.shape(rect(1, 3, 30, 28), SILVER)
    c.fill(3, 5, 26, 23, BLACK)
    for x in range(3, 27, 4):
        for y in range(5, 24, 4):
            c.px(x, y, GREEN)
    prev = None
    for x in range(3, 27):
        y = round(13.5 - 7 * math.sin(2 * math.pi * (x - 3) / 12))
        if prev:
            c.line(prev[0], prev[1], x, y, LIME)
        prev = (x, y)
    c.line(28, 6, 28, 9, GREY)
    c.px(28, 13, RED)
    c.px(28, 17, GREEN)
    c.fill(3, 25, 9, 26, GREY)
    return c


def icon_velocity():
    c = new()
    dial = {p for p in disc(16, 22, 15.5) if p[1] <= 24}
    c.shape(dial, BLACK)
    face = {p for p in disc(16, 22, 13.5) if p[1] <= 23}
    c.paint(face, WHITE)
    # The last stretch of the scale is the red zone.
    for r in (12.5, 11.6):
        for a in range(0, 50, 2):
            t = math.radians(a)
            c.px(round(15.5 + r * math.cos(t)), round(21.5 - r * math.sin(t)), RED)
    for a in range(0, 181, 30):
        t = math.radians(a)
        c.line(round(15.5 + 12.5 * math.cos(t)), round(21.5 - 12.5 * math.sin(t)),
               round(15.5 + 10 * math.cos(t)), round(21.5 - 10 * math.sin(t)), BLACK)
    t = math.radians(40)
    c.paint(line(16, 22, round(16 + 11 * math.cos(t)), round(22 - 11 * math.sin(t))) |
            line(15, 22, round(15 + 11 * math.cos(t)), round(22 - 11 * math.sin(t))), RED)
    c.shape(disc(16, 22.5, 2.5), GREY)
    c.fill(0, 25, 31, 26, GREY)
    c.line(0, 26, 31, 26, BLACK)
    return c


def icon_volumeflow():
    c = new()
    c.shape(rect(0, 7, 13, 12), SILVER)
    c.line(1, 8, 12, 8, WHITE)
    c.shape(rect(11, 5, 22, 14), SILVER)
    c.line(12, 6, 21, 6, WHITE)
    c.shape(rect(17, 14, 22, 18), SILVER)
    c.shape(rect(15, 3, 18, 5), GREY)
    c.shape(rect(11, 1, 22, 3), RED)
    # The water: a stream from the spout into a puddle, with drops beside it.
    c.shape(rect(18, 19, 21, 27), AQUA, BLUE)
    c.line(19, 20, 19, 26, WHITE)
    c.shape(ellipse(19.5, 29.5, 8.5, 2.5), AQUA, BLUE)
    for x, y in ((14, 24), (25, 23), (24, 27)):
        c.px(x, y, BLUE)
        c.px(x, y + 1, BLUE)
    return c


def icon_acceleration():
    c = new()
    body = polygon([(7, 11), (21, 11), (29, 16), (21, 21), (7, 21)])
    fins = (polygon([(7, 12), (14, 12), (8, 5), (5, 5)]) |
            polygon([(7, 21), (14, 21), (8, 28), (5, 28)]))
    c.shape(fins, RED)
    c.shape(body, WHITE)
    c.shape(polygon([(21, 11), (29, 16), (21, 21)]) - rect(0, 0, 21, 31), RED)
    c.line(21, 12, 21, 20, BLACK)
    c.line(8, 19, 20, 19, SILVER)
    c.shape(disc(16, 16, 2.6), AQUA)
    flame = polygon([(7, 12), (1, 14), (4, 16), (0, 18), (7, 20)])
    c.shape(flame, YELLOW, RED)
    # Speed lines: they shorten towards the front as the rocket gathers pace.
    c.line(0, 3, 4, 3, GREY)
    c.line(0, 29, 4, 29, GREY)
    c.line(13, 6, 20, 6, GREY)
    c.line(13, 26, 20, 26, GREY)
    return c


def icon_mass():
    c = new()
    ring = ellipse(16, 8, 7, 6) - ellipse(16, 8, 3.5, 3)
    c.shape(ring, GREY)
    body = polygon([(4, 29), (28, 29), (24, 11), (8, 11)])
    c.shape(body, GREY)
    c.line(9, 12, 6, 27, SILVER)
    c.paint(text_mask("kg", 11, 15), WHITE)
    c.line(4, 30, 27, 30, BLACK)
    return c


def icon_force():
    c = new()
    c.shape(rect(17, 8, 30, 27), OLIVE)
    c.frame(19, 10, 28, 25, MAROON)
    c.line(19, 10, 28, 25, MAROON)
    c.line(28, 10, 19, 25, MAROON)
    c.line(0, 28, 31, 28, BLACK)
    c.paint(rect(0, 29, 31, 30) & {(x, y) for x in range(32) for y in range(32)
                                   if (x + y) % 4 == 0}, GREY)
    arrow_right(c, 0, 15, 17, RED, half=6)
    return c


def icon_pressure():
    c = new()
    c.shape(rect(10, 25, 21, 28), OLIVE)
    c.shape(rect(13, 28, 18, 31), OLIVE)
    c.shape(disc(16, 13.5, 13.5), GREY)
    c.shape(disc(16, 13.5, 11.5), WHITE)
    for a in range(225, -46, -27):
        t = math.radians(a)
        c.line(round(15.5 + 10 * math.cos(t)), round(13 - 10 * math.sin(t)),
               round(15.5 + 8 * math.cos(t)), round(13 - 8 * math.sin(t)), BLACK)
    for a in range(-45, -10, 3):
        t = math.radians(a)
        c.px(round(15.5 + 10 * math.cos(t)), round(13 - 10 * math.sin(t)), RED)
    t = math.radians(60)
    c.paint(line(16, 13, round(16 + 8 * math.cos(t)), round(13 - 8 * math.sin(t))) |
            line(15, 13, round(15 + 8 * math.cos(t)), round(13 - 8 * math.sin(t))), RED)
    c.shape(disc(16, 13.5, 1.5), BLACK)
    c.fill(13, 19, 18, 20, SILVER)
    return c


def icon_density():
    c = new()
    glass = rect(6, 4, 25, 29)
    inside = rect(7, 4, 24, 28)
    c.paint(glass, WHITE)
    c.paint({p for p in inside if p[1] >= 10}, YELLOW)
    c.paint({p for p in inside if p[1] >= 18}, BLUE)
    c.line(7, 10, 24, 10, OLIVE)
    c.line(7, 18, 24, 18, NAVY)
    c.line(6, 4, 6, 29, BLACK)
    c.line(25, 4, 25, 29, BLACK)
    c.line(6, 29, 25, 29, BLACK)
    c.line(4, 3, 6, 4, BLACK)
    c.line(27, 3, 25, 4, BLACK)
    for y in range(8, 28, 4):
        c.line(7, y, 9, y, BLACK)
    # A cork floats where the oil meets the water; a stone lies on the bottom.
    c.shape(disc(17, 17.5, 3.5), MAROON)
    c.px(16, 16, OLIVE)
    c.shape(ellipse(19, 26, 4, 2.5), GREY)
    c.px(18, 25, SILVER)
    return c


def icon_energy():
    c = new()
    bolt = polygon([(19, 0), (5, 18), (14, 18), (9, 32), (27, 11), (17.5, 11), (24, 0)])
    c.shape(bolt, YELLOW)
    c.line(18, 2, 9, 15, WHITE)
    return c


def icon_power():
    """256 colours: a lit bulb, glass shaded from its glowing filament outwards."""
    c = new()
    for a in range(0, 360, 45):
        t = math.radians(a)
        for r in range(14, 17):
            x, y = round(15.5 + r * math.cos(t)), round(12 - r * math.sin(t))
            if y < 22:
                fade = (r - 14) / 3
                c.px(x, y, (255, round(230 - 90 * fade), round(60 * (1 - fade))))
    glass = disc(16, 12, 10) | polygon([(10, 18), (22, 18), (20, 24), (12, 24)])
    for x, y in glass:
        d = math.hypot(x + 0.5 - 14.5, y + 0.5 - 10.5) / 12
        d = min(d, 1.0)
        c.px(x, y, (255, round(255 - 90 * d), round(235 - 235 * d ** 0.7)))
    c.paint(border(glass), (150, 100, 0))
    for x, y in line(13, 13, 14, 7) | line(14, 7, 17, 7) | line(17, 7, 18, 13):
        c.px(x, y, (255, 120, 0))
    c.px(12, 5, WHITE)
    c.px(11, 6, WHITE)
    c.px(11, 7, (255, 250, 220))
    for y in range(24, 30):
        for x in range(11, 21):
            lit = 1 - abs(x - 13.5) / 8
            grey = round(120 + 120 * lit) if (y - 24) % 2 == 0 else round(80 + 90 * lit)
            c.px(x, y, (grey, grey, round(grey * 0.95)))
    c.paint(border(rect(11, 24, 20, 29)), (60, 60, 60))
    c.shape(rect(13, 29, 18, 31), (40, 40, 40), BLACK)
    return c


def icon_entropy():
    c = new()
    c.shape(rect(0, 4, 12, 27), WHITE)
    colours = [RED, BLUE, LIME, FUCHSIA, YELLOW, AQUA]
    for i in range(6):
        x, y = 2 + (i % 2) * 5, 6 + (i // 2) * 7
        c.shape(rect(x, y, x + 3, y + 3), colours[i])
    arrow_right(c, 13, 19, 16, BLACK, half=2)
    # The same pieces, scattered and turned every which way.
    scattered = [((24, 3), 1), ((28, 12), 0), ((21, 14), 3), ((26, 22), 2), ((22, 26), 5),
                 ((29, 27), 4)]
    for (x, y), k in scattered:
        if k % 2:
            c.shape(rect(x, y, x + 3, y + 3), colours[k])
        else:
            c.shape(polygon([(x + 2, y - 1), (x + 5, y + 2), (x + 2, y + 5), (x - 1, y + 2)]),
                    colours[k])
    return c


def icon_thermalconductivity():
    c = new()
    bands = [RED, RED, [RED, YELLOW], YELLOW, YELLOW, [YELLOW, WHITE], WHITE, [WHITE, AQUA],
             AQUA, [AQUA, BLUE], BLUE, BLUE, BLUE, BLUE]
    for x in range(2, 30):
        band = bands[(x - 2) // 2]
        for y in range(8, 15):
            if isinstance(band, list):
                c.px(x, y, band[(x + y) % 2])
            else:
                c.px(x, y, band)
    c.frame(1, 7, 30, 15, BLACK)
    c.line(10, 3, 24, 3, RED)
    c.paint(polygon([(24, 0), (28, 3.5), (24, 7)]), RED)
    c.line(4, 3, 7, 3, RED)
    flame = polygon([(5, 30), (2, 24), (4, 20), (5, 22), (7, 16), (9, 21), (10, 19), (12, 24),
                     (9, 30)])
    c.shape(flame, YELLOW, RED)
    c.paint(polygon([(6, 29), (5, 25), (7, 22), (8, 25), (8, 29)]), WHITE)
    c.shape(rect(3, 30, 11, 31), GREY)
    return c


def icon_heatcapacity():
    c = new()
    for x0 in (9, 17):
        for y in range(1, 9):
            c.px(x0 + round(1.5 * math.sin(y * 0.9)), y, GREY)
    c.shape(rect(4, 10, 27, 22), SILVER)
    c.line(5, 11, 5, 21, WHITE)
    c.fill(2, 9, 29, 10, GREY)
    c.frame(2, 9, 29, 10, BLACK)
    c.shape(rect(0, 12, 3, 14), BLACK)
    c.shape(rect(28, 12, 31, 14), BLACK)
    c.fill(6, 15, 25, 20, AQUA)
    c.frame(6, 15, 25, 20, TEAL)
    for x in range(6, 26, 4):
        c.shape(polygon([(x, 30), (x + 2, 24), (x + 4, 30)]), YELLOW, RED)
    c.line(3, 30, 28, 30, BLACK)
    c.line(3, 31, 28, 31, GREY)
    return c


def icon_current():
    c = new()
    c.fill(0, 15, 31, 16, BLACK)
    c.shape(disc(16, 16, 11.5), WHITE)
    c.paint(shift(text_mask("A", 0, 0, bold=True), 13, 12), BLACK)
    c.paint(disc(16, 16, 11.5) - disc(16, 16, 10), BLACK)
    c.paint(polygon([(23, 1), (30, 4.5), (23, 8)]), RED)
    c.line(11, 4, 23, 4, RED)
    c.line(11, 5, 23, 5, RED)
    return c


def plus(c, x, y, colour, arm=2):
    """A plus sign centred on x, y."""
    c.line(x - arm, y, x + arm, y, colour)
    c.line(x, y - arm, x, y + arm, colour)


def icon_potential():
    c = new()
    c.shape(rect(1, 9, 27, 23), BLACK)
    c.fill(19, 10, 26, 22, OLIVE)
    c.line(18, 10, 18, 22, BLACK)
    c.line(2, 11, 17, 11, GREY)
    c.line(19, 11, 26, 11, YELLOW)
    c.shape(rect(27, 13, 30, 19), SILVER)
    plus(c, 22, 16, BLACK, arm=2)
    c.line(5, 16, 9, 16, WHITE)
    return c


def icon_capacitance():
    c = new()
    c.fill(0, 15, 12, 16, BLACK)
    c.fill(19, 15, 31, 16, BLACK)
    c.shape(rect(10, 4, 12, 27), RED)
    c.shape(rect(19, 4, 21, 27), BLUE)
    plus(c, 5, 8, RED)
    plus(c, 5, 23, RED)
    c.line(24, 8, 28, 8, BLUE)
    c.line(24, 23, 28, 23, BLUE)
    return c


def icon_resistance():
    c = new()
    c.fill(0, 15, 5, 16, GREY)
    c.fill(26, 15, 31, 16, GREY)
    body = ellipse(9, 16, 5, 6) | rect(9, 12, 22, 19) | ellipse(22, 16, 5, 6)
    c.shape(body, AQUA, BLACK)
    c.paint({(x, y) for x, y in body - border(body) if y == 12}, WHITE)
    for x, colour in ((7, MAROON), (12, BLACK), (16, RED), (22, OLIVE)):
        c.paint({p for p in body - border(body) if x <= p[0] <= x + 1}, colour)
    # The zigzag symbol under it says the same to those who read schematics.
    c.paint(line(4, 27, 7, 24) | line(7, 24, 11, 30) | line(11, 30, 15, 24) |
            line(15, 24, 19, 30) | line(19, 30, 23, 24) | line(23, 24, 26, 27), BLACK)
    c.line(0, 27, 4, 27, BLACK)
    c.line(26, 27, 31, 27, BLACK)
    return c


def icon_temperature():
    c = new()
    tube = rect(12, 3, 18, 24) | disc(15.5, 3.5, 3)
    c.shape(tube, WHITE)
    c.shape(disc(15.5, 26.5, 5), RED)
    c.paint(rect(14, 9, 16, 24), RED)
    c.px(13, 24, WHITE)
    c.px(13, 26, WHITE)
    c.px(14, 25, WHITE)
    for i, y in enumerate(range(5, 23, 3)):
        c.line(20, y, 22 if i % 2 else 24, y, BLACK)
    return c


def icon_program():
    """ICON_1: a flask in front of a ruler, with the two arrows of a conversion."""
    c = new()
    ruler(c, 0, 23, 31, 29)
    flask(c, 1, 2)
    arrow_right(c, 17, 30, 6, RED)
    arrow_left(c, 17, 30, 14, BLUE)
    return c


def icon_program_48():
    """The program's icon drawn again at 48 x 48 for the desktop's menus."""
    c = Canvas(48, 48)
    ruler(c, 0, 35, 47, 44)
    flask(c, 1, 3, 23, 30)
    arrow_right(c, 26, 46, 9, RED, half=4)
    arrow_left(c, 26, 46, 21, BLUE, half=4)
    return c


DIMENSIONS = [
    ("ICON_LENGTH", icon_length), ("ICON_AREA", icon_area), ("ICON_VOLUME", icon_volume),
    ("ICON_TIME", icon_time), ("ICON_FREQUENCY", icon_frequency),
    ("ICON_VELOCITY", icon_velocity), ("ICON_VOLUMEFLOW", icon_volumeflow),
    ("ICON_ACCELERATION", icon_acceleration), ("ICON_MASS", icon_mass),
    ("ICON_FORCE", icon_force), ("ICON_PRESSURE", icon_pressure),
    ("ICON_DENSITY", icon_density), ("ICON_ENERGY", icon_energy), ("ICON_POWER", icon_power),
    ("ICON_ENTROPY", icon_entropy), ("ICON_THERMALCONDUCTIVITY", icon_thermalconductivity),
    ("ICON_HEATCAPACITY", icon_heatcapacity), ("ICON_CURRENT", icon_current),
    ("ICON_POTENTIAL", icon_potential), ("ICON_CAPACITANCE", icon_capacitance),
    ("ICON_RESISTANCE", icon_resistance), ("ICON_TEMPERATURE", icon_temperature),
]

PROGRAM = ("ICON_1", icon_program)
