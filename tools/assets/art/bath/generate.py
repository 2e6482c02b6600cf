#!/usr/bin/env python3
"""Draws the bathroom: the tub with its water in front of and behind the baby, the overlays
on the baby (dirt, the wet look, four stages of foam on the body and on the water), the tool
shelf with soap and dish, sponge, hair dryer and perfume, the shower head, and the hand with
the towel. The bathing babies themselves come from the characters group.

Usage: generate.py RESOURCES_ROOT   (writes there, and manifest.part beside this file)

Geometry (design area 1024 x 768, y up). Everything that sits on or around the baby is drawn
here in design coordinates and cut out by each picture's own frame, so the parts meet:
- tub "bath.png" 560 x 760 centred at (668, 375): x 388..948, y -5..755. The baby inside it
  (body centre 280, 307 and head centre 280, 575 of the tub) stands at design (668, 302) and
  (668, 570): body y 150..454, head y 446..694, hands at (538 / 798, 430).
- rim: an ellipse centred (670, 375), 262 x 56: back edge y 431, front edge y 319.
  Water surface: ellipse centred (670, 362), 240 x 36. The water behind the baby
  "shower_water_under.png" 500 x 100 at (678, 395); the water in front of it and the tub's
  front wall "shower_water_over.png" 600 x 790 at (685, 395) (y 0..790): the body shows
  through the front half of the water, and the wall hides it below the rim.
- the overlays on the baby "dirty.png", "spray.png", "bubble_body_N.png" share one frame
  440 x 690 at (670, 395): x 450..890, y 50..740. The foam on the water "bubble_bath_N.png"
  600 x 200 at (670, 395): y 295..495, along the surface.
- the tool shelf "shower_table.png" 300 x 540 at (195, 321) (x 45..345, y 51..591): top board
  at y 472 under the soap dish (132, 500); the middle shelf at y 300 under the perfume
  (100, 370) and the sponge (275, 356); the bottom shelf at y 135 under the dryer (172, 210).
- shower head "muyutou.png" 170 x 320: a hose from its top edge down to the rose; the water
  comes out at (85, 30) of the picture. Hanging at (680, 850) its lowest 70 points show.
- perfume "xiangshui.png" 80 x 144: the spray leaves the nozzle at (37, 127), pointing left.
- towel "maojin_1.png" 220 x 190 held at (890, 242) (y 147..337), the hand "shou_1.png"
  240 x 220 at (982, 255) (y 145..365) coming in from the right edge; the hand is drawn under
  the towel, its fingers showing above the towel's top edge.
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the tree free of bytecode caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "shell"))
from kit import *  # noqa: E402,F401,F403
from kit import _n  # noqa: E402

F = "Images/8ShowerScene/shower_common"
S = STROKE_SMALL + 1

WATER = "#8FD3F7"          # the bath water: baby blue lightened
WATER_DEEP = "#5FB8EC"
FOAM_EDGE = "#A9C9DE"      # foam outlines: a soft blue-grey, so foam reads as light and airy
MUD = "#6E5636"
MUD_DARK = "#4E3A22"
TUB = WHITE
TUB_SHADE = "#E4EEF6"
TUB_INSIDE = "#D6ECFA"


class Frame:
    """A picture's place in the design area: design points to SVG points."""

    def __init__(self, cx, cy, w, h):
        self.w, self.h = w, h
        self.left = cx - w / 2
        self.top = cy + h / 2

    def x(self, X):
        return X - self.left

    def y(self, Y):
        return self.top - Y

    def pt(self, X, Y):
        return self.x(X), self.y(Y)

    def transform(self):
        """Draw in design coordinates: flip y and move the frame's corner to the origin."""
        return "translate(%s %s) scale(1 -1)" % (_n(-self.left), _n(self.top))


def design(frame, body):
    return group(body, transform=frame.transform())


TUB_FRAME = Frame(668, 375, 560, 760)
UNDER_FRAME = Frame(678, 395, 500, 100)
OVER_FRAME = Frame(685, 395, 600, 790)
BABY_FRAME = Frame(670, 395, 440, 690)
FOAM_WATER_FRAME = Frame(670, 395, 600, 200)

