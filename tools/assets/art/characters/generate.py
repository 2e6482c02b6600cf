#!/usr/bin/env python3
"""Draws every character picture: the three expectant mothers, the x-ray views of the womb,
and all pictures of the babies (heads with their faces, bodies, garments, bath and race poses).

Usage: generate.py RESOURCES_ROOT   (writes the pictures there and manifest.part beside this file)

Sizes follow from where the rooms put the pictures; the reasoning is written beside each
figure below. Coordinates in the rooms are given with y upwards from the bottom left of a
picture; SVG coordinates here run downwards, so "SVG y" = picture height - room y.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from common import *  # noqa: E402,F401,F403
from common import _n  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

# ---------------------------------------------------------------- families
# Each mother and her babies share skin and hair. Index = the mother's number 0..2.
FAMILIES = [
    dict(skin=SKIN_LIGHT, hair=SUN, hair_dark=shade(SUN, 0.82), dress=PINK,
         dress_dark=ROSE, accent=BUTTER, hair_style="bun"),
    dict(skin=SKIN_MEDIUM, hair=GRAPE, hair_dark=shade(GRAPE, 0.78), dress=MINT,
         dress_dark=shade(MINT, 0.78), accent=LILAC, hair_style="ponytail"),
    dict(skin=SKIN_DEEP, hair="#4E3024", hair_dark="#3A2219", dress=BUTTER,
         dress_dark=SUN, accent=PEACH, hair_style="puff"),
]
GENDERS = ("boy", "girl")
# Clothes and accents by gender: same shapes, different colours and one hair accessory.
CLOTHES = {
    "boy": dict(main=BABY_BLUE, dark=NAVY, second=MINT, light=SKY, motif="star"),
    "girl": dict(main=PINK, dark=ROSE, second=LILAC, light=shade(PINK, 1.55), motif="heart"),
}


def nose_colour(skin):
    return shade(skin, 0.86)


def star(cx, cy, r, fill=BUTTER, width=3):
    import math
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.5
        pts.append("%s %s" % (_n(cx + rr * math.cos(a)), _n(cy + rr * math.sin(a))))
    return path("M" + " L".join(pts) + " Z", fill=fill, stroke=OUTLINE if width else None,
                width=width)


def heart(cx, cy, s, fill=ROSE, width=3):
    d = ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        _n(cx), _n(cy + s * 0.9),
        _n(cx - s * 1.4), _n(cy - s * 0.1), _n(cx - s * 0.7), _n(cy - s * 1.1), _n(cx), _n(cy - s * 0.4),
        _n(cx + s * 0.7), _n(cy - s * 1.1), _n(cx + s * 1.4), _n(cy - s * 0.1), _n(cx), _n(cy + s * 0.9)))
    return path(d, fill=fill, width=width)


def bow(cx, cy, s, fill=PINK, knot=ROSE, tilt=0):
    """A hair bow: two rounded loops and a knot, s = half width."""
    b = (path("M%s %s C%s %s %s %s %s %s Z" % (
        _n(cx), _n(cy), _n(cx - s * 1.5), _n(cy - s * 1.4), _n(cx - s * 1.5), _n(cy + s * 1.4),
        _n(cx), _n(cy)), fill=fill)
        + path("M%s %s C%s %s %s %s %s %s Z" % (
            _n(cx), _n(cy), _n(cx + s * 1.5), _n(cy - s * 1.4), _n(cx + s * 1.5), _n(cy + s * 1.4),
            _n(cx), _n(cy)), fill=fill)
        + circle(cx, cy, s * 0.28, fill=knot, width=4))
    return group(b, "rotate(%s %s %s)" % (_n(tilt), _n(cx), _n(cy))) if tilt else b


# ================================================================ mothers
# Picture 310 x 640.
# - Mother choice: three mothers at x 202, 533 and 850 (about 320 apart) on y 377, so a mother
#   may be at most ~310 wide; 640 high keeps her between y 57 and 697 on the 768-high screen.
# - Dining room: the figure's centre sits at (533, 392) and the dropped food must cover the
#   mouth spot (530, 520). In the picture that is 3 left of and 128 above the centre:
#   x = 155 - 3 = 152, SVG y = 320 - 128 = 192. The mouth is drawn exactly there.
#   The thought bubble starts at (220, 450) of the figure, i.e. SVG (220, 190), just right of
#   the mouth, and rises to (350, 568): beside the head, outside the picture on the right.
#   The headset of the music player lies at (510, 379): SVG (132, 333), on the belly.
# - Checkup room: centre at (457, 375). The heart monitor listens for the baby at the 50 x 50
#   spot from (385, 310) -> centre SVG (108, 360) = belly, and for the mother's heart at the
#   30 x 30 spot from (450, 400) -> centre SVG (163, 280) = chest. So the belly is a round bulge
#   centred near (112, 352), to the left (she stands three-quarter turned to the left).
#   The scale platform rises to y ~20..60 under her feet: her shoes end at SVG 632 (design 55).
MW, MH = 310, 640
M_HEAD = (155, 150)       # head centre
M_MOUTH = (152, 192)      # mouth centre, see above
M_EYES_Y = 146


def mother_hair_back(f):
    hx, hy = M_HEAD
    c, d = f["hair"], f["hair_dark"]
    if f["hair_style"] == "bun":
        return (circle(hx + 4, hy - 84, 34, fill=c)
                + ellipse(hx, hy - 6, 80, 80, fill=c))
    if f["hair_style"] == "ponytail":
        tail = path("M%d %d C%d %d %d %d %d %d C%d %d %d %d %d %d Z" % (
            hx + 50, hy - 50, hx + 120, hy - 40, hx + 120, hy + 70, hx + 92, hy + 150,
            hx + 82, hy + 90, hx + 80, hy + 20, hx + 40, hy - 20), fill=c)
        return tail + ellipse(hx, hy - 4, 80, 82, fill=c)
    # puff: a cloud of curls around the top of the head
    out = []
    for k, (dx, dy, r) in enumerate([(-62, -30, 40), (-40, -72, 42), (0, -90, 46), (42, -72, 42),
                                      (64, -30, 40), (70, 16, 30), (-70, 16, 30)]):
        out.append(circle(hx + dx, hy + dy, r, fill=c))
    out.append(ellipse(hx, hy - 30, 72, 62, fill=c, stroke=None))
    return "".join(out)


def mother_hair_front(f):
    hx, hy = M_HEAD
    c = f["hair"]
    if f["hair_style"] == "bun":
        fringe = path("M%d %d C%d %d %d %d %d %d C%d %d %d %d %d %d C%d %d %d %d %d %d Z" % (
            hx - 72, hy + 6, hx - 78, hy - 80, hx + 10, hy - 96, hx + 70, hy - 40,
            hx + 40, hy - 52, hx + 10, hy - 46, hx - 10, hy - 30,
            hx - 30, hy - 20, hx - 56, hy - 20, hx - 72, hy + 6), fill=c)
        band = ellipse(hx + 4, hy - 56, 22, 9, fill=f["accent"], width=4)
        return fringe + band
    if f["hair_style"] == "ponytail":
        fringe = path("M%d %d C%d %d %d %d %d %d C%d %d %d %d %d %d C%d %d %d %d %d %d Z" % (
            hx + 74, hy + 4, hx + 80, hy - 84, hx - 20, hy - 100, hx - 72, hy - 36,
            hx - 50, hy - 50, hx - 20, hy - 52, hx, hy - 36,
            hx + 30, hy - 30, hx + 60, hy - 26, hx + 74, hy + 4), fill=c)
        tie = circle(hx + 84, hy - 34, 12, fill=f["accent"], width=4)
        return fringe + tie
    # puff: soft fringe of curls over the forehead
    out = []
    for dx in (-44, -16, 14, 42):
        out.append(circle(hx + dx, hy - 58, 22, fill=c))
    band = path("M%d %d Q%d %d %d %d" % (hx - 66, hy - 44, hx, hy - 92, hx + 66, hy - 44),
                fill="none", stroke=f["accent"], width=11)
    band_edge = path("M%d %d Q%d %d %d %d" % (hx - 66, hy - 44, hx, hy - 92, hx + 66, hy - 44),
                     fill="none", width=2)
    return "".join(out) + band + band_edge


def mother_face(f, kind):
    hx, hy = M_HEAD
    mx, my = M_MOUTH
    u = 7.5
    sp = 50
    ex = hx - 3
    out = [cheeks(ex, hy + 24, 80, 10, puffed=(kind in ("eat", "angry")))]
    if kind == "close_eye":
        out.append(eyes(ex, M_EYES_Y, sp, u, "closed", width=4))
    else:
        out.append(eyes(ex, M_EYES_Y, sp, u, "open"))
    # lashes for open eyes: one little flick at the outer corner
    if kind != "close_eye":
        for side in (-1, 1):
            x = ex + side * sp / 2.0
            out.append(path("M%s %s l%s %s" % (_n(x + side * u * 0.9), _n(M_EYES_Y - u * 0.6),
                                               _n(side * 6), _n(-5)), fill="none", width=3.5))
    out.append(brows(ex, M_EYES_Y - 2, sp, u, "angry" if kind == "angry" else "calm", width=4))
    out.append(path("M%d %d q-4 10 3 12" % (hx - 4, hy + 14), fill="none",
                    stroke=nose_colour(f["skin"]), width=4))
    if kind == "eat":
        out.append(mouth(mx, my, 9, "eat", width=4))
    elif kind == "angry":
        out.append(mouth(mx, my + 3, 9, "frown", width=4.5))
    else:
        out.append(mouth(mx, my - 3, 9, "smile", width=4.5))
    return "".join(out)


def mother(idx, kind):
    """kind: common, close_eye, eat, angry. Everything but the face is the same in all four."""
    f = FAMILIES[idx]
    skin, dress, dark = f["skin"], f["dress"], f["dress_dark"]
    hx, hy = M_HEAD
    p = []
    p.append(ellipse(155, 628, 96, 10, fill=OUTLINE, stroke=None, opacity=0.15))  # soft shadow
    p.append(mother_hair_back(f))
    # legs and shoes
    for x in (122, 182):
        p.append(rect(x - 15, 500, 30, 112, r=14, fill=skin))
    p.append(ellipse(117, 614, 30, 16, fill=dark))
    p.append(ellipse(187, 614, 30, 16, fill=dark))
    # far arm (her left, our right), hanging behind the dress
    p.append(path("M214 262 C246 300 250 360 240 410", fill="none", stroke=OUTLINE, width=34))
    p.append(path("M214 262 C246 300 250 360 240 410", fill="none", stroke=skin, width=24))
    p.append(circle(240, 414, 16, fill=skin))
    # neck
    p.append(rect(137, 200, 36, 58, r=12, fill=skin))
    # dress: an A-line from the shoulders to the knees
    p.append(path("M110 258 C126 246 184 246 204 258 C226 270 226 300 222 320 "
                  "C238 400 250 460 262 522 C210 540 100 540 50 522 "
                  "C66 460 80 400 92 320 C86 300 90 270 110 258 Z", fill=dress))
    # the round belly, bulging forward (to the left)
    p.append(path("M96 296 C40 300 20 352 30 392 C40 436 92 452 150 436 "
                  "C190 424 200 380 190 340 C180 306 140 292 96 296 Z", fill=dress))
    p.append(path("M56 334 C62 318 76 308 92 306", fill="none", stroke=WHITE, width=7,
                  opacity=0.7))  # shine on the belly
    p.append(heart(104, 372, 12, fill=f["accent"]))
    # ribbon under the chest
    p.append(path("M102 300 C140 312 180 310 214 298", fill="none", stroke=dark, width=12))
    p.append(path("M102 300 C140 312 180 310 214 298", fill="none", width=2.5))
    # collar
    p.append(path("M128 254 Q155 276 182 254", fill="none", stroke=WHITE, width=8))
    # near arm with the hand resting on top of the belly
    p.append(path("M110 266 C84 292 80 324 104 340", fill="none", stroke=OUTLINE, width=34))
    p.append(path("M110 266 C84 292 80 324 104 340", fill="none", stroke=skin, width=24))
    p.append(ellipse(112, 340, 22, 15, fill=skin, rotate=-15))
    # puffed sleeves
    p.append(ellipse(106, 268, 22, 18, fill=dress, rotate=-30))
    p.append(ellipse(212, 268, 20, 17, fill=dress, rotate=30))
    # head
    p.append(ellipse(hx - 66, hy + 10, 12, 16, fill=skin))   # ears
    p.append(ellipse(hx + 66, hy + 10, 12, 16, fill=skin))
    p.append(ellipse(hx, hy, 66, 72, fill=skin))
    p.append(mother_face(f, kind))
    p.append(mother_hair_front(f))
    # earrings
    p.append(circle(hx - 66, hy + 30, 5, fill=f["accent"], width=2.5))
    p.append(circle(hx + 66, hy + 30, 5, fill=f["accent"], width=2.5))
    return svg(MW, MH, "".join(p))


# ================================================================ babies: the head
# Every room draws head and body as two pictures and always puts the head 268 points above
# the body's centre: the cot (head (250, 550), body (250, 282)), the tub ((280, 575) and
# (280, 307)), the dressing figure (head (178, 420) in a body whose centre is (175, 152)) and
# the sofa ((275, 480) and (272, 212)). One head picture therefore serves every room.
# Head picture 300 x 300, the head circle centred in it (radius ~124, chin at SVG y 274):
# - In the dressing room the selection mark sits at (175, 560) of the body, 140 above the head
#   centre: on top of the head.
# - In the cot the bottle's teat must be in the 50 x 30 mouth area from design (495, 430).
#   With the recommended 500 x 760 cot centred at (520, 350) the head centre is at design
#   (520, 520), so the area is 60..90 below the head centre: the mouth is drawn 78 below it.
# - On the sofa the runny nose "snot.png" is centred 83 below and 9 left of the head centre:
#   it hangs from the nose (45 below the centre) over the upper lip.
# Overlays drawn at the head's position (messy hair, face rash) use the same 300 x 300 frame.
HW = HH = 300
HC = (150, 150)
H_EYES_Y = 158
H_NOSE_Y = 195
H_MOUTH_Y = 228          # 78 below the centre
H_EYE_SP = 92
H_U = 12


def baby_head_base(f, wet=False):
    cx, cy = HC
    skin = f["skin"]
    out = [ellipse(cx - 124, cy + 14, 20, 26, fill=skin), ellipse(cx + 124, cy + 14, 20, 26, fill=skin),
           ellipse(cx, cy + 2, 126, 122, fill=skin)]
    if wet:
        out.append(ellipse(cx - 60, cy - 70, 26, 14, fill=WHITE, stroke=None, opacity=0.5,
                           rotate=-30))
    return "".join(out)


def baby_hair(f, gender, wet=False):
    cx, cy = HC
    c = f["hair"]
    out = []
    # a soft cap of hair on the top of the head with a scalloped fringe
    d = ("M%d %d C%d %d %d %d %d %d C%d %d %d %d %d %d C%d %d %d %d %d %d "
         "C%d %d %d %d %d %d C%d %d %d %d %d %d Z" % (
             cx - 100, cy - 66, cx - 76, cy - 120, cx + 76, cy - 120, cx + 100, cy - 66,
             cx + 80, cy - 72, cx + 66, cy - 62, cx + 52, cy - 80,
             cx + 34, cy - 60, cx + 10, cy - 62, cx - 4, cy - 84,
             cx - 20, cy - 62, cx - 46, cy - 60, cx - 56, cy - 82,
             cx - 70, cy - 62, cx - 86, cy - 70, cx - 100, cy - 66))
    out.append(path(d, fill=c))
    if gender == "boy":
        # the curl on top
        out.append(path("M%d %d C%d %d %d %d %d %d C%d %d %d %d %d %d" % (
            cx - 6, cy - 112, cx - 16, cy - 150, cx + 30, cy - 156, cx + 30, cy - 130,
            cx + 30, cy - 114, cx + 8, cy - 116, cx + 10, cy - 130),
            fill="none", stroke=OUTLINE, width=15))
        out.append(path("M%d %d C%d %d %d %d %d %d C%d %d %d %d %d %d" % (
            cx - 6, cy - 112, cx - 16, cy - 150, cx + 30, cy - 156, cx + 30, cy - 130,
            cx + 30, cy - 114, cx + 8, cy - 116, cx + 10, cy - 130),
            fill="none", stroke=c, width=8))
    else:
        # a little sprout of hair tied with a big bow on top
        out.append(path("M%d %d C%d %d %d %d %d %d C%d %d %d %d %d %d Z" % (
            cx + 30, cy - 108, cx + 20, cy - 140, cx + 60, cy - 150, cx + 74, cy - 128,
            cx + 70, cy - 116, cx + 56, cy - 108, cx + 30, cy - 108), fill=c))
        out.append(bow(cx + 52, cy - 112, 30, fill=PINK, knot=ROSE, tilt=15))
    if wet:
        for (x, y, s) in ((cx - 112, cy - 40, 12), (cx + 104, cy - 26, 10), (cx - 30, cy - 128, 9)):
            out.append(tear(x, y, s))
    return "".join(out)


def baby_face(f, kind):
    """kind: common, close_eye, cry, eat_1, eat_2, eat_3, smile, air, happy."""
    cx = HC[0]
    ey, my = H_EYES_Y, H_MOUTH_Y
    sp, u = H_EYE_SP, H_U
    out = []
    puffed = kind in ("air", "eat_2")
    out.append(cheeks(cx, 204, 176, 15, puffed=puffed))
    eye_kind = {"common": "open", "close_eye": "closed", "cry": "cry", "eat_1": "open",
                "eat_2": "closed", "eat_3": "happy", "smile": "happy", "air": "wide",
                "happy": "happy"}[kind]
    out.append(eyes(cx, ey, sp, u, eye_kind, width=5))
    if kind == "cry":
        out.append(brows(cx, ey + 4, sp, u, "sad", width=5))
    # nose: a small round button
    out.append(ellipse(cx, H_NOSE_Y, 9, 6, fill=nose_colour(f["skin"]), stroke=None))
    if kind in ("common", "close_eye"):
        out.append(mouth(cx, my - 6, 10, "smile", width=5))
    elif kind == "cry":
        out.append(mouth(cx, my - 6, 13, "cry", width=5))
        for side in (-1, 1):
            out.append(tear(cx + side * 56, ey + 14, 16))
    elif kind == "eat_1":
        out.append(mouth(cx, my, 12, "eat", width=5))
    elif kind == "eat_2":
        out.append(mouth(cx, my, 12, "pout", width=5))
    elif kind == "eat_3":
        out.append(mouth(cx, my, 10, "open", width=5))
    elif kind in ("smile", "happy"):
        out.append(mouth(cx, my - 10, 13, "grin", width=5))
    elif kind == "air":
        out.append(mouth(cx, my, 9, "pout", width=5))
        # little puffs of breath to show the cheeks are blown up
        for k, (dx, dy) in enumerate(((34, -4), (50, 8))):
            out.append(circle(cx + dx + 14, my + dy, 6 - k, fill=WHITE, width=2.5))
    return "".join(out)


def baby_head(idx, gender, kind, wet=False):
    f = FAMILIES[idx]
    return svg(HW, HH, baby_head_base(f, wet) + baby_face(f, kind) + baby_hair(f, gender, wet))


def baby_messy_hair(idx, gender):
    """The tousled hair drawn over the head before combing: a rumpled mop of curly tufts
    standing out in every direction, in the baby's hair colour."""
    f = FAMILIES[idx]
    cx, cy = HC
    c = f["hair"]
    out = []
    # tufts: (angle in degrees from straight up, length)
    import math
    tufts = [(-80, 34), (-58, 36), (-36, 30), (-14, 34), (8, 30), (30, 34), (52, 32), (78, 34)]
    for ang, ln in tufts:
        a = math.radians(ang)
        bx, by = cx + 104 * math.sin(a), cy - 8 - 104 * math.cos(a)
        tx, ty = cx + (104 + ln) * math.sin(a), cy - 8 - (104 + ln) * math.cos(a)
        nx, ny = math.cos(a), math.sin(a)      # sideways
        d = "M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            _n(bx - nx * 26), _n(by - ny * 26),
            _n((bx + tx) / 2 - nx * 30), _n((by + ty) / 2 - ny * 30), _n(tx + nx * 10), _n(ty + ny * 10),
            _n((bx + tx) / 2 + nx * 8), _n((by + ty) / 2 + ny * 8), _n(bx + nx * 26), _n(by + ny * 26))
        out.append(path(d, fill=c))
    # the mop itself, covering the neat cap
    out.append(path("M%d %d C%d %d %d %d %d %d C%d %d %d %d %d %d C%d %d %d %d %d %d "
                    "C%d %d %d %d %d %d Z" % (
                        cx - 112, cy - 40, cx - 100, cy - 134, cx + 100, cy - 134, cx + 112, cy - 40,
                        cx + 84, cy - 60, cx + 60, cy - 50, cx + 40, cy - 70,
                        cx + 10, cy - 50, cx - 20, cy - 66, cx - 40, cy - 54,
                        cx - 66, cy - 70, cx - 90, cy - 50, cx - 112, cy - 40), fill=c))
    # a few loose curls on the forehead
    for (x, y, r) in ((-52, -56, 13), (18, -48, 12), (64, -58, 11)):
        out.append(path("M%d %d a%d %d 0 1 1 %d %d" % (cx + x - r, cy + y, r, r, r, r),
                        fill="none", width=5))
    return svg(HW, HH, "".join(out))


