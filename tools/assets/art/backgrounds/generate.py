#!/usr/bin/env python3
"""Draws the twelve full-screen backgrounds (JPEG): loading, home, mother choice, room choice,
and the rooms (dining, checkup, nursery, bath, grooming, dressing, race track).

Usage: generate.py RESOURCES_ROOT   (writes there, and manifest.part beside this file)

A background covers the screen at the smallest scale that does (VisibleRect::getCoverScale).
The race track is 1024 x 768 and is therefore scaled by the real design scale k around the
screen centre on wide screens: 1 on 4:3, 4/3 on 16:9, 1.625 on 19.5:9. A picture point (x, y)
shows at 512 + (x - 512) k, 384 + (y - 384) k: with k = 4/3 only the middle 576 rows
(y 96..672) stay on screen, with k = 1.625 only the middle 472 (y 148..620).

The rooms, the loading picture, the home screen, the mother choice and the room choice are
painted wide instead: 1664 x 768, wide enough for 19.5:9, and shown unscaled on every shape
from 4:3 to 19.5:9 (the browser's page shows the loading picture centred and covering too).
They are drawn in the coordinates of the 4:3 view (x from -320
to 1344, the 4:3 screen being x 0..1024) and shifted by 320, so the 4:3 view is what it always
was and the wider screens show more of the room at the sides: x -170..1194 on 16:9, all of it on
19.5:9. The frame's buttons sit at their distance from the screen's right edge, 100 across:
Home over SVG y 18..118 and Next over 563..663, at x 907..1007 (4:3), 1077..1178 (16:9) and
1227..1327 (19.5:9); nothing of the furniture is painted there. The props placed with a left
edge flag (item lists, cabinets, tables) move to the screen's left edge on wide screens, so the
side walls stay free of furniture too.
On the menu screens each thing painted beside the 4:3 view lies wholly within x -170..0 or
1024..1194 (shown from 16:9 on) or wholly beyond them (shown on 19.5:9 only), so no screen shape
cuts a tree or a picture in half at its edge.
SVG y runs downwards; a room's design y becomes SVG y = 768 - y.
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the tree free of bytecode caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "shell"))
from kit import *  # noqa: E402,F401,F403
from kit import _n  # noqa: E402

W, H = 1024, 768
WIDE = 1664                  # a room's painted width, enough for 19.5:9
MARGIN = (WIDE - W) // 2     # painted beyond each side of the 4:3 view
XL, XR = -MARGIN, W + MARGIN # a room's painted x range, in 4:3 view coordinates


def spread(step, x0, x1, extra=2):
    """Pattern columns i whose x = i * step covers x0..x1 (the same columns as before in 0..W)."""
    return range(int(math.floor(x0 / step)) - 1, int(x1 // step) + extra)


# ---------------------------------------------------------------- room parts

def wall(colour, pattern=None, pat_colour=WHITE, floor_y=560, floor=WOOD, x0=0, x1=W):
    """A wall with an optional pattern, a skirting board and a plank floor from floor_y,
    across x0..x1."""
    out = [rect(x0, 0, x1 - x0, H, fill=colour, stroke=None)]
    if pattern == "dots":
        for j in range(0, floor_y // 48 + 1):
            for i in spread(48, x0, x1):
                x = i * 48 + (24 if j % 2 else 0)
                out.append(circle(x, j * 48 + 20, 6, fill=pat_colour, stroke=None, opacity=0.55))
    elif pattern == "stripes":
        for i in spread(64, x0, x1, 1):
            out.append(rect(i * 64, 0, 30, floor_y, fill=pat_colour, stroke=None, opacity=0.35))
    elif pattern == "stars":
        for j in range(0, floor_y // 90 + 1):
            for i in spread(90, x0, x1):
                x = i * 90 + (45 if j % 2 else 0)
                out.append(star(x, j * 90 + 40, 12, fill=pat_colour, stroke=None, opacity=0.6))
    elif pattern == "hearts":
        for j in range(0, floor_y // 96 + 1):
            for i in spread(96, x0, x1):
                x = i * 96 + (48 if j % 2 else 0)
                out.append(heart(x, j * 96 + 44, 11, fill=pat_colour, stroke=None, opacity=0.55))
    elif pattern == "tiles":
        for j in range(0, floor_y // 64 + 1):
            for i in spread(64, x0, x1, 1):
                out.append(rect(i * 64 + 3, j * 64 + 3, 58, 58, r=12, fill=pat_colour, stroke=None,
                                opacity=0.5))
    # floor
    out.append(rect(x0, floor_y, x1 - x0, H - floor_y, fill=floor, stroke=None))
    for k in range(1, 6):
        y = floor_y + k * (H - floor_y) / 5.5
        out.append(path("M%s %s H%s" % (x0, _n(y), x1), fill="none", stroke=shade(floor, 0.9), width=3))
    out.append(rect(x0 - 10, floor_y - 18, x1 - x0 + 20, 22, fill=shade(floor, 1.35), width=4))
    return "".join(out)


def wide_room(body):
    """A room drawn in 4:3 view coordinates, shifted onto the wide picture."""
    return group(body, "translate(%d 0)" % MARGIN)


def window(x, y, w, h, sky=SKY, night=False, curtain=PINK):
    out = [rect(x - 10, y - 10, w + 20, h + 20, r=24, fill=CREAM, width=5),
           rect(x, y, w, h, r=16, fill=(NAVY if night else sky), width=4)]
    if night:
        out.append(path("M%s %s a26 26 0 1 0 20 -40 a20 20 0 1 1 -20 40 Z" % (x + w * 0.3,
                                                                              y + h * 0.45),
                        fill=BUTTER, width=3))
        for dx, dy in ((0.7, 0.25), (0.8, 0.6), (0.55, 0.75)):
            out.append(star(x + w * dx, y + h * dy, 8, fill=BUTTER, width=2))
    else:
        out.append(cloud(x + w * 0.35, y + h * 0.35, h * 0.16, fill=WHITE))
        out.append(cloud(x + w * 0.72, y + h * 0.6, h * 0.12, fill=WHITE))
    out.append(rect(x + w / 2 - 5, y, 10, h, fill=CREAM, width=3))
    out.append(rect(x, y + h / 2 - 5, w, 10, fill=CREAM, width=3))
    if curtain:
        for side in (0, 1):
            cx = x - 18 if side == 0 else x + w - 38
            out.append(path("M%s %s h56 q-10 %s 4 %s h-62 q18 %s 2 %s Z" % (
                _n(cx), _n(y - 22), _n(h * 0.5), _n(h + 30), _n(-h * 0.5), _n(-h - 30)),
                fill=curtain, width=4))
        out.append(rect(x - 40, y - 30, w + 80, 14, r=7, fill=WOOD, width=4))
    return "".join(out)


def frame_pic(x, y, w, h, inner):
    return (rect(x, y, w, h, r=14, fill=WOOD, width=5)
            + rect(x + 10, y + 10, w - 20, h - 20, r=8, fill=CREAM, width=3) + inner)


def plant(x, y, s=1.0, pot=SUN):
    out = []
    for a, l in ((-40, 70), (-10, 90), (20, 80), (50, 60), (-70, 50)):
        r = math.radians(a - 90)
        ex, ey = x + l * s * math.cos(r), y - 10 * s + l * s * math.sin(r)
        out.append(ellipse((x + ex) / 2, (y - 10 * s + ey) / 2, 14 * s, l * s / 2, fill=LEAF,
                           width=4, rotate=a))
    out.append(path("M%s %s h%s l%s %s h%s Z" % (_n(x - 34 * s), _n(y - 8 * s), _n(68 * s),
                                                 _n(-8 * s), _n(56 * s), _n(-52 * s)),
                    fill=pot, width=5))
    out.append(rect(x - 40 * s, y - 16 * s, 80 * s, 16 * s, r=6 * s, fill=shade(pot, 0.9),
                    width=5))
    return "".join(out)


def shelf(x, y, w, items):
    out = [rect(x, y, w, 16, r=6, fill=WOOD, width=4)]
    out.append(rect(x + 20, y + 14, 12, 24, r=4, fill=shade(WOOD, 0.85), width=3))
    out.append(rect(x + w - 32, y + 14, 12, 24, r=4, fill=shade(WOOD, 0.85), width=3))
    return "".join(out) + items


def rug(cx, cy, rx, ry, fill, ring=WHITE):
    return (ellipse(cx, cy, rx, ry, fill=fill, width=5)
            + ellipse(cx, cy, rx * 0.8, ry * 0.75, fill="none", stroke=ring, width=6,
                      opacity=0.8))


def bunting(y, colours, sag=40, x0=-20, x1=1044, n=14, drop=46):
    out = [path("M%s %s Q%s %s %s %s" % (x0, y, _n((x0 + x1) / 2), y + sag * 2, x1, y), fill="none",
                width=4)]
    for i in range(n):
        t = (i + 0.5) / n
        x = x0 + t * (x1 - x0)
        yy = (1 - t) ** 2 * y + 2 * (1 - t) * t * (y + sag * 2) + t ** 2 * y
        out.append(poly([(x - 26, yy - 2), (x + 26, yy - 2), (x, yy + drop)],
                        fill=colours[i % len(colours)], width=4))
    return "".join(out)


def soft_sky(gid, top, bottom, x0=0, x1=W):
    return lin_grad(gid, [(0, top), (1, bottom)]) + (
        '<rect x="%d" width="%d" height="%d" fill="url(#%s)"/>' % (x0, x1 - x0, H, gid))


def hills(y, colour, amp=50, n=3, phase=0.0, x0=0, x1=W):
    """Humps W / n wide, high and low in turn; x0..x1 wider than 0..W adds humps at the sides
    and keeps the ones in 0..W as they are."""
    step = W / n
    first, last = int(math.floor(x0 / step)), int(math.ceil(x1 / step))
    d = "M%s %s" % (_n(first * step), _n(y))
    for i in range(first, last):
        a = i * step
        d += " Q%s %s %s %s" % (_n(a + step / 2), _n(y - amp * (1 if (i + phase) % 2 < 1 else 0.4)),
                                _n(a + step), _n(y))
    d += " V%s H%s Z" % (H + 10, _n(first * step))
    return path(d, fill=colour, width=5)


def grass_tufts(y0, y1, seed, n=30, colour=None, x0=0, x1=W):
    colour = colour or shade(LEAF, 0.85)
    out = []
    s = seed
    for _ in range(n):
        s = (s * 1103515245 + 12345) % 2147483648
        x = x0 + s % (x1 - x0)
        s = (s * 1103515245 + 12345) % 2147483648
        y = y0 + s % max(1, (y1 - y0))
        out.append(path("M%s %s q4 -16 8 0 q4 -20 8 0" % (x, y), fill="none", stroke=colour,
                        width=4))
    return "".join(out)


def flowers_row(y, seed, n=12, x0=0, x1=W):
    out = []
    s = seed
    cols = [PINK, BUTTER, LILAC, WHITE, PEACH]
    for i in range(n):
        s = (s * 1103515245 + 12345) % 2147483648
        x = x0 + (x1 - x0) * (i + 0.5) / n + (s % 40) - 20
        yy = y + (s // 40) % 30
        out.append(path("M%s %s v26" % (_n(x), _n(yy)), fill="none", stroke=shade(LEAF, 0.8),
                        width=4))
        out.append(flower(x, yy, 22, petal=cols[i % len(cols)], width=3))
    return "".join(out)


def house(x, y, s=1.0):
    out = [rect(x - 90 * s, y - 80 * s, 180 * s, 120 * s, r=14 * s, fill=CREAM, width=5),
           poly([(x - 112 * s, y - 70 * s), (x, y - 160 * s), (x + 112 * s, y - 70 * s)],
                fill=ROSE, width=5),
           rect(x - 22 * s, y - 20 * s, 44 * s, 60 * s, r=20 * s, fill=WOOD, width=4),
           rect(x - 72 * s, y - 56 * s, 36 * s, 34 * s, r=8 * s, fill=SKY, width=4),
           rect(x + 36 * s, y - 56 * s, 36 * s, 34 * s, r=8 * s, fill=SKY, width=4),
           heart(x, y - 104 * s, 13 * s, fill=PINK, width=3)]
    return "".join(out)


def tree(x, y, s=1.0):
    return (rect(x - 14 * s, y - 90 * s, 28 * s, 100 * s, r=10 * s, fill=WOOD, width=5)
            + circle(x - 40 * s, y - 120 * s, 50 * s, fill=LEAF, width=5)
            + circle(x + 40 * s, y - 120 * s, 50 * s, fill=LEAF, width=5)
            + circle(x, y - 160 * s, 60 * s, fill=LEAF, width=5)
            + circle(x - 40 * s, y - 120 * s, 46 * s, fill=LEAF, stroke=None)
            + circle(x + 40 * s, y - 120 * s, 46 * s, fill=LEAF, stroke=None)
            + shine(x - 20 * s, y - 185 * s, 22 * s, 10 * s, opacity=0.35))


# ---------------------------------------------------------------- the screens

def loading():
    # The logo in the middle of the 4:3 view; painted wide like the home screen behind it,
    # with a cloud and a heart or two on each side.
    out = [soft_sky("sky", soft(BABY_BLUE, 0.4), soft(PINK, 0.7), XL, XR),
           circle(860, 150, 70, fill=soft(BUTTER, 0.2), stroke=None),
           cloud(180, 150, 60), cloud(820, 260, 44), cloud(330, 300, 36),
           cloud(-90, 250, 32), cloud(1110, 170, 34), cloud(-250, 120, 26), cloud(1270, 330, 26),
           hills(600, soft(LEAF, 0.35), amp=70, n=2, x0=XL, x1=XR),
           hills(660, soft(LEAF, 0.15), amp=40, n=3, phase=1, x0=XL, x1=XR),
           flowers_row(640, 7, n=14),
           flowers_row(640, 4, n=5, x0=XL, x1=0),
           flowers_row(640, 6, n=5, x0=W, x1=XR),
           group(logo_body(), "translate(212 190)")]
    for x, y in ((120, 420), (900, 420), (250, 560), (780, 560), (-100, 450), (1120, 470),
                 (-260, 540), (1280, 520)):
        out.append(heart(x, y, 16, fill=PINK, width=4, opacity=0.9))
    return wide_room("".join(out))


def home():
    # Logo at (640, 607) -> SVG (640, 161); Start at the centre; sound and more at the
    # bottom corners of the design area. The house and the tree stand at the sides, the sky
    # stays free. Painted wide like the rooms: the side meadows of wide screens hold only a
    # tree, a bush and flowers, away from the buttons (which stay in the 4:3 view).
    out = [soft_sky("sky", soft(BABY_BLUE, 0.35), soft(SKY, 0.5), XL, XR),
           circle(130, 120, 64, fill=soft(BUTTER, 0.15), width=5),
           cloud(300, 110, 42), cloud(930, 330, 36), cloud(120, 330, 30),
           cloud(-90, 200, 30), cloud(1110, 150, 34), cloud(-255, 380, 26), cloud(1275, 360, 28),
           hills(540, soft(LEAF, 0.4), amp=80, n=2, x0=XL, x1=XR),
           house(150, 545, 0.9), tree(900, 560, 0.9),
           tree(-95, 570, 0.75), tree(1115, 560, 0.75),
           hills(610, soft(LEAF, 0.15), amp=36, n=3, phase=1, x0=XL, x1=XR),
           flowers_row(640, 3, n=16),
           flowers_row(640, 5, n=5, x0=XL, x1=0),
           flowers_row(640, 8, n=5, x0=W, x1=XR),
           grass_tufts(600, 760, 11, n=40),
           grass_tufts(600, 760, 12, n=12, x0=XL, x1=0),
           grass_tufts(600, 760, 14, n=12, x0=W, x1=XR)]
    return wide_room("".join(out))


def select():
    # Three mothers stand at x 202, 533, 850 with their feet near SVG y 711, each on a soft
    # round rug (a prop of the scene, so that it stays under her feet on every screen shape),
    # and a bunting of flags hangs across the wall, low enough to show on tall phones too.
    # The plants stand in the room's corners, outside the 4:3 view, so that no mother stands
    # in front of one; the side walls of wide screens carry a picture each, clear of Home at
    # the top right.
    cols = [PINK, BABY_BLUE, BUTTER, MINT, LILAC]
    out = [wall(soft(PINK, 0.6), "hearts", WHITE, floor_y=520, floor=soft(WOOD, 0.35), x0=XL,
                x1=XR),
           bunting(160, cols, sag=30),
           bunting(160, cols, sag=30, x0=XL - 20, x1=-20, n=4),
           bunting(160, cols, sag=30, x0=W + 20, x1=XR + 20, n=4),
           window(432, 210, 200, 150, curtain=None),
           frame_pic(-150, 290, 120, 100, flower(-90, 340, 30, petal=LILAC, width=3)),
           frame_pic(1054, 290, 120, 100, heart(1114, 340, 24, fill=ROSE, width=3))]
    out.append(plant(-110, 560, 0.9, pot=BABY_BLUE))
    out.append(plant(1134, 560, 0.9, pot=PINK))
    return wide_room("".join(out))


ROOM_SPOTS = [(400, 220), (580, 220), (670, 320), (560, 380), (420, 430), (370, 520)]
HOUSE = (230, 285)  # the house's door (SVG), beside the last room: below picture row 620,
                    # the top of what a 19.5:9 screen shows


def roomchoose():
    # The six room buttons are children of this picture at the spots above (4:3 view
    # coordinates, y up; the scene adds the wide picture's margin); a stepping-stone path
    # joins them and climbs to the house. The side meadows of wide screens hold trees, a
    # pond and flowers; Home at the top right of the screen has only sky under it.
    out = [soft_sky("sky", soft(BABY_BLUE, 0.35), soft(MINT, 0.6), XL, XR),
           cloud(140, 110, 40), cloud(880, 140, 46), cloud(560, 70, 28),
           cloud(-90, 150, 30), cloud(1110, 230, 30), cloud(-250, 260, 26),
           hills(330, soft(LEAF, 0.45), amp=90, n=2, x0=XL, x1=XR),
           hills(420, soft(LEAF, 0.25), amp=40, n=3, phase=1, x0=XL, x1=XR),
           house(HOUSE[0], HOUSE[1] - 7, 0.7), tree(100, 530, 0.8), tree(900, 430, 0.9),
           tree(-95, 470, 0.75), tree(1115, 560, 0.75),
           ellipse(-90, 650, 65, 28, fill=soft(SKY, 0.3), width=5),
           shine(-110, 642, 24, 6, opacity=0.5),
           grass_tufts(430, 760, 5, n=40),
           grass_tufts(430, 760, 6, n=14, x0=XL, x1=0),
           grass_tufts(430, 760, 10, n=14, x0=W, x1=XR)]
    pts = [(x, H - y) for x, y in ROOM_SPOTS] + [HOUSE]
    d = "M%s %s" % pts[0]
    for i in range(1, len(pts)):
        (x0, y0), (x1, y1) = pts[i - 1], pts[i]
        d += " Q%s %s %s %s" % (_n((x0 + x1) / 2 + (30 if i % 2 else -30)),
                                _n((y0 + y1) / 2), x1, y1)
    d0 = "M%s %s Q%s %s %s %s" % (pts[0][0] - 200, H + 40, pts[0][0] - 120, pts[0][1] + 40,
                                  pts[0][0], pts[0][1])
    for dd in (d0, d):
        out.append(path(dd, fill="none", stroke=OUTLINE, width=62))
        out.append(path(dd, fill="none", stroke=soft(WOOD, 0.5), width=52))
        out.append(path(dd, fill="none", stroke=WHITE, width=4, opacity=0.6,
                        extra='stroke-dasharray="14 22"'))
    for x, y in pts[:-1]:
        out.append(ellipse(x, y + 6, 66, 50, fill=soft(WOOD, 0.2), width=5))
    out.append(flowers_row(650, 9, n=10, x0=700, x1=1000))
    out.append(flowers_row(650, 13, n=5, x0=40, x1=260))
    out.append(flowers_row(560, 17, n=3, x0=-140, x1=-40))
    out.append(flowers_row(650, 19, n=3, x0=1064, x1=1164))
    return wide_room("".join(out))


def dining():
    # Mother at (533, 392), her head near SVG (530, 220); the item list hangs at the left
    # (x 28..208), the progress banner along the top. The sideboard under the food and
    # medicine buttons, the music button's stool and the rug are props of the room (they must
    # stay under the buttons and her feet on every screen shape); the picture is the wall, a
    # window behind her and a floor that starts high enough (design y 228, on screen y 130 or
    # more at every shape) for the furniture to stand on it.
    # Wide screens: a second picture high on the right wall, between Home and the sideboard,
    # wholly inside the strip 16:9 adds (x 1024..1194), so no shape shows half of it.
    out = [wall(soft(PEACH, 0.55), "stripes", WHITE, floor_y=540, floor=soft(WOOD, 0.25), x0=XL,
                x1=XR),
           window(420, 140, 230, 180, curtain=MINT),
           frame_pic(250, 170, 110, 90, flower(305, 215, 30, petal=PINK, width=3)),
           frame_pic(1045, 170, 110, 90, heart(1100, 215, 22, fill=ROSE, width=3)),
           plant(80, 600, 1.0, pot=BABY_BLUE)]
    return wide_room("".join(out))


def sickroom():
    # Mother at (457, 375); tool bar down the left edge at x 107; thermometer (702, 490),
    # scale dial (720, 543) and heart monitor (831, 562) float at the upper right, the x-ray
    # stand takes the right side. The wall shows a soft cross, a height chart and a cabinet;
    # the floor starts high enough that the stand's feet are on it at every screen shape.
    out = [wall(soft(MINT, 0.6), "tiles", WHITE, floor_y=590, floor=soft(BABY_BLUE, 0.5), x0=XL,
                x1=XR),
           # height chart behind the mother's left, its top low enough for tall phones
           rect(250, 180, 60, 390, r=20, fill=CREAM, width=5)]
    for i in range(9):
        y = 220 + i * 42
        out.append(path("M250 %s h%s" % (y, 26 if i % 2 else 40), fill="none", width=4))
    out.append(heart(280, 200, 14, fill=ROSE, width=3))
    # the cross hangs between the curtain and the height chart, where no tool ever opens and
    # the tool bar (at the screen's left edge on wide screens) does not reach
    out += [rect(158, 206, 84, 84, r=22, fill=WHITE, width=5),
            rect(189, 220, 22, 56, r=7, fill=ROSE, width=4),
            rect(172, 237, 56, 22, r=7, fill=ROSE, width=4),
            rect(189, 224, 22, 48, r=5, fill=ROSE, stroke=None),
            # cabinet on the right with jars, hung on the wall above Next (SVG y 563 and below)
            rect(860, 260, 150, 290, r=18, fill=WHITE, width=5),
            rect(872, 272, 126, 120, r=12, fill=soft(SKY, 0.3), width=4),
            rect(872, 406, 126, 130, r=12, fill=CREAM, width=4),
            rect(890, 330, 28, 56, r=8, fill=PINK, width=3),
            rect(930, 340, 28, 46, r=8, fill=BUTTER, width=3),
            rect(965, 320, 24, 66, r=8, fill=MINT, width=3),
            # a narrow curtain at the far left, in the strip (x 0..44) that the tool bar leaves
            # free on every shape: its buttons' pictures cover x 45..169 on 4:3 and sit 170 or
            # 320 further left on wider screens, ending at x -1 or -151
            path("M3 94 h32 q-10 120 -3 236 q8 130 8 258 q-10 10 -19 0 q-9 10 -18 0 Z",
                 fill=soft(LILAC, 0.3), width=5),
            path("M13 100 q-3 120 3 230 q7 130 4 254", fill="none", stroke=shade(LILAC, 0.85),
                 width=3),
            path("M24 100 q-5 120 0 230 q5 130 8 254", fill="none", stroke=shade(LILAC, 0.85),
                 width=3),
            rect(3, 322, 33, 14, r=7, fill=ROSE, width=4),
            rect(3, 82, 38, 14, r=7, fill=GREY, width=4),
            plant(760, 610, 0.9, pot=PINK)]
    return wide_room("".join(out))


def nursery():
    # Cots arrive from the sides and stop at x 520 (one) or 292 / 692 (twins) on y 350; the light
    # switch hangs high on the wall right of one cot (830, 690) or at the screen's left edge (twins).
    out = [wall(soft(LILAC, 0.55), "stars", WHITE, floor_y=560, floor=soft(WOOD, 0.3), x0=XL, x1=XR),
           window(80, 150, 170, 150, night=True, curtain=soft(BABY_BLUE, 0.1)),
           shelf(840, 230, 160, circle(880, 212, 18, fill=BUTTER, width=4)
                 + rect(920, 186, 30, 44, r=8, fill=PINK, width=4)
                 + circle(975, 210, 20, fill=MINT, width=4)),
           rug(512, 690, 380, 60, soft(PINK, 0.2)),
           # a mobile hanging from the ceiling
           path("M512 -5 V70", fill="none", width=4),
           path("M440 70 H584", fill="none", width=4)]
    for x, c in ((440, BUTTER), (512, PINK), (584, BABY_BLUE)):
        out.append(path("M%s 70 v30" % x, fill="none", width=3))
        out.append(star(x, 112, 16, fill=c, width=3))
    return wide_room("".join(out))


def bathroom():
    # The tub (its own picture) stands in the middle; the tools sit on a table at the right.
    out = [wall(soft(SKY, 0.35), "tiles", WHITE, floor_y=570, floor=soft(MINT, 0.45), x0=XL, x1=XR),
           rect(XL, 520, XR - XL, 50, fill=soft(BABY_BLUE, 0.35), stroke=None),
           # a small mirror above the duck shelf, clear of the baby's head
           ellipse(862, 150, 56, 42, fill=CREAM, width=5),
           ellipse(862, 150, 45, 32, fill=soft(SKY, 0.1), width=4),
           shine(846, 138, 16, 6, rotate=-20),
           # towel rack on the left, between the tool shelf and the tub: the shelf (at the
           # screen's left edge, x 45..345 on 4:3 and 170 or 320 further left on wider
           # screens) hides it wholly on 4:3 and leaves it wholly clear from 16:9 on
           rect(200, 262, 120, 12, r=6, fill=GREY, width=4),
           path("M210 272 h100 v110 q-50 18 -100 0 Z", fill=PINK, width=5),
           path("M210 344 q50 18 100 0", fill="none", stroke=WHITE, width=5),
           # rubber duck shelf
           shelf(830, 260, 150, ellipse(880, 236, 22, 18, fill=BUTTER, width=4)
                 + circle(896, 218, 12, fill=BUTTER, width=4)
                 + poly([(906, 218), (918, 222), (906, 226)], fill=SUN, width=2)
                 + rect(930, 210, 30, 50, r=10, fill=MINT, width=4))]
    for x, y, r in ((300, 420, 16), (720, 400, 12), (760, 460, 20), (260, 480, 10)):
        out.append(circle(x, y, r, fill=WHITE, width=3, opacity=0.7))
    # a few more bubbles drifting on the side walls of wide screens
    for x, y, r in ((-120, 430, 14), (1120, 420, 16), (1160, 470, 10), (-160, 470, 9)):
        out.append(circle(x, y, r, fill=WHITE, width=3, opacity=0.7))
    return wide_room("".join(out))


def grooming():
    # The cabinet with the tools stands at the left (223, 434); the baby sits on a sofa in
    # the middle. A window with a lamp to the right: a wall lamp, whose bracket ends high
    # enough that Next (SVG y 563 and below) never sits on it.
    out = [wall(soft(BUTTER, 0.55), "dots", WHITE, floor_y=560, floor=soft(WOOD, 0.3), x0=XL,
                x1=XR),
           window(680, 130, 210, 170, curtain=PEACH),
           frame_pic(420, 120, 140, 110, heart(490, 175, 26, fill=PINK, width=4)),
           rect(952, 250, 10, 200, r=5, fill=GREY, width=4),
           rect(937, 440, 40, 26, r=8, fill=GREY, width=4),
           path("M912 250 h90 l-18 -70 h-54 Z", fill=soft(PINK, 0.2), width=5),
           # a small picture on the right wall of wide screens, clear of Home and wholly inside
           # the strip 16:9 adds (x 1024..1194)
           frame_pic(1045, 200, 110, 90, flower(1100, 245, 28, petal=LILAC, width=3)),
           rug(560, 680, 360, 56, soft(MINT, 0.2))]
    return wide_room("".join(out))


def dressing():
    # The garment list hangs at the left (125, 450), the baby stands in the middle (527, 261):
    # a wardrobe on the right, bunting along the top, and on wide screens a rail of hangers on
    # the right wall (there is no free wall for it on 4:3: the twins, the list and the wardrobe
    # take it all).
    # The feet (design y ~110) land at picture y 659 on every shape, on the rug (530..700)
    # under the single baby and under both twins (x 312..712).
    cols = [PINK, BABY_BLUE, BUTTER, MINT, LILAC]
    out = [wall(soft(PINK, 0.65), "dots", WHITE, floor_y=470, floor=soft(WOOD, 0.35), x0=XL,
                x1=XR),
           # bunting high up, above the babies' heads (their tops at picture y ~115) and the
           # chosen twin's crown (its top at picture y ~65), in three swags: the middle one of
           # the 4:3 view and one more to each side; no flag reaches below picture y 52
           bunting(2, cols, sag=14, drop=36),
           bunting(2, cols, sag=14, x0=XL - 20, x1=-20, n=4, drop=36),
           bunting(2, cols, sag=14, x0=W + 20, x1=XR + 20, n=4, drop=36),
           # wardrobe, standing at the back of the floor: it ends above Next (SVG y 563), and
           # it starts right of x 870, clear of the right twin (whose picture ends at 847)
           rect(870, 160, 140, 400, r=24, fill=WOOD, width=5),
           rect(884, 176, 52, 370, r=16, fill=shade(WOOD, 1.25), width=4),
           rect(944, 176, 52, 370, r=16, fill=shade(WOOD, 1.25), width=4),
           circle(926, 370, 7, fill=CREAM, width=3), circle(954, 370, 7, fill=CREAM, width=3),
           # rail with small garments on the right wall, wholly inside the strip 16:9 adds
           # (x 1024..1194), under Home (SVG y 118 and above) and over Next (563 and below)
           rect(1035, 270, 145, 10, r=5, fill=GREY, width=4)]
    for x, c in ((1070, BABY_BLUE), (1115, BUTTER), (1160, MINT)):
        out.append(path("M%s 278 q0 -14 10 -14" % x, fill="none", width=3))
        out.append(path("M%s 284 l22 10 l-6 12 l-6 -3 v40 h-20 v-40 l-6 3 l-6 -12 Z" % (x - 10),
                        fill=c, width=4))
    out.append(rug(527, 615, 330, 85, soft(LILAC, 0.2)))
    return wide_room("".join(out))


# Race track: two screens side by side (bg_2 continues bg_1 to the right). The babies crawl
# at design y 640 (back lane, kept at its distance from the top edge), 455 and 231, and stay
# 220 tall while the track is scaled by k, so their feet land at picture y 530 / 345 / 121 with
# k = 1, 494 / 355 / 187 with k = 4/3 and 474 / 360 / 222 with k = 1.625 (19.5:9); the lane
# lines (picture y 425 and 284, SVG 343 and 484) lie between those feet on every shape. The
# start line stands near the babies (x ~ 330), the finish line near x 1880 of the track
# (x 856 on bg_2: a baby wins when its centre comes within 100 of 1870).
LANES = [(40, 343), (343, 484), (484, 680)]


def track(second):
    out = [soft_sky("sky%d" % second, soft(BABY_BLUE, 0.3), soft(SKY, 0.6)),
           rect(0, 0, W, H, fill=soft(LEAF, 0.5), stroke=None)]
    out.append(rect(0, 0, W, 40, fill=soft(SKY, 0.3), stroke=None))
    cols = [soft(LEAF, 0.35), soft(LEAF, 0.2), soft(LEAF, 0.35)]
    for (y0, y1), c in zip(LANES, cols):
        out.append(rect(0, y0, W, y1 - y0, fill=c, stroke=None))
    for y in (LANES[1][0], LANES[2][0]):
        out.append(path("M0 %s H%s" % (y, W), fill="none", stroke=WHITE, width=8,
                        extra='stroke-dasharray="40 24"'))
    out.append(rect(0, 680, W, 100, fill=soft(WOOD, 0.35), stroke=None))
    out.append(path("M0 682 H%s" % W, fill="none", width=5))
    out.append(path("M0 38 H%s" % W, fill="none", width=5))
    out.append(grass_tufts(60, 660, 17 + second, n=50))
    # fence and trees along the far side (top), flowers along the near side
    for i in range(0, W // 64 + 1):
        out.append(rect(i * 64 + 10, 2, 16, 40, r=6, fill=CREAM, width=3))
    out.append(flowers_row(700, 21 + second, n=14))
    if not second:
        out.append(rect(330, 40, 16, 640, fill=WHITE, width=4))
        out.append(star(338, 20, 16, fill=BUTTER, width=3))
    else:
        x = 856
        for j in range(0, 640 // 32):
            for i in range(2):
                c = OUTLINE if (i + j) % 2 else WHITE
                out.append(rect(x - 32 + i * 32, 40 + j * 32, 32, 32, fill=c, stroke=None))
        out.append(rect(x - 32, 40, 64, 640, fill="none", width=4))
        for y in (40, 680):
            out.append(rect(x - 44, y - 30, 88, 30, r=10, fill=ROSE, width=4))
        out.append(star(x, 0, 26, fill=BUTTER, width=4))
        out.append(bunting(-40, [PINK, BUTTER, BABY_BLUE, MINT], sag=18))
    return "".join(out)


# folder, file name, painted width, drawing, classes
# On a wide screen the track, enlarged by k, loses its top and bottom rows; the race lays its
# fence and its flower bed again along the screen's top and bottom edges, at their 4:3 size,
# as strips that scroll with the track. Each strip is the track's own top (rows 0..44) or
# bottom (rows 680..768), painted WIDE long so that one strip spans a screen of track at
# k = 1.625; at k = 1 its first 1024 columns are exactly what the track shows there. The marks
# that stand on the start and finish lines (the start's star, the finish's caps) are pictures
# of their own, placed on their line.
FENCE_H, BED_H = 44, 88


def fence_strip(second):
    out = [rect(0, 0, WIDE, 40, fill=soft(SKY, 0.3), stroke=None),
           path("M0 38 H%s" % WIDE, fill="none", width=5)]
    for i in range(0, WIDE // 64 + 1):
        out.append(rect(i * 64 + 10, 2, 16, 40, r=6, fill=CREAM, width=3))
    if second:
        out.append(bunting(-40, [PINK, BUTTER, BABY_BLUE, MINT], sag=18))
        out.append(bunting(-40, [PINK, BUTTER, BABY_BLUE, MINT], sag=18, x0=1044, x1=WIDE + 20,
                           n=9))
    return "".join(out)


def bed_strip(second):
    out = [rect(0, 0, WIDE, BED_H + 20, fill=soft(WOOD, 0.35), stroke=None),
           path("M0 2 H%s" % WIDE, fill="none", width=5),
           flowers_row(20, 21 + second, n=14),
           flowers_row(20, 31 + second, n=9, x0=W, x1=WIDE)]
    return "".join(out)


def start_star():
    return star(20, 20, 16, fill=BUTTER, width=3)


def finish_top():
    return (rect(6, 10, 88, 30, r=10, fill=ROSE, width=4)
            + star(50, 0, 26, fill=BUTTER, width=4))


def finish_foot():
    return rect(6, 0, 88, 30, r=10, fill=ROSE, width=4)


STRIPS = [
    ("race_fence_1.png", WIDE, FENCE_H, lambda: fence_strip(0)),
    ("race_fence_2.png", WIDE, FENCE_H, lambda: fence_strip(1)),
    ("race_flowers_1.png", WIDE, BED_H, lambda: bed_strip(0)),
    ("race_flowers_2.png", WIDE, BED_H, lambda: bed_strip(1)),
    ("race_start_star.png", 40, FENCE_H, start_star),
    ("race_finish_top.png", 100, FENCE_H, finish_top),
    ("race_finish_foot.png", 100, 30, finish_foot),
]

SCREENS = [
    ("Images", "loading_bg_android.jpg", WIDE, loading, "LoadingScene"),
    ("Images/1play", "bg_play_2.jpg", WIDE, home, "HomeScene"),
    ("Images/2select", "bg_select.jpg", WIDE, select, "RoleChooseScene"),
    ("Images/3choose", "roomchoose_bg.jpg", WIDE, roomchoose, "RoomChooseScene"),
    ("Images/4eat", "bg_eat.jpg", WIDE, dining, "EatScene"),
    ("Images/5test", "bg_sickroom.jpg", WIDE, sickroom, "SickScene"),
    ("Images/6care", "bg_care_1.jpg", WIDE, nursery, "CareScene"),
    ("Images/8ShowerScene", "salon_1024.jpg", WIDE, bathroom, "ShowerScene"),
    ("Images/9carebaby", "clean_bg.jpg", WIDE, grooming, "BeautifyScene"),
    ("Images/7dress", "dress_bg.jpg", WIDE, dressing, "BabyChooseScene,DressScene"),
    ("Images/10race", "bg_1.jpg", W, lambda: track(0), "RaceGameScene"),
    ("Images/10race", "bg_2.jpg", W, lambda: track(1), "RaceGameScene"),
]


# The pictures a browser fetches before the home screen plays (the loading picture, and the
# home screen, mother choice and room choice in the first package): at quality 72 their flat
# colours look the same as at 85, and painted wide they weigh about what they did at 1024.
FIRST_PLAY_QUALITY = {name: 72 for name in ("loading_bg_android.jpg", "bg_play_2.jpg", "bg_select.jpg",
                                            "roomchoose_bg.jpg")}


def main():
    pics = [Pic(folder, name, w, H, fn(), classes) for folder, name, w, fn, classes in SCREENS]
    pics += [Pic("Images/10race", name, w, h, fn(), "RaceGameScene") for name, w, h, fn in STRIPS]
    build(pics, sys.argv[1], HERE, jpeg_quality=FIRST_PLAY_QUALITY)


if __name__ == "__main__":
    main()
