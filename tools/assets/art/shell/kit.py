"""Drawing and build helpers shared by the picture groups shell, backgrounds, checkup, dining
and catalogues (each of those generators puts this folder on its import path).

A group lists its pictures as `Pic` records and hands them to `build`, which rasterises them in
parallel and writes the group's manifest.part, one line per file, sorted.
SVG coordinates: origin top left, y downwards. Rooms give positions with y upwards from the
bottom left of a picture, so a room y becomes SVG y = picture height - room y.
"""

import math
import os
import sys
from collections import namedtuple

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from common import *  # noqa: E402,F401,F403
from common import _n  # noqa: E402,F401

# folder, file name, width, height, svg body, classes that open it
Pic = namedtuple("Pic", "folder name w h body classes")

FONT = "Comic Neue"     # the game's friendly lettering (Debian fonts-comic-neue)


def build(pics, root, group_dir, extra_lines=(), jpeg_quality=None):
    """Rasterises every Pic under root (PNG, or JPEG for .jpg names) and writes
    group_dir/manifest.part. Names must be unique: files are found by bare name.
    jpeg_quality maps a .jpg name to a quality other than 85."""
    names = [p.name for p in pics]
    dup = sorted({n for n in names if names.count(n) > 1})
    if dup:
        raise SystemExit("picture names used twice: %s" % ", ".join(dup))

    def one(p):
        out = os.path.join(root, p.folder, p.name)
        doc = svg(p.w, p.h, p.body)
        if p.name.endswith(".jpg"):
            rasterise_jpeg(doc, out, quality=(jpeg_quality or {}).get(p.name, 85))
        else:
            rasterise(doc, out)
            if png_size(out) != (p.w, p.h):
                raise SystemExit("%s came out %dx%d" % ((out,) + png_size(out)))
        return manifest_line(p.folder, p.name, (p.w, p.h), p.classes)

    lines = run_parallel(one, [(p,) for p in pics])
    lines += list(extra_lines)
    with open(os.path.join(group_dir, "manifest.part"), "w") as f:
        f.write("".join(sorted(lines)))


# ---------------------------------------------------------------- lettering

def text(x, y, s, size, fill=WHITE, stroke=OUTLINE, width=None, anchor="middle",
         weight="bold", font=FONT, extra=""):
    """Lettering centred on (x, baseline y): a thick outline drawn under the fill so the
    letters read on any background."""
    w = width if width is not None else max(4, size * 0.16)
    common_attr = ('x="%s" y="%s" font-family="%s" font-weight="%s" font-size="%s" '
                   'text-anchor="%s" %s' % (_n(x), _n(y), font, weight, _n(size), anchor, extra))
    out = ""
    if stroke:
        out += ('<text %s fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round">'
                '%s</text>' % (common_attr, stroke, stroke, _n(w), s))
    out += '<text %s fill="%s">%s</text>' % (common_attr, fill, s)
    return out


# ---------------------------------------------------------------- shapes

def poly(points, fill=WHITE, stroke=OUTLINE, width=STROKE, **kw):
    d = "M" + " L".join("%s %s" % (_n(x), _n(y)) for x, y in points) + " Z"
    return path(d, fill=fill, stroke=stroke, width=width, **kw)


def star(cx, cy, r, inner=0.5, n=5, fill=BUTTER, stroke=OUTLINE, width=STROKE, rot=0, **kw):
    """A star with n points (round joins keep the tips soft)."""
    pts = []
    for i in range(2 * n):
        a = math.pi * i / n - math.pi / 2 + math.radians(rot)
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts, fill=fill, stroke=stroke, width=width, **kw)


def heart(cx, cy, s, fill=ROSE, stroke=OUTLINE, width=STROKE, **kw):
    """A heart of about 2s x 1.9s centred on (cx, cy)."""
    d = ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s "
         "C%s %s %s %s %s %s Z" % (
             _n(cx), _n(cy + s * 0.95),
             _n(cx - s * 0.35), _n(cy + s * 0.6), _n(cx - s * 1.05), _n(cy + s * 0.2),
             _n(cx - s), _n(cy - s * 0.35),
             _n(cx - s * 0.95), _n(cy - s * 0.95), _n(cx - s * 0.2), _n(cy - s * 1.05),
             _n(cx), _n(cy - s * 0.45),
             _n(cx + s * 0.2), _n(cy - s * 1.05), _n(cx + s * 0.95), _n(cy - s * 0.95),
             _n(cx + s), _n(cy - s * 0.35),
             _n(cx + s * 1.05), _n(cy + s * 0.2), _n(cx + s * 0.35), _n(cy + s * 0.6),
             _n(cx), _n(cy + s * 0.95)))
    return path(d, fill=fill, stroke=stroke, width=width, **kw)


