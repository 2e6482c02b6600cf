#!/usr/bin/env python3
"""Draws the props of the checkup room: tool-bar icons, thermometer, scale, heart monitor,
x-ray stand and plate, the reveal word pictures, the "safe" stamp and the wish bubble.

Usage: generate.py RESOURCES_ROOT   (writes there, and manifest.part beside this file)

Geometry (design area 1024 x 768, y up; the mother, 310 x 640, stands centred at (457, 375)
with her belly around (414, 343) and her chest around (465, 415)):
- tool icons 124 x 124 at x 107, y 679 / 544 / 411 / 277 (133 apart).
- thermometer 178 x 330 at (702, 490): the column is a progress bar centred at (89, 155) of
  the body, so the column picture (36 x 250) runs from y 30 to 280; the cover has the body's
  size and leaves the tube clear so the column shows through it.
- scale dial 202 x 210 at (720, 543); the needle (28 x 120) turns about (101, 105) of the dial
  with its anchor at (0.5, 0.83): 20 px above the pivot, 100 px below it. At rest it points
  down, after the quarter turn to the left, where the heart of the dial is.
- scale platform 360 x 130 at (455, 20) behind the mother: its top at y ~ 70 under her shoes.
- heart monitor 250 x 270 at (831, 562) (x 706..956, y 427..697): the heart icon at (85, 240),
  the screen below it. The sensor's home is (-100, -100) of the monitor, design (606, 327),
  beside the belly; the baby spot (385..435, 310..360) is the belly, the mother's spot
  (450..480, 400..430) her chest.
- x-ray stand 334 x 692 at (842, 356): its lower left corner is design (675, 10). The plate
  (150 x 130) rests at (90, 230) of the stand = design (765, 240). The reveal spot is
  (-290, 320) + 30 x 30 of the stand, centred at design (400, 345): the belly. The viewer
  (clip window) is at (180, 590) of the stand = design (855, 600); the lens (the mask,
  200 x 200) sits 460 right of and 230 above the plate, so with the plate on the belly the
  lens lies on the viewer and shows the babies; at home it is off screen to the right.
- word pictures 600 x 230 at the centre; "safe" stamp 300 x 300.
- wish bubble 230 x 172: the wish picture sits at (123, 78) of it, the cloud's centre; small
  puffs trail to the lower left, towards the mother's head.
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the tree free of bytecode caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "shell"))
from kit import *  # noqa: E402,F401,F403
from kit import _n  # noqa: E402

F = "Images/5test"
RED = ROSE


# ---------------------------------------------------------------- small drawings

def mini_thermometer(cx, cy, s=1.0, w=STROKE_SMALL + 1):
    return (rect(cx - 12 * s, cy - 40 * s, 24 * s, 66 * s, r=12 * s, fill=WHITE, width=w)
            + rect(cx - 5 * s, cy - 10 * s, 10 * s, 36 * s, r=5 * s, fill=RED, stroke=None)
            + circle(cx, cy + 30 * s, 17 * s, fill=RED, width=w)
            + shine(cx - 5 * s, cy + 25 * s, 5 * s, 3 * s))


def mini_scale(cx, cy, s=1.0, w=STROKE_SMALL + 1):
    return (rect(cx - 38 * s, cy - 10 * s, 76 * s, 40 * s, r=14 * s, fill=BABY_BLUE, width=w)
            + circle(cx, cy - 14 * s, 26 * s, fill=WHITE, width=w)
            + path("M%s %s l%s %s" % (_n(cx), _n(cy - 14 * s), _n(-14 * s), _n(-10 * s)),
                   fill="none", stroke=RED, width=5)
            + circle(cx, cy - 14 * s, 4 * s, fill=OUTLINE, stroke=None))


def trace_path(x0, y0, w, amp, beats, offset=0.0):
    """A heartbeat trace across w pixels with `beats` spikes, shifted by offset (0..1)."""
    pts = []
    n = 120
    for i in range(n + 1):
        t = i / n
        u = (t * beats + offset) % 1.0
        if 0.40 < u < 0.45:
            y = -amp * 0.25 * math.sin((u - 0.40) / 0.05 * math.pi)
        elif 0.48 < u < 0.52:
            y = amp * ((u - 0.48) / 0.02 if u < 0.50 else (0.52 - u) / 0.02)
        elif 0.52 <= u < 0.56:
            y = -amp * 0.45 * math.sin((u - 0.52) / 0.04 * math.pi)
        else:
            y = 0
        pts.append((x0 + t * w, y0 - y))
    return "M" + " L".join("%s %s" % (_n(x), _n(y)) for x, y in pts)


def mini_monitor(cx, cy, s=1.0, w=STROKE_SMALL + 1):
    return (rect(cx - 40 * s, cy - 30 * s, 80 * s, 60 * s, r=14 * s, fill=WHITE, width=w)
            + rect(cx - 30 * s, cy - 20 * s, 60 * s, 40 * s, r=8 * s, fill=NAVY, width=3)
            + path(trace_path(cx - 28 * s, cy + 2 * s, 56 * s, 14 * s, 1.2), fill="none",
                   stroke=MINT, width=4)
            + heart(cx + 30 * s, cy - 28 * s, 14 * s, fill=RED, width=3))


def mini_xray(cx, cy, s=1.0, w=STROKE_SMALL + 1):
    return (rect(cx - 34 * s, cy - 38 * s, 68 * s, 76 * s, r=14 * s, fill=NAVY, width=w)
            + rect(cx - 26 * s, cy - 30 * s, 52 * s, 60 * s, r=8 * s, fill="none",
                   stroke=SKY, width=3)
            + circle(cx - 4 * s, cy - 8 * s, 12 * s, fill=SKY, stroke=WHITE, width=2.5)
            + ellipse(cx + 6 * s, cy + 12 * s, 14 * s, 11 * s, fill=SKY, stroke=WHITE, width=2.5))


TOOLS = [mini_thermometer, mini_scale, mini_monitor, mini_xray]
TOOL_COLOURS = [PEACH, BABY_BLUE, PINK, LILAC]


def tool_icon(i, pressed):
    w = h = 124
    fill = TOOL_COLOURS[i]
    out = []
    if pressed:
        out.append(circle(62, 62, 60, fill=BUTTER, width=4))
        out.append(circle(62, 62, 50, fill=WHITE, width=STROKE_SMALL + 1))
        out.append(circle(62, 62, 44, fill=shade(fill, 1.2), stroke=None))
    else:
        out.append(button_disc(62, 60, 52, fill, width=STROKE_SMALL + 1))
    out.append(TOOLS[i](62, 64, 1.0))
    if pressed:
        for a in (30, 150, 270):
            r = math.radians(a)
            out.append(star(62 + 56 * math.cos(r), 62 + 56 * math.sin(r), 9, fill=BUTTER, width=2.5))
    name = "icon_%d%s.png" % (i + 1, "_h" if pressed else "")
    return Pic(F, name, w, h, "".join(out), "SickScene")


# ---------------------------------------------------------------- thermometer

TW, TH = 178, 330
TUBE_X, TUBE_W = 89, 36          # column centre and width
COL_TOP, COL_BOT = TH - 280, TH - 30   # SVG y of the column's ends
BULB = (89, TH - 46, 40)


def thermometer_body():
    out = [rect(30, 12, 118, 300, r=59, fill=CREAM, width=STROKE),
           rect(TUBE_X - 24, 30, 48, 270, r=24, fill=WHITE, width=4),
           rect(TUBE_X - 16, 40, 32, 250, r=16, fill=soft(GREY, 0.4), stroke=None)]
    return Pic(F, "thermometer_1.png", TW, TH, "".join(out), "Thermometer")


def thermometer_cover():
    out = [rect(TUBE_X - 24, 30, 48, 270, r=24, fill="none", width=4)]
    # scale marks on both sides of the tube, a heart at the 75 % mark
    for i in range(11):
        y = COL_BOT - i * (COL_BOT - COL_TOP) / 10.0
        if y > BULB[1] - BULB[2] + 4:
            continue
        L = 18 if i % 5 == 0 else 10
        out.append(path("M%s %s h%s" % (_n(TUBE_X - 30 - L), _n(y), L), fill="none", width=4))
        out.append(path("M%s %s h%s" % (_n(TUBE_X + 30), _n(y), L), fill="none", width=4))
    y75 = COL_BOT - 0.75 * (COL_BOT - COL_TOP)
    out.append(heart(TUBE_X + 56, y75, 11, fill=LEAF, width=3))
    out.append(circle(*BULB, fill=RED, width=STROKE))
    out.append(shine(TUBE_X - 12, BULB[1] - 12, 10, 6))
    out.append(shine(TUBE_X - 9, 140, 4, 70, opacity=0.7))
    return Pic(F, "thermometer_2.png", TW, TH, "".join(out), "Thermometer")


def thermometer_column():
    w, h = TUBE_W, COL_BOT - COL_TOP
    out = [rect(6, 0, w - 12, h, r=(w - 12) / 2, fill=RED, stroke=None)]
    return Pic(F, "thermometer_3.png", w, h, "".join(out), "Thermometer")


# ---------------------------------------------------------------- scale

DW, DH = 202, 210
DC = (101, DH - 105)


def scale_dial():
    cx, cy = DC
    out = [circle(cx, cy, 96, fill=BABY_BLUE, width=STROKE),
           circle(cx, cy, 78, fill=WHITE, width=4)]
    # marks from the bottom (rest) round the left side; the heart at the left (after a
    # quarter turn of the needle), colours from green to pink
    for k in range(0, 13):
        a = math.radians(90 + k * 15)   # SVG angles: 90 = straight down, 180 = left
        r0, r1 = (56, 72) if k % 3 == 0 else (62, 72)
        out.append(path("M%s %s L%s %s" % (_n(cx + r0 * math.cos(a)), _n(cy + r0 * math.sin(a)),
                                           _n(cx + r1 * math.cos(a)), _n(cy + r1 * math.sin(a))),
                        fill="none", width=4))
    arc = "M%s %s A66 66 0 0 1 %s %s" % (_n(cx), _n(cy + 66), _n(cx - 66), _n(cy))
    out.append(path(arc, fill="none", stroke=MINT, width=8, opacity=0.8))
    out.append(heart(cx - 48, cy, 12, fill=PINK, width=3))
    out.append(star(cx + 40, cy - 40, 10, fill=BUTTER, width=3))
    out.append(shine(cx - 30, cy - 50, 20, 8, rotate=-30))
    return Pic(F, "scales_1.png", DW, DH, "".join(out), "ScaleModel")


def scale_needle():
    w, h = 28, 120
    # pivot at 20 px from the top (anchor 0.83 from the bottom)
    out = [path("M14 116 L22 24 L6 24 Z", fill=RED, width=3),
           circle(14, 20, 12, fill=NAVY, width=3),
           circle(14, 20, 4, fill=WHITE, stroke=None)]
    return Pic(F, "scales_2.png", w, h, "".join(out), "ScaleModel")


def scale_platform():
    w, h = 360, 130
    out = [rect(8, 30, 344, 92, r=40, fill=shade(BABY_BLUE, 0.85)),
           rect(8, 16, 344, 92, r=40, fill=BABY_BLUE),
           rect(30, 26, 300, 46, r=22, fill=WHITE, width=4),
           ellipse(110, 48, 40, 12, fill=soft(GREY, 0.3), stroke=None),
           ellipse(250, 48, 40, 12, fill=soft(GREY, 0.3), stroke=None),
           heart(180, 92, 10, fill=PINK, width=3)]
    return Pic(F, "scales.png", w, h, "".join(out), "SickScene")


# ---------------------------------------------------------------- heart monitor

MW, MH = 250, 270
SCREEN = (22, 74, 174, 172)   # x, y, w, h of the screen (SVG)


def monitor(trace=None, frame=0):
    # The body leaves the picture's top right corner empty: on a 4:3 screen the Home button
    # (957, 700) comes within 50 px of the corner (250, 270) of the monitor at (831, 562).
    x, y, w, h = SCREEN
    out = [rect(6, 8, 206, 256, r=36, fill=soft(MINT, 0.1), width=STROKE),
           rect(x, y, w, h, r=20, fill=NAVY, width=4)]
    for gx in range(1, 5):
        out.append(path("M%s %s v%s" % (_n(x + gx * w / 5.0), y + 8, h - 16), fill="none",
                        stroke=soft(NAVY, 0.25), width=2))
    for gy in range(1, 4):
        out.append(path("M%s %s h%s" % (x + 8, _n(y + gy * h / 4.0), w - 16), fill="none",
                        stroke=soft(NAVY, 0.25), width=2))
    # a slot for the heart icon at (85, 240) = SVG (85, 30), lamps and knobs to the right
    out.append(circle(85, 30, 28, fill=WHITE, width=4))
    out.append(circle(138, 30, 12, fill=(LEAF if trace else GREY), width=3))
    out.append(circle(172, 30, 12, fill=(BUTTER if trace else GREY), width=3))
    if trace:
        baby = trace == "baby"
        colour = MINT if baby else PINK
        d = trace_path(x + 10, y + h / 2 + 10, w - 20, 44 if baby else 60, 3 if baby else 2,
                       offset=frame / 4.0)
        out.append(path(d, fill="none", stroke=colour, width=6))
        # a small marker tells the two traces apart: a baby bottle for the baby, a heart
        # for the mother
        if baby:
            out.append(rect(x + 14, y + 10, 18, 30, r=8, fill=WHITE, width=3))
            out.append(rect(x + 17, y + 2, 12, 10, r=5, fill=PINK, width=3))
        else:
            out.append(heart(x + 24, y + 24, 12, fill=PINK, width=3))
    return "".join(out)


def monitors():
    pics = [Pic(F, "null_heart_sensor.png", MW, MH, monitor(), "HeartSensorTool")]
    for f in range(4):
        pics.append(Pic(F, "heart_sensor_%d.png" % f, MW, MH, monitor("baby", f),
                        "HeartSensorTool"))
        pics.append(Pic(F, "m_heart_sensor_%d.png" % f, MW, MH, monitor("mom", f),
                        "HeartSensorTool"))
    return pics


def heart_icons():
    w, h = 80, 74
    return [Pic(F, "heart_1.png", w, h, heart(40, 38, 24, fill=RED, width=4) +
                shine(30, 28, 7, 4), "HeartSensorTool"),
            Pic(F, "heart_2.png", w, h, heart(40, 37, 34, fill=RED, width=4) +
                shine(27, 24, 9, 5), "HeartSensorTool")]


def heart_sensor():
    w, h = 110, 110
    out = [path("M78 20 C96 4 108 20 104 40", fill="none", stroke=OUTLINE, width=12),
           path("M78 20 C96 4 108 20 104 40", fill="none", stroke=NAVY, width=6),
           circle(52, 58, 44, fill=GREY, width=STROKE),
           circle(52, 58, 30, fill=WHITE, width=4),
           heart(52, 60, 14, fill=PINK, width=3),
           rect(64, 8, 30, 22, r=10, fill=GREY, width=4),
           shine(36, 34, 12, 6, rotate=-30)]
    return Pic(F, "heart_sensor.png", w, h, "".join(out), "HeartSensorTool")


# ---------------------------------------------------------------- x-ray

XW, XH = 334, 692


XRAY_DROP = 44  # the viewer box sits this much lower than the stand's top edge


def xray_stand():
    """Viewer box around (180, 546) of the stand = SVG (180, 146): low enough that its corner
    stays clear of the Home button at (957, 700) on a 4:3 screen; a pole; a tray under the
    plate's home (90, 230) = SVG (90, 462); feet at the bottom."""
    out = [rect(170, 200, 22, 440, r=10, fill=GREY, width=4),
           # tray for the plate
           rect(4, 520, 200, 24, r=12, fill=WOOD, width=4),
           rect(150, 530, 50, 14, r=6, fill=GREY, width=3),
           # feet on wheels
           rect(90, 640, 190, 22, r=11, fill=GREY, width=4),
           circle(110, 672, 12, fill=NAVY, width=3), circle(260, 672, 12, fill=NAVY, width=3),
           # viewer box: a light frame, the film dark, a soft glow in the middle. The film
           # holds the whole 200 px lens, whose centre comes to rest at (183, 171); the tool
           # clips the lens to the film.
           rect(64, 14 + XRAY_DROP, 240, 228, r=34, fill=CREAM, width=STROKE),
           rect(78, 22 + XRAY_DROP, 212, 212, r=24, fill="#2B3F73", width=4)]
    for gx in (130, 183, 236):
        out.append(path("M%s %s v196" % (gx, 30 + XRAY_DROP), fill="none", stroke="#3D5A98", width=2))
    out.append(circle(183, 127 + XRAY_DROP, 30, fill="none", stroke=SKY, width=3, opacity=0.6,
                      extra='stroke-dasharray="8 8"'))
    out.append(circle(240, 252 + XRAY_DROP, 9, fill=LEAF, width=3))
    return Pic(F, "x_ray_1.png", XW, XH, "".join(out), "XRayTool")


