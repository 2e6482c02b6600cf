"""The game's music: public-domain melodies in our own soft arrangements.

Each piece is written as melody lines in a small note language plus one chord per harmonic
step, and an arrangement that says which General MIDI instruments play what. `arrange`
returns MIDI tracks for one pass through the piece; music.py repeats and renders them.

Note language: "C5/1" is C in octave 5 for one beat, "F#4/.5" half a beat, "r/2" a rest.
"|" marks bar lines; every bar is checked against the metre, so a typo cannot slip by.
"""
from midi import Track

NAMES = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}
CHORDS = {  # intervals above the root
    '': (0, 4, 7), 'm': (0, 3, 7), '7': (0, 4, 7, 10), 'maj7': (0, 4, 7, 11), 'sus4': (0, 5, 7),
}

# General MIDI programs (0-based)
PIANO, CELESTA, GLOCKENSPIEL, MUSIC_BOX, VIBRAPHONE, MARIMBA, XYLOPHONE = 0, 8, 9, 10, 11, 12, 13
NYLON_GUITAR, ACOUSTIC_BASS, PIZZICATO, HARP, STRINGS, SLOW_STRINGS = 24, 32, 45, 46, 48, 49
FLUTE, WARM_PAD = 73, 89


def key(name):
    """'C#5' -> MIDI key number (C4 = 60)."""
    letter, rest = name[0], name[1:]
    shift = 0
    while rest and rest[0] in '#b':
        shift += 1 if rest[0] == '#' else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + NAMES[letter] + shift


def parse(line, bar_beats, pickup=0.0):
    """Parses a melody line into (start, length, key or None) and checks every bar's length.

    `pickup` is the length of an incomplete first bar (0 = the line starts on a downbeat)."""
    notes, now = [], 0.0
    bars = [b.split() for b in line.split('|')]
    for i, bar in enumerate(bars):
        start = now
        for tok in bar:
            name, length = tok.split('/')
            length = float(length)
            notes.append((now, length, None if name == 'r' else key(name)))
            now += length
        expected = pickup if (i == 0 and pickup) else bar_beats
        if bar and abs((now - start) - expected) > 1e-9 and i != len(bars) - 1:
            raise ValueError(f'bar {i + 1} lasts {now - start} beats, not {expected}: {bar}')
    return notes, now


def chord_keys(name, octave):
    """'G7' -> the chord's keys with the root in the given octave."""
    root = name[0] + (name[1] if len(name) > 1 and name[1] in '#b' else '')
    quality = name[len(root):]
    base = key(f'{root}{octave}')
    return [base + i for i in CHORDS[quality]]


