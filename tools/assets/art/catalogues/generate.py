#!/usr/bin/env python3
"""Writes the item catalogues (FoodList.plist, DressBaby_boy.plist, DressBaby_girl.plist) and
draws the garment icons of the dressing room's list.

Usage: generate.py RESOURCES_ROOT   (writes there, and manifest.part beside this file)

FoodList.plist: group "foods" holds IDs "0".."7"; the mother's wish n (0..7) is food ID n and
shows "frame_food_<n+1>.png" in her bubble, so each food uses that very picture as its list
icon and dragged image. Group "medicine": "0" water (wish 8, the same glass as in the
bubble), "1" the calcium tablet (any medicine ID other than 0 and 3..5 answers wish 9), and
"3".."5", which answer wishes 3..5 like the foods of the same number and so look exactly
like them (orange, broccoli, fish: the healthy things that sit beside the water and the
tablet). The food and medicine pictures are drawn by the dining group.

DressBaby_*.plist: one group per mother, "baby0".."baby2", each with a top (ID "1"),
trousers or a skirt (ID "2") and socks (ID "0"), head to toe. Whatever item is dropped, the
baby puts on its own picture of that kind, so the icons are small copies of the garments the
babies wear (same shapes and colours for all three babies of a gender). Icons are 130 x 160,
shown at (70, 90) in the 140 x 180 cells.
"""

import os
import sys
from xml.sax.saxutils import escape

sys.dont_write_bytecode = True  # keep the tree free of bytecode caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "shell"))
from kit import *  # noqa: E402,F401,F403
from kit import _n  # noqa: E402

D = "Images/UI/dress"
S = STROKE_SMALL + 1

FOODS = [(str(i), "frame_food_%d.png" % (i + 1)) for i in range(8)]
MEDICINE = [("0", "icon_water_3.png"), ("1", "frame_calcium_tablet.png"),
            ("3", "frame_food_4.png"), ("4", "frame_food_5.png"), ("5", "frame_food_6.png")]

# Colours of the babies' clothes (the same as the worn garments).
CLOTHES = {
    "boy": dict(main=BABY_BLUE, dark=NAVY, second=MINT, light=SKY),
    "girl": dict(main=PINK, dark=ROSE, second=LILAC, light=shade(PINK, 1.55)),
}
KINDS = [("1", "top"), ("2", "bottom"), ("0", "sock")]   # list order: head to toe


def plist(groups):
    """A property list: a dictionary of groups, each an array of item dictionaries."""
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
           '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', '<dict>']
    for key, items in groups:
        out.append('\t<key>%s</key>' % escape(key))
        out.append('\t<array>')
        for ident, icon, image in items:
            out.append('\t\t<dict>')
            for k, v in (("ID", ident), ("IconName", icon), ("ImageName", image)):
                out.append('\t\t\t<key>%s</key>' % k)
                out.append('\t\t\t<string>%s</string>' % escape(v))
            out.append('\t\t</dict>')
        out.append('\t</array>')
    out += ['</dict>', '</plist>', '']
    return "\n".join(out)


def icon_name(gender, kind):
    return "dress_%s_%s.png" % (gender, kind)


def garment_icon(gender, kind):
    c = CLOTHES[gender]
    girl = gender == "girl"
    out = []
    if kind == "top":
        for side in (-1, 1):
            out.append(path("M%s 44 L%s 84 L%s 98 L%s 62" % (65 + side * 28, 65 + side * 58,
                                                             65 + side * 44, 65 + side * 30),
                            fill=c["main"], width=S))
        out.append(path("M40 36 C55 30 75 30 90 36 C100 70 100 100 96 124 C78 132 52 132 34 124 "
                        "C30 100 30 70 40 36 Z", fill=c["main"], width=S))
        if girl:
            out.append(path("M52 34 C52 50 64 52 65 42 C66 52 78 50 78 34", fill=WHITE, width=3))
            out.append(heart(65, 80, 13, fill=c["dark"], width=3))
        else:
            out.append(path("M52 34 L59 46 L65 38 L71 46 L78 34", fill=c["light"], width=3))
            out.append(star(65, 82, 16, fill=BUTTER, width=3))
        out.append(path("M36 116 C56 124 74 124 94 116", fill="none", stroke=c["dark"], width=6))
    elif kind == "bottom":
        if girl:
            out.append(path("M32 56 C50 62 80 62 98 56 L112 112 Q104 122 96 112 Q88 122 80 112 "
                            "Q72 122 65 112 Q58 122 50 112 Q42 122 34 112 Q26 122 18 112 Z",
                            fill=c["second"], width=S))
            out.append(path("M32 56 C50 62 80 62 98 56", fill="none", stroke=c["main"], width=8))
            for x in (44, 65, 86):
                out.append(circle(x, 88, 4, fill=WHITE, stroke=None))
        else:
            out.append(path("M30 50 C50 56 80 56 100 50 C104 74 106 96 104 116 L72 116 L66 86 "
                            "L64 86 L58 116 L26 116 C24 96 26 74 30 50 Z", fill=c["second"],
                            width=S))
            out.append(rect(24, 108, 36, 12, r=5, fill=c["dark"], width=3))
            out.append(rect(70, 108, 36, 12, r=5, fill=c["dark"], width=3))
            out.append(path("M30 50 C50 56 80 56 100 50", fill="none", stroke=c["dark"], width=7))
            out.append(circle(65, 68, 4, fill=BUTTER, width=2))
    else:
        for x, y in ((44, 52), (86, 70)):
            out.append(path("M%s %s h28 v30 c8 4 14 14 12 22 c-2 8 -12 10 -22 10 h-8 c-10 0 "
                            "-14 -6 -14 -14 Z" % (x - 14, y), fill=c["main"], width=S))
            if girl:
                out.append(path("M%s %s q4 -6 9 0 q4 -6 9 0 q4 -6 10 0" % (x - 14, y),
                                fill=WHITE, width=2.5))
            else:
                out.append(rect(x - 15, y - 4, 30, 10, r=5, fill=c["dark"], width=2.5))
            out.append(circle(x + 2, y + 42, 4, fill=WHITE, stroke=None))
    body = group("".join(out), "translate(0 14)")
    return Pic(D, icon_name(gender, kind), 130, 160, body, "DressScene")


def main():
    root = sys.argv[1]
    pics = [garment_icon(g, k) for g in ("boy", "girl") for _, k in KINDS]
    extra = []
    os.makedirs(os.path.join(root, "Plist"), exist_ok=True)
    food = plist([("foods", [(i, n, n) for i, n in FOODS]),
                  ("medicine", [(i, n, n) for i, n in MEDICINE])])
    with open(os.path.join(root, "Plist", "FoodList.plist"), "w") as f:
        f.write(food)
    extra.append(manifest_line("Plist", "FoodList.plist", None, "PlisteReader,EatScene"))
    for g in ("boy", "girl"):
        items = [(ident, icon_name(g, k), icon_name(g, k)) for ident, k in KINDS]
        doc = plist([("baby%d" % i, items) for i in range(3)])
        name = "DressBaby_%s.plist" % g
        with open(os.path.join(root, "Plist", name), "w") as f:
            f.write(doc)
        extra.append(manifest_line("Plist", name, None, "PlisteReader,DressScene"))
    build(pics, root, HERE, extra)


if __name__ == "__main__":
    main()