RIM = (670, 375, 262, 56)
SURFACE = (670, 362, 240, 36)


# ---------------------------------------------------------------- the tub and the water
# Shapes below are in design coordinates (y up), wrapped by `design`.

def ell(cx, cy, rx, ry, **kw):
    return ellipse(cx, cy, rx, ry, **kw)


def tub_wall_path():
    """The outside of the tub below the rim: a deep rounded basin."""
    cx, cy, rx, ry = RIM
    l, r = cx - rx, cx + rx
    return ("M%s %s C%s %s %s %s %s %s L%s %s C%s %s %s %s %s %s "
            "A%s %s 0 0 0 %s %s Z" % (
                _n(l), _n(cy), _n(l + 6), _n(cy - 210), _n(l + 40), _n(cy - 290),
                _n(l + 120), _n(cy - 300), _n(r - 120), _n(cy - 300),
                _n(r - 40), _n(cy - 290), _n(r - 6), _n(cy - 210), _n(r), _n(cy),
                _n(rx), _n(ry), _n(l), _n(cy)))


def tub_front():
    """Wall, feet, dots and the front of the rim: in front of the baby."""
    cx, cy, rx, ry = RIM
    out = []
    for fx in (cx - 200, cx + 200):
        out.append(ell(fx, 62, 34, 22, fill=BUTTER))
        out.append(ell(fx - 8, 66, 12, 6, fill=WHITE, stroke=None, opacity=0.6))
    out.append(path(tub_wall_path(), fill=TUB))
    # one soft shade on the lower part of the wall
    out.append(path("M%s %s C%s %s %s %s %s %s Z" % (
        _n(cx - rx + 40), _n(cy - 250), _n(cx - 60), _n(cy - 318), _n(cx + 200),
        _n(cy - 300), _n(cx + rx - 30), _n(cy - 230)), fill=TUB_SHADE, stroke=None))
    # a band of colourful dots along the wall
    colours = (PINK, BUTTER, MINT, LILAC, BABY_BLUE)
    for i, dx in enumerate(range(-200, 201, 80)):
        dy = -abs(dx) * 0.08
        out.append(circle(cx + dx, cy - 150 + dy, 17, fill=colours[i % len(colours)], width=4))
        out.append(circle(cx + dx - 5, cy - 145 + dy, 5, fill=WHITE, stroke=None, opacity=0.7))
    out.append(shine(cx - rx + 70, cy - 90, 16, 60, opacity=0.7, rotate=8))
    return "".join(out)


def rim_front():
    """The front half of the rolled rim, over the front edge of the water."""
    cx, cy, rx, ry = RIM
    d = "M%s %s A%s %s 0 0 1 %s %s" % (_n(cx - rx), _n(cy), _n(rx), _n(ry), _n(cx + rx), _n(cy))
    return (path(d, fill="none", stroke=OUTLINE, width=28)
            + path(d, fill="none", stroke=TUB, width=18)
            + path("M%s %s A%s %s 0 0 1 %s %s" % (_n(cx - rx + 60), _n(cy - ry + 12), _n(rx),
                                                 _n(ry), _n(cx - 40), _n(cy - ry - 2)),
                   fill="none", stroke=SKY, width=5))


def rim_back():
    cx, cy, rx, ry = RIM
    d = "M%s %s A%s %s 0 0 0 %s %s" % (_n(cx - rx), _n(cy), _n(rx), _n(ry), _n(cx + rx), _n(cy))
    return (path(d, fill="none", stroke=OUTLINE, width=28)
            + path(d, fill="none", stroke=TUB, width=18))


def water_gradient(gid):
    return lin_grad(gid, [(0, "#BDE8FF", 0.95), (0.55, WATER, 0.9), (1, WATER_DEEP, 0.9)],
                    0, 1, 0, 0)


