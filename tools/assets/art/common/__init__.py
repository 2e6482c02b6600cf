"""Shared drawing parts for every picture generator: palette, SVG document, rasterising,
outlined shapes and the faces of mothers and babies.

Generators live in tools/assets/art/<group>/generate.py and import this package with:

    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    from common import *

The names exported here are a stable API; add to it, do not change what exists.
Coordinates are SVG pixels: origin top left, y downwards.
"""

import os
import struct
import subprocess
import zlib
from concurrent.futures import ThreadPoolExecutor

__all__ = [
    # palette
    "OUTLINE", "CREAM", "WHITE", "PINK", "ROSE", "BABY_BLUE", "SKY", "NAVY", "MINT", "LEAF",
    "BUTTER", "SUN", "PEACH", "LILAC", "GRAPE", "WOOD", "GREY", "SKIN_LIGHT", "SKIN_MEDIUM",
    "SKIN_DEEP", "BLUSH", "BLUSH_OPACITY", "STROKE", "STROKE_SMALL", "SKINS", "PALETTE",
    # documents and files
    "svg", "rasterise", "rasterise_jpeg", "run_parallel", "png_size", "manifest_line",
    # shapes
    "style", "circle", "ellipse", "rect", "path", "group", "shade",
    # faces
    "eyes", "mouth", "cheeks", "brows", "tear", "face",
]

# Palette: the only colours of the game (backgrounds may use softer tints of them).
OUTLINE = "#5B3A29"      # warm brown, every outline
CREAM = "#FFF6E5"
WHITE = "#FFFFFF"
PINK = "#FF8FB1"
ROSE = "#F2577E"
BABY_BLUE = "#7EC8F2"
SKY = "#BFE6FF"
NAVY = "#3D5A98"
MINT = "#8FE3C2"
LEAF = "#6CC070"
BUTTER = "#FFE27A"
SUN = "#FFB347"
PEACH = "#FFB38A"
LILAC = "#C9A7EB"
GRAPE = "#8E6CCF"
WOOD = "#D9A066"
GREY = "#D8D4CF"
SKIN_LIGHT = "#FCD9C0"
SKIN_MEDIUM = "#E0A97E"
SKIN_DEEP = "#8D5A3B"
BLUSH = "#FF9AA2"
BLUSH_OPACITY = 0.6
SKINS = (SKIN_LIGHT, SKIN_MEDIUM, SKIN_DEEP)   # mother / baby index 0, 1, 2

PALETTE = {
    "outline": OUTLINE, "cream": CREAM, "white": WHITE, "pink": PINK, "rose": ROSE,
    "baby_blue": BABY_BLUE, "sky": SKY, "navy": NAVY, "mint": MINT, "leaf": LEAF,
    "butter": BUTTER, "sun": SUN, "peach": PEACH, "lilac": LILAC, "grape": GRAPE,
    "wood": WOOD, "grey": GREY, "skin_light": SKIN_LIGHT, "skin_medium": SKIN_MEDIUM,
    "skin_deep": SKIN_DEEP, "blush": BLUSH,
}

STROKE = 5          # outline width on full-size art
STROKE_SMALL = 3    # outline width on small icons


def _n(v):
    """Number formatting that never varies between runs (no float noise)."""
    if isinstance(v, float):
        s = "%.2f" % v
        s = s.rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def svg(width, height, body):
    """A complete SVG document of width x height pixels around the given body text."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
            'viewBox="0 0 %d %d">\n%s\n</svg>\n' % (width, height, width, height, body))


def rasterise(svg_text, out_png):
    """Writes svg_text as a PNG (RGBA) to out_png, making its folder. Deterministic."""
    os.makedirs(os.path.dirname(os.path.abspath(out_png)), exist_ok=True)
    subprocess.run(["rsvg-convert", "-f", "png", "-o", out_png],
                   input=svg_text.encode("utf-8"), check=True)
    return out_png


def rasterise_jpeg(svg_text, out_jpg, quality=88):
    """Writes svg_text as a JPEG (no metadata, so the bytes repeat) to out_jpg."""
    os.makedirs(os.path.dirname(os.path.abspath(out_jpg)), exist_ok=True)
    png = subprocess.run(["rsvg-convert", "-f", "png"], input=svg_text.encode("utf-8"),
                         check=True, capture_output=True).stdout
    subprocess.run(["convert", "png:-", "-background", "white", "-alpha", "remove",
                    "-strip", "-quality", str(quality), "jpg:" + out_jpg],
                   input=png, check=True)
    return out_jpg


def run_parallel(fn, jobs, workers=None):
    """Runs fn(*job) for every job tuple on a thread pool; returns results in job order.
    rsvg-convert runs as a child process, so threads give real parallelism."""
    jobs = list(jobs)
    with ThreadPoolExecutor(max_workers=workers or min(32, (os.cpu_count() or 4) * 2)) as ex:
        return list(ex.map(lambda j: fn(*j), jobs))


def png_size(path):
    """(width, height) read from a PNG's header."""
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG: %s" % path)
    return struct.unpack(">II", head[16:24])