class Song:
    def __init__(self, title, bpm, bar_beats, melody, chords, step, pickup=0.0, meter=(4, 4)):
        self.title, self.bpm, self.bar_beats, self.meter = title, bpm, bar_beats, meter
        self.melody, self.length = parse(melody, bar_beats, pickup)
        self.chords = chords.split()   # one chord per `step` beats, counted from the first downbeat
        self.step = step
        self.pickup = pickup

    def chord_at(self, beat):
        i = int((beat + 1e-9) // self.step)
        return self.chords[min(i, len(self.chords) - 1)]


# --- the melodies -------------------------------------------------------------------------

TWINKLE = Song(
    'Twinkle Twinkle', 92, 4,
    'C5/1 C5/1 G5/1 G5/1 | A5/1 A5/1 G5/2 | F5/1 F5/1 E5/1 E5/1 | D5/1 D5/1 C5/2 |'
    'G5/1 G5/1 F5/1 F5/1 | E5/1 E5/1 D5/2 | G5/1 G5/1 F5/1 F5/1 | E5/1 E5/1 D5/2 |'
    'C5/1 C5/1 G5/1 G5/1 | A5/1 A5/1 G5/2 | F5/1 F5/1 E5/1 E5/1 | D5/1 D5/1 C5/2',
    'C C F C F C G C  C F C G C F C G  C C F C F C G C', 2)

BRAHMS = Song(
    'Brahms Lullaby', 80, 3,
    'E5/.5 E5/.5 | G5/1.5 E5/.5 E5/1 | G5/2 E5/.5 G5/.5 | C6/1 B5/1.5 A5/.5 | A5/1 G5/1 D5/.5 E5/.5 |'
    'F5/1 D5/1 D5/.5 E5/.5 | F5/2 D5/.5 F5/.5 | B5/.5 A5/.5 G5/1 B5/1 | C6/2 C5/.5 C5/.5 |'
    'C6/2 A5/.5 F5/.5 | G5/2 E5/.5 C5/.5 | F5/1 G5/1 A5/1 | G5/2 C5/.5 C5/.5 |'
    'C6/2 A5/.5 F5/.5 | G5/2 E5/.5 C5/.5 | F5/1 E5/1 D5/1 | C5/3',
    'C C G7 C G7 G7 G7 C F C F C F C G7 C', 3, pickup=1.0, meter=(3, 4))

HUSH = Song(
    'Hush Little Baby', 84, 4,
    'G5/1 E5/.5 E5/.5 E5/1 F5/1 | E5/1 D5/1 D5/2 | G5/1 D5/.5 D5/.5 D5/1 E5/1 | D5/1 C5/1 C5/2',
    'C C G7 G7 G7 G7 C C', 2)

SLEEPING = Song(  # the round known as "Are You Sleeping"
    'Are You Sleeping', 96, 4,
    'C5/1 D5/1 E5/1 C5/1 | C5/1 D5/1 E5/1 C5/1 | E5/1 F5/1 G5/2 | E5/1 F5/1 G5/2 |'
    'G5/.5 A5/.5 G5/.5 F5/.5 E5/1 C5/1 | G5/.5 A5/.5 G5/.5 F5/.5 E5/1 C5/1 |'
    'C5/1 G4/1 C5/2 | C5/1 G4/1 C5/2',
    'C C C C C C C C', 4)

MARY = Song(
    'Mary Had a Little Lamb', 96, 4,
    'E5/1 D5/1 C5/1 D5/1 | E5/1 E5/1 E5/2 | D5/1 D5/1 D5/2 | E5/1 G5/1 G5/2 |'
    'E5/1 D5/1 C5/1 D5/1 | E5/1 E5/1 E5/1 E5/1 | D5/1 D5/1 E5/1 D5/1 | C5/4',
    'C C G C C C G C', 4)

ROW = Song(  # 6/8, counted in eighths
    'Row Row Row Your Boat', 276, 6,
    'C5/3 C5/3 | C5/2 D5/1 E5/3 | E5/2 D5/1 E5/2 F5/1 | G5/6 |'
    'C6/1 C6/1 C6/1 G5/1 G5/1 G5/1 | E5/1 E5/1 E5/1 C5/1 C5/1 C5/1 | G5/2 F5/1 E5/2 D5/1 | C5/6',
    'C C C C C C C G7 C C C C G7 G7 C C', 3, meter=(6, 8))


# --- accompaniment figures ------------------------------------------------------------------

def bass(track, song, offset, bars, vel=62, octave=2, beats=None):
    """A soft root (and fifth) at the given beats of every bar."""
    beats = beats or [0]
    for b in range(bars):
        for j, at in enumerate(beats):
            t = b * song.bar_beats + at
            ch = song.chord_at(t)
            root = chord_keys(ch, octave)[0]
            k = root if j % 2 == 0 else root + 7
            nxt = beats[j + 1] if j + 1 < len(beats) else song.bar_beats
            track.note(offset + t, (nxt - at) * 0.95, k, vel)


def arpeggio(track, song, offset, bars, vel=48, octave=4, pattern=(0, 1, 2, 3, 2, 1), unit=0.5):
    """Broken chords in even notes; pattern indexes the chord tones upwards across octaves."""
    per_bar = int(round(song.bar_beats / unit))
    for b in range(bars):
        for i in range(per_bar):
            t = b * song.bar_beats + i * unit
            tones = chord_keys(song.chord_at(t), octave)[:3]
            idx = pattern[i % len(pattern)]
            k = tones[idx % 3] + 12 * (idx // 3)
            accent = 8 if i == 0 else 0
            track.note(offset + t, unit * 1.8, k, vel + accent)


def pad(track, song, offset, bars, vel=34, octave=4):
    """Sustained chords, one per harmonic step."""
    steps = int(round(bars * song.bar_beats / song.step))
    for s in range(steps):
        t = s * song.step
        for k in chord_keys(song.chord_at(t), octave)[:3]:
            track.note(offset + t, song.step, k, vel)


def offbeat_chords(track, song, offset, bars, vel=52, octave=4, beats=(1.5, 4.5), length=0.6):
    """Short chords on the off-beats: the bounce of the title tune."""
    for b in range(bars):
        for at in beats:
            t = b * song.bar_beats + at
            for k in chord_keys(song.chord_at(t), octave)[:3]:
                track.note(offset + t, length, k, vel)


def melody(track, song, offset, vel=84, transpose=0, staccato=1.0, first=None, last=None):
    """The tune itself; `first`/`last` limit it to a beat range (for rounds and endings)."""
    for start, length, k in song.melody:
        if k is None:
            continue
        if first is not None and start < first:
            continue
        if last is not None and start >= last:
            continue
        track.note(offset + start, length * staccato, k + transpose, vel)


# --- the arrangements: each returns (tracks, pass length in beats) ---------------------------

def arrange_twinkle():
    s = TWINKLE
    bars = int(s.length // s.bar_beats)
    intro = 2 * s.bar_beats
    box, cel, bas, strings = (Track(0, MUSIC_BOX, 100, 60, 50), Track(1, CELESTA, 80, 76, 50),
                              Track(2, ACOUSTIC_BASS, 78, 64, 30), Track(3, SLOW_STRINGS, 60, 64, 60))
    piano = Track(4, PIANO, 82, 54, 50)
    total = intro + 2 * s.length + 2 * s.bar_beats
    # intro: two bars of celesta arpeggio on C
    intro_song = Song('', s.bpm, 4, 'r/4 | r/4', 'C C C C', 2)
    arpeggio(cel, intro_song, 0, 2, 44)
    bass(bas, intro_song, 0, 2, 56)
    # first pass: music box tune, celesta arpeggios; second: soft piano tune, music box arpeggios
    p1, p2 = intro, intro + s.length
    melody(box, s, p1, 88)
    arpeggio(cel, s, p1, bars, 42)
    bass(bas, s, p1, bars, 58, beats=[0, 2])
    melody(piano, s, p2, 70)
    melody(box, s, p2, 52, transpose=12)
    arpeggio(cel, s, p2, bars, 38, pattern=(0, 2, 4, 2))
    pad(strings, s, p2, bars, 30)
    bass(bas, s, p2, bars, 58, beats=[0, 2])
    # ending: two bars of C, the last chord rings into the loop
    end = Song('', s.bpm, 4, 'r/4 | r/4', 'C C C C', 2)
    arpeggio(cel, end, p2 + s.length, 1, 36)
    for k in (60, 64, 67, 72):
        box.note(p2 + s.length + 4, 3.5, k, 50)
    bass(bas, end, p2 + s.length, 2, 50, beats=[0])
    return [box, cel, bas, strings, piano], total


def arrange_brahms():
    s = BRAHMS
    bars = int(round((s.length - s.pickup) / s.bar_beats))  # whole bars after the pickup
    box, harp, bas, strings = (Track(0, MUSIC_BOX, 100, 60, 60), Track(1, HARP, 78, 74, 55),
                               Track(2, ACOUSTIC_BASS, 72, 64, 40), Track(3, SLOW_STRINGS, 58, 64, 70))
    cel = Track(4, CELESTA, 86, 54, 60)
    acc = Song('', s.bpm, 3, '', ' '.join(s.chords), 3, meter=(3, 4))
    still = Song('', s.bpm, 3, '', 'C G7 C C', 3, meter=(3, 4))
    # two bars of harp, the tune (its pickup in the last beat before it), one bar of rest on C,
    # the tune again on celesta with strings, and a last chord that rings into the loop
    first = 2 * s.bar_beats
    second = first + bars * 3 + 3
    arpeggio(harp, still, 0, 2, 44)
    bass(bas, still, 0, 2, 54)
    melody(box, s, first - s.pickup, 86)
    arpeggio(harp, acc, first, bars, 40)
    bass(bas, acc, first, bars, 54)
    arpeggio(harp, still, second - 3, 1, 38)
    bass(bas, still, second - 3, 1, 50)
    melody(cel, s, second - s.pickup, 80)
    melody(box, s, second - s.pickup, 46, transpose=12)
    arpeggio(harp, acc, second, bars, 38)
    pad(strings, acc, second, bars, 28)
    bass(bas, acc, second, bars, 54)
    tail = second + bars * 3
    for k in (60, 64, 67, 72):
        harp.note(tail, 5.5, k, 44)
    bas.note(tail, 5.5, 36, 50)
    return [box, harp, bas, strings, cel], tail + 6


def arrange_hush():
    s = HUSH
    verse = s.length  # four bars
    bars = 4
    lead = [(MUSIC_BOX, 86, 0), (CELESTA, 82, 0), (VIBRAPHONE, 76, 0), (MUSIC_BOX, 80, 12),
            (PIANO, 70, 0), (MUSIC_BOX, 84, 0)]
    box, gtr, bas, strings = (Track(0, MUSIC_BOX, 100, 60, 55), Track(1, NYLON_GUITAR, 70, 76, 45),
                              Track(2, ACOUSTIC_BASS, 74, 64, 35), Track(3, SLOW_STRINGS, 56, 64, 65))
    others = {CELESTA: Track(4, CELESTA, 86, 54, 55), VIBRAPHONE: Track(5, VIBRAPHONE, 80, 54, 55),
              PIANO: Track(6, PIANO, 80, 54, 50)}
    intro = s.bar_beats
    intro_song = Song('', s.bpm, 4, 'r/4', 'C C', 2)
    arpeggio(gtr, intro_song, 0, 1, 42, octave=3, pattern=(0, 1, 2, 3, 4, 3, 2, 1))
    bass(bas, intro_song, 0, 1, 54)
    for v, (prog, vel, tr) in enumerate(lead):
        at = intro + v * verse
        melody(box if prog == MUSIC_BOX else others[prog], s, at, vel, transpose=tr)
        if v in (2, 3):
            melody(box, s, at, 40, transpose=12 if tr == 0 else 0)
        arpeggio(gtr, s, at, bars, 40, octave=3, pattern=(0, 1, 2, 3, 4, 3, 2, 1))
        bass(bas, s, at, bars, 56, beats=[0, 2])
        if v >= 2:
            pad(strings, s, at, bars, 26)
    end = intro + len(lead) * verse
    for k in (48, 55, 60, 64):
        gtr.note(end, 3.8, k, 40)
    bas.note(end, 3.8, 36, 48)
    return [box, gtr, bas, strings] + list(others.values()), end + 4


def arrange_sleeping():
    s = SLEEPING
    bars = 8
    v1, v2, v3 = (Track(0, MUSIC_BOX, 100, 48, 55), Track(1, CELESTA, 90, 80, 55),
                  Track(2, VIBRAPHONE, 72, 64, 55))
    bas, harp = Track(3, ACOUSTIC_BASS, 70, 64, 35), Track(4, HARP, 70, 64, 50)
    intro = 2 * s.bar_beats
    # a round: the music box sings three times, the celesta follows two bars behind twice,
    # the vibraphone joins for the middle pass, four bars behind
    for n in range(3):
        melody(v1, s, intro + n * s.length, 84)
    for n in range(2):
        melody(v2, s, intro + s.length + 2 * s.bar_beats + n * s.length, 66)
    melody(v3, s, intro + s.length + 4 * s.bar_beats, 52, transpose=-12)
    total_bars = 2 + 3 * bars + 2
    drone = Song('', s.bpm, 4, '', ' '.join(['C G'] * total_bars), 2)
    bass(bas, drone, 0, total_bars, 52, beats=[0, 2])
    arpeggio(harp, drone, 0, total_bars - 1, 34, octave=3, pattern=(0, 1, 2, 3))
    end = (total_bars - 1) * s.bar_beats
    for k in (48, 55, 60, 64):
        harp.note(end, 3.8, k, 40)
    return [v1, v2, v3, bas, harp], total_bars * s.bar_beats


def arrange_mary_room():
    """The room tune: soft, steady and meant to loop without a seam (no ending)."""
    s = MARY
    bars = 8
    vib, piano, bas, strings = (Track(0, VIBRAPHONE, 84, 56, 55), Track(1, PIANO, 74, 72, 45),
                                Track(2, ACOUSTIC_BASS, 70, 64, 30), Track(3, WARM_PAD, 52, 64, 60))
    box = Track(4, MUSIC_BOX, 80, 64, 55)
    melody(vib, s, 0, 72)
    melody(box, s, s.length, 70)
    melody(vib, s, s.length, 44, transpose=-12)
    for n in range(2):
        arpeggio(piano, s, n * s.length, bars, 38, octave=3, pattern=(0, 1, 2, 3, 4, 3, 2, 1))
        bass(bas, s, n * s.length, bars, 52, beats=[0, 2])
        pad(strings, s, n * s.length, bars, 24)
    return [vib, piano, bas, strings, box], 2 * s.length


def arrange_row_title():
    """The title tune: a bouncy "Row Row Row Your Boat", a round in its third pass."""
    s = ROW
    bars = 8
    mar, glock, pizz, piano = (Track(0, MARIMBA, 100, 56, 40), Track(1, GLOCKENSPIEL, 60, 76, 45),
                               Track(2, PIZZICATO, 84, 64, 30), Track(3, PIANO, 66, 72, 35))
    box = Track(4, MUSIC_BOX, 84, 84, 45)
    perc = Track(9, None)
    intro = 2 * s.bar_beats
    for n in range(4):
        at = intro + n * s.length
        melody(mar, s, at, 92, staccato=0.8)
        if n == 1:
            melody(glock, s, at, 58, transpose=0, staccato=0.6)
        if n == 3:
            melody(glock, s, at, 50, staccato=0.6)
    melody(box, s, intro + 2 * s.length + 2 * s.bar_beats, 72, staccato=0.8)  # the round's second voice
    total_bars = 2 + 4 * bars + 1
    acc = Song('', s.bpm, 6, '', ' '.join(['C C'] * 2 + s.chords * 4 + ['C C']), 3, meter=(6, 8))
    bass(pizz, acc, 0, total_bars, 70, beats=[0, 3])
    offbeat_chords(piano, acc, 0, total_bars, 40, beats=(1, 2, 4, 5), length=0.5)
    for b in range(total_bars - 1):  # a soft shaker on the beats
        for at, v in ((0, 34), (3, 28)):
            perc.note(b * 6 + at, 0.5, 70, v)
    return [mar, glock, pizz, piano, box, perc], total_bars * s.bar_beats


# file name (as the player shows it) -> (arrangement, bpm, metre)
PIECES = {
    'start_bg': (arrange_row_title, ROW),
    'gamebg': (arrange_mary_room, MARY),
    'Twinkle Twinkle': (arrange_twinkle, TWINKLE),
    'Brahms Lullaby': (arrange_brahms, BRAHMS),
    'Hush Little Baby': (arrange_hush, HUSH),
    'Are You Sleeping': (arrange_sleeping, SLEEPING),
}
SONG_LIST = ['Brahms Lullaby', 'Twinkle Twinkle', 'Hush Little Baby', 'Are You Sleeping']