def ripples(cx, cy, rx, ry, front=True):
    """Short white wave strokes on the surface: what makes flat blue read as water."""
    out = []
    rows = ((-0.45, 0.35), (0.15, 0.55), (0.5, 0.2), (-0.1, -0.2), (-0.6, -0.4), (0.45, -0.45))
    for fx, fy in rows:
        if front != (fy < 0.05):
            continue
        x, y = cx + fx * rx, cy + fy * ry
        w = 34
        out.append(path("M%s %s q%s %s %s 0 t%s 0" % (_n(x - w), _n(y), _n(w / 2), _n(7),
                                                      _n(w), _n(w)),
                        fill="none", stroke=WHITE, width=4, opacity=0.85))
    return "".join(out)


def water_under():
    cx, cy, rx, ry = SURFACE
    body = (water_gradient("wu")
            + ell(cx, cy, rx, ry, fill="url(#wu)", stroke=shade(WATER_DEEP, 0.8), width=3)
            + ripples(cx, cy, rx, ry, front=False)
            + ell(cx - 120, cy + 14, 40, 6, fill=WHITE, stroke=None, opacity=0.6))
    return design(UNDER_FRAME, body)


def water_over():
    """The front half of the surface (see-through, over the baby), then the wall and rim."""
    cx, cy, rx, ry = SURFACE
    front = "M%s %s A%s %s 0 0 1 %s %s Z" % (_n(cx - rx), _n(cy), _n(rx), _n(ry), _n(cx + rx),
                                             _n(cy))
    # the water line across the baby: a wavy edge, a little lighter
    waves = "M%s %s" % (_n(cx - rx), _n(cy))
    n = 12
    for i in range(n):
        x0 = cx - rx + 2 * rx * i / n
        waves += " Q%s %s %s %s" % (_n(x0 + rx / n), _n(cy + (6 if i % 2 else -6)),
                                    _n(x0 + 2 * rx / n), _n(cy))
    body = (lin_grad("wo", [(0, "#C8EDFF", 0.55), (1, WATER_DEEP, 0.75)], 0, 1, 0, 0)
            + path(front, fill="url(#wo)", stroke=None)
            + path(waves, fill="none", stroke=WHITE, width=5, opacity=0.9)
            + ripples(cx, cy, rx, ry, front=True)
            + tub_front() + rim_front())
    # a few drops splashed over the rim
    for (x, y, s) in ((cx - 190, cy + 40, 10), (cx + 205, cy + 30, 8), (cx + 160, cy + 62, 6)):
        body += drop(x, y, s)
    return design(OVER_FRAME, body)


def tub_back():
    cx, cy, rx, ry = RIM
    body = (ell(cx, cy, rx, ry, fill=TUB_INSIDE)
            + ell(cx, cy - 6, rx - 16, ry - 10, fill=shade(TUB_INSIDE, 0.93), stroke=None)
            + rim_back())
    return design(TUB_FRAME, body)


# ---------------------------------------------------------------- drops, foam, mud
# (design coordinates, y up: a drop's point is at the top)

def drop(x, y, s, fill=SKY, width=3):
    d = ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        _n(x), _n(y + 1.8 * s),
        _n(x + 0.3 * s), _n(y + 0.9 * s), _n(x + 1.05 * s), _n(y + 0.3 * s), _n(x), _n(y - s),
        _n(x - 1.05 * s), _n(y + 0.3 * s), _n(x - 0.3 * s), _n(y + 0.9 * s), _n(x), _n(y + 1.8 * s)))
    return (path(d, fill=fill, stroke=NAVY, width=width, opacity=0.95)
            + ell(x - 0.3 * s, y + 0.1 * s, 0.22 * s, 0.4 * s, fill=WHITE, stroke=None,
                  opacity=0.9))


