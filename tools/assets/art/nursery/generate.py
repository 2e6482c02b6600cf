#!/usr/bin/env python3
"""Draws the props of the nursery: the two cots, the hand with its wipe kit and fresh diaper,
the diapers and stains, the blanket, the heart bar, the light switch, the night's moon and star,
the rocking prompt, the room's title, the music button, the feeding bottle and the milk table with
its bottle halves, water levels, jug and pouring frames, tin, lid, ladle and powder heap.
The baby's own pictures (faces, lying body) are the characters group's.

Usage: generate.py RESOURCES_ROOT   (writes there, and manifest.part beside this file)

Geometry (design area 1024 x 768, y up; "cot" coordinates from a cot's bottom left):
- cots 500 x 760, centred at design (520, 350) with one baby and, scaled by 0.84, at
  (292, 350) / (692, 350) with twins: the wooden frame is drawn 40 in from each side so the
  twins' cots do not overlap. Head at cot (250, 550), lying body at (250, 282), diapers and
  the bottom stain at (241, 239) over the body's hips. The mouth is at cot (250, 472): design
  (520, 442) with one baby, the bottle's mouth area from 25 left of and 12 below it, 50 x 30;
  with twins the area starts 21 left of and 7 below each mouth.
- diapers 262 x 262 (the worn diaper's stain sits at its centre (131, 131)); the diaper itself
  is drawn about 200 x 130 over the hips, the transparent margin widens the grip.
- bottom stain 160 x 110: its box is where the wipe rubs and the fresh diaper is dropped.
- blanket 420 x 420 centred at cot (250, 350): drawn from cot y 160 to 420 only, so it tucks the
  baby in under the chin and leaves the mouth free for the bottle.
- heart bar 250 x 60 at cot (250, 692): five heart places at x 41 .. 209, y 30; hearts 38 x 36.
- hand 300 x 260 at design (-200, 300) → (150, 300) when in: the held tools sit at (200, 170)
  of the hand, on the open palm; the hand's box is where dirty diapers are dropped.
- feeding bottle 170 x 170, teat at the top left corner: the room mirrors it for the first baby,
  whose teat is then the top right corner, the point that has to reach the mouth area.
- milk table 900 x 600 at design (458, 315); positions below are from its bottom left:
  bottle halves 125 x 250 at (390, 428) (twins (280, 428) and (440, 428)); their mouth, where the
  ladle's bowl pours, is (0, 200) 125 x 50 of the bottle; the lid 125 x 90 hinges at (25, 190) of
  the glass with its anchor at (0.2, 0.605) and covers the neck.
  Tin and lid 165 x 195 at (600, 325) (twins (630, 325)); the opening is the top 30 of the tin.
  Ladle 180 x 70 at (508, 228): the bowl is a quarter of the width left of its centre (x 45).
  Jug 160 x 180 at (195, 345) (twins (125, 345)); while pouring it stands at the bottle's
  (x - 90, y + 120), so its spout, 60 right of and 10 below its centre, is over the mouth; the
  fifth pouring picture is the jug upright again (the second bottle's pour ends on it).
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the tree free of bytecode caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "shell"))
from kit import *  # noqa: E402,F401,F403
from kit import _n  # noqa: E402

F = "Images/6care"
S = STROKE_SMALL + 1


# ---------------------------------------------------------------- cots

def cot(boy):
    w, h = 500, 760
    sheet = soft(BABY_BLUE, 0.5) if boy else soft(PINK, 0.55)
    accent = BABY_BLUE if boy else PINK
    deep = NAVY if boy else ROSE
    out = [
        # soft shadow on the floor
        rect(46, 40, 408, 700, r=70, fill=shade(WOOD, 0.6), stroke=None, opacity=0.25),
        # frame
        rect(40, 20, 420, 712, r=64, fill=WOOD, width=STROKE),
        rect(62, 44, 376, 664, r=46, fill=shade(WOOD, 0.85), width=3),
        # mattress and sheet
        rect(72, 54, 356, 644, r=40, fill=sheet, width=STROKE),
    ]
    # a pattern of little stars (boy) or hearts (girl) on the sheet
    for row in range(7):
        for col in range(4):
            x = 112 + col * 92 + (46 if row % 2 else 0)
            y = 300 + row * 60
            if x > 400 or y > 670:
                continue
            if boy:
                out.append(star(x, y, 10, fill=WHITE, stroke=None, opacity=0.8))
            else:
                out.append(heart(x, y, 9, fill=WHITE, stroke=None, opacity=0.8))
    # pillow under the head (head centre at SVG y 210)
    out.append(rect(118, 112, 264, 170, r=70, fill=WHITE, width=STROKE))
    out.append(path("M150 140 Q250 124 350 140", fill="none", stroke=shade(CREAM, 0.92), width=6))
    # headboard and footboard rails with round knobs
    out.append(rect(56, 14, 388, 40, r=20, fill=shade(WOOD, 1.08), width=STROKE))
    out.append(rect(56, 696, 388, 40, r=20, fill=shade(WOOD, 1.08), width=STROKE))
    for x in (60, 440):
        for y in (34, 716):
            out.append(circle(x, y, 24, fill=accent, width=STROKE))
            out.append(shine(x - 7, y - 8, 6, 5))
    # a bow (girl) or a star (boy) in the middle of the headboard
    if boy:
        out.append(star(250, 34, 24, fill=BUTTER, width=4))
    else:
        out.append(ellipse(226, 34, 22, 14, fill=deep, width=4, rotate=-15))
        out.append(ellipse(274, 34, 22, 14, fill=deep, width=4, rotate=15))
        out.append(circle(250, 34, 10, fill=PINK, width=4))
    return Pic(F, ("boy" if boy else "girl") + "_bed.png", w, h, "".join(out), "BabyOnBed")


# ---------------------------------------------------------------- diapers and stains

DIAPER_W = 262


def diaper_closed(cx=131, cy=131, tabs=2, band=PINK):
    """A diaper worn over the hips: the front panel up to the waist, tabs at the sides."""
    out = [path("M%d %d C%d %d %d %d %d %d C%d %d %d %d %d %d C%d %d %d %d %d %d Z" % (
        cx - 100, cy - 52, cx - 60, cy - 66, cx + 60, cy - 66, cx + 100, cy - 52,
        cx + 96, cy + 6, cx + 60, cy + 64, cx, cy + 66,
        cx - 60, cy + 64, cx - 96, cy + 6, cx - 100, cy - 52), fill=WHITE, width=STROKE)]
    out.append(path("M%d %d C%d %d %d %d %d %d" % (cx - 96, cy - 40, cx - 50, cy - 54, cx + 50,
                                                  cy - 54, cx + 96, cy - 40),
                    fill="none", stroke=band, width=10))
    out.append(path("M%d %d Q%d %d %d %d" % (cx - 40, cy + 30, cx, cy + 44, cx + 40, cy + 30),
                    fill="none", stroke=shade(CREAM, 0.9), width=5))
    for i, side in enumerate((-1, 1)):
        if i >= tabs:
            break
        out.append(rect(cx + side * 96 - 16, cy - 44, 32, 30, r=10, fill=band, width=4))
    out.append(circle(cx - 30, cy - 6, 6, fill=BABY_BLUE, stroke=None))
    out.append(circle(cx + 24, cy + 8, 6, fill=BUTTER, stroke=None))
    out.append(circle(cx + 2, cy - 22, 6, fill=MINT, stroke=None))
    return "".join(out)


def diaper_open():
    """The fresh diaper spread out flat under the hips: a wide back with wings."""
    cx, cy = 131, 131
    out = [path("M%d %d C%d %d %d %d %d %d L%d %d C%d %d %d %d %d %d L%d %d C%d %d %d %d %d %d Z" % (
        cx - 124, cy - 70, cx - 70, cy - 90, cx + 70, cy - 90, cx + 124, cy - 70,
        cx + 112, cy - 10, cx + 60, cy + 10, cx + 52, cy + 50, cx + 60, cy + 110,
        cx - 60, cy + 110, cx - 52, cy + 50, cx - 60, cy + 10, cx - 112, cy - 10),
        fill=WHITE, width=STROKE)]
    out.append(path("M%d %d C%d %d %d %d %d %d" % (cx - 116, cy - 62, cx - 60, cy - 80, cx + 60,
                                                  cy - 80, cx + 116, cy - 62),
                    fill="none", stroke=PINK, width=10))
    for side in (-1, 1):
        out.append(rect(cx + side * 112 - 16, cy - 60, 32, 30, r=10, fill=PINK, width=4))
    out.append(circle(cx - 20, cy + 70, 6, fill=BABY_BLUE, stroke=None))
    out.append(circle(cx + 18, cy + 84, 6, fill=BUTTER, stroke=None))
    return "".join(out)


def diaper_front_up():
    """Second stage: the front is folded up over the hips, the wings still open."""
    cx, cy = 131, 131
    out = [path("M%d %d C%d %d %d %d %d %d L%d %d C%d %d %d %d %d %d Z" % (
        cx - 124, cy - 62, cx - 70, cy - 84, cx + 70, cy - 84, cx + 124, cy - 62,
        cx + 110, cy - 10, cx + 60, cy, cx - 60, cy, cx - 110, cy - 10),
        fill=shade(CREAM, 0.97), width=STROKE)]
    for side in (-1, 1):
        out.append(rect(cx + side * 112 - 16, cy - 56, 32, 30, r=10, fill=PINK, width=4))
    out.append(path("M%d %d C%d %d %d %d %d %d C%d %d %d %d %d %d C%d %d %d %d %d %d Z" % (
        cx - 72, cy - 40, cx - 40, cy - 52, cx + 40, cy - 52, cx + 72, cy - 40,
        cx + 70, cy + 10, cx + 44, cy + 62, cx, cy + 64,
        cx - 44, cy + 62, cx - 70, cy + 10, cx - 72, cy - 40), fill=WHITE, width=STROKE))
    out.append(circle(cx - 16, cy + 6, 6, fill=BABY_BLUE, stroke=None))
    out.append(circle(cx + 18, cy + 20, 6, fill=BUTTER, stroke=None))
    return "".join(out)


def diapers():
    d = DIAPER_W
    return [Pic(F, "diaper_1.png", d, d, diaper_open(), "BabyOnBed"),
            Pic(F, "diaper_2.png", d, d, diaper_front_up(), "BabyOnBed"),
            Pic(F, "diaper_3.png", d, d, diaper_closed(tabs=1), "BabyOnBed"),
            Pic(F, "diaper_4.png", d, d, diaper_closed(tabs=2), "BabyOnBed")]


POO = "#9C6B3C"


def stain_blob(cx, cy, s):
    return (ellipse(cx, cy, 34 * s, 22 * s, fill=POO, stroke=shade(POO, 0.7), width=3)
            + ellipse(cx - 22 * s, cy + 8 * s, 16 * s, 12 * s, fill=POO, stroke=shade(POO, 0.7), width=3)
            + ellipse(cx + 24 * s, cy + 6 * s, 14 * s, 11 * s, fill=POO, stroke=shade(POO, 0.7), width=3)
            + shine(cx - 8 * s, cy - 8 * s, 10 * s, 5 * s, opacity=0.35))


def stains():
    dirty_on_diaper = group(stain_blob(50, 34, 1.0), opacity=0.9)
    dirty_bottom = (group(stain_blob(80, 56, 1.5), opacity=0.85)
                    + ellipse(28, 30, 8, 6, fill=POO, stroke=None, opacity=0.7)
                    + ellipse(136, 84, 9, 7, fill=POO, stroke=None, opacity=0.7))
    return [Pic(F, "dirty_1.png", 100, 68, dirty_on_diaper, "BabyOnBed"),
            Pic(F, "dirty_2.png", 160, 110, dirty_bottom, "BabyOnBed")]


# ---------------------------------------------------------------- blanket, hearts

def blanket():
    # picture 420 x 420; drawn from SVG y 140 (cot y 420) to 400 (cot y 160)
    out = [path("M24 176 C24 150 44 140 70 140 L350 140 C376 140 396 150 396 176 L404 370 "
                "C404 392 388 402 366 402 L54 402 C32 402 16 392 16 370 Z", fill=LILAC, width=STROKE),
           path("M24 176 C24 150 44 140 70 140 L350 140 C376 140 396 150 396 176 L396 196 "
                "L24 196 Z", fill=WHITE, width=STROKE)]
    for row in range(3):
        for col in range(5):
            x, y = 60 + col * 76 + (38 if row % 2 else 0), 240 + row * 54
            if x < 380:
                out.append(star(x, y, 13, fill=BUTTER, width=3))
    out.append(shine(90, 170, 40, 8, opacity=0.6))
    return Pic(F, "beizi.png", 420, 420, "".join(out), "BabyOnBed")


def heart_bar():
    out = [rect(4, 6, 242, 48, r=24, fill=CREAM, width=STROKE)]
    for x in (41, 83, 125, 167, 209):
        out.append(heart(x, 30, 14, fill=shade(CREAM, 0.9), stroke=shade(OUTLINE, 1.6), width=3))
    return [Pic(F, "heart_bg.png", 250, 60, "".join(out), "BabyOnBed"),
            Pic(F, "heart.png", 38, 36, heart(19, 18, 15, fill=ROSE, width=3) + shine(13, 13, 4, 3),
                "BabyOnBed")]


# ---------------------------------------------------------------- hand and its tools

def hand():
    skin = SKIN_LIGHT
    out = [
        # sleeve from the left edge
        rect(-20, 140, 110, 84, r=30, fill=MINT, width=STROKE),
        rect(70, 136, 28, 92, r=12, fill=WHITE, width=STROKE),
        # open palm facing up, fingers to the right
        path("M96 150 C130 134 190 132 246 140 C272 144 290 150 292 164 C294 178 276 182 256 180 "
             "L290 186 C300 190 300 204 288 208 L250 210 C230 226 170 232 130 222 C108 216 96 200 96 186 Z",
             fill=skin, width=STROKE),
        # thumb over the palm's edge
        path("M150 150 C156 126 176 112 196 118 C210 124 204 140 190 146", fill=skin, width=STROKE),
        path("M200 182 Q230 186 256 180", fill="none", stroke=shade(skin, 0.8), width=4),
        ellipse(150, 200, 22, 8, fill=BLUSH, stroke=None, opacity=0.5),
    ]
    return Pic(F, "take_diaper_1.png", 300, 260, "".join(out), "CareScene")


def fresh_diaper():
    """The folded fresh diaper the hand brings, 160 x 120."""
    out = [rect(14, 20, 132, 84, r=26, fill=WHITE, width=STROKE),
           path("M14 46 L146 46", fill="none", stroke=PINK, width=10),
           rect(6, 34, 26, 24, r=8, fill=PINK, width=4),
           rect(128, 34, 26, 24, r=8, fill=PINK, width=4),
           circle(60, 76, 7, fill=BABY_BLUE, stroke=None),
           circle(96, 84, 7, fill=BUTTER, stroke=None),
           circle(80, 66, 7, fill=MINT, stroke=None),
           shine(50, 32, 24, 5, opacity=0.7)]
    return Pic(F, "take_diaper_2.png", 160, 120, "".join(out), "CareScene")


def wipe():
    """The wet wipe, 130 x 120, a soft folded cloth with water dots."""
    out = [path("M22 30 C40 14 90 14 110 24 C120 50 120 84 108 100 C84 110 40 110 20 100 C10 78 10 50 22 30 Z",
                fill=WHITE, width=STROKE),
           path("M30 40 C54 30 86 30 102 38", fill="none", stroke=SKY, width=5),
           circle(48, 70, 7, fill=SKY, stroke=None), circle(80, 60, 6, fill=SKY, stroke=None),
           circle(70, 88, 5, fill=SKY, stroke=None), shine(40, 50, 14, 6, opacity=0.8)]
    return Pic(F, "paper.png", 130, 120, "".join(out), "CareScene")


def wipe_box():
    """The wipe box, drawn over the lower part of the wipe (same centre, 180 x 140)."""
    out = [rect(12, 72, 156, 62, r=20, fill=BABY_BLUE, width=STROKE),
           rect(40, 64, 100, 18, r=9, fill=shade(BABY_BLUE, 0.8), width=4),
           circle(90, 106, 14, fill=WHITE, width=3),
           path("M84 104 Q90 96 96 104", fill="none", width=3),
           shine(36, 88, 16, 5)]
    return Pic(F, "paper_box.png", 180, 140, "".join(out), "CareScene")


# ---------------------------------------------------------------- switch, overlay, prompt

def switch_plate():
    out = [rect(4, 4, 92, 116, r=24, fill=CREAM, width=STROKE),
           rect(22, 22, 56, 80, r=18, fill=shade(CREAM, 0.88), width=3)]
    return Pic(F, "switch.png", 100, 124, "".join(out), "CareScene")


def switch(on):
    if on:
        knob = rect(30, 26, 40, 40, r=14, fill=BUTTER, width=4) + shine(42, 36, 8, 5)
        glow = circle(50, 46, 16, fill=WHITE, stroke=None, opacity=0.35)
    else:
        knob = rect(30, 58, 40, 40, r=14, fill=NAVY, width=4) + circle(50, 78, 8, fill=BUTTER, stroke=None)
        glow = ""
    return Pic(F, "switch_%s.png" % ("on" if on else "off"), 100, 124, glow + knob, "CareScene")


def night_moon():
    """The night's moon, a crescent: the room lays the night itself (a dark colour across the
    whole screen, its stars and this moon, centred at design (250, 726)) over the room, at the
    same design positions on every shape, as the wide room's background is shown."""
    # The disc with a bite out of its upper left: the dark behind it shows through the bite.
    out = ['<mask id="bite"><rect width="76" height="76" fill="white"/>'
           + circle(24, 28, 30, fill="black", stroke=None) + '</mask>',
           '<g mask="url(#bite)">%s</g>' % circle(38, 38, 34, fill=BUTTER, stroke=None, opacity=0.6)]
    return Pic(F, "bg_care_2.png", 76, 76, "".join(out), "NightSky")


