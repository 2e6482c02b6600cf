#!/usr/bin/env python3
"""Draws the props of the grooming room: the sofa the baby sits on, the four blemishes drawn
over the baby (the tousled hair is drawn with the other baby pictures, in art/characters), the
cabinet and its five tools (teddy bear, comb, tissue and its box, cream tube closed and open,
powder box in three layers and its puff).

Usage: generate.py RESOURCES_ROOT   (writes there, and manifest.part beside this file)

Geometry (y upwards from the lower left corner of a picture, as the room places things):
- Sofa 544 x 560. The baby's body (350 x 304) is centred at (272, 212) of the sofa, the head
  (300 x 300) at (275, 480). The figure stands at design (600, 340), or for twins at (410, 284)
  and (840, 284) scaled 0.8: the sofa is drawn between x 46 and 498 only, so the right twin's
  sofa ends at design x 1021 and stays on a 4:3 screen. The seat top is at y 190, just under
  the baby's hips; the feet hang in front of the seat.
- The face rash covers the head's 300 x 300 frame (cheeks and chin), the body rash the
  body's 350 x 304 frame (chest, tummy, upper arms). Both are soft pink freckles with a faint
  halo: a baby looking a little poorly, nothing sore.
- The runny nose is 60 x 100, centred 83 below and 9 left of the head's centre: the nose
  (45 below the head's centre) is 12 below its top edge and 39 from its left edge; the drop
  ends above the upper lip. Its lower part is empty, so the point the tissue must cover
  (the picture's centre) lies just under the mouth.
- Tissue box 150 x 110 (rim 20 below its top) and tissue 120 x 150 share a centre; the sheet
  is drawn in the upper part of its picture and peeks 40 points out of the box.
- The teddy bear (110 x 130) sits in the cabinet at (69, 534) and in the baby's arms at
  (150, 300) of the sofa: against the baby's right side, its paws on the baby's arm.
- Cabinet 250 x 620, standing at design (223, 434): bottom at design y 124 on the floor. Its
  shelves are at y 300 and 468 (tops). Top shelf: bear (69, 534), comb (194, 540). Middle
  shelf: tissue box and tissue at (127, 353). Bottom: cream (54, 160) and the powder box at
  (172, 115) with the puff at (195, 125) between its layers.
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the tree free of bytecode caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "shell"))
from kit import *  # noqa: E402,F401,F403
from kit import _n  # noqa: E402

F = "Images/9carebaby"
BABY = "BeautifyBaby"
ROOM = "BeautifyScene"
RASH = "#F590A6"        # a soft pink, lighter than rose
RASH_HALO = "#FFB3C1"
SNOT = "#CDEFD9"        # pale mint, see-through
SNOT_EDGE = "#8CCFAE"


def freckles(spots):
    """Rash freckles: a faint halo, a soft pink dot and a tiny shine each."""
    out = []
    for x, y, r in spots:
        out.append(circle(x, y, r * 2.0, fill=RASH_HALO, stroke=None, opacity=0.45))
    for x, y, r in spots:
        out.append(circle(x, y, r, fill=RASH, stroke=None, opacity=0.8))
        out.append(circle(x - r * 0.35, y - r * 0.35, r * 0.3, fill=WHITE, stroke=None, opacity=0.7))
    return "".join(out)


# ---------------------------------------------------------------- sofa

def sofa():
    w, h = 544, 560
    main, dark, light = LILAC, shade(LILAC, 0.82), shade(LILAC, 1.35)

    def y(v):  # room y -> SVG y
        return h - v

    out = [ellipse(272, y(14), 236, 14, fill=OUTLINE, stroke=None, opacity=0.15)]
    # short round feet
    for x in (96, 448):
        out.append(rect(x - 16, y(58), 32, 44, r=12, fill=WOOD))
    # backrest behind the baby, with two soft tufted buttons
    out.append(rect(80, y(478), 384, 320, r=90, fill=main))
    out.append(shine(170, y(440), 60, 16, opacity=0.45, rotate=-8))
    for x in (150, 394):
        out.append(circle(x, y(300), 7, fill=dark, width=3))
    # seat cushion
    out.append(rect(62, y(196), 420, 148, r=44, fill=main))
    out.append(rect(80, y(196), 384, 52, r=26, fill=light, stroke=None, opacity=0.6))
    out.append(path("M110 %s Q272 %s 434 %s" % (_n(y(110)), _n(y(100)), _n(y(110))), fill="none",
                    stroke=dark, width=4))
    # the two arms, round on top
    for x in (46, 414):
        out.append(rect(x, y(340), 84, 292, r=40, fill=main))
        out.append(rect(x + 12, y(326), 60, 36, r=18, fill=light, stroke=None, opacity=0.7))
    return Pic(F, "sofa.png", w, h, "".join(out), BABY)


# ---------------------------------------------------------------- blemishes

def face_rash():
    # the head circle is centred at (150, 152) SVG with radius ~124; the blush sits at
    # (62, 204) and (238, 204), the eyes at y 158, the mouth at y 222.
    spots = [(48, 178, 5), (64, 190, 4), (44, 200, 4), (58, 226, 5), (76, 212, 3.5),
             (252, 178, 5), (238, 190, 4), (258, 202, 4), (244, 226, 5), (226, 214, 3.5),
             (132, 256, 3.5), (166, 258, 4)]
    return Pic(F, "eczema_face.png", 300, 300, freckles(spots), BABY)


def body_rash():
    # torso between x 100 and 250, chest near SVG y 60, belly button at (175, 140),
    # shoulders and upper arms around (113, 60) and (237, 60).
    spots = [(142, 52, 4.5), (160, 70, 3.5), (200, 58, 4.5), (214, 80, 3.5),
             (136, 104, 4), (208, 112, 4), (176, 96, 3), (150, 146, 3.5), (204, 150, 3.5),
             (108, 80, 3.5), (242, 82, 3.5)]
    return Pic(F, "eczema_body.png", 350, 304, freckles(spots), BABY)


def runny_nose():
    w, h = 60, 100
    nx, ny = 39, 12          # the nose
    out = [ellipse(nx, ny, 15, 11, fill=RASH_HALO, stroke=None, opacity=0.5)]  # a pink nose tip
    # one drop hanging from the left nostril, round at the bottom
    d = "M%s %s C%s %s %s %s %s %s A8 8 0 1 1 %s %s C%s %s %s %s %s %s Z" % (
        _n(nx - 6), _n(ny + 2), _n(nx - 5), _n(ny + 8), _n(nx - 1), _n(ny + 14), _n(nx + 1), _n(ny + 20),
        _n(nx - 13), _n(ny + 22), _n(nx - 12), _n(ny + 14), _n(nx - 9), _n(ny + 8), _n(nx - 6), _n(ny + 2))
    out.append(path(d, fill=SNOT, stroke=SNOT_EDGE, width=2.5, opacity=0.92))
    out.append(circle(nx - 9, ny + 22, 2, fill=WHITE, stroke=None, opacity=0.9))
    return Pic(F, "snot.png", w, h, "".join(out), BABY)


# ---------------------------------------------------------------- tools

def teddy():
    w, h = 110, 130
    fur, muzzle = WOOD, shade(WOOD, 1.45)
    out = []
    for x in (28, 82):                                   # ears
        out.append(circle(x, 20, 14, fill=fur, width=4))
        out.append(circle(x, 20, 7, fill=muzzle, stroke=None))
    for x in (30, 80):                                   # legs
        out.append(ellipse(x, 114, 17, 13, fill=fur, width=4))
    out.append(ellipse(55, 92, 32, 30, fill=fur, width=4))          # tummy
    out.append(ellipse(55, 96, 17, 15, fill=muzzle, stroke=None))
    for x in (20, 90):                                   # paws
        out.append(ellipse(x, 84, 11, 15, fill=fur, width=4))
    out.append(circle(55, 44, 32, fill=fur, width=4))    # head
    out.append(ellipse(55, 54, 14, 10, fill=muzzle, width=3))
    out.append(ellipse(55, 50, 5, 3.5, fill=OUTLINE, stroke=None))
    out.append(path("M51 57 Q55 61 59 57", fill="none", width=2.5))
    for x in (43, 67):
        out.append(circle(x, 38, 3.5, fill=OUTLINE, stroke=None))
    # a pink bow tie
    out.append(path("M55 75 L41 68 Q38 75 41 82 Z", fill=PINK, width=3))
    out.append(path("M55 75 L69 68 Q72 75 69 82 Z", fill=PINK, width=3))
    out.append(circle(55, 75, 4, fill=ROSE, width=2.5))
    return Pic(F, "bear.png", w, h, "".join(out), "BeautifyScene,BeautifyBaby")


def comb():
    w, h = 100, 140
    # drawn upright then tilted: a wide rounded back with short round teeth
    body = [rect(30, 8, 40, 58, r=16, fill=PINK, width=4),
            shine(42, 22, 5, 12, opacity=0.6)]
    for k in range(7):
        x = 32 + k * 6
        body.append(rect(x - 2.2, 62, 4.4, 60, r=2.2, fill=PINK, width=2.5))
    body.append(rect(26, 56, 48, 14, r=7, fill=ROSE, width=4))
    return Pic(F, "comb.png", w, h, group("".join(body), "rotate(-24 50 70)"), ROOM)


def tissue_box():
    w, h = 150, 110
    out = [rect(6, 28, 138, 78, r=18, fill=BABY_BLUE, width=4),
           rect(6, 20, 138, 22, r=11, fill=shade(BABY_BLUE, 1.3), width=4),
           ellipse(75, 30, 34, 6, fill=shade(BABY_BLUE, 0.7), stroke=None)]
    out.append(cloud(72, 74, 16, fill=WHITE))
    out.append(shine(28, 56, 6, 14, opacity=0.5))
    return Pic(F, "paper_1.png", w, h, "".join(out), ROOM)


def tissue():
    # 120 x 150; the sheet fills the upper 118 points, so in the box only its top peeks out
    # above the rim and nothing shows below the box.
    w, h = 120, 150
    d = ("M22 16 C40 4 80 4 98 16 C112 50 112 90 104 112 C80 118 40 118 16 112 "
         "C8 90 8 50 22 16 Z")
    out = [path(d, fill=WHITE, width=4),
           path("M60 10 C52 34 66 60 58 86", fill="none", stroke=GREY, width=3),
           path("M30 36 C36 60 34 84 30 104", fill="none", stroke=GREY, width=2.5, opacity=0.7),
           path("M90 36 C84 60 86 84 90 104", fill="none", stroke=GREY, width=2.5, opacity=0.7)]
    return Pic(F, "paper_2.png", w, h, "".join(out), ROOM)


def cream(open_):
    w, h = 84, 150
    out = []
    # the tube: a crimped end at the top, the cap at the bottom
    out.append(rect(18, 8, 48, 14, r=5, fill=GREY, width=4))
    out.append(path("M18 20 L66 20 L62 112 L22 112 Z", fill=WHITE, width=4))
    out.append(rect(22, 54, 40, 26, r=8, fill=MINT, width=3))
    out.append(path("M36 67 h12 M42 61 v12", fill="none", stroke=WHITE, width=4))
    out.append(rect(26, 110, 32, 10, r=4, fill=WHITE, width=4))           # neck
    if open_:
        # the cap is off: a dab of cream at the nozzle
        out.append(circle(42, 128, 10, fill=CREAM, width=4))
        out.append(circle(38, 124, 3, fill=WHITE, stroke=None))
    else:
        out.append(rect(22, 118, 40, 26, r=9, fill=ROSE, width=4))         # cap
        out.append(shine(32, 126, 4, 8, opacity=0.5))
    return Pic(F, "eczema_creams_open.png" if open_ else "eczema_creams.png", w, h, "".join(out), ROOM)


# The powder box: 150 x 120, all three layers share the frame. Front (1) is the low front wall
# with its label; (2) the powder heap just behind the wall, over the puff's lower edge; (4) the
# back of the box with its open lid leaning behind.
PW, PH = 150, 120


def powder_back():
    out = [ellipse(75, 22, 60, 18, fill=shade(PINK, 1.4), width=4, rotate=-6),     # the open lid
           ellipse(75, 20, 44, 10, fill=WHITE, stroke=None, opacity=0.6, rotate=-6),
           rect(12, 40, 126, 76, r=26, fill=shade(PINK, 0.9), width=4)]
    return Pic(F, "talcum_powder_4.png", PW, PH, "".join(out), ROOM)


def powder_heap():
    out = [path("M16 78 C30 60 60 66 78 62 C98 58 124 62 134 78 L134 86 L16 86 Z", fill=WHITE,
                stroke=None, opacity=0.95)]
    return Pic(F, "talcum_powder_2.png", PW, PH, "".join(out), ROOM)


def powder_front():
    out = [rect(12, 70, 126, 46, r=20, fill=PINK, width=4),
           star(75, 93, 13, fill=BUTTER, width=3),
           shine(30, 84, 6, 10, opacity=0.5)]
    return Pic(F, "talcum_powder_1.png", PW, PH, "".join(out), ROOM)


def puff():
    w, h = 100, 70
    out = [ellipse(50, 40, 44, 26, fill=CREAM, width=4),
           ellipse(50, 20, 16, 9, fill=LILAC, width=3),        # the little ribbon handle
           ellipse(36, 34, 12, 6, fill=WHITE, stroke=None, opacity=0.8)]
    return Pic(F, "talcum_powder_3.png", w, h, "".join(out), ROOM)


# ---------------------------------------------------------------- cabinet

def cabinet():
    w, h = 250, 620
    wood, dark, back = WOOD, shade(WOOD, 0.8), shade(WOOD, 1.45)

    def y(v):
        return h - v

    out = [ellipse(125, y(6), 118, 8, fill=OUTLINE, stroke=None, opacity=0.15)]
    for x in (28, 222):
        out.append(rect(x - 12, y(34), 24, 30, r=8, fill=dark))
    out.append(rect(6, y(614), 238, 584, r=26, fill=wood, width=5))          # the frame
    # the open back behind the three shelves
    for top, bottom in ((598, 478), (458, 310), (290, 56)):
        out.append(rect(20, y(top), 210, top - bottom, r=16, fill=back, width=4))
    # shelf boards
    for top in (468, 300):
        out.append(rect(12, y(top + 4), 226, 16, r=8, fill=dark, width=4))
    out.append(rect(12, y(56), 226, 18, r=9, fill=dark, width=4))
    # a heart on the crown
    out.append(heart(125, y(606), 8, fill=PINK, width=3))
    return Pic(F, "cabinet.png", w, h, "".join(out), ROOM)


def all_pics():
    return [sofa(), face_rash(), body_rash(), runny_nose(), teddy(), comb(), tissue_box(), tissue(),
            cream(False), cream(True), powder_back(), powder_heap(), powder_front(), puff(), cabinet()]


def main():
    build(all_pics(), sys.argv[1], HERE)


if __name__ == "__main__":
    main()