def manifest_line(folder, name, size, classes):
    """One manifest line: folder, file name, WxH (or '-' for size None), classes."""
    sz = "-" if size is None else "%dx%d" % tuple(size)
    if not isinstance(classes, str):
        classes = ",".join(classes)
    return "%s\t%s\t%s\t%s\n" % (folder, name, sz, classes)


# ---------------------------------------------------------------- shapes

def style(fill=WHITE, stroke=OUTLINE, width=STROKE, opacity=None, extra=""):
    """Attribute text: fill, brown outline with round joins and caps."""
    s = 'fill="%s"' % fill
    if stroke:
        s += (' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"'
              % (stroke, _n(width)))
    if opacity is not None:
        s += ' opacity="%s"' % _n(opacity)
    if extra:
        s += " " + extra
    return s


def circle(cx, cy, r, fill=WHITE, stroke=OUTLINE, width=STROKE, **kw):
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (
        _n(cx), _n(cy), _n(r), style(fill, stroke, width, **kw))


def ellipse(cx, cy, rx, ry, fill=WHITE, stroke=OUTLINE, width=STROKE, rotate=0, **kw):
    t = ' transform="rotate(%s %s %s)"' % (_n(rotate), _n(cx), _n(cy)) if rotate else ""
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s %s/>' % (
        _n(cx), _n(cy), _n(rx), _n(ry), t, style(fill, stroke, width, **kw))


def rect(x, y, w, h, r=0, fill=WHITE, stroke=OUTLINE, width=STROKE, **kw):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>' % (
        _n(x), _n(y), _n(w), _n(h), _n(r), style(fill, stroke, width, **kw))


def path(d, fill=WHITE, stroke=OUTLINE, width=STROKE, **kw):
    return '<path d="%s" %s/>' % (d, style(fill, stroke, width, **kw))


def group(body, transform=None, opacity=None, clip=None):
    a = ""
    if transform:
        a += ' transform="%s"' % transform
    if opacity is not None:
        a += ' opacity="%s"' % _n(opacity)
    if clip:
        a += ' clip-path="url(#%s)"' % clip
    return "<g%s>%s</g>" % (a, body)


def shade(hex_colour, factor):
    """The colour darkened (factor < 1) or lightened towards white (factor > 1)."""
    h = hex_colour.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    if factor <= 1:
        r, g, b = (int(round(c * factor)) for c in (r, g, b))
    else:
        t = min(1.0, factor - 1)
        r, g, b = (int(round(c + (255 - c) * t)) for c in (r, g, b))
    return "#%02X%02X%02X" % (r, g, b)


# ---------------------------------------------------------------- faces
# A face is drawn around an anchor (cx, cy) = the point between the eyes; `u` is the unit
# size (eye radius). Every helper returns SVG text, outlines in OUTLINE.