def night_star():
    """One of the night's stars, radius 9; the smaller ones are this one scaled down."""
    return Pic(F, "night_star.png", 20, 20, star(10, 10, 9, fill=BUTTER, stroke=None, opacity=0.6),
               "NightSky")


def rock_prompt():
    """A tablet tipping from side to side with curved arrows: tilt me."""
    out = [rect(40, 70, 180, 120, r=26, fill=SKY, width=STROKE),
           rect(58, 86, 144, 88, r=16, fill=WHITE, width=4),
           # a little cot on the screen
           rect(96, 116, 68, 40, r=14, fill=soft(PINK, 0.5), width=3),
           circle(112, 124, 10, fill=SKIN_LIGHT, width=3),
           circle(205, 130, 5, fill=OUTLINE, stroke=None)]
    for side in (-1, 1):
        x0 = 130 + side * 110
        out.append(path("M%d 60 C%d 20 %d 10 %d 20" % (x0, x0 + side * 4, 130 + side * 40, 130 + side * 10),
                        fill="none", stroke=OUTLINE, width=14))
        out.append(path("M%d 60 C%d 20 %d 10 %d 20" % (x0, x0 + side * 4, 130 + side * 40, 130 + side * 10),
                        fill="none", stroke=SUN, width=7))
        out.append(poly([(x0 - 16, 52), (x0 + 16, 52), (x0, 76)], fill=SUN, width=4))
    out.append(heart(130, 214, 12, fill=PINK, width=3))
    return Pic(F, "care_prompt.png", 260, 240, "".join(out), "CareScene")