# ================================================================ babies: bodies
# Body pictures are 350 x 304 with their centre at (175, 152): the head (300 x 300) then sits
# 268 above that centre, its chin overlapping the top 19 points of the body.
# Dressing figure (the body is the figure itself): the garments are placed at
# top (171, 221), trousers (170, 118) and socks (171, 43), and the guide rings of the three
# kinds rise at y 230, 130 and 30 (all 100-point drop tolerances). So the chest is at SVG y 83,
# the hips at SVG y 186 and the feet at SVG y 261. The garments are drawn in the body's own
# frame and cut out around their anchor, so they fit over the body exactly.
BW, BH = 350, 304


def standing_body(f, bare=True):
    """Front view, standing (also sitting on the sofa): underpants on, everything else bare."""
    s = f["skin"]
    out = []
    # arms, slightly out from the shoulders
    for side in (-1, 1):
        sx = 175 + side * 62
        hx = 175 + side * 118
        out.append(path("M%d 48 C%d 80 %d 120 %d 150" % (sx, sx + side * 30, hx, hx),
                        fill="none", stroke=OUTLINE, width=44))
        out.append(path("M%d 48 C%d 80 %d 120 %d 150" % (sx, sx + side * 30, hx, hx),
                        fill="none", stroke=s, width=34))
        out.append(circle(hx, 156, 22, fill=s))
    # legs
    for x in (140, 206):
        out.append(rect(x - 26, 176, 52, 90, r=24, fill=s))
    # feet
    out.append(ellipse(134, 266, 34, 20, fill=s))
    out.append(ellipse(212, 266, 34, 20, fill=s))
    # torso: a round barrel shape
    out.append(path("M118 20 C150 6 200 6 232 20 C262 60 262 150 246 196 "
                    "C210 214 140 214 104 196 C88 150 88 60 118 20 Z", fill=s))
    out.append(circle(175, 140, 4, fill=shade(s, 0.8), stroke=None))      # belly button
    if bare:
        # white underpants
        out.append(path("M104 168 C140 180 210 180 246 168 C250 186 250 204 240 222 "
                        "C222 224 200 214 188 226 L162 226 C150 214 128 224 110 222 "
                        "C100 204 100 186 104 168 Z", fill=WHITE))
    return "".join(out)


