#!/usr/bin/env python3
"""Draws the race's own pictures: the player's drum in its three poses, the READY and GO
signs of the countdown, and the gentle "try again" picture shown when another baby wins.

Usage: generate.py RESOURCES_ROOT   (writes there, and manifest.part beside this file)

Geometry (design area 1024 x 768, y up):
- drum 150 x 150, centred at (360, 100) of the crawling baby (360 x 220), just in front of
  its face; its whole box is what a tap must hit, so it is drawn edge to edge. It cycles
  1 (sticks up), 2 (left stick down), 3 (right stick down) on successive taps, so every
  beat shows a stick landing. The blinking hand (130 x 130) sits at (380, 80) on the drum.
- ready 560 x 300 and go 460 x 300 at the design centre, scaled up to 1.2 as they fade:
  672 x 360 at most, well inside the 768 rows every screen shows.
- failed 560 x 420 at the design centre: no words, a smiling cloud holding a round
  "again" arrow, with stars and a heart, so a lost race feels like a cue to play again.
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the tree free of bytecode caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "shell"))
from kit import *  # noqa: E402,F401,F403
from kit import _n  # noqa: E402

F = "Images/10race"


# ---------------------------------------------------------------- drum (150 x 150)

def stick(x0, y0, angle, length=62):
    """A drumstick from its grip at (x0, y0), pointing at `angle` degrees (0 = right)."""
    a = math.radians(angle)
    x1, y1 = x0 + length * math.cos(a), y0 + length * math.sin(a)
    return (path("M%s %s L%s %s" % (_n(x0), _n(y0), _n(x1), _n(y1)), fill="none",
                 stroke=OUTLINE, width=12)
            + path("M%s %s L%s %s" % (_n(x0), _n(y0), _n(x1), _n(y1)), fill="none",
                   stroke=WOOD, width=6)
            + circle(x1, y1, 9, fill=ROSE, width=4))


def boom(cx, cy):
    """A little burst where a stick lands."""
    out = []
    for i in range(6):
        a = math.radians(-150 + i * 24)
        out.append(path("M%s %s L%s %s" % (_n(cx + 14 * math.cos(a)), _n(cy + 14 * math.sin(a)),
                                           _n(cx + 26 * math.cos(a)), _n(cy + 26 * math.sin(a))),
                        fill="none", stroke=BUTTER, width=6))
    return "".join(out)


def drum(pose):
    out = [
        # shell: a round red drum seen a little from above
        rect(22, 70, 106, 64, r=22, fill=ROSE, width=STROKE),
        path("M28 86 L50 128 M50 86 L75 128 M75 86 L100 128 M100 86 L122 128", fill="none",
             stroke=BUTTER, width=5),
        rect(22, 118, 106, 16, r=8, fill=BUTTER, width=4),
        ellipse(75, 78, 53, 18, fill=CREAM, width=STROKE),
        shine(58, 74, 18, 5),
    ]
    # left stick grip at the lower left, right stick grip at the lower right
    if pose == 1:
        out += [stick(24, 52, -60, 48), stick(126, 52, -120, 48)]
    elif pose == 2:
        out += [boom(60, 74), stick(10, 30, 25, 52), stick(126, 52, -120, 48)]
    else:
        out += [boom(90, 74), stick(140, 30, 155, 52), stick(24, 52, -60, 48)]
    return "".join(out)


# ---------------------------------------------------------------- countdown signs

def lamp_post(cx, top, lit):
    """A friendly traffic light: three round lamps, the lit ones glowing."""
    colours = [ROSE, BUTTER, LEAF]
    out = [rect(cx - 46, top, 92, 240, r=40, fill=NAVY, width=STROKE)]
    for i, c in enumerate(colours):
        cy = top + 42 + i * 78
        if i in lit:
            out.append(circle(cx, cy, 38, fill=c, stroke=None, opacity=0.35))
            out.append(circle(cx, cy, 28, fill=c, width=4))
            out.append(shine(cx - 9, cy - 10, 9, 5))
        else:
            out.append(circle(cx, cy, 28, fill=shade(c, 0.55), width=4))
    return "".join(out)


def ready():
    out = [cloud(330, 160, 150, fill=CREAM, stroke=OUTLINE, width=STROKE),
           lamp_post(80, 30, lit=(0, 1)),
           text(340, 190, "Ready?", 104, fill=SUN, width=16),
           star(520, 60, 22, fill=BUTTER, width=4, rot=10),
           star(200, 260, 16, fill=PINK, width=4, rot=-8)]
    return "".join(out)


def go():
    out = [cloud(280, 160, 135, fill=CREAM, stroke=OUTLINE, width=STROKE),
           lamp_post(70, 30, lit=(2,)),
           text(290, 200, "GO!", 140, fill=LEAF, width=18),
           star(430, 54, 24, fill=BUTTER, width=4, rot=-12),
           star(420, 262, 16, fill=BABY_BLUE, width=4, rot=8)]
    return "".join(out)


# ---------------------------------------------------------------- try again (560 x 420)

def again_arrow(cx, cy, r):
    """A round arrow going once around clockwise: the sign for 'play again' (the Reset
    button shows the same sign)."""
    a0, a1 = math.radians(-40), math.radians(230)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    arc = "M%s %s A%s %s 0 1 1 %s %s" % (_n(x0), _n(y0), _n(r), _n(r), _n(x1), _n(y1))
    # the head at the end of the arc, pointing on along it
    tx, ty = -math.sin(a1), math.cos(a1)
    nx, ny = math.cos(a1), math.sin(a1)
    tip = (x1 + 30 * tx, y1 + 30 * ty)
    outer = (x1 + 24 * nx - 4 * tx, y1 + 24 * ny - 4 * ty)
    inner = (x1 - 24 * nx - 4 * tx, y1 - 24 * ny - 4 * ty)
    return (path(arc, fill="none", stroke=OUTLINE, width=30)
            + path(arc, fill="none", stroke=BABY_BLUE, width=20)
            + poly([outer, tip, inner], fill=BABY_BLUE, width=STROKE))


def failed():
    out = [cloud(280, 230, 190, fill=CREAM, stroke=OUTLINE, width=STROKE),
           # a smiling face on the cloud, cheering the child on
           face(280, 158, 13, "smile"),
           again_arrow(280, 300, 62),
           heart(92, 90, 26, fill=PINK, width=4),
           star(470, 80, 30, fill=BUTTER, width=4, rot=12),
           star(500, 330, 20, fill=SUN, width=4, rot=-10),
           star(70, 330, 18, fill=LILAC, width=4, rot=6)]
    return "".join(out)


def all_pics():
    pics = [Pic(F, "drum_%d.png" % i, 150, 150, drum(i), "ClimbBaby") for i in (1, 2, 3)]
    pics += [Pic(F, "race_ready.png", 560, 300, ready(), "RaceGameScene"),
             Pic(F, "race_go.png", 460, 300, go(), "RaceGameScene"),
             Pic(F, "failed.png", 560, 420, failed(), "RaceGameScene")]
    return pics


def main():
    build(all_pics(), sys.argv[1], HERE)


if __name__ == "__main__":
    main()