def title_word():
    out = [rect(30, 18, 460, 112, r=56, fill=CREAM, width=STROKE),
           text(272, 96, "Nursery", 72, fill=LILAC),
           path("M62 50 C62 82 88 104 116 96 C96 88 86 62 96 40 C80 38 66 42 62 50 Z", fill=BUTTER, width=4),
           star(440, 48, 16, fill=BUTTER, width=3), star(462, 96, 10, fill=PINK, width=3)]
    return Pic(F, "word.png", 520, 150, "".join(out), "CareScene")


def music_button():
    note = (path("M52 96 V30 L104 18 V84", fill="none", stroke=OUTLINE, width=12)
            + path("M52 96 V30 L104 18 V84", fill="none", stroke=WHITE, width=5)
            + ellipse(40, 98, 17, 13, fill=WHITE, width=S, rotate=-20)
            + ellipse(92, 86, 17, 13, fill=WHITE, width=S, rotate=-20))
    out = button_disc(60, 58, 52, LILAC, width=S) + group(note, "translate(20 18) scale(0.62)")
    out += star(98, 22, 12, fill=BUTTER, width=3)
    return Pic(F, "care_player.png", 120, 120, out, "CareScene")


# ---------------------------------------------------------------- the feeding bottle

def feeding_bottle():
    """A bottle lying diagonally, teat at the top left, 170 x 170."""
    body = (rect(-32, -60, 64, 120, r=26, fill=WHITE, width=STROKE)
            + rect(-26, -20, 52, 74, r=20, fill=CREAM, stroke=None)
            + rect(-32, -60, 64, 120, r=26, fill="none", width=STROKE)
            + rect(-36, -80, 72, 26, r=10, fill=PINK, width=STROKE)
            + path("M-18 -80 C-18 -104 -10 -116 0 -116 C10 -116 18 -104 18 -80 Z", fill=BUTTER, width=STROKE)
            + path("M-20 -10 H-6 M-20 10 H-6 M-20 30 H-6", fill="none", width=3)
            + heart(8, 20, 9, fill=PINK, width=3)
            + shine(-14, -36, 5, 14, opacity=0.8))
    return Pic(F, "feeder.png", 170, 170, group(body, "translate(96 96) rotate(-45)"), "CareScene")