def lying_body(f):
    """Nursery: the baby lies on its back seen from above, in a little vest, bottom bare for
    the diaper. The worn diaper is placed 9 left of and 43 below the body's centre
    (diaper (241, 239) against body (250, 282) in the cot), i.e. SVG (166, 195)."""
    s = f["skin"]
    vest = CREAM
    out = []
    # arms waving up beside the head
    for side in (-1, 1):
        sx = 175 + side * 70
        hx = 175 + side * 136
        out.append(path("M%d 60 C%d 40 %d 40 %d 26" % (sx, sx + side * 40, hx, hx),
                        fill="none", stroke=OUTLINE, width=42))
        out.append(path("M%d 60 C%d 40 %d 40 %d 26" % (sx, sx + side * 40, hx, hx),
                        fill="none", stroke=s, width=32))
        out.append(circle(hx, 26, 21, fill=s))
    # frog legs, knees out, feet together
    for side in (-1, 1):
        hipx = 175 + side * 44
        knx = 175 + side * 112
        ftx = 175 + side * 76
        leg = "M%d 196 C%d 210 %d 226 %d 240 C%d 256 %d 270 %d 276" % (
            hipx, hipx + side * 40, knx, knx, knx - side * 4, ftx + side * 16, ftx)
        out.append(path(leg, fill="none", stroke=OUTLINE, width=46))
        out.append(path(leg, fill="none", stroke=s, width=36))
        out.append(ellipse(ftx, 276, 25, 17, fill=s))
    # hips (skin, under the diaper)
    out.append(ellipse(170, 198, 84, 44, fill=s))
    # torso in a vest with short sleeves
    out.append(path("M108 20 C150 6 200 6 242 20 C262 30 282 46 286 66 C276 80 262 84 254 82 "
                    "C264 116 260 146 250 170 C210 190 140 190 100 170 C90 146 86 116 96 82 "
                    "C88 84 74 80 64 66 C68 46 88 30 108 20 Z", fill=vest))
    out.append(path("M150 16 Q175 36 200 16", fill="none", stroke=f["accent"], width=7))
    for (x, y) in ((140, 80), (206, 96), (160, 140), (214, 150), (128, 126)):
        out.append(circle(x, y, 6, fill=f["accent"], stroke=None))
    return svg(BW, BH, "".join(out))


