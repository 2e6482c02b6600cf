"""Ships the two fonts the game opens by file name, with TrueType (glyf) outlines, and their
licences beside them. Usage: fonts.py RESOURCES WORKDIR (needs Debian's python3-fonttools).

"Comic Sans MS Bold.ttf" is Comic Neue Bold, converted from its OpenType/CFF file: the cubic
outlines become quadratic ones (fontTools' cu2qu), which is what the glyf table holds.
"Marker Felt.ttf" is Leckerli One, a round hand-lettered font, copied unchanged (it is already
TrueType; its Reserved Font Names forbid shipping a modified copy under its name, and we do not
modify it). Both are under the SIL Open Font License 1.1; Comic Neue declares no Reserved Font
Name, so the converted copy keeps its own name inside the file.
"""
import os
import shutil
import sys

from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable

COMIC = '/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf'
LECKERLI = '/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf'
FONTS = [  # (file the game opens, source, Debian copyright file with the licence text)
    ('Comic Sans MS Bold.ttf', COMIC, '/usr/share/doc/fonts-comic-neue/copyright'),
    ('Marker Felt.ttf', LECKERLI, '/usr/share/doc/fonts-leckerli-one/copyright'),
]


def cff_to_glyf(font):
    """Replaces the CFF table by glyf/loca with quadratic outlines (max error 1 font unit)."""
    order = font.getGlyphOrder()
    glyph_set = font.getGlyphSet()
    glyphs = {}
    for name in order:
        pen = TTGlyphPen(glyph_set)
        glyph_set[name].draw(Cu2QuPen(pen, 1.0, reverse_direction=True))
        glyphs[name] = pen.glyph()
    font['loca'] = newTable('loca')
    font['glyf'] = glyf = newTable('glyf')
    glyf.glyphOrder = order
    glyf.glyphs = glyphs
    del font['CFF ']
    if 'VORG' in font:
        del font['VORG']
    glyf.compile(font)
    hmtx = font['hmtx']
    for name, g in glyphs.items():  # left side bearings follow the new outlines' xMin
        advance, _ = hmtx[name]
        hmtx[name] = (advance, getattr(g, 'xMin', 0) if g.numberOfContours else 0)
    maxp = font['maxp'] = newTable('maxp')
    maxp.tableVersion = 0x00010000
    for field in ('maxZones', 'maxTwilightPoints', 'maxStorage', 'maxFunctionDefs',
                  'maxInstructionDefs', 'maxStackElements', 'maxSizeOfInstructions',
                  'maxComponentElements'):
        setattr(maxp, field, 0)
    maxp.maxZones = 1
    post = font['post']
    post.formatType = 2.0
    post.extraNames, post.mapping, post.glyphOrder = [], {}, order
    font.sfntVersion = '\x00\x01\x00\x00'


def main():
    res = sys.argv[1]
    out = os.path.join(res, 'fonts')
    os.makedirs(out, exist_ok=True)
    lines = []
    for target, source, licence in FONTS:
        path = os.path.join(out, target)
        if source.endswith('.otf'):
            font = TTFont(source)
            cff_to_glyf(font)
            font.save(path, reorderTables=True)
        else:
            shutil.copyfile(source, path)
        check = TTFont(path)
        assert 'glyf' in check and 'CFF ' not in check, target
        text_name = target[:-4] + ' - licence.txt'
        family = check['name'].getDebugName(4)
        with open(licence, encoding='utf-8') as f:
            body = f.read()
        with open(os.path.join(out, text_name), 'w', encoding='utf-8') as f:
            f.write(f'"{target}" is the font {family}, shipped under the SIL Open Font License 1.1.\n'
                    f'Its copyright and licence, as distributed by Debian:\n\n{body}')
        lines.append(f'fonts\t{target}\t-\t' + ('AlertViewLayer' if 'Comic' in target else 'EatMusicPlayer'))
        lines.append(f'fonts\t{text_name}\t-\t-')
    with open(os.path.join(sys.argv[2], 'fonts.manifest'), 'w') as m:
        m.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