# ---------------------------------------------------------------- the milk table

def table():
    w, h = 900, 600
    out = [rect(30, 10, 840, 250, r=40, fill=soft(MINT, 0.55), width=STROKE)]
    for i in range(1, 7):
        out.append(path("M%d 14 V256" % (30 + i * 120), fill="none", stroke=WHITE, width=4))
    for j in (90, 170):
        out.append(path("M34 %d H866" % j, fill="none", stroke=WHITE, width=4))
    out += [rect(12, 244, 876, 190, r=44, fill=shade(WOOD, 1.12), width=STROKE),
            rect(36, 262, 828, 150, r=34, fill=shade(WOOD, 1.2), stroke=None),
            rect(20, 420, 860, 80, r=30, fill=WOOD, width=STROKE),
            rect(80, 490, 56, 100, r=22, fill=shade(WOOD, 0.85), width=STROKE),
            rect(764, 490, 56, 100, r=22, fill=shade(WOOD, 0.85), width=STROKE),
            shine(200, 280, 120, 10, opacity=0.4)]
    for x in (300, 450, 600):
        out.append(circle(x, 460, 10, fill=shade(WOOD, 0.8), width=3))
    return Pic(F, "table.png", w, h, "".join(out), "TableWithFood")


BW, BH = 125, 250   # bottle halves; body from SVG y 100 to 245, neck 60..100