def bath_body(f):
    """Bath: the baby sits in the tub, hands up splashing. The tub's water surface (400) lies
    93 above the body's centre (307) and the water in front covers its lower half, so the
    shoulders, arms and tummy are what shows."""
    s = f["skin"]
    out = []
    for side in (-1, 1):
        sx = 175 + side * 64
        hx = 175 + side * 130
        out.append(path("M%d 56 C%d 70 %d 50 %d 24" % (sx, sx + side * 40, hx, hx),
                        fill="none", stroke=OUTLINE, width=42))
        out.append(path("M%d 56 C%d 70 %d 50 %d 24" % (sx, sx + side * 40, hx, hx),
                        fill="none", stroke=s, width=32))
        out.append(circle(hx, 24, 21, fill=s))
    # legs folded in front (under the water)
    out.append(ellipse(120, 250, 60, 34, fill=s))
    out.append(ellipse(230, 250, 60, 34, fill=s))
    out.append(path("M116 20 C150 6 200 6 234 20 C266 62 266 160 250 214 "
                    "C210 236 140 236 100 214 C84 160 84 62 116 20 Z", fill=s))
    out.append(circle(175, 150, 4, fill=shade(s, 0.8), stroke=None))
    # the bath room lays its own foam, dirt and water over the dry body
    return svg(BW, BH, "".join(out))


