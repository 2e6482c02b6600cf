#!/usr/bin/env python3
"""Draws the shell pictures: logo, home-screen buttons, the four frame buttons, the six room
buttons, the yes/no dialog, the hint hand, balloons, the well-done banner and the app icon.
Also creates every asset folder of the search path, so the tree shows all of them.

Usage: generate.py RESOURCES_ROOT   (writes there, and manifest.part beside this file)

Sizes, from where the screens put the pictures (design area 1024 x 768):
- logo 600 x 290 at (640, 607): spans x 340..940, y 462..752, above the Start button.
- Start 280 x 190 at the centre; sound / more 140 x 140 at (179, 74) / (851, 74), so their
  lower edge stays 4 points inside the screen.
- frame buttons 100 x 100 at (957, 700), (957, 578), (957, 155), (60, 155): 7 points from the
  edge on a 4:3 screen.
- room buttons 120 x 120, scaled 0.8 (96 on screen): the closest pair, rooms 5 (420, 430) and
  6 (370, 520), are 103 apart, so the discs never overlap. The unlock stars go to (60, 60),
  the button's centre. Closed rooms are greyed by the game itself (tint 166), so one picture
  per room is enough: bright colours that stay readable when greyed.
- dialog panel 560 x 340 (the 504 x 272 text box is 90 % / 80 % of it), white text at size
  45 centred at (280, 240) of the panel, so the panel is a dark grape colour; Yes and No
  (130 x 100) at (165, 80) and (410, 80) of the panel.
- hand 130 x 130: the hint finger is placed with its top-left quarter over the target's
  centre (its left edge on the centre line, its top 20 above it), so the fingertip points to
  the upper left corner of the picture.
- balloons 120 x 250 (balloon and string), rising from below the screen.
- well done 640 x 400 at the centre.
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the tree free of bytecode caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from kit import *  # noqa: E402,F401,F403
from kit import _n  # noqa: E402

# The 38 folders of the asset search path, in search order.
SEARCH_PATH = [
    "AppIcon", "Audio", "Audio/MP3", "Audio/studio basic", "fonts", "Images",
    "Images/10race", "Images/10race/1", "Images/10race/2", "Images/10race/3",
    "Images/1play", "Images/2select", "Images/3choose", "Images/4eat", "Images/5test",
    "Images/6care", "Images/6care/care_model", "Images/6care/care_model/baby1",
    "Images/6care/care_model/baby2", "Images/6care/care_model/baby3", "Images/7dress",
    "Images/8ShowerScene", "Images/8ShowerScene/BabyModel", "Images/8ShowerScene/shower_common",
    "Images/8ShowerScene/shower_common/1", "Images/8ShowerScene/shower_common/2",
    "Images/8ShowerScene/shower_common/3", "Images/9carebaby", "Images/AlertView",
    "Images/ballon", "Images/qiuqiu", "Images/UI", "Images/UI/dress", "Images/UI/public",
    "Images.xcassets", "Images.xcassets/AppIcon.appiconset",
    "Images.xcassets/LaunchImage.launchimage", "Plist",
]

UI = "Images/UI/public"


# ---------------------------------------------------------------- home screen

def logo():
    return Pic("Images/1play", "logo.png", 600, 290, logo_body(), "HomeScene")


def start():
    w, h = 280, 190
    out = [rect(14, 22, 252, 154, r=77, fill=shade(LEAF, 0.78)),
           rect(14, 12, 252, 154, r=77, fill=WHITE),
           rect(26, 24, 228, 130, r=65, fill=LEAF, stroke=None),
           shine(92, 46, 50, 12, rotate=-8),
           poly([(114, 50), (114, 128), (184, 89)], fill=WHITE, width=7)]
    return Pic("Images/1play", "start.png", w, h, "".join(out), "HomeScene")


def speaker(cx, cy, s, on):
    out = [path("M%s %s h%s l%s %s v%s l%s %s h%s Z" % (
        _n(cx - s), _n(cy - s * 0.45), _n(s * 0.6), _n(s * 0.75), _n(-s * 0.6), _n(s * 2.1),
        _n(-s * 0.75), _n(-s * 0.6), _n(-s * 0.6)), fill=WHITE, width=5)]
    if on:
        for k in (1, 2):
            r = s * (0.55 + 0.45 * k)
            out.append(path("M%s %s A%s %s 0 0 1 %s %s" % (
                _n(cx + 0.35 * s + r * math.cos(-0.8)), _n(cy + r * math.sin(-0.8)), _n(r), _n(r),
                _n(cx + 0.35 * s + r * math.cos(0.8)), _n(cy + r * math.sin(0.8))),
                fill="none", stroke=WHITE, width=8))
    else:
        x0 = cx + s * 0.75
        out.append(path("M%s %s l%s %s M%s %s l%s %s" % (
            _n(x0), _n(cy - s * 0.55), _n(s * 0.9), _n(s * 1.1), _n(x0 + s * 0.9),
            _n(cy - s * 0.55), _n(-s * 0.9), _n(s * 1.1)), fill="none", stroke=OUTLINE,
            width=15))
        out.append(path("M%s %s l%s %s M%s %s l%s %s" % (
            _n(x0), _n(cy - s * 0.55), _n(s * 0.9), _n(s * 1.1), _n(x0 + s * 0.9),
            _n(cy - s * 0.55), _n(-s * 0.9), _n(s * 1.1)), fill="none", stroke=WHITE,
            width=8))
    return "".join(out)


def sound_button(on):
    w = h = 140
    out = [button_disc(70, 68, 62, BABY_BLUE if on else GREY),
           speaker(58, 68, 26, on)]
    return Pic("Images/1play", "sound.png" if on else "sound off.png", w, h, "".join(out),
               "HomeScene")


def more_button():
    out = [button_disc(70, 68, 62, GRAPE)]
    cols = [PINK, BUTTER, MINT, SUN]
    for i, (dx, dy) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
        out.append(rect(70 + dx * 20 - 16, 68 + dy * 20 - 16, 32, 32, r=9, fill=cols[i], width=4))
    return Pic("Images/1play", "moregames.png", 140, 140, "".join(out), "HomeScene")


# ---------------------------------------------------------------- frame buttons

def frame_button(name, fill, glyph):
    return Pic(UI, name, 100, 100, button_disc(50, 48, 44, fill) + glyph, "GameBaseScene")


def house(cx, cy):
    return (poly([(cx - 24, cy - 2), (cx, cy - 24), (cx + 24, cy - 2)], fill=ROSE, width=5)
            + rect(cx - 17, cy - 4, 34, 26, r=5, fill=WHITE, width=5)
            + rect(cx - 6, cy + 6, 12, 16, r=4, fill=WOOD, width=3))


def arrow(cx, cy, direction):
    s = 1 if direction > 0 else -1
    pts = [(cx - s * 22, cy - 8), (cx + s * 2, cy - 8), (cx + s * 2, cy - 20), (cx + s * 24, cy),
           (cx + s * 2, cy + 20), (cx + s * 2, cy + 8), (cx - s * 22, cy + 8)]
    return poly(pts, fill=WHITE, width=5)


def circular_arrow(cx, cy):
    r = 19
    a0, a1 = math.radians(-60), math.radians(220)
    d = "M%s %s A%s %s 0 1 1 %s %s" % (_n(cx + r * math.cos(a0)), _n(cy + r * math.sin(a0)),
                                       r, r, _n(cx + r * math.cos(a1)), _n(cy + r * math.sin(a1)))
    tip = (cx + r * math.cos(a0), cy + r * math.sin(a0))
    head = poly([(tip[0] - 12, tip[1] - 8), (tip[0] + 12, tip[1] - 12), (tip[0] + 4, tip[1] + 12)],
                fill=WHITE, width=4)
    return (path(d, fill="none", stroke=OUTLINE, width=14) + path(d, fill="none", stroke=WHITE,
                                                                   width=7) + head)


# ---------------------------------------------------------------- room buttons

def plate(cx, cy):
    return (ellipse(cx, cy + 6, 34, 26, fill=WHITE, width=4)
            + ellipse(cx, cy + 6, 22, 16, fill=CREAM, width=3)
            + circle(cx - 6, cy + 2, 8, fill=ROSE, width=3)
            + ellipse(cx + 8, cy + 8, 9, 6, fill=LEAF, width=3)
            + rect(cx - 48, cy - 22, 7, 50, r=3, fill=GREY, width=3)
            + rect(cx + 42, cy - 22, 7, 50, r=3, fill=GREY, width=3))


def stethoscope(cx, cy):
    d = "M%s %s C%s %s %s %s %s %s" % (cx - 24, cy - 28, cx - 30, cy + 8, cx + 6, cy + 22,
                                         cx + 18, cy - 4)
    return (path(d, fill="none", stroke=OUTLINE, width=11) + path(d, fill="none", stroke=NAVY,
                                                                   width=5)
            + circle(cx - 24, cy - 30, 5, fill=GREY, width=3)
            + circle(cx + 20, cy - 10, 14, fill=GREY, width=4)
            + circle(cx + 20, cy - 10, 7, fill=WHITE, width=3)
            + heart(cx - 6, cy + 24, 9, fill=ROSE, width=3))


def cot(cx, cy):
    out = [rect(cx - 36, cy - 14, 72, 32, r=8, fill=WOOD, width=4)]
    for i in range(5):
        x = cx - 26 + i * 13
        out.append(rect(x - 2.5, cy - 26, 5, 28, r=2, fill=CREAM, width=2.5))
    out.append(rect(cx - 40, cy - 30, 80, 9, r=4, fill=WOOD, width=4))
    out.append(rect(cx - 30, cy - 4, 60, 14, r=6, fill=SKY, width=3))
    out.append(star(cx + 24, cy - 40, 10, fill=BUTTER, width=3))
    out.append(path("M%s %s a12 12 0 1 0 10 -18 a9 9 0 1 1 -10 18 Z" % (cx - 34, cy - 38),
                    fill=BUTTER, width=3))
    return "".join(out)


def tub(cx, cy):
    out = []
    for i, (dx, dy, r) in enumerate([(-18, -22, 11), (2, -32, 13), (20, -20, 10), (-4, -16, 9)]):
        out.append(circle(cx + dx, cy + dy, r, fill=WHITE, width=3))
    out.append(path("M%s %s h%s a8 8 0 0 1 8 8 q0 26 -26 28 h-30 q-26 -2 -26 -28 a8 8 0 0 1 8 -8 Z"
                    % (cx - 34, cy - 8, 68), fill=BABY_BLUE, width=4))
    out.append(rect(cx - 40, cy - 12, 80, 10, r=5, fill=WHITE, width=4))
    out.append(rect(cx - 24, cy + 26, 8, 10, r=3, fill=GREY, width=3))
    out.append(rect(cx + 16, cy + 26, 8, 10, r=3, fill=GREY, width=3))
    out.append(shine(cx - 12, cy + 6, 12, 4))
    return "".join(out)


def comb_powder(cx, cy):
    out = [rect(cx - 40, cy - 28, 46, 18, r=6, fill=PINK, width=4)]
    for i in range(6):
        out.append(rect(cx - 36 + i * 7, cy - 12, 4, 20, r=2, fill=PINK, width=2.5))
    # powder box and puff
    out.append(rect(cx + 2, cy - 2, 38, 28, r=9, fill=LILAC, width=4))
    out.append(ellipse(cx + 21, cy - 2, 19, 6, fill=WHITE, width=3))
    out.append(circle(cx + 22, cy - 14, 13, fill=CREAM, width=4))
    out.append(circle(cx + 22, cy - 24, 4, fill=ROSE, width=2.5))
    for dx, dy in ((-10, 18), (2, 24), (-20, 28)):
        out.append(circle(cx + dx, cy + dy, 3, fill=WHITE, width=2))
    return "".join(out)


def dress(cx, cy):
    d = ("M%s %s q8 6 16 0 l16 8 l-8 14 l-6 -3 l16 34 q-26 10 -52 0 l16 -34 l-6 3 l-8 -14 Z"
         % (cx - 8, cy - 30))
    return (path(d, fill=PINK, width=4)
            + path("M%s %s q26 9 52 0" % (cx - 26, cy + 16), fill="none", stroke=WHITE, width=4)
            + heart(cx, cy - 6, 6, fill=ROSE, width=2.5)
            + path("M%s %s q8 -14 16 0" % (cx - 8, cy - 30), fill="none", width=3)
            + circle(cx - 30, cy + 16, 8, fill=BABY_BLUE, width=3)
            + circle(cx + 32, cy + 14, 7, fill=BUTTER, width=3))


ROOMS = [(1, PEACH, plate), (2, MINT, stethoscope), (3, LILAC, cot), (4, SKY, tub),
         (5, BUTTER, comb_powder), (6, PINK, dress)]


def room_button(n, fill, draw):
    out = [button_disc(60, 58, 54, fill), circle(60, 60, 40, fill=WHITE, stroke=None,
                                                 opacity=0.55), draw(60, 62)]
    return Pic("Images/3choose", "level_%d_active.png" % n, 120, 120, "".join(out),
               "RoomChooseScene")


# ---------------------------------------------------------------- dialog

def panel():
    w, h = 560, 340
    out = [rect(8, 16, 544, 318, r=60, fill=shade(GRAPE, 0.75)),
           rect(8, 8, 544, 318, r=60, fill=CREAM),
           rect(24, 24, 512, 286, r=48, fill=GRAPE, stroke=None),
           shine(120, 48, 70, 10, opacity=0.35)]
    for x, y, c in ((40, 40, PINK), (520, 40, BUTTER), (40, 294, MINT), (520, 294, BABY_BLUE)):
        out.append(circle(x, y, 9, fill=c, width=3))
    return Pic("Images/AlertView", "tanchuang_1.png", w, h, "".join(out), "AlertViewLayer")


def yes_no(yes):
    w, h = 130, 100
    fill = LEAF if yes else ROSE
    out = [rect(6, 12, 118, 82, r=34, fill=shade(fill, 0.78)),
           rect(6, 6, 118, 82, r=34, fill=WHITE),
           rect(14, 14, 102, 66, r=28, fill=fill, stroke=None),
           shine(48, 26, 22, 6)]
    if yes:
        d = "M40 48 L58 66 L92 30"
    else:
        d = "M45 27 L85 67 M85 27 L45 67"
    out.append(path(d, fill="none", stroke=OUTLINE, width=18))
    out.append(path(d, fill="none", stroke=WHITE, width=10))
    return Pic("Images/AlertView", "yes.png" if yes else "no.png", w, h, "".join(out),
               "AlertViewLayer")


# ---------------------------------------------------------------- hint hand

def hand():
    """A hand pointing to the upper left, fingertip near (12, 12)."""
    skin = SKIN_LIGHT
    body = (
        # index finger along the diagonal
        rect(-8, -60, 30, 78, r=15, fill=skin, width=STROKE_SMALL + 1)
        + path("M-30 -4 C-34 30 -24 62 4 70 C34 78 56 66 60 36 C64 10 56 -8 36 -12 "
               "L-16 -14 C-26 -14 -30 -10 -30 -4 Z", fill=skin, width=STROKE_SMALL + 1)
        + ellipse(-14, -4, 12, 20, fill=skin, width=STROKE_SMALL + 1, rotate=-20)
        + path("M22 8 q14 -2 26 4 M22 26 q14 -2 26 4", fill="none", width=3)
        + ellipse(7, -52, 9, 6, fill=WHITE, stroke=None, opacity=0.6)
        + rect(-22, 62, 62, 20, r=9, fill=BABY_BLUE, width=STROKE_SMALL + 1)
    )
    g = group(body, "translate(42 62) rotate(-38)")
    return Pic("Images/UI", "hand.png", 130, 130, g, "TipFinger,RaceGameScene")


# ---------------------------------------------------------------- balloons

BALLOONS = [  # colour, shape
    (PINK, "round"), (BABY_BLUE, "round"), (BUTTER, "round"), (MINT, "round"),
    (LILAC, "round"), (SUN, "round"), (ROSE, "heart"), (LEAF, "round"), (PEACH, "round"),
    (GRAPE, "round"), (SKY, "star"), (PINK, "heart"), (NAVY, "round"), (BUTTER, "star"),
    (MINT, "oval"), (ROSE, "round"), (LILAC, "heart"),
]


def balloon(i, colour, shape):
    w, h = 120, 250
    out = []
    string = "M60 150 C44 172 76 190 60 212 C46 230 70 240 62 248"
    out.append(path(string, fill="none", stroke=OUTLINE, width=3))
    out.append(poly([(52, 154), (68, 154), (60, 140)], fill=shade(colour, 0.85), width=3))
    if shape == "round":
        out.append(ellipse(60, 76, 50, 64, fill=colour))
    elif shape == "oval":
        out.append(ellipse(60, 80, 42, 62, fill=colour))
    elif shape == "heart":
        out.append(heart(60, 84, 54, fill=colour))
    else:
        out.append(star(60, 82, 58, inner=0.55, fill=colour))
    out.append(shine(40, 50, 12, 20, opacity=0.6, rotate=25))
    out.append(circle(44, 82, 5, fill=WHITE, stroke=None, opacity=0.5))
    return Pic("Images/ballon", "qiqiu_%d.png" % i, w, h, "".join(out),
               "EatScene,CareScene,BabyOnBed,ShowerScene,BeautifyScene,RaceGameScene,XRayTool")


# ---------------------------------------------------------------- well done

def well_done():
    w, h = 640, 400
    out = []
    for a in range(0, 360, 30):   # sun rays behind the star
        r = math.radians(a)
        out.append(path("M%s %s L%s %s" % (_n(320 + 120 * math.cos(r)), _n(170 + 120 * math.sin(r)),
                                           _n(320 + 190 * math.cos(r)), _n(170 + 190 * math.sin(r))),
                        fill="none", stroke=BUTTER, width=14, opacity=0.8))
    out.append(star(320, 178, 168, inner=0.55, fill=BUTTER, width=6))
    out.append(star(320, 178, 120, inner=0.55, fill=SUN, stroke=None, opacity=0.35))
    out.append(face(320, 160, 11, "smile"))
    # ribbon banner
    out.append(path("M40 262 L100 262 L100 336 L40 336 L64 299 Z", fill=shade(ROSE, 0.8)))
    out.append(path("M600 262 L540 262 L540 336 L600 336 L576 299 Z", fill=shade(ROSE, 0.8)))
    out.append(path("M80 250 Q320 300 560 250 L560 330 Q320 380 80 330 Z", fill=ROSE))
    out.append(text(320, 336, "Well done!", 76, fill=WHITE, width=12,
                    extra='transform="rotate(0)"'))
    for x, y, s, c in ((70, 70, 26, PINK), (572, 80, 30, BABY_BLUE), (560, 200, 18, MINT),
                       (84, 190, 20, LILAC)):
        out.append(star(x, y, s, fill=c, width=4))
    return Pic(UI, "well_done.png", w, h, "".join(out),
               "EatScene,BabyOnBed,ShowerScene,BeautifyScene,RaceGameScene")


# ---------------------------------------------------------------- app icon

def app_icon_body(s):
    """The app icon at 512 x 512 design units, scaled to s pixels."""
    k = s / 512.0
    out = [rect(0, 0, 512, 512, r=110, fill=soft(PINK, 0.45), stroke=None)]
    out.append(flower(256, 262, 280, petal=PINK, centre=CREAM, n=6, width=10))
    out.append(circle(256, 262, 128, fill=SKIN_LIGHT, width=10))
    out.append(path("M226 140 q30 -40 50 0", fill="none", stroke=SUN, width=22))
    out.append(face(256, 258, 16, "smile"))
    out.append(star(420, 96, 44, fill=BUTTER, width=8))
    return group("".join(out), "scale(%s)" % _n(round(k, 4)))


def app_icon_maskable_body(s):
    """The app icon for launchers that cut their own shape: the background to every edge and
    the picture inside the middle 80 %, which every such shape keeps."""
    k = s / 512.0
    inner = app_icon_body(512).replace('<g transform="scale(1)">', '<g>', 1)
    out = rect(0, 0, 512, 512, fill=soft(PINK, 0.45), stroke=None)
    out += group(inner, "translate(51.2 51.2) scale(0.8)")
    return group(out, "scale(%s)" % _n(round(k, 4)))


def app_icons():
    return ([Pic("AppIcon", "app_icon_%d.png" % s, s, s, app_icon_body(s), "platform")
             for s in (512, 192, 48)]
            + [Pic("AppIcon", "app_icon_maskable_%d.png" % s, s, s, app_icon_maskable_body(s), "platform")
               for s in (512, 192)]
            + [Pic("Images.xcassets/AppIcon.appiconset", "Icon-180.png", 180, 180,
                   app_icon_body(180), "platform")])


# The menu's icon for the Debian package (packaging/icons/, beside Resources/): the app icon
# as an SVG document for scalable/, and rasterised at the usual hicolor sizes.
DESKTOP_ICON = "org.babybloom.BabyBloom"
DESKTOP_ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)


def desktop_icons(folder):
    scalable = os.path.join(folder, "scalable")
    os.makedirs(scalable, exist_ok=True)
    with open(os.path.join(scalable, DESKTOP_ICON + ".svg"), "w") as f:
        f.write(svg(512, 512, app_icon_body(512)))

    def one(s):
        out = rasterise(svg(s, s, app_icon_body(s)), os.path.join(folder, "%dx%d" % (s, s), DESKTOP_ICON + ".png"))
        if png_size(out) != (s, s):
            raise SystemExit("%s came out %dx%d" % ((out,) + png_size(out)))

    run_parallel(one, [(s,) for s in DESKTOP_ICON_SIZES])


def mother_rugs():
    # The round rug each mother stands on at the mother choice, 300 x 92, placed under her
    # feet (design y 57) by the scene, so it stays there on every screen shape.
    pics = []
    for i, c in enumerate((LILAC, MINT, PEACH)):
        out = (ellipse(150, 46, 144, 40, fill=soft(c, 0.15), width=5)
               + ellipse(150, 46, 115, 30, fill="none", stroke=WHITE, width=6, opacity=0.8))
        pics.append(Pic("Images/2select", "select_rug_%d.png" % i, 300, 92, out, "RoleChooseScene"))
    return pics


def all_pics():
    pics = [logo(), start(), sound_button(True), sound_button(False), more_button(),
            frame_button("home.png", PINK, house(50, 50)),
            frame_button("reset.png", SUN, circular_arrow(50, 49)),
            frame_button("next.png", LEAF, arrow(50, 48, 1)),
            frame_button("back.png", BABY_BLUE, arrow(50, 48, -1)),
            panel(), yes_no(True), yes_no(False), hand(), well_done()]
    pics += [room_button(n, c, d) for n, c, d in ROOMS]
    pics += [balloon(i, c, s) for i, (c, s) in enumerate(BALLOONS)]
    pics += app_icons()
    pics += mother_rugs()
    return pics


def main():
    root = sys.argv[1]
    for folder in SEARCH_PATH:
        os.makedirs(os.path.join(root, folder), exist_ok=True)
        # a marker so that the folder exists in the tree even while it holds nothing else
        open(os.path.join(root, folder, ".keep"), "w").close()
    build(all_pics(), root, HERE)
    desktop_icons(os.path.join(root, "..", "packaging", "icons"))


if __name__ == "__main__":
    main()