def bottle_outline():
    return ("M24 100 C24 92 30 88 36 86 L36 62 L89 62 L89 86 C95 88 101 92 101 100 "
            "L112 112 C116 118 116 124 116 130 L116 226 C116 238 108 246 96 246 L29 246 "
            "C17 246 9 238 9 226 L9 130 C9 124 9 118 13 112 Z")


def bottle_back():
    return Pic(F, "feeder_hou.png", BW, BH,
               path(bottle_outline(), fill=soft(SKY, 0.6), stroke=None, opacity=0.9), "TableWithFood")


def bottle_front():
    out = [path(bottle_outline(), fill=WHITE, stroke=OUTLINE, width=STROKE, opacity=None,
                extra='fill-opacity="0.18"'),
           path("M30 150 H50 M30 180 H50 M30 210 H50", fill="none", width=3),
           heart(84, 200, 10, fill=PINK, width=3),
           shine(26, 160, 5, 30, opacity=0.7)]
    return Pic(F, "feeder_qian.png", BW, BH, "".join(out), "TableWithFood")


def level(top, fill, opacity, name, extra=""):
    """What is in the bottle, up to SVG y `top`, clipped to the inside of the bottle."""
    inside = ('<clipPath id="in"><path d="%s"/></clipPath>' % bottle_outline())
    body = rect(0, top, BW, BH - top, fill=fill, stroke=None, opacity=opacity)
    body += path("M10 %d Q62 %d 115 %d" % (top, top - 6, top), fill="none", stroke=WHITE, width=3,
                 opacity=0.7)
    return Pic(F, name, BW, BH, "<defs>%s</defs>" % inside + group(body + extra, clip="in"), "TableWithFood")