def garment(idx, gender, kind):
    """kind: top, bottom, sock. Returns (w, h, svg). Drawn in body coordinates, then cut out
    around the anchor the dressing figure uses for it."""
    c = CLOTHES[gender]
    girl = gender == "girl"
    out = []
    if kind == "top":
        ax, ay, w, h = 171, BH - 221, 320, 210   # anchor SVG (171, 83)
        # sleeves to the elbows
        for side in (-1, 1):
            sx = 175 + side * 62
            ex = 175 + side * 100
            out.append(path("M%d 40 C%d 64 %d 90 %d 110" % (sx, sx + side * 26, ex, ex),
                            fill="none", stroke=OUTLINE, width=56))
            out.append(path("M%d 40 C%d 64 %d 90 %d 110" % (sx, sx + side * 26, ex, ex),
                            fill="none", stroke=c["main"], width=46))
            out.append(path("M%d 112 l%d %d" % (ex - 20, 40, 6), fill="none",
                            stroke=c["light"], width=7))
        out.append(path("M114 14 C150 2 200 2 236 14 C266 56 266 130 254 176 "
                        "C214 190 136 190 96 176 C84 130 84 56 114 14 Z", fill=c["main"]))
        # collar
        if girl:
            out.append(path("M140 12 C140 40 174 44 175 22 C176 44 210 40 210 12",
                            fill=WHITE))
        else:
            out.append(path("M142 12 L160 36 L175 20 L190 36 L208 12", fill=c["light"]))
        # hem stripe and motif
        out.append(path("M98 164 C140 178 210 178 252 164", fill="none", stroke=c["dark"],
                        width=9))
        if girl:
            out.append(heart(175, 92, 24, fill=c["dark"]))
        else:
            out.append(star(175, 94, 30, fill=BUTTER))
    elif kind == "bottom":
        ax, ay, w, h = 170, BH - 118, 230, 120   # anchor SVG (170, 186)
        if girl:
            # a ruffled skirt over bloomers
            out.append(path("M102 150 C140 162 210 162 248 150 L262 206 "
                            "Q248 222 234 208 Q220 224 204 208 Q190 224 175 208 "
                            "Q160 224 146 208 Q130 224 116 208 Q102 222 88 206 Z",
                            fill=c["second"]))
            out.append(path("M102 150 C140 162 210 162 248 150", fill="none",
                            stroke=c["main"], width=10))
            for x in (130, 175, 220):
                out.append(circle(x, 184, 6, fill=WHITE, stroke=None))
        else:
            # shorts with turn-ups; the cut between the legs starts below the underpants
            # (which end at SVG y 226), so no white shows there
            out.append(path("M102 150 C140 162 210 162 248 150 C254 180 256 210 252 236 "
                            "L188 236 L180 228 L170 228 L162 236 L98 236 "
                            "C94 210 96 180 102 150 Z", fill=c["second"]))
            out.append(rect(96, 224, 68, 16, r=7, fill=c["dark"]))
            out.append(rect(186, 224, 68, 16, r=7, fill=c["dark"]))
            out.append(path("M102 150 C140 162 210 162 248 150", fill="none",
                            stroke=c["dark"], width=10))
            out.append(circle(175, 176, 6, fill=BUTTER, width=2.5))
    else:
        ax, ay, w, h = 171, BH - 43, 220, 70     # anchor SVG (171, 261)
        for x in (134, 212):
            out.append(path("M%d 240 L%d 240 L%d 262 C%d 270 %d 288 %d 288 "
                            "L%d 288 C%d 288 %d 270 %d 262 Z" % (
                                x - 26, x + 26, x + 30, x + 36, x + 30, x + 10,
                                x - 10, x - 30, x - 36, x - 30), fill=c["main"]))
            if girl:
                out.append(path("M%d 240 q6 -8 13 0 q6 -8 13 0 q6 -8 13 0 q6 -8 13 0" % (x - 26),
                                fill=WHITE, width=3))
            else:
                out.append(rect(x - 27, 236, 54, 12, r=6, fill=c["dark"]))
            out.append(circle(x, 270, 5, fill=WHITE, stroke=None))
    body = group("".join(out), "translate(%s %s)" % (_n(w / 2.0 - ax), _n(h / 2.0 - ay)))
    return w, h, svg(w, h, body)