def bubble(x, y, r):
    """One soap bubble: clear, a blue-grey ring, a white and a pink shine."""
    return (circle(x, y, r, fill=WHITE, stroke=FOAM_EDGE, width=max(2, r * 0.14), opacity=0.75)
            + path("M%s %s A%s %s 0 0 1 %s %s" % (_n(x - 0.6 * r), _n(y + 0.35 * r), _n(0.7 * r),
                                                  _n(0.7 * r), _n(x - 0.1 * r), _n(y + 0.65 * r)),
                   fill="none", stroke=WHITE, width=max(2, r * 0.16))
            + path("M%s %s A%s %s 0 0 0 %s %s" % (_n(x + 0.65 * r), _n(y - 0.2 * r), _n(0.7 * r),
                                                  _n(0.7 * r), _n(x + 0.2 * r), _n(y - 0.62 * r)),
                   fill="none", stroke=PINK, width=max(1.5, r * 0.1), opacity=0.7))


def foam(blobs, edge=FOAM_EDGE):
    """A heap of foam from (x, y, r) circles: one soft outline around the whole heap, white
    inside, a light blue shade low in each blob."""
    out = [circle(x, y, r + 3.5, fill=edge, stroke=None) for x, y, r in blobs]
    out += [circle(x, y, r, fill=WHITE, stroke=None) for x, y, r in blobs]
    out += [ell(x + 0.15 * r, y - 0.45 * r, 0.55 * r, 0.22 * r, fill="#E3F2FB", stroke=None)
            for x, y, r in blobs if r > 10]
    out += [ell(x - 0.35 * r, y + 0.35 * r, 0.22 * r, 0.13 * r, fill=WHITE, stroke=None)
            for x, y, r in blobs if r > 14]
    return "".join(out)


def heap(cx, cy, w, h, n, seed, rmin, rmax):
    """n blobs scattered over an oval, deterministic for the seed."""
    out = []
    for i in range(n):
        a = (i * 2.39996 + seed) % (2 * math.pi)
        t = math.sqrt(((i * 0.618 + seed * 0.37) % 1.0))
        r = rmin + (rmax - rmin) * (((i * 7 + seed * 3) % 10) / 9.0)
        out.append((cx + math.cos(a) * t * w / 2, cy + math.sin(a) * t * h / 2, r))
    return out


HEAD = (668, 570)
HANDS = ((538, 430), (798, 430))
SHOULDERS = ((598, 420), (738, 420))


def body_foam(stage):
    """Foam on the baby, growing in four steps: dabs on the hair, then a soapy cap, shoulders,
    hands, and finally a tall foam crown. The face (x 580..756, y 470..620) stays clear."""
    hx, hy = HEAD
    blobs = []
    # on the hair: a cap that grows taller with each stage
    cap = [(hx - 40, hy + 112, 22), (hx + 30, hy + 116, 20)]
    if stage >= 1:
        cap += [(hx - 90, hy + 92, 22), (hx + 88, hy + 94, 22), (hx, hy + 124, 26)]
    if stage >= 2:
        cap += [(hx - 60, hy + 130, 26), (hx + 58, hy + 132, 26), (hx - 112, hy + 66, 18),
                (hx + 114, hy + 68, 18)]
    if stage >= 3:
        cap += [(hx, hy + 156, 30), (hx - 30, hy + 176, 22), (hx + 26, hy + 180, 20),
                (hx - 96, hy + 120, 22), (hx + 98, hy + 122, 22)]
    blobs += cap
    # shoulders, then hands
    if stage >= 1:
        for sx, sy in SHOULDERS:
            blobs += [(sx, sy - 10, 18), (sx + (-14 if sx < hx else 14), sy - 2, 14)]
    if stage >= 2:
        for hxx, hyy in HANDS:
            blobs += [(hxx, hyy + 8, 20), (hxx + (12 if hxx < hx else -12), hyy - 10, 14)]
    if stage >= 3:
        for sx, sy in SHOULDERS:
            blobs += [(sx + (-30 if sx < hx else 30), sy - 6, 20), (sx, sy - 26, 16)]
        for hxx, hyy in HANDS:
            blobs += [(hxx, hyy + 26, 16)]
    out = foam(blobs)
    bubbles = [(hx - 150, hy + 40, 10), (hx + 150, hy + 60, 12), (hx - 170, hy + 120, 8)]
    out += "".join(bubble(x, y, r) for x, y, r in bubbles[:1 + stage])
    return design(BABY_FRAME, out)