def bottle_levels():
    pics = [level(226, CREAM, 1.0, "feeder_qian_1.png",
                  "".join(circle(20 + i * 14, 224 - (i % 2) * 4, 5, fill=WHITE, stroke=None)
                          for i in range(7)))]
    for k, top in ((2, 200), (3, 170), (4, 140), (5, 110)):
        pics.append(level(top, BABY_BLUE, 0.55, "feeder_qian_%d.png" % k))
    pics.append(level(110, WHITE, 0.95, "feeder_qian_6nai.png"))
    return pics


def bottle_lid():
    # 125 x 90; the hinge (anchor 0.2, 0.605) is at SVG (25, 35.5)
    out = [path("M62 4 C50 4 44 14 44 28 L44 40 L80 40 L80 28 C80 14 74 4 62 4 Z", fill=BUTTER, width=STROKE),
           rect(14, 36, 96, 50, r=14, fill=PINK, width=STROKE),
           path("M24 52 H100 M24 68 H100", fill="none", stroke=shade(PINK, 0.85), width=4),
           shine(54, 16, 4, 7, opacity=0.8)]
    return Pic(F, "feeder_2.png", 125, 90, "".join(out), "TableWithFood")


def jug_body(tilt, water=True, stream=False, water_left=1.0):
    """The jug, 160 x 180, centred at (80, 90), tipped clockwise by `tilt` degrees with the
    spout on the right."""
    jug = (path("M-44 -50 L44 -50 L52 -62 L66 -60 L52 -36 L50 60 C50 74 40 80 28 80 L-28 80 "
                "C-40 80 -50 74 -50 60 L-50 -44 Z", fill=WHITE, width=STROKE, extra='fill-opacity="0.85"')
           + path("M-50 -20 C-84 -20 -84 40 -50 40", fill="none", stroke=OUTLINE, width=14)
           + path("M-50 -20 C-84 -20 -84 40 -50 40", fill="none", stroke=BABY_BLUE, width=7))
    if water:
        top = -30 + (1 - water_left) * 90
        jug += path("M-44 %s L44 %s L44 60 C44 70 36 74 28 74 L-28 74 C-36 74 -44 70 -44 60 Z"
                    % (_n(top), _n(top)), fill=BABY_BLUE, stroke=None, opacity=0.6)
    jug += shine(-30, -10, 5, 20, opacity=0.8)
    scale = 0.72 if tilt else 1.0
    out = ""
    if stream:
        # from the spout tip (66, -60) down into the bottle below
        a = math.radians(tilt)
        sx = 80 + scale * (66 * math.cos(a) + 60 * math.sin(a))
        sy = 94 + scale * (66 * math.sin(a) - 60 * math.cos(a))
        out += path("M%s %s Q%s %s %s 176" % (_n(sx), _n(sy), _n(sx + 4), _n((sy + 176) / 2), _n(sx + 2)),
                    fill="none", stroke=BABY_BLUE, width=10, opacity=0.85)
    return group(jug, "translate(80 94) rotate(%s) scale(%s)" % (_n(tilt), _n(scale))) + out