def eyes(cx, cy, spacing, u, kind="open", width=None):
    """Two eyes `spacing` apart. kind: open (dark oval with two shines), closed (downward
    arcs, asleep or blinking), happy (upward arcs, laughing), cry (squeezed shut, tilted
    arcs), wide (open, bigger shine, surprise)."""
    w = width or max(2.5, u * 0.45)
    out = []
    for side in (-1, 1):
        x = cx + side * spacing / 2.0
        if kind in ("open", "wide"):
            ry = u * (1.25 if kind == "wide" else 1.15)
            out.append(ellipse(x, cy, u, ry, fill=OUTLINE, stroke=None))
            out.append(circle(x + u * 0.35, cy - u * 0.45, u * (0.42 if kind == "wide" else 0.36),
                              fill=WHITE, stroke=None))
            out.append(circle(x - u * 0.35, cy + u * 0.45, u * 0.16, fill=WHITE, stroke=None))
        elif kind == "closed":
            out.append(path("M%s %s Q%s %s %s %s" % (
                _n(x - u), _n(cy), _n(x), _n(cy + u * 0.95), _n(x + u), _n(cy)),
                fill="none", width=w))
            # tiny lashes
            out.append(path("M%s %s l%s %s" % (_n(x + side * u * 0.9), _n(cy + u * 0.1),
                                               _n(side * u * 0.35), _n(-u * 0.25)),
                            fill="none", width=w * 0.8))
        elif kind == "happy":
            out.append(path("M%s %s Q%s %s %s %s" % (
                _n(x - u), _n(cy + u * 0.3), _n(x), _n(cy - u * 0.9), _n(x + u), _n(cy + u * 0.3)),
                fill="none", width=w))
        elif kind == "cry":
            # ">  <" squeezed eyes
            ix = x - side * u * 0.9
            ox = x + side * u * 0.9
            out.append(path("M%s %s L%s %s L%s %s" % (
                _n(ox), _n(cy - u * 0.8), _n(ix), _n(cy), _n(ox), _n(cy + u * 0.8)),
                fill="none", width=w))
        else:
            raise ValueError(kind)
    return "".join(out)


def brows(cx, cy, spacing, u, kind="calm", width=None, colour=OUTLINE):
    """Eyebrows above eyes at (cx, cy). kind: calm (soft arcs), angry (inner ends down),
    sad (inner ends up)."""
    w = width or max(2.5, u * 0.45)
    out = []
    for side in (-1, 1):
        x = cx + side * spacing / 2.0
        y = cy - u * 2.1
        if kind == "calm":
            d = "M%s %s Q%s %s %s %s" % (_n(x - u), _n(y + u * 0.2), _n(x), _n(y - u * 0.4),
                                         _n(x + u), _n(y + u * 0.2))
        else:
            inner, outer = x - side * u * 1.0, x + side * u * 1.0
            dy = u * 0.55 if kind == "angry" else -u * 0.55
            d = "M%s %s L%s %s" % (_n(outer), _n(y - dy * 0.4), _n(inner), _n(y + dy))
        out.append(path(d, fill="none", stroke=colour, width=w))
    return "".join(out)


def mouth(cx, cy, u, kind="smile", width=None, inside=ROSE):
    """A mouth centred at (cx, cy). kind: smile (curve), grin (open laughing D shape with
    tongue), open (round 'o', eating or calling), eat (wide open, chewing), chew (closed,
    puffed: small wavy line), cry (wide open downturned, tongue), frown (downturned curve),
    pout (small flat o)."""
    w = width or max(2.5, u * 0.45)
    if kind == "smile":
        return path("M%s %s Q%s %s %s %s" % (_n(cx - u * 1.4), _n(cy - u * 0.3), _n(cx),
                                           _n(cy + u * 1.1), _n(cx + u * 1.4), _n(cy - u * 0.3)),
                    fill="none", width=w)
    if kind == "grin":
        d = "M%s %s Q%s %s %s %s Z" % (_n(cx - u * 1.5), _n(cy - u * 0.4), _n(cx),
                                       _n(cy + u * 2.2), _n(cx + u * 1.5), _n(cy - u * 0.4))
        return (path(d, fill=inside, width=w)
                + ellipse(cx, cy + u * 0.7, u * 0.7, u * 0.35, fill=PINK, stroke=None))
    if kind == "open":
        return (ellipse(cx, cy, u * 0.8, u * 0.95, fill=inside, width=w)
                + ellipse(cx, cy + u * 0.45, u * 0.45, u * 0.25, fill=PINK, stroke=None))
    if kind == "eat":
        return (ellipse(cx, cy, u * 1.15, u * 1.1, fill=inside, width=w)
                + ellipse(cx, cy + u * 0.5, u * 0.65, u * 0.35, fill=PINK, stroke=None))
    if kind == "chew":
        return path("M%s %s q%s %s %s %s q%s %s %s %s" % (
            _n(cx - u * 0.9), _n(cy), _n(u * 0.45), _n(u * 0.6), _n(u * 0.9), 0,
            _n(u * 0.45), _n(u * 0.6), _n(u * 0.9), 0), fill="none", width=w)
    if kind == "cry":
        d = "M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            _n(cx - u * 1.3), _n(cy + u * 1.0), _n(cx), _n(cy - u * 1.4), _n(cx + u * 1.3),
            _n(cy + u * 1.0), _n(cx), _n(cy + u * 0.6), _n(cx - u * 1.3), _n(cy + u * 1.0))
        return (path(d, fill=inside, width=w)
                + ellipse(cx, cy + u * 0.55, u * 0.55, u * 0.22, fill=PINK, stroke=None))
    if kind == "frown":
        return path("M%s %s Q%s %s %s %s" % (_n(cx - u * 1.2), _n(cy + u * 0.5), _n(cx),
                                           _n(cy - u * 0.6), _n(cx + u * 1.2), _n(cy + u * 0.5)),
                    fill="none", width=w)
    if kind == "pout":
        return ellipse(cx, cy, u * 0.55, u * 0.45, fill=inside, width=w)
    raise ValueError(kind)