def bath_foam(stage):
    """Foam floating on the water, around the baby's middle and spreading to the rim."""
    cx, cy, rx, ry = SURFACE
    spread = (0.38, 0.6, 0.8, 0.98)[stage]
    blobs = []
    # two heaps at the sides of the baby and one in front of the tummy
    for side in (-1, 1):
        blobs += heap(cx + side * (95 + 70 * spread), cy - 4, 150 * spread + 40, 34, 6 + 4 * stage,
                      7 + side, 9 + 2 * stage, 16 + 4 * stage)
    blobs += heap(cx, cy - 12, 120 + 140 * spread, 26, 4 + 3 * stage, 3, 8 + 2 * stage, 13 + 3 * stage)
    out = foam(blobs)
    if stage >= 2:
        out += "".join(bubble(x, y, r) for x, y, r in
                       ((cx - 200, cy + 60, 12), (cx + 210, cy + 70, 10), (cx + 120, cy + 96, 8)))
    return design(FOAM_WATER_FRAME, out)


def smudge(x, y, w, h, rot, seed):
    """A muddy smear: a lumpy blob with specks."""
    pts = []
    for i in range(10):
        a = 2 * math.pi * i / 10
        k = 0.78 + 0.22 * (((i * 5 + seed) % 7) / 6.0)
        pts.append((w * k * math.cos(a), h * k * math.sin(a)))
    d = "M%s %s" % (_n(pts[0][0]), _n(pts[0][1]))
    for i in range(10):
        p1, p2 = pts[i], pts[(i + 1) % 10]
        d += " Q%s %s %s %s" % (_n(p1[0] * 1.12), _n(p1[1] * 1.12), _n((p1[0] + p2[0]) / 2),
                                _n((p1[1] + p2[1]) / 2))
    d += " Z"
    specks = "".join(circle(math.cos(j * 2.1 + seed) * w * 0.5, math.sin(j * 2.1 + seed) * h * 0.45,
                            2.5 + (j % 3), fill=MUD_DARK, stroke=None, opacity=0.8)
                     for j in range(4))
    body = (group(path(d, fill=shade(MUD, 1.35), stroke=None, opacity=0.55), transform="scale(1.18)")
            + path(d, fill=MUD, stroke=None, opacity=0.88) + specks)
    return '<g transform="translate(%s %s) rotate(%s)">%s</g>' % (_n(x), _n(y), _n(rot), body)


def dirt():
    hx, hy = HEAD
    parts = [smudge(hx - 62, hy - 50, 22, 15, 15, 1),     # cheek
             smudge(hx + 52, hy + 52, 18, 12, -10, 2),    # forehead
             smudge(hx + 82, hy - 34, 14, 10, 30, 3),     # other cheek, small
             smudge(HANDS[0][0] + 4, HANDS[0][1] - 4, 17, 13, 0, 4),
             smudge(HANDS[1][0] - 2, HANDS[1][1] + 2, 15, 12, 40, 5),
             smudge(SHOULDERS[0][0] - 8, SHOULDERS[0][1] - 4, 20, 12, -20, 6),
             smudge(SHOULDERS[1][0] + 16, SHOULDERS[1][1] - 12, 16, 11, 10, 7),
             smudge(hx - 10, 405, 24, 12, 5, 8)]
    # a few loose crumbs of mud around
    crumbs = "".join(circle(x, y, r, fill=MUD, stroke=None, opacity=0.85) for x, y, r in
                     ((hx - 92, hy - 62, 4), (hx - 40, hy - 72, 3), (hx + 70, hy + 34, 3),
                      (hx + 30, 420, 4), (hx - 40, 398, 3)))
    return design(BABY_FRAME, "".join(parts) + crumbs)