def jugs():
    pics = [Pic(F, "water_1.png", 160, 180, jug_body(0), "TableWithFood")]
    frames = [(30, True, False, 1.0), (55, True, True, 0.8), (62, True, True, 0.55),
              (62, True, True, 0.3), (0, True, False, 0.25)]
    for i, (tilt, water, stream, left) in enumerate(frames):
        pics.append(Pic(F, "daoshui_%d.png" % (i + 1), 160, 180, jug_body(tilt, water, stream, left),
                        "TableWithFood"))
    return pics


def tin():
    # 165 x 195; the opening is the top 30 (SVG y 0..30)
    body = [rect(10, 22, 145, 168, r=26, fill=BUTTER, width=STROKE),
            rect(10, 80, 145, 60, r=4, fill=WHITE, width=4),
            heart(82, 110, 16, fill=PINK, width=3),
            ellipse(82, 24, 72, 18, fill=shade(WOOD, 0.9), width=STROKE),
            ellipse(82, 26, 62, 12, fill=CREAM, width=3),
            shine(30, 60, 6, 14)]
    lid = [ellipse(82, 30, 78, 22, fill=PINK, width=STROKE),
           rect(4, 8, 157, 26, r=12, fill=PINK, width=STROKE),
           ellipse(82, 10, 74, 12, fill=shade(PINK, 1.12), width=4),
           circle(82, 10, 8, fill=WHITE, width=3)]
    return [Pic(F, "milk_2.png", 165, 195, "".join(body), "TableWithFood"),
            Pic(F, "milk_1.png", 165, 195, "".join(lid), "TableWithFood")]


