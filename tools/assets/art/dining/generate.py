#!/usr/bin/env python3
"""Draws the props of the dining room: the foods and medicine of the item list (which are also
the pictures in the mother's wish bubble), the water glass, the calcium tablet, the list
frame, the progress banner, the choice buttons, the headset and the music player.

Usage: generate.py RESOURCES_ROOT   (writes there, and manifest.part beside this file)

Geometry (design area 1024 x 768, y up):
- The wish bubble shows the item picture at (123, 78) of the bubble, and the list shows the
  same picture in its 150 x 150 cells: each food is one 130 x 130 picture used in both places
  (and for the dragged copy), so the child sees the very picture the mother wishes for.
  A dropped copy counts when it covers the mouth (530, 520): the copy is centred on the
  finger, so the finger may miss the mouth by up to 65 points either way.
- list frame 184 x 560 at (118, 465): x 26..210, y 185..745, around the 155 x 520 table at
  (45, 205).
- banner back and fill 460 x 56 at (512, 740), the fill growing from the left.
- food and medicine buttons 124 x 124 at (935, 415) and (800, 412); music button 116 x 116 at
  (315, 206).
- water feeding: glass and water 110 x 150 at (530, 480) (y 405..555). The water shows where
  the mask is not; the mask (160 x 80) starts at (530, 545), its lower edge at y 505 = the
  water's surface, and sinks by 60: the water drops from y 505 to 445 while the mask's upper
  edge (525) stays above the old surface.
- headset 220 x 150 at (510, 379), on the mother's belly: the cups sit on both sides of it.
- music player 270 x 118: the control pad is centred at (58.5, 58) with play in the middle,
  stop above (59, 94), pause below (59, 22), "backward" at the right (95, 59), which steps to
  the next song and so shows an arrow to the right, and "forward" at the left (22, 59), which
  steps back and shows an arrow to the left; buttons 34 x 34 (play 40 x 40), 36 apart. The
  song name (white, size 20) scrolls in the dark window 135 x 20 at (115, 50).
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the tree free of bytecode caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "shell"))
from kit import *  # noqa: E402,F401,F403
from kit import _n  # noqa: E402

F = "Images/4eat"
S = STROKE_SMALL + 1


# ---------------------------------------------------------------- foods (130 x 130)

def apple():
    return (path("M65 38 C40 22 14 36 16 66 C18 100 42 122 65 110 C88 122 112 100 114 66 "
                 "C116 36 90 22 65 38 Z", fill=ROSE, width=S)
            + path("M65 38 Q62 22 70 10", fill="none", stroke=OUTLINE, width=6)
            + ellipse(84, 20, 16, 8, fill=LEAF, width=3, rotate=-25)
            + shine(38, 56, 8, 14, rotate=20))


def milk():
    return (path("M34 24 H96 L90 116 Q89 122 82 122 H48 Q41 122 40 116 Z", fill=WHITE, width=S)
            + path("M37 52 H93 L90 116 Q89 122 82 122 H48 Q41 122 40 116 Z", fill=CREAM,
                   stroke=None)
            + path("M37 52 H93", fill="none", width=3)
            + path("M34 24 H96 L90 116 Q89 122 82 122 H48 Q41 122 40 116 Z", fill="none",
                   width=S)
            + heart(65, 86, 12, fill=BABY_BLUE, width=3)
            + shine(48, 70, 4, 16, opacity=0.8)
            + path("M82 30 L100 4", fill="none", stroke=OUTLINE, width=10)
            + path("M82 30 L100 4", fill="none", stroke=PINK, width=5))


def banana():
    d = "M20 40 C24 92 70 118 112 96 C118 92 114 86 108 88 C72 100 44 80 36 38 Z"
    return (path(d, fill=BUTTER, width=S)
            + path("M30 50 C40 80 64 96 96 94", fill="none", stroke=shade(BUTTER, 0.85), width=4)
            + rect(22, 24, 14, 18, r=5, fill=shade(WOOD, 0.8), width=3)
            + circle(110, 92, 4, fill=OUTLINE, stroke=None))


def orange():
    return (circle(65, 70, 48, fill=SUN, width=S)
            + ellipse(66, 24, 14, 7, fill=LEAF, width=3, rotate=20)
            + circle(65, 26, 4, fill=shade(WOOD, 0.8), width=2)
            + shine(46, 52, 10, 14, rotate=30)
            + "".join(circle(65 + 30 * math.cos(a), 72 + 28 * math.sin(a), 2.5,
                             fill=shade(SUN, 0.85), stroke=None)
                      for a in (0.3, 1.4, 2.6, 3.8, 5.0)))


def broccoli():
    return (path("M50 74 L56 120 H76 L82 74 Z", fill=MINT, width=S)
            + circle(38, 60, 24, fill=LEAF, width=S) + circle(92, 60, 24, fill=LEAF, width=S)
            + circle(65, 40, 30, fill=LEAF, width=S) + circle(65, 66, 22, fill=LEAF, width=S)
            + circle(38, 60, 21, fill=LEAF, stroke=None) + circle(92, 60, 21, fill=LEAF,
                                                                   stroke=None)
            + circle(65, 40, 27, fill=LEAF, stroke=None)
            + shine(54, 28, 10, 5, opacity=0.4))


def fish():
    return (path("M20 66 C36 34 78 30 100 62 L122 40 L118 66 L122 92 L100 70 C78 102 36 98 20 66 Z",
                 fill=BABY_BLUE, width=S)
            + path("M62 44 q-8 22 0 44", fill="none", stroke=NAVY, width=4)
            + circle(38, 60, 6, fill=OUTLINE, stroke=None)
            + circle(40, 58, 2, fill=WHITE, stroke=None)
            + path("M26 74 q6 4 12 2", fill="none", width=3)
            + shine(78, 52, 10, 4, rotate=10))


def watermelon():
    return (path("M12 48 A56 56 0 0 0 118 48 Z", fill=LEAF, width=S)
            + path("M22 48 A46 46 0 0 0 108 48 Z", fill=soft(PINK, 0.0), stroke=None)
            + path("M22 48 A46 46 0 0 0 108 48 Z", fill=ROSE, stroke=None, opacity=0.75)
            + path("M12 48 H118", fill="none", width=S)
            + "".join(ellipse(x, y, 3, 5, fill=OUTLINE, stroke=None)
                      for x, y in ((44, 62), (65, 70), (86, 62), (56, 84), (76, 84)))
            + path("M12 48 A56 56 0 0 0 118 48", fill="none", width=S))


def toast():
    return (path("M26 50 C10 40 18 14 44 18 C56 8 74 8 86 18 C112 14 120 40 104 50 V112 "
                 "Q104 118 98 118 H32 Q26 118 26 112 Z", fill=WOOD, width=S)
            + path("M36 54 C26 46 30 30 48 32 C58 24 72 24 82 32 C100 30 104 46 94 54 V106 H36 Z",
                   fill=CREAM, stroke=None)
            + rect(48, 60, 34, 26, r=8, fill=BUTTER, width=3)
            + shine(60, 64, 8, 3))


FOODS = [apple, milk, banana, orange, broccoli, fish, watermelon, toast]   # IDs 0..7


def water_glass_full():
    """The water wish and list item: a full glass with a drop, 130 x 130."""
    return (path("M30 18 H100 L92 116 Q91 122 84 122 H46 Q39 122 38 116 Z", fill=WHITE,
                 width=S, opacity=0.9)
            + path("M33 40 H97 L92 116 Q91 122 84 122 H46 Q39 122 38 116 Z", fill=BABY_BLUE,
                   stroke=None, opacity=0.85)
            + path("M33 40 q16 6 32 0 q16 -6 32 0", fill="none", stroke=WHITE, width=4)
            + path("M30 18 H100 L92 116 Q91 122 84 122 H46 Q39 122 38 116 Z", fill="none",
                   width=S)
            + shine(46, 76, 4, 22, opacity=0.8)
            + path("M108 52 Q120 70 108 78 Q96 70 108 52 Z", fill=SKY, width=3))


def calcium_bottle():
    """The calcium wish and list item: a jar of big white tablets, 130 x 130."""
    return (rect(30, 34, 70, 88, r=18, fill=LILAC, width=S)
            + rect(36, 16, 58, 24, r=8, fill=WHITE, width=S)
            + rect(40, 58, 50, 40, r=10, fill=WHITE, width=3)
            + heart(65, 78, 10, fill=PINK, width=3)
            + circle(100, 100, 22, fill=WHITE, width=S)
            + path("M86 100 H114", fill="none", width=3)
            + shine(44, 50, 5, 10))


def tablet_only():
    return (circle(50, 50, 40, fill=WHITE, width=S)
            + circle(50, 50, 30, fill=CREAM, stroke=None)
            + path("M22 50 H78", fill="none", width=4)
            + shine(36, 32, 10, 5, rotate=-20))


# ---------------------------------------------------------------- water feeding

GW, GH = 110, 150
GLASS = "M10 6 H100 L90 140 Q89 146 82 146 H28 Q21 146 20 140 Z"


def glass():
    out = [path(GLASS, fill=WHITE, stroke=None, opacity=0.25),
           path(GLASS, fill="none", width=STROKE),
           shine(26, 70, 4, 34, opacity=0.7),
           path("M10 6 H100", fill="none", stroke=WHITE, width=3, opacity=0.8)]
    return Pic(F, "icon_water_1.png", GW, GH, "".join(out), "EatScene")


def water():
    # surface at SVG y 50 (design 505), down to the glass floor
    d = "M15.5 50 H94.5 L90 140 Q89 146 82 146 H28 Q21 146 20 140 Z"
    out = [lin_grad("w", [(0, SKY), (1, BABY_BLUE)]),
           path(d, fill="url(#w)", stroke=None),
           path("M16 50 q20 6 39 0 q20 -6 39 0", fill="none", stroke=WHITE, width=4)]
    return Pic(F, "icon_water_2.png", GW, GH, "".join(out), "EatScene")


def water_mask():
    return Pic(F, "water_mask1.png", 160, 80, rect(0, 0, 160, 80, fill=WHITE, stroke=None),
               "EatScene")


# ---------------------------------------------------------------- list, banner, buttons

def table_frame():
    w, h = 184, 560
    out = [rect(6, 10, 172, 544, r=36, fill=shade(WOOD, 0.8)),
           rect(6, 4, 172, 544, r=36, fill=WOOD),
           rect(18, 16, 148, 520, r=26, fill=CREAM, stroke=None),
           shine(50, 24, 22, 5, opacity=0.5)]
    return Pic(F, "tableViewBg.png", w, h, "".join(out), "EatScene")


def banners():
    w, h = 460, 56
    back = [rect(4, 6, 452, 46, r=23, fill=CREAM, width=S),
            rect(14, 14, 432, 30, r=15, fill=soft(GREY, 0.3), stroke=None)]
    for i in range(1, 10):
        back.append(path("M%s 18 v22" % _n(14 + 432 * i / 10.0), fill="none", stroke=GREY,
                         width=3))
    fill = [rect(14, 14, 432, 30, r=15, fill=PINK, stroke=None),
            rect(22, 18, 416, 8, r=4, fill=WHITE, stroke=None, opacity=0.45)]
    for i in range(10):
        fill.append(heart(14 + 432 * (i + 0.5) / 10.0, 30, 8, fill=ROSE, width=2.5))
    return [Pic(F, "banner0.png", w, h, "".join(back), "EatScene"),
            Pic(F, "banner1.png", w, h, "".join(fill), "EatScene")]


def choice_button(name, fill, inner, size=124):
    c = size / 2.0
    out = button_disc(c, c - 2, c - 8, fill, width=S) + group(
        inner, "translate(%s %s) scale(0.62)" % (_n(c - 40), _n(c - 42)))
    return Pic(F, name, size, size, out, "EatScene")


def plate_food():
    return (ellipse(65, 78, 56, 40, fill=WHITE, width=S)
            + ellipse(65, 78, 38, 26, fill=CREAM, width=3)
            + group(apple(), "translate(38 38) scale(0.42)")
            + group(banana(), "translate(60 44) scale(0.42)"))


def music_note():
    return (path("M52 96 V30 L104 18 V84", fill="none", stroke=OUTLINE, width=12)
            + path("M52 96 V30 L104 18 V84", fill="none", stroke=WHITE, width=5)
            + ellipse(40, 98, 17, 13, fill=WHITE, width=S, rotate=-20)
            + ellipse(92, 86, 17, 13, fill=WHITE, width=S, rotate=-20))


def headset():
    w, h = 220, 150
    band = "M30 104 C26 20 194 20 190 104"
    out = [path(band, fill="none", stroke=OUTLINE, width=20),
           path(band, fill="none", stroke=NAVY, width=12)]
    for x in (32, 188):
        out.append(rect(x - 24, 84, 48, 60, r=22, fill=BABY_BLUE, width=STROKE))
        out.append(rect(x - 14, 94, 28, 40, r=12, fill=WHITE, width=3))
        out.append(heart(x, 114, 8, fill=PINK, width=2.5))
    out.append(star(110, 28, 10, fill=BUTTER, width=3))
    return Pic(F, "headset.png", w, h, "".join(out), "EatScene")


# ---------------------------------------------------------------- music player

PW, PH = 270, 118


def player():
    out = [rect(4, 4, 262, 110, r=54, fill=soft(GRAPE, 0.3), width=STROKE),
           circle(58.5, 60, 54, fill=soft(LILAC, 0.5), width=4),
           # the name window at (115, 50) of size 135 x 20 (room y up) = SVG (115, 48..68)
           rect(108, 42, 149, 32, r=12, fill=NAVY, width=4),
           star(240, 24, 9, fill=BUTTER, width=2.5),
           path("M130 96 q6 -10 12 0 q6 10 12 0 q6 -10 12 0", fill="none", stroke=WHITE,
                width=4)]
    return Pic(F, "player.png", PW, PH, "".join(out), "EatMusicPlayer")


def pbutton(name, size, fill, glyph):
    c = size / 2.0
    out = (circle(c, c, c - 2.5, fill=WHITE, width=3) + circle(c, c, c - 7, fill=fill,
                                                               stroke=None) + glyph)
    return Pic(F, name, size, size, out, "EatMusicPlayer")


def player_buttons():
    tri = lambda cx, cy, s, d: poly([(cx - d * s * 0.6, cy - s), (cx - d * s * 0.6, cy + s),
                                     (cx + d * s, cy)], fill=WHITE, width=2.5)
    return [
        pbutton("eat_player_play.png", 40, LEAF, tri(21, 20, 9, 1)),
        pbutton("eat_player_backward.png", 34, BABY_BLUE,
                tri(14, 17, 6, 1) + tri(21, 17, 6, 1)),
        pbutton("eat_player_forward.png", 34, BABY_BLUE,
                tri(20, 17, 6, -1) + tri(13, 17, 6, -1)),
        pbutton("player_pause.png", 34, SUN,
                rect(10, 10, 5, 14, r=2, fill=WHITE, width=2) + rect(19, 10, 5, 14, r=2,
                                                                      fill=WHITE, width=2)),
        pbutton("player_stop.png", 34, ROSE, rect(11, 11, 12, 12, r=3, fill=WHITE, width=2.5)),
    ]


# ---------------------------------------------------------------- furniture
# The furniture that props stand on is drawn as props itself, at the props' design points, so
# it stays under them on every screen shape (the background grows with the screen, the props
# do not): the cupboard under the food and medicine buttons (placed with the same right-edge
# flag), the stool under the music button, the rug at the mother's feet.

# A cupboard hung on the wall at (868, 284), right flag: y 209..359, its top under the buttons
# (y 350 and up) and its bottom above Next (y 205 and down), which stands below it.
SIDEBOARD_W, SIDEBOARD_H = 340, 150


def sideboard():
    w, h = SIDEBOARD_W, SIDEBOARD_H
    out = [rect(26, 26, 288, 110, r=18, fill=WOOD, width=5),
           rect(6, 8, 328, 28, r=12, fill=shade(WOOD, 1.3), width=5),
           rect(46, 48, 114, 72, r=12, fill=shade(WOOD, 1.2), width=4),
           rect(180, 48, 114, 72, r=12, fill=shade(WOOD, 1.2), width=4),
           circle(144, 84, 7, fill=CREAM, width=3), circle(196, 84, 7, fill=CREAM, width=3),
           # two brackets under it, on the wall
           path("M70 136 v10 h18", fill="none", width=4),
           path("M270 136 v10 h-18", fill="none", width=4)]
    return Pic(F, "eat_sideboard.png", w, h, "".join(out), "EatScene")


def stool():
    # at (315, 100): y 50..150, the seat right under the music button (its foot at y 148)
    w, h = 160, 100
    out = [rect(60, 26, 40, 66, r=10, fill=shade(MINT, 0.85), width=4),
           ellipse(80, 92, 44, 6, fill=soft(OUTLINE, 0.6), stroke=None, opacity=0.3),
           ellipse(80, 22, 72, 18, fill=MINT, width=5)]
    return Pic(F, "eat_stool.png", w, h, "".join(out), "EatScene")


def rug():
    # at (545, 74), under the mother's feet (y 72)
    w, h = 560, 100
    fill = soft(MINT, 0.25)
    out = [ellipse(280, 50, 270, 44, fill=fill, width=5),
           ellipse(280, 50, 216, 33, fill="none", stroke=WHITE, width=6, opacity=0.8)]
    return Pic(F, "eat_rug.png", w, h, "".join(out), "EatScene")


def all_pics():
    pics = [Pic(F, "frame_food_%d.png" % (i + 1), 130, 130, fn(), "WomenModel,EatScene")
            for i, fn in enumerate(FOODS)]
    pics += [Pic(F, "icon_water_3.png", 130, 130, water_glass_full(), "WomenModel,EatScene"),
             Pic(F, "frame_calcium_tablet.png", 130, 130, calcium_bottle(),
                 "WomenModel,EatScene"),
             Pic(F, "calcium_tablet.png", 100, 100, tablet_only(), "EatScene"),
             glass(), water(), water_mask(), table_frame(), headset(), player(),
             sideboard(), stool(), rug()]
    pics += banners() + player_buttons()
    pics += [choice_button("select_food.png", PEACH, plate_food()),
             choice_button("select_calcium_tablet.png", LILAC, calcium_bottle()),
             choice_button("select_player.png", MINT, music_note(), 116),
             choice_button("select_player_open.png", BUTTER,
                           music_note() + star(112, 20, 14, fill=PINK, width=3), 116)]
    return pics


def main():
    build(all_pics(), sys.argv[1], HERE)


if __name__ == "__main__":
    main()