def cheeks(cx, cy, spacing, r, puffed=False):
    """Blush ovals at 60 % opacity; puffed cheeks are rounder, bigger and get a shine."""
    out = []
    for side in (-1, 1):
        x = cx + side * spacing / 2.0
        if puffed:
            out.append(ellipse(x, cy, r * 1.35, r * 1.1, fill=BLUSH, stroke=None,
                               opacity=BLUSH_OPACITY))
            out.append(ellipse(x - side * r * 0.3, cy - r * 0.4, r * 0.35, r * 0.2, fill=WHITE,
                               stroke=None, opacity=0.7))
        else:
            out.append(ellipse(x, cy, r * 1.1, r * 0.75, fill=BLUSH, stroke=None,
                               opacity=BLUSH_OPACITY))
    return "".join(out)


def tear(x, y, s):
    """A sky-blue tear drop of size s hanging from (x, y)."""
    d = "M%s %s Q%s %s %s %s A%s %s 0 1 1 %s %s Q%s %s %s %s Z" % (
        _n(x), _n(y), _n(x + s * 0.2), _n(y + s * 0.6), _n(x + s * 0.5), _n(y + s * 1.1),
        _n(s * 0.5), _n(s * 0.5), _n(x - s * 0.5), _n(y + s * 1.1), _n(x - s * 0.2),
        _n(y + s * 0.6), _n(x), _n(y))
    return path(d, fill=SKY, width=max(2, s * 0.12))


# expression -> (eyes, mouth, brows or None, puffed cheeks, tears)
_EXPRESSIONS = {
    "common": ("open", "smile", None, False, False),
    "close_eye": ("closed", "smile", None, False, False),
    "sleep": ("closed", "pout", None, False, False),
    "smile": ("happy", "grin", None, False, False),
    "cry": ("cry", "cry", "sad", False, True),
    "eat": ("open", "eat", None, False, False),
    "eat_open": ("happy", "eat", None, False, False),
    "suck": ("closed", "pout", None, True, False),
    "puff": ("open", "chew", None, True, False),
    "angry": ("open", "frown", "angry", True, False),
    "air": ("wide", "open", None, True, False),
}


def face(cx, cy, u, expression="common", spacing=None, with_brows=False):
    """A whole face: eyes at (cx, cy), mouth and cheeks below, scaled by u (eye radius).
    expressions: common, close_eye, sleep, smile, cry, eat, eat_open, suck, puff, angry, air."""
    e, m, b, puffed, tears = _EXPRESSIONS[expression]
    sp = spacing or u * 6.2
    out = [cheeks(cx, cy + u * 2.0, sp * 1.25, u * 1.3, puffed)]
    out.append(eyes(cx, cy, sp, u, e))
    if b or with_brows:
        out.append(brows(cx, cy, sp, u, b or "calm"))
    out.append(mouth(cx, cy + u * 2.6, u, m))
    if tears:
        for side in (-1, 1):
            out.append(tear(cx + side * (sp / 2.0 + u * 0.6), cy + u * 0.9, u * 1.2))
    return "".join(out)