def wet_look():
    """Water on the baby: shiny streaks on the hair and many drops on head, arms and
    shoulders, some running down."""
    hx, hy = HEAD
    out = []
    # glossy wet hair and skin
    out.append(path("M%s %s A130 120 0 0 1 %s %s" % (_n(hx - 96), _n(hy + 74), _n(hx - 10), _n(hy + 122)),
                    fill="none", stroke=WHITE, width=10, opacity=0.75))
    out.append(path("M%s %s A130 120 0 0 1 %s %s" % (_n(hx + 30), _n(hy + 120), _n(hx + 84), _n(hy + 98)),
                    fill="none", stroke=WHITE, width=7, opacity=0.7))
    for sx, sy in SHOULDERS:
        out.append(ell(sx, sy - 4, 18, 6, fill=WHITE, stroke=None, opacity=0.55))
    drops = [(hx - 108, hy + 30, 9), (hx + 112, hy + 20, 9), (hx - 60, hy + 96, 8),
             (hx + 66, hy + 92, 8), (hx - 128, hy - 34, 7), (hx + 126, hy - 44, 8),
             (hx - 88, hy - 90, 7), (hx + 92, hy - 84, 6), (hx + 4, hy + 110, 7),
             (HANDS[0][0] - 10, HANDS[0][1] + 28, 8), (HANDS[1][0] + 10, HANDS[1][1] + 26, 8),
             (HANDS[0][0] + 22, HANDS[0][1] - 22, 6), (HANDS[1][0] - 20, HANDS[1][1] - 20, 6),
             (SHOULDERS[0][0] - 20, SHOULDERS[0][1] + 6, 7), (SHOULDERS[1][0] + 24, SHOULDERS[1][1] + 4, 7),
             (SHOULDERS[0][0] + 30, SHOULDERS[0][1] - 18, 6), (SHOULDERS[1][0] - 26, SHOULDERS[1][1] - 20, 6)]
    out += [drop(x, y, s) for x, y, s in drops]
    # drips running down the cheeks
    for side in (-1, 1):
        x = hx + side * 118
        out.append(path("M%s %s q%s %s 0 %s" % (_n(x), _n(hy - 6), _n(side * 5), _n(-20), _n(-44)),
                        fill="none", stroke=SKY, width=6, opacity=0.9))
        out.append(drop(x, hy - 58, 6))
    return design(BABY_FRAME, "".join(out))


# ---------------------------------------------------------------- tools (SVG coordinates)

def table():
    w, h = 300, 540
    y = lambda Y: 591 - Y   # design y to picture y
    out = []
    # legs, back panel, sides
    for x in (26, 256):
        out.append(rect(x, y(130), 18, y(56) - y(130), r=8, fill=shade(WOOD, 0.85), width=S))
    out.append(rect(20, y(560), 260, y(128) - y(560), r=40, fill=soft(WOOD, 0.45), width=S))
    out.append(path("M60 %s Q150 %s 240 %s" % (_n(y(535)), _n(y(572)), _n(y(535))), fill="none",
                    stroke=shade(WOOD, 0.9), width=4))
    out.append(heart(150, y(520), 15, fill=PINK, width=3))
    for x in (6, 270):
        out.append(rect(x, y(500), 24, y(120) - y(500), r=12, fill=WOOD, width=S))
    # three shelves: the top board, the middle shelf and the bottom shelf
    for top in (472, 300, 135):
        out.append(rect(0, y(top), 300, 20, r=10, fill=WOOD, width=S))
        out.append(rect(14, y(top) + 4, 110, 5, r=2.5, fill=shade(WOOD, 1.3), stroke=None))
    # a little rubber duck waiting on the bottom shelf, right of the dryer
    out.append(ell(262, y(160), 22, 16, fill=BUTTER, width=3))
    out.append(circle(262, y(186), 12, fill=BUTTER, width=3))
    out.append(path("M250 %s l-10 3 l10 3 Z" % _n(y(188)), fill=SUN, width=2))
    out.append(circle(259, y(189), 2.5, fill=OUTLINE, stroke=None))
    return Pic(F, "shower_table.png", w, h, "".join(out), "ShowerScene")