def xray_plate():
    w, h = 150, 130
    out = [rect(6, 6, 138, 118, r=22, fill="#2B3F73", width=STROKE),
           rect(20, 20, 110, 90, r=14, fill="none", stroke=SKY, width=4),
           circle(62, 56, 18, fill="none", stroke=WHITE, width=4, opacity=0.8),
           ellipse(82, 80, 24, 16, fill="none", stroke=WHITE, width=4, opacity=0.8),
           shine(44, 30, 18, 6, opacity=0.4, rotate=-10),
           rect(58, -2, 34, 14, r=7, fill=SUN, width=3)]
    return Pic(F, "x_ray_2.png", w, h, "".join(out), "XRayTool")


def xray_backing():
    w, h = 176, 156
    out = [rect(6, 6, 164, 144, r=30, fill=BUTTER, width=STROKE),
           rect(18, 18, 140, 120, r=22, fill=soft(BUTTER, 0.5), stroke=None)]
    for x, y in ((14, 14), (162, 14), (14, 142), (162, 142)):
        out.append(star(x, y, 9, fill=WHITE, width=2.5))
    return Pic(F, "x_ray_3.png", w, h, "".join(out), "XRayTool")


def baby_mask():
    return Pic(F, "baby_mask.png", 200, 200, circle(100, 100, 98, fill=WHITE, stroke=None),
               "XRayTool")