# ================================================================ race: crawling baby
# Crawl pictures 360 x 220, the baby seen from the side crawling to the right. The drum sits at
# (360, 100) of the picture, i.e. SVG (360, 120): just in front of the baby's face, at the
# height of its hands, where the tap hint (380, 80) points too. The three lanes of the race are
# 210..225 points apart (y 666, 455, 231), so 220 high babies do not cover each other's drums.
RW, RH = 360, 220


def crawler(idx, gender, frame):
    f = FAMILIES[idx]
    c = CLOTHES[gender]
    s = f["skin"]
    out = [ellipse(170, 212, 150, 8, fill=OUTLINE, stroke=None, opacity=0.15)]
    # frame 1: near arm forward, near knee back; frame 2 the other way round
    a = 1 if frame == 1 else -1
    far = shade(c["main"], 0.85)
    far_skin = shade(s, 0.9)
    # far limbs (behind the body)
    out.append(path("M220 132 L%d 200" % (232 - a * 22), fill="none", stroke=OUTLINE, width=34))
    out.append(path("M220 132 L%d 200" % (232 - a * 22), fill="none", stroke=far, width=24))
    out.append(ellipse(232 - a * 22, 202, 18, 11, fill=far_skin))
    out.append(path("M96 140 L%d 196" % (100 + a * 24), fill="none", stroke=OUTLINE, width=40))
    out.append(path("M96 140 L%d 196" % (100 + a * 24), fill="none", stroke=far, width=30))
    out.append(ellipse(62 + a * 20, 196, 34, 14, fill=far))
    out.append(ellipse(38 + a * 20, 190, 14, 12, fill=far_skin))
    # body: a round back with the romper
    out.append(path("M60 120 C56 70 110 52 170 58 C230 62 262 96 252 140 "
                    "C244 172 100 176 70 160 C60 150 60 136 60 120 Z", fill=c["main"]))
    out.append(ellipse(68, 112, 30, 34, fill=c["main"]))      # round bottom
    out.append(path("M52 92 Q44 112 54 132", fill="none", stroke=WHITE, width=6, opacity=0.6))
    out.append(path("M120 64 C130 100 134 140 128 168", fill="none", stroke=c["dark"], width=8))
    if gender == "girl":
        out.append(heart(186, 104, 13, fill=c["dark"]))
    else:
        out.append(star(186, 104, 16, fill=BUTTER))
    # near limbs
    out.append(path("M118 142 L%d 196" % (118 - a * 24), fill="none", stroke=OUTLINE, width=42))
    out.append(path("M118 142 L%d 196" % (118 - a * 24), fill="none", stroke=c["main"], width=32))
    out.append(ellipse(86 - a * 22, 198, 36, 14, fill=c["main"]))
    out.append(ellipse(60 - a * 22, 192, 14, 12, fill=s))
    out.append(path("M234 128 L%d 202" % (246 + a * 22), fill="none", stroke=OUTLINE, width=36))
    out.append(path("M234 128 L%d 202" % (246 + a * 22), fill="none", stroke=c["main"], width=26))
    out.append(ellipse(250 + a * 22, 204, 20, 12, fill=s))
    # head, a three-quarter view looking forward
    hx, hy = 262, 82
    out.append(ellipse(hx - 50, hy + 8, 13, 17, fill=s))        # ear
    out.append(ellipse(hx, hy, 66, 64, fill=s))
    out.append(cheeks(hx + 14, hy + 26, 74, 9))
    out.append(eyes(hx + 16, hy + 6, 48, 7.5, "open", width=4))
    out.append(ellipse(hx + 44, hy + 22, 6, 4, fill=nose_colour(s), stroke=None))
    out.append(mouth(hx + 24, hy + 36, 7, "grin", width=4))
    # hair
    hc = f["hair"]
    out.append(path("M%d %d C%d %d %d %d %d %d C%d %d %d %d %d %d C%d %d %d %d %d %d Z" % (
        hx - 60, hy - 20, hx - 50, hy - 70, hx + 40, hy - 80, hx + 58, hy - 30,
        hx + 40, hy - 40, hx + 22, hy - 34, hx + 14, hy - 50,
        hx, hy - 34, hx - 30, hy - 36, hx - 60, hy - 20), fill=hc))
    if gender == "boy":
        out.append(path("M%d %d c-6 -22 22 -30 26 -12 c3 12 -12 14 -12 4" % (hx - 8, hy - 62),
                        fill="none", stroke=OUTLINE, width=13))
        out.append(path("M%d %d c-6 -22 22 -30 26 -12 c3 12 -12 14 -12 4" % (hx - 8, hy - 62),
                        fill="none", stroke=hc, width=6))
    else:
        out.append(bow(hx - 26, hy - 58, 18, fill=PINK, knot=ROSE, tilt=-20))
    return svg(RW, RH, "".join(out))