def flower(cx, cy, r, petal=PINK, centre=BUTTER, n=5, width=STROKE, rot=0):
    """A round flower: n petals around a centre."""
    out = []
    for i in range(n):
        a = 2 * math.pi * i / n + math.radians(rot)
        out.append(circle(cx + r * 0.62 * math.cos(a), cy + r * 0.62 * math.sin(a), r * 0.45,
                          fill=petal, width=width))
    out.append(circle(cx, cy, r * 0.38, fill=centre, width=width))
    return "".join(out)


def cloud(cx, cy, s, fill=WHITE, stroke=None, width=STROKE, **kw):
    """A puffy cloud about 2.6s wide, s tall."""
    parts = [(-0.75, 0.15, 0.42), (-0.25, -0.15, 0.55), (0.35, -0.05, 0.5), (0.85, 0.2, 0.38)]
    out = []
    if stroke:
        for dx, dy, r in parts:
            out.append(circle(cx + dx * s, cy + dy * s, r * s, fill=fill, stroke=stroke,
                              width=width * 2, **kw))
    for dx, dy, r in parts:
        out.append(circle(cx + dx * s, cy + dy * s, r * s, fill=fill, stroke=None, **kw))
    out.append(rect(cx - 0.85 * s, cy, 1.75 * s, 0.55 * s, r=0.27 * s, fill=fill, stroke=None,
                    **kw))
    return "".join(out)


def shine(x, y, w, h, opacity=0.55, rotate=0):
    """A soft white highlight."""
    return ellipse(x, y, w, h, fill=WHITE, stroke=None, opacity=opacity, rotate=rotate)


def button_disc(cx, cy, r, fill, ring=WHITE, width=STROKE):
    """The round button every icon of the frame sits on: outline, white ring, colour, shine."""
    return (circle(cx, cy + r * 0.06, r, fill=shade(fill, 0.8), width=width)
            + circle(cx, cy, r, fill=ring, width=width)
            + circle(cx, cy, r * 0.84, fill=fill, stroke=None)
            + shine(cx - r * 0.3, cy - r * 0.5, r * 0.38, r * 0.16, opacity=0.6, rotate=-25))


def lin_grad(gid, stops, x1=0, y1=0, x2=0, y2=1):
    """A linear gradient definition (only for water, light and sky)."""
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
        _n(o), c, (' stop-opacity="%s"' % _n(a)) if a is not None else "")
        for o, c, a in [(t + (None,))[:3] for t in stops])
    return ('<defs><linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s'
            '</linearGradient></defs>' % (gid, _n(x1), _n(y1), _n(x2), _n(y2), s))


def rad_grad(gid, stops):
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
        _n(o), c, (' stop-opacity="%s"' % _n(a)) if a is not None else "")
        for o, c, a in [(t + (None,))[:3] for t in stops])
    return '<defs><radialGradient id="%s">%s</radialGradient></defs>' % (gid, s)


def soft(hex_colour, t=0.55):
    """A background tint: the palette colour mixed towards white."""
    return shade(hex_colour, 1 + t)


def logo_body():
    """The game's name on a cream cloud with a flower, 600 x 290 (also on the loading screen)."""
    out = [cloud(300, 150, 170, fill=CREAM, stroke=OUTLINE, width=STROKE),
           text(262, 138, "Baby", 118, fill=PINK, width=16, extra='letter-spacing="2"'),
           text(318, 250, "Bloom", 124, fill=BABY_BLUE, width=16, extra='letter-spacing="2"'),
           flower(500, 62, 58, petal=ROSE, centre=BUTTER, rot=-10),
           path("M486 112 Q468 160 480 205", fill="none", stroke=OUTLINE, width=12),
           path("M486 112 Q468 160 480 205", fill="none", stroke=LEAF, width=6),
           ellipse(506, 166, 22, 11, fill=LEAF, width=4, rotate=-30),
           star(86, 62, 26, fill=BUTTER, width=4, rot=12),
           star(540, 240, 18, fill=BUTTER, width=4, rot=-8),
           heart(78, 232, 16, fill=PINK, width=4)]
    return "".join(out)
