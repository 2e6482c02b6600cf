#!/usr/bin/env python3
"""Draws the props of the dressing room and of the twin choice before it: the garment list's
frame, the target point and its growing ring, the mark on the chosen twin and the prompt that
asks (without words) to pick a baby. The babies and their worn garments are drawn by the
characters group, the garment icons and the catalogues by the catalogues group.

Usage: generate.py RESOURCES_ROOT   (writes there, and manifest.part beside this file)

Geometry (design area 1024 x 768, y up):
- garment list: the 140 x 530 table stands at (55, 200), so x 55..195, y 200..730; its frame
  "leibiekuan.png" 180 x 600 is centred at (125, 450): x 35..215, y 150..750, a wooden board
  with a cream panel behind the cells and a hanger in the strip below the last cell.
- target: "point.png" marks where a garment kind goes (on the baby's chest, hips or feet);
  "circle.png" grows out of it from scale 0 to 0.6 in 2 s, over and over. At 0.6 the ring's
  middle line is 100 points from its centre: the ring shows how close a drop must come.
- mark "dress_select.png" 170 x 120 at (175, 544) of the chosen baby, whose head circle
  (radius 124 around (178, 420)) tops out at y 544: a crown worn on the head, with its band
  at y 494..514, and two sparkles beside it; low enough that its top (y 597) stays under the
  room's bunting.
- prompt "dress_prompt.png" 340 x 220 at the design centre: a card with two baby faces and a
  finger tapping the one on the right.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the tree free of bytecode caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "shell"))
from kit import *  # noqa: E402,F401,F403
from kit import _n  # noqa: E402

D = "Images/7dress"
S = STROKE_SMALL + 1


def category_frame():
    w, h = 180, 600
    out = [rect(6, 10, 168, 584, r=36, fill=shade(WOOD, 0.8)),
           rect(6, 4, 168, 584, r=36, fill=WOOD),
           # the cells' panel: the table's 530 points from design y 200 to 730 (SVG 20..550)
           rect(16, 16, 148, 538, r=26, fill=soft(LILAC, 0.8), stroke=None),
           rect(16, 16, 148, 538, r=26, fill="none", stroke=shade(WOOD, 0.85), width=3),
           shine(48, 24, 24, 5, opacity=0.5),
           # a hanger in the bottom strip
           path("M90 562 q0 -10 8 -10 q8 0 8 8", fill="none", stroke=GREY, width=4),
           path("M64 580 L90 564 L116 580 Z", fill="none", stroke=CREAM, width=5)]
    return Pic(D, "leibiekuan.png", w, h, "".join(out), "DressScene")


def target_point():
    w = h = 36
    out = [circle(18, 18, 13, fill=WHITE, width=4),
           circle(18, 18, 6, fill=ROSE, stroke=None)]
    return Pic(D, "point.png", w, h, "".join(out), "DressBaby")


def target_ring():
    # 0.6 x 166.7 = 100: the ring's middle line at full size is the drop reach.
    w = h = 350
    c, r = 175, 166.7
    out = [circle(c, c, r, fill="none", stroke=OUTLINE, width=22, opacity=0.55),
           circle(c, c, r, fill="none", stroke=BUTTER, width=14),
           circle(c, c, r - 2, fill="none", stroke=WHITE, width=4, opacity=0.8)]
    return Pic(D, "circle.png", w, h, "".join(out), "DressBaby")


def select_mark():
    w, h = 170, 120
    out = [path("M35 100 L27 40 L58 66 L85 22 L112 66 L143 40 L135 100 Z", fill=BUTTER,
                width=S),
           rect(30, 92, 110, 22, r=10, fill=SUN, width=S),
           circle(85, 103, 7, fill=ROSE, width=3),
           circle(57, 103, 5, fill=BABY_BLUE, width=3),
           circle(113, 103, 5, fill=MINT, width=3),
           circle(27, 38, 7, fill=BUTTER, width=3),
           circle(85, 20, 8, fill=ROSE, width=3),
           circle(143, 38, 7, fill=BUTTER, width=3),
           shine(60, 76, 6, 12, rotate=20),
           star(12, 72, 10, fill=WHITE, width=2.5),
           star(158, 72, 10, fill=WHITE, width=2.5),
           star(150, 14, 7, fill=WHITE, width=2)]
    return Pic(D, "dress_select.png", w, h, "".join(out), "BabyChooseScene")


def baby_face(cx, cy, skin, hair, bow=None):
    out = [circle(cx - 50, cy, 12, fill=skin, width=S), circle(cx + 50, cy, 12, fill=skin, width=S),
           circle(cx, cy, 52, fill=skin, width=S),
           path("M%s %s q26 -28 70 -10 q-20 -4 -34 6 q-18 -8 -36 4 Z"
                % (_n(cx - 38), _n(cy - 30)), fill=hair, width=3),
           face(cx, cy + 4, 4.2)]
    if bow:
        out.append(heart(cx + 30, cy - 46, 11, fill=bow, width=3))
    else:
        out.append(path("M%s %s q-2 -16 10 -14 q8 2 2 10" % (_n(cx + 2), _n(cy - 50)),
                        fill="none", stroke=hair, width=5))
    return "".join(out)


def prompt():
    w, h = 340, 220
    out = [rect(6, 10, 328, 204, r=44, fill=shade(CREAM, 0.9), stroke=None, opacity=0.6),
           rect(6, 4, 328, 204, r=44, fill=CREAM, width=S),
           baby_face(95, 112, SKIN_LIGHT, SUN),
           baby_face(245, 112, SKIN_LIGHT, SUN, bow=PINK),
           # tap ripples around the right face
           path("M178 70 q-10 42 0 84", fill="none", stroke=BUTTER, width=6),
           path("M312 70 q10 42 0 84", fill="none", stroke=BUTTER, width=6),
           # a hand from the lower right, its finger on the right baby's cheek
           group(path("M-14 -60 h28 v52 q10 -6 18 2 q10 -6 16 4 v30 q0 26 -32 26 h-12 "
                      "q-26 0 -30 -24 l-6 -34 q2 -10 18 -6 Z", fill=SKIN_LIGHT, width=S)
                 + path("M14 -8 v14 M32 -6 v12", fill="none", width=3),
                 "translate(284 164) rotate(-28) scale(0.66)")]
    return Pic(D, "dress_prompt.png", w, h, "".join(out), "BabyChooseScene")


def main():
    root = sys.argv[1]
    build([category_frame(), target_point(), target_ring(), select_mark(), prompt()], root, HERE)


if __name__ == "__main__":
    main()