# ---------------------------------------------------------------- words

def baby_symbol(cx, cy, boy, s=1.0):
    """A small dummy (pacifier) in blue for a boy or pink for a girl."""
    c = BABY_BLUE if boy else PINK
    dark = NAVY if boy else ROSE
    return (circle(cx, cy - 22 * s, 13 * s, fill="none", stroke=OUTLINE, width=12 * s)
            + circle(cx, cy - 22 * s, 13 * s, fill="none", stroke=dark, width=6 * s)
            + ellipse(cx, cy + 4 * s, 36 * s, 18 * s, fill=c, width=4)
            + ellipse(cx, cy + 24 * s, 15 * s, 14 * s, fill=WHITE, width=4)
            + shine(cx - 14 * s, cy - 2 * s, 10 * s, 4 * s))


WORDS = [
    ("word_boy.png", "It's a boy!", [True]),
    ("word_girl.png", "It's a girl!", [False]),
    ("word_twins_boy.png", "Twin boys!", [True, True]),
    ("word_twins_girl.png", "Twin girls!", [False, False]),
    ("word_boy_and_girl.png", "Boy and girl!", [True, False]),
]


def word(name, words, kinds):
    w, h = 600, 230
    boy_only = all(kinds)
    girl_only = not any(kinds)
    fill = BABY_BLUE if boy_only else PINK if girl_only else LILAC
    out = [rect(10, 60, 580, 150, r=75, fill=CREAM, width=STROKE),
           rect(24, 74, 552, 122, r=61, fill=soft(fill, 0.6), stroke=None)]
    n = len(kinds)
    for i, boy in enumerate(kinds):
        cx = 300 + (i - (n - 1) / 2.0) * 90
        out.append(circle(cx, 52, 46, fill=WHITE, width=STROKE))
        out.append(baby_symbol(cx, 52, boy, 0.9))
    out.append(text(300, 172, words, 78, fill=WHITE,
                    stroke=(NAVY if boy_only else ROSE if girl_only else GRAPE), width=14))
    return Pic(F, name, w, h, "".join(out), "XRayTool")