# ================================================================ x-ray views
# The x-ray window is the tool's mask moving over this picture, which is centred on the
# window's origin. When the plate reaches the reveal spot ((-290, 320) + 15 in the tool) it has
# moved by (-365, +105) from its home (90, 230); the mask moves the same way from (370, -130)
# and so stands at (5, -25) from the picture's centre: SVG (W/2 + 5, H/2 + 25). The babies are
# drawn around that point, in a womb large enough that the window shows x-ray glow around them
# on the way there.
XW, XH = 360, 360
XC = (XW // 2 + 5, XH // 2 + 25)
X_BG = "#2B3F73"        # navy, darkened: the x-ray film
X_LINE = "#E8F6FF"
X_FILL = "#7EC8F2"


def xray_baby(cx, cy, s, flip=False):
    """One baby curled up, drawn in x-ray light colours; s scales it (1 = ~140 tall)."""
    out = []
    lw = 4
    # curled body
    out.append(ellipse(cx + 8 * s, cy + 28 * s, 46 * s, 40 * s, fill=X_FILL, stroke=X_LINE,
                       width=lw, opacity=0.9))
    # legs tucked up
    out.append(ellipse(cx + 30 * s, cy + 48 * s, 28 * s, 16 * s, fill=X_FILL, stroke=X_LINE,
                       width=lw, rotate=-20))
    # arm to the face
    out.append(ellipse(cx - 10 * s, cy + 10 * s, 10 * s, 22 * s, fill=X_FILL, stroke=X_LINE,
                       width=lw, rotate=40))
    # head
    out.append(circle(cx - 18 * s, cy - 26 * s, 40 * s, fill=X_FILL, stroke=X_LINE, width=lw))
    # sleeping face
    out.append(eyes(cx - 18 * s, cy - 24 * s, 28 * s, 5 * s, "closed", width=3))
    out.append(path("M%s %s q%s %s %s 0" % (_n(cx - 24 * s), _n(cy - 6 * s), _n(6 * s),
                                            _n(5 * s), _n(12 * s)),
                    fill="none", stroke=X_BG, width=3))
    out.append(ellipse(cx - 40 * s, cy - 12 * s, 6 * s, 4 * s, fill=WHITE, stroke=None,
                       opacity=0.6))
    # the eyes were drawn in outline brown; the x-ray shows them in navy
    body = "".join(out).replace(OUTLINE, X_BG)
    if flip:
        body = group(body, "translate(%s 0) scale(-1 1)" % _n(2 * cx))
    return body


def xray(twins):
    cx, cy = XC
    out = [rect(0, 0, XW, XH, r=40, fill=X_BG, stroke=None)]
    # soft glow rings of the womb
    out.append(circle(cx, cy, 150, fill="#35508A", stroke=None))
    out.append(circle(cx, cy, 122, fill="#3F5F9E", stroke=X_LINE, width=3, opacity=0.95))
    if twins:
        out.append(xray_baby(cx - 46, cy - 14, 0.72))
        out.append(xray_baby(cx + 46, cy + 14, 0.72, flip=True))
    else:
        out.append(xray_baby(cx + 6, cy - 4, 1.0))
    # sparkles
    for (x, y, r) in ((cx - 110, cy - 100, 7), (cx + 118, cy - 80, 5), (cx + 100, cy + 110, 6)):
        out.append(star(x, y, r * 1.6, fill=WHITE, width=0))
    return svg(XW, XH, "".join(out))


# ================================================================ the list of pictures

def pictures():
    """(folder, file name, svg text, classes) for every picture of this group."""
    out = []
    m_cls = "RoleChooseScene,WomenModel,Test_WomenModel"
    for i in range(3):
        out.append(("Images/2select", "select_model_%d_common.png" % i, mother(i, "common"), m_cls))
        out.append(("Images/2select", "select_model_%d_close_eye.png" % i, mother(i, "close_eye"),
                    m_cls))
        out.append(("Images/4eat", "select_model_%d_eat_1.png" % i, mother(i, "eat"), "WomenModel"))
        out.append(("Images/4eat", "model_%d_angry.png" % i, mother(i, "angry"), "WomenModel"))
    out.append(("Images/5test", "test_model_single.png", xray(False), "XRayTool"))
    out.append(("Images/5test", "test_model_twins.png", xray(True), "XRayTool"))
    for i in range(3):
        care = "Images/6care/care_model/baby%d" % (i + 1)
        race = "Images/10race/%d" % (i + 1)
        f = FAMILIES[i]
        out.append((care, "baby%d_body_1.png" % i, lying_body(f), "BabyOnBed"))
        out.append(("Images/7dress", "baby%d_body.png" % i, svg(BW, BH, standing_body(f)),
                    "DressBaby,BeautifyBaby"))
        out.append(("Images/8ShowerScene/BabyModel", "shower_baby%d_body.png" % i, bath_body(f),
                    "BabyShowerModel"))
        for g in GENDERS:
            pre = "baby%d_%s_" % (i, g)
            out.append((care, pre + "common.png", baby_head(i, g, "common"),
                        "BabyOnBed,DressBaby,BeautifyBaby"))
            out.append((care, pre + "close_eye.png", baby_head(i, g, "close_eye"),
                        "BabyOnBed,DressBaby,BeautifyBaby"))
            out.append((care, pre + "cry.png", baby_head(i, g, "cry"), "BabyOnBed"))
            for k in (1, 2, 3):
                out.append((care, pre + "eat_%d.png" % k, baby_head(i, g, "eat_%d" % k),
                            "BabyOnBed"))
            out.append(("Images/9carebaby", pre + "smile.png", baby_head(i, g, "smile"),
                        "BeautifyBaby"))
            out.append(("Images/9carebaby", pre + "roan.png", baby_messy_hair(i, g),
                        "BeautifyBaby"))
            bm = "Images/8ShowerScene/BabyModel"
            out.append((bm, pre + "air.png", baby_head(i, g, "air"), "BabyShowerModel"))
            spre = "shower_baby%d_%s_" % (i, g)
            out.append((bm, spre + "common.png", baby_head(i, g, "common"),
                        "BabyShowerModel"))
            out.append((bm, spre + "close_eye.png", baby_head(i, g, "close_eye"),
                        "BabyShowerModel"))
            out.append((bm, spre + "eat.png", baby_head(i, g, "happy"),
                        "BabyShowerModel"))
            for kind, name in (("top", "top"), ("bottom", "bottom"), ("sock", "sock")):
                out.append(("Images/7dress", "baby%d_%s_%s.png" % (i, name, g),
                            garment(i, g, kind)[2], "DressBaby"))
            for k in (1, 2):
                out.append((race, pre + "run%d.png" % k, crawler(i, g, k), "ClimbBaby"))
    return out


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: generate.py RESOURCES_ROOT")
    root = sys.argv[1]
    pics = pictures()
    names = [p[1] for p in pics]
    dup = sorted({n for n in names if names.count(n) > 1})
    if dup:
        sys.exit("picture names drawn twice: %s" % ", ".join(dup))
    run_parallel(lambda folder, name, text, cls: rasterise(text, os.path.join(root, folder, name)),
                 pics)
    lines = []
    for folder, name, _text, cls in pics:
        size = png_size(os.path.join(root, folder, name))
        lines.append(manifest_line(folder, name, size, cls))
    with open(os.path.join(HERE, "manifest.part"), "w") as fh:
        fh.write("".join(sorted(lines)))
    print("characters: %d pictures" % len(pics))


if __name__ == "__main__":
    main()