def soap_dish():
    w, h = 170, 60
    d = "M6 22 Q85 34 164 22 Q160 56 120 56 H50 Q10 56 6 22 Z"
    out = [path(d, fill=BABY_BLUE, width=S),
           path("M6 22 Q85 6 164 22 Q85 34 6 22 Z", fill=shade(BABY_BLUE, 1.35), width=S)]
    for i in range(5):
        x = 30 + i * 27
        out.append(path("M%d 30 Q%d 44 %d 52" % (x, x + 2, x + 4), fill="none",
                        stroke=shade(BABY_BLUE, 0.8), width=3))
    out.append(shine(36, 44, 10, 4))
    return Pic(F, "xiangzhao_1.png", w, h, "".join(out), "ShowerScene")


def soap():
    w, h = 110, 70
    out = [rect(8, 12, 94, 50, r=22, fill=shade(PINK, 0.85), width=S),
           rect(8, 8, 94, 46, r=22, fill=PINK, width=S),
           rect(24, 18, 62, 24, r=12, fill=shade(PINK, 1.25), stroke=None),
           heart(55, 30, 8, fill=ROSE, width=2.5),
           shine(26, 18, 10, 4, rotate=-10),
           bubble(96, 14, 9), bubble(14, 16, 6), bubble(84, 6, 5)]
    return Pic(F, "xiangzhao_2.png", w, h, "".join(out), "ShowerScene")


def sponge():
    w, h = 124, 100
    out = [rect(8, 26, 108, 66, r=24, fill=shade(BUTTER, 0.86), width=S),
           rect(8, 20, 108, 62, r=24, fill=BUTTER, width=S),
           rect(8, 8, 108, 30, r=14, fill=MINT, width=S)]
    for (x, y, r) in ((30, 52, 6), (52, 64, 4), (74, 50, 7), (96, 66, 5), (40, 72, 3.5),
                      (88, 44, 3.5), (62, 46, 3)):
        out.append(circle(x, y, r, fill=shade(BUTTER, 0.75), stroke=None))
    out.append(shine(30, 16, 12, 4))
    return Pic(F, "muyumian_2.png", w, h, "".join(out), "ShowerScene")


def dryer():
    """A round pink hair dryer pointing right at the baby, handle down."""
    w, h = 180, 150
    out = [rect(50, 70, 40, 74, r=16, fill=ROSE, width=S),            # handle
           rect(58, 92, 24, 10, r=5, fill=WHITE, width=2.5),            # switch
           rect(100, 26, 72, 50, r=18, fill=PINK, width=S),            # nozzle
           rect(154, 22, 22, 58, r=10, fill=shade(PINK, 0.85), width=S),
           circle(70, 50, 46, fill=PINK, width=S),                      # body
           circle(70, 50, 28, fill=WHITE, width=S)]
    for i in range(3):                                                 # vent
        out.append(path("M%d %d h24" % (58, 40 + i * 10), fill="none", stroke=shade(PINK, 0.8),
                        width=4))
    out.append(shine(50, 18, 16, 6, rotate=-20))
    return Pic(F, "chuifeng_2.png", w, h, "".join(out), "ShowerScene")


def perfume():
    """A round lilac bottle with a pink pump; the nozzle at (37, 127) points left."""
    w, h = 80, 144
    out = [rect(26, 8, 30, 24, r=9, fill=PINK, width=S),          # pump top
           rect(10, 13, 18, 8, r=4, fill=shade(PINK, 0.85), width=2.5),  # nozzle
           rect(30, 30, 22, 20, r=5, fill=BUTTER, width=S),         # collar
           path("M40 44 C8 44 4 70 4 96 C4 124 20 140 40 140 C60 140 76 124 76 96 "
                "C76 70 72 44 40 44 Z", fill=LILAC, width=S),
           path("M10 100 C12 126 26 134 40 134 C54 134 68 126 70 100 Z",
                fill=shade(LILAC, 0.85), stroke=None),
           heart(40, 96, 13, fill=PINK, width=3),
           shine(20, 70, 6, 14, rotate=15)]
    return Pic(F, "xiangshui.png", w, h, "".join(out), "ShowerScene")