def safe_stamp():
    w, h = 300, 300
    out = []
    for a in range(0, 360, 30):
        r = math.radians(a)
        out.append(circle(150 + 118 * math.cos(r), 150 + 118 * math.sin(r), 26, fill=LEAF,
                          width=STROKE))
    for a in range(0, 360, 30):
        r = math.radians(a)
        out.append(circle(150 + 118 * math.cos(r), 150 + 118 * math.sin(r), 23, fill=LEAF,
                          stroke=None))
    out.append(circle(150, 150, 118, fill=LEAF, stroke=None))
    out.append(circle(150, 150, 96, fill=WHITE, width=STROKE))
    out.append(circle(150, 150, 84, fill=soft(LEAF, 0.55), stroke=None))
    d = "M98 152 L136 190 L206 110"
    out.append(path(d, fill="none", stroke=OUTLINE, width=34))
    out.append(path(d, fill="none", stroke=WHITE, width=22))
    out.append(heart(214, 84, 20, fill=PINK, width=4))
    out.append(star(80, 86, 16, fill=BUTTER, width=4))
    return Pic(F, "safe.png", w, h, "".join(out), "SickScene")


# ---------------------------------------------------------------- wish bubble

def wish_bubble():
    w, h = 230, 172
    cx, cy = 123, h - 78
    lobes = [(-62, -14, 40), (-30, -44, 44), (18, -48, 46), (60, -22, 42), (66, 20, 40),
             (28, 46, 42), (-22, 48, 42), (-64, 24, 38), (0, 0, 70)]
    out = []
    for dx, dy, r in lobes:
        out.append(circle(cx + dx * 0.9, cy + dy * 0.72, r * 0.85, fill=WHITE, width=STROKE * 2))
    for dx, dy, r in lobes:
        out.append(circle(cx + dx * 0.9, cy + dy * 0.72, r * 0.85, fill=WHITE, stroke=None))
    out.append(circle(26, 150, 13, fill=WHITE, width=STROKE))
    out.append(circle(11, 166, 7, fill=WHITE, width=STROKE - 1))
    return Pic("Images/4eat", "frame.png", w, h, "".join(out), "WomenModel")


def all_pics():
    pics = [tool_icon(i, p) for i in range(4) for p in (False, True)]
    pics += [thermometer_body(), thermometer_cover(), thermometer_column(), scale_dial(),
             scale_needle(), scale_platform(), heart_sensor(), xray_stand(), xray_plate(),
             xray_backing(), baby_mask(), safe_stamp(), wish_bubble()]
    pics += monitors() + heart_icons()
    pics += [word(n, t, k) for n, t, k in WORDS]
    return pics


def main():
    build(all_pics(), sys.argv[1], HERE)


if __name__ == "__main__":
    main()