def ladle():
    # 180 x 70; the bowl centred at x 45
    body = [rect(70, 28, 104, 16, r=8, fill=PEACH, width=4),
            ellipse(45, 38, 36, 24, fill=WHITE, width=STROKE),
            ellipse(45, 32, 28, 12, fill=shade(GREY, 0.95), width=3),
            circle(166, 36, 6, fill=WHITE, width=3)]
    heap = [path("M16 34 C20 14 36 6 46 8 C58 6 72 16 74 34 Z", fill=CREAM, width=4),
            circle(34, 22, 3, fill=WHITE, stroke=None), circle(52, 18, 3, fill=WHITE, stroke=None)]
    return [Pic(F, "ladle_2.png", 180, 70, "".join(body), "TableWithFood"),
            Pic(F, "ladle_1.png", 180, 70, "".join(heap), "TableWithFood")]


def all_pics():
    pics = [cot(True), cot(False), hand(), fresh_diaper(), wipe(), wipe_box(), blanket(),
            switch_plate(), switch(True), switch(False), night_moon(), night_star(), rock_prompt(),
            title_word(), music_button(), feeding_bottle(), table(), bottle_back(), bottle_front(),
            bottle_lid()]
    pics += diapers() + stains() + heart_bar() + bottle_levels() + jugs() + tin() + ladle()
    return pics


def main():
    build(all_pics(), sys.argv[1], HERE)


if __name__ == "__main__":
    main()