def shower_head():
    """A hose from the top edge down to a round rose; the water leaves its face at (85, 290)."""
    w, h = 170, 320
    hose = "M85 -10 C85 80 70 140 85 210"
    out = [path(hose, fill="none", stroke=OUTLINE, width=24),
           path(hose, fill="none", stroke=GREY, width=14),
           path(hose, fill="none", stroke=WHITE, width=4, opacity=0.7),
           rect(70, 196, 30, 26, r=8, fill=GREY, width=S),
           path("M30 280 C30 236 54 214 85 214 C116 214 140 236 140 280 Z", fill=BABY_BLUE,
                width=S),
           ell(85, 282, 60, 16, fill=shade(BABY_BLUE, 1.4), width=S)]
    for i, dx in enumerate((-36, -18, 0, 18, 36)):
        out.append(circle(85 + dx, 282 + (2 if abs(dx) < 20 else -1), 3.2, fill=NAVY,
                          stroke=None))
    out.append(shine(58, 240, 12, 6, rotate=-30))
    # three drops always hanging from the rose, so the head reads as a shower at rest
    for x, y, s in ((60, 308, 6), (92, 312, 5), (112, 304, 4)):
        out.append(drop_svg(x, y, s))
    return Pic(F, "muyutou.png", w, h, "".join(out), "ShowerScene")


def drop_svg(x, y, s):
    """A drop in picture coordinates (y down), pointing up."""
    return group(drop(0, 0, s, width=2), transform="translate(%s %s) scale(1 -1)" % (_n(x), _n(y)))


def hand():
    """An arm in a mint sleeve from the right edge; its fingers curl over the top of the towel
    (which is drawn over the hand), so the towel reads as held."""
    w, h = 240, 220
    skin = SKIN_LIGHT
    out = [rect(158, 40, 100, 120, r=44, fill=MINT, width=S),               # sleeve
           rect(148, 34, 26, 132, r=13, fill=shade(MINT, 0.82), width=S),  # cuff
           ell(138, 78, 36, 44, fill=skin)]                                  # palm
    for x, y in ((92, 34), (108, 26), (124, 24)):                           # fingers over the top
        out.append(ell(x, y, 9, 22, fill=skin, rotate=-40))
    out.append(ell(150, 70, 11, 22, fill=skin, rotate=-60))                 # thumb
    return Pic(F, "shou_1.png", w, h, "".join(out), "ShowerScene")


def towel():
    """A fluffy pink towel with white stripes, folded over the hand."""
    w, h = 220, 190
    out = [rect(12, 10, 196, 170, r=38, fill=PINK, width=S),
           rect(12, 10, 196, 44, r=22, fill=shade(PINK, 1.2), width=S)]
    for y in (80, 136):
        out.append(rect(16, y, 188, 14, r=7, fill=WHITE, stroke=None))
    # a soft fringe along the bottom
    for x in range(30, 200, 20):
        out.append(path("M%d 178 q4 10 0 14" % x, fill="none", stroke=OUTLINE, width=3))
    out.append(heart(180, 32, 10, fill=ROSE, width=3))
    out.append(shine(44, 28, 20, 6))
    return Pic(F, "maojin_1.png", w, h, "".join(out), "ShowerScene")


def all_pics():
    pics = [Pic(F, "bath.png", 560, 760, tub_back(), "BabyShowerModel"),
            Pic(F, "shower_water_under.png", 500, 100, water_under(), "BabyShowerModel"),
            Pic(F, "shower_water_over.png", 600, 790, water_over(), "ShowerScene"),
            Pic(F, "dirty.png", 440, 690, dirt(), "ShowerScene"),
            Pic(F, "spray.png", 440, 690, wet_look(), "ShowerScene"),
            table(), soap_dish(), soap(), sponge(), dryer(), perfume(), shower_head(), hand(),
            towel()]
    for i in range(4):
        pics.append(Pic(F, "bubble_body_%d.png" % i, 440, 690, body_foam(i), "ShowerScene"))
        pics.append(Pic(F, "bubble_bath_%d.png" % i, 600, 200, bath_foam(i), "ShowerScene"))
    return pics


def main():
    build(all_pics(), sys.argv[1], HERE)


if __name__ == "__main__":
    main()
