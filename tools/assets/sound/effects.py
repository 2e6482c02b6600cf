"""Every sound effect of the game. Usage: effects.py RESOURCES WORKDIR

Musical cues (buttons, jingles, the drum) are tiny MIDI scores played by the General MIDI
soundfont; noises, bubbles and the baby's and mother's sounds are synthesised sample by sample
(dsp.py). sox then adds a touch of room and sets the level, lame makes mono mp3 (encode.py).
Loops are made seamless (crossfaded) and sized to the animations they go with.
"""
import math
import os
import random
import subprocess
import sys
from concurrent.futures import ProcessPoolExecutor

import dsp
import encode
import midi
from dsp import biquad, curve, decay, env, mix_into, n, noise, sine, silence, voice
from songs import (CELESTA, GLOCKENSPIEL, HARP, MARIMBA, MUSIC_BOX, VIBRAPHONE, XYLOPHONE,
                   key)

SOUNDFONT = '/usr/share/sounds/sf2/FluidR3_GM.sf2'
CLARINET, OCARINA = 71, 79
EFFECTS = {}  # file name -> (folder, classes, maker)


def effect(name, classes, folder='Audio/studio basic'):
    def register(fn):
        EFFECTS[name] = (folder, classes, fn)
        return fn
    return register


# --- little scores for the soundfont: notes as (seconds, length, key name or number, velocity) --

def score(parts, length):
    """parts: list of (program or 'drums', [(t, dur, key, vel)]). Returns a marker for render."""
    return ('midi', parts, length)


def _k(k):
    return key(k) if isinstance(k, str) else k


@effect('home.mp3', 'GameBaseScene')
def home():
    return score([(MARIMBA, [(0, .3, 'G5', 90), (0.09, .5, 'C5', 96)])], 0.7)


@effect('reset.mp3', 'GameBaseScene')
def reset():
    notes = [(i * 0.045, .5, k, 70 - i * 4) for i, k in enumerate(['C6', 'A5', 'G5', 'E5', 'D5', 'C5'])]
    return score([(HARP, notes)], 0.9)


@effect('next.mp3', 'GameBaseScene,ShowerScene,RaceGameScene')
def next_():
    return score([(MARIMBA, [(0, .3, 'C5', 90), (0.11, .6, 'G5', 100)]),
                  (GLOCKENSPIEL, [(0.11, .5, 'G6', 40)])], 0.8)


@effect('previous.mp3', 'GameBaseScene')
def previous():
    return score([(MARIMBA, [(0, .3, 'G5', 90), (0.11, .6, 'C5', 96)])], 0.8)


@effect('Start.mp3', 'HomeScene')
def start():
    run = [(i * 0.07, .5, k, 92) for i, k in enumerate(['C5', 'E5', 'G5', 'C6'])]
    return score([(XYLOPHONE, run), (GLOCKENSPIEL, [(0.28, .9, 'C7', 60), (0.28, .9, 'G6', 50)])], 1.3)


@effect('tap.mp3', 'EatScene')
def tap():
    return score([(MARIMBA, [(0, .25, 'E6', 96)])], 0.4)


@effect('tap_category.mp3', 'BabyChooseScene')
def tap_category():
    return score([(CELESTA, [(0, .6, 'E6', 90), (0.08, .8, 'A6', 80)])], 0.9)


@effect('complete.mp3', 'EatScene,BabyOnBed,ShowerScene,BeautifyScene,RaceGameScene')
def complete():
    up = ['C5', 'E5', 'G5', 'C6', 'E6', 'G6']
    run = [(i * 0.11, .4, k, 96) for i, k in enumerate(up)]
    chord = [(0.7, 1.6, k, 78) for k in ('C5', 'E5', 'G5', 'C6')]
    bells = [(0.7 + i * 0.06, 1.2, k, 56) for i, k in enumerate(['C7', 'G6', 'E7', 'C7'])]
    return score([(XYLOPHONE, run), (VIBRAPHONE, chord), (GLOCKENSPIEL, bells),
                  ('drums', [(0.7, 1.5, 81, 60)])], 2.6)


@effect('star_particle.mp3', 'RoomChooseScene,BeautifyBaby')
def star_particle():
    rng = random.Random(7)
    pent = ['C6', 'D6', 'E6', 'G6', 'A6', 'C7', 'D7', 'E7']
    notes = [(i * 0.07 + rng.uniform(0, 0.02), .6, rng.choice(pent), 70 - i * 3) for i in range(10)]
    return score([(CELESTA, notes), (GLOCKENSPIEL, [(0, 1.0, 'E7', 40)]),
                  ('drums', [(0, 1.2, 81, 44)])], 1.5)


@effect('temperature.mp3', 'Thermometer')
def temperature():
    # a little scale that climbs with the thermometer's column (2 s)
    scale = ['C5', 'D5', 'E5', 'F5', 'G5', 'A5', 'B5', 'C6']
    notes = [(i * 0.25, .4, k, 64 + i * 3) for i, k in enumerate(scale)]
    return score([(CELESTA, notes), (MUSIC_BOX, [(2.0, 1.0, 'C7', 50)])], 2.8)


@effect('weight.mp3', 'ScaleModel')
def weight():
    # wooden ticks that speed up like the needle (slow start, fast end), then a ding at 2 s
    ticks, t = [], 0.0
    for i in range(40):
        t = 2.0 * ((i / 14) ** (1 / 5)) if i < 14 else None
        if t is None:
            break
        ticks.append((t, .1, 76 if i % 2 == 0 else 77, 50 + 3 * i))
    return score([('drums', ticks), (VIBRAPHONE, [(2.0, 1.0, 'G5', 80), (2.0, 1.0, 'C6', 80)])], 3.0)


@effect('beat.mp3', 'RaceGameScene')
def beat():
    return score([('drums', [(0, .3, 45, 110), (0, .2, 39, 30)])], 0.45)


@effect('failed.mp3', 'RaceGameScene')
def failed():
    # Another baby got there first: a soft "let's go again" that climbs and ends open, not a
    # falling sad tune, so a small child hears a cue to play again rather than a scolding.
    notes = [(0, .3, 'E4', 62), (0.3, .3, 'G4', 64), (0.6, .3, 'A4', 66), (0.95, 1.0, 'G4', 60)]
    return score([(MARIMBA, notes), (VIBRAPHONE, [(0.95, 1.3, 'C4', 40), (0.95, 1.3, 'E4', 40)])], 2.4)


# --- synthesised sounds --------------------------------------------------------------------

def dsp_sound(x, loop=False):
    return ('dsp', x, loop)


@effect('heart.mp3', 'HeartSensorTool')
def heart():
    # "lub-dub" on a 0.9 s cycle, the heart icon's beat; warm low thumps with a soft click
    out = silence(0.9)
    for at, f, g in ((0.0, 95, 1.0), (0.17, 120, 0.75)):
        length = 0.16
        pitch = curve([(0, f * 1.6), (0.05, f), (length, f * 0.8)], n(length))
        thump = [s * e for s, e in zip(sine(pitch, length), decay(length, 0.006, 0.045))]
        over = [s * e * 0.25 for s, e in zip(sine([p * 2.02 for p in pitch], length), decay(length, 0.004, 0.02))]
        mix_into(out, thump, at, g)
        mix_into(out, over, at, g)
    return dsp_sound(out[:n(0.9)], loop=True)


@effect('x-ray.mp3', 'XRayTool')
def xray():
    # a soft humming scanner: two low tones with a slow shimmer, 2 s, seamless
    length = 2.4
    rng = random.Random(3)
    base = [0.5 * a + 0.3 * b for a, b in zip(sine(110, length), sine(220.5, length))]
    shimmer = sine([660 + 30 * math.sin(dsp.TAU * 1.0 * i / dsp.RATE) for i in range(n(length))], length)
    wob = [0.75 + 0.25 * math.sin(dsp.TAU * 2.5 * i / dsp.RATE) for i in range(n(length))]
    air = biquad(noise(length, rng), 'bp', 1800, 2.0)
    x = [(b + 0.18 * s + 0.15 * a) * w for b, s, a, w in zip(base, shimmer, air, wob)]
    return dsp_sound(dsp.loop_crossfade(x, 0.4), loop=True)


def swishes(length, period, centre, q, rng, width=0.45, gain=1.0):
    """Band-passed noise in strokes: each `period` one soft swell (rubbing, brushing)."""
    x = noise(length, rng)
    x = biquad(x, 'bp', centre, q)
    out = []
    for i, v in enumerate(x):
        ph = (i / dsp.RATE) % period / period
        g = math.sin(math.pi * min(1.0, ph / width)) ** 2 if ph < width else 0.0
        g2 = math.sin(math.pi * min(1.0, (ph - 0.5) / width)) ** 2 if 0.5 <= ph < 0.5 + width else 0.0
        out.append(v * (g + 0.8 * g2) * gain)
    return out


@effect('throw.mp3', 'CareScene')
def throw():
    # the wet wipe rubbing: one stroke every 0.2 s, like the wipe's moves
    rng = random.Random(11)
    return dsp_sound(swishes(0.8, 0.4, 1500, 1.2, rng), loop=True)


@effect('towel.mp3', 'ShowerScene')
def towel():
    rng = random.Random(12)
    return dsp_sound(swishes(1.2, 0.6, 900, 0.9, rng), loop=True)


@effect('hair.mp3', 'BeautifyScene')
def hair():
    # a comb: each stroke is a quick run of tiny ticks through hair
    rng = random.Random(13)
    out = silence(1.0)
    for stroke in (0.0, 0.5):
        for j in range(14):
            tick = biquad(noise(0.012, rng), 'bp', 4200 + 120 * j, 3.0)
            tick = [s * e for s, e in zip(tick, decay(0.012, 0.001, 0.003))]
            mix_into(out, tick, stroke + 0.02 + j * 0.022, 0.8 - j * 0.03)
        mix_into(out, swishes(0.36, 0.72, 3000, 1.5, rng, 0.9, 0.35), stroke + 0.02)
    return dsp_sound(out[:n(1.0)], loop=True)


@effect('brush.mp3', 'BeautifyScene')
def brush():
    rng = random.Random(14)
    return dsp_sound(swishes(1.0, 0.5, 2200, 0.8, rng, 0.4), loop=True)


@effect('nose.mp3', 'BeautifyScene')
def nose():
    # two gentle sniffs in a second
    rng = random.Random(15)
    out = silence(1.0)
    for at in (0.05, 0.3):
        s = biquad(noise(0.18, rng), 'bp', curve([(0, 1200), (0.18, 2200)], n(0.18)), 1.6)
        mix_into(out, env(s, [(0, 0), (0.05, 1), (0.12, 0.7), (0.18, 0)]), at)
    return dsp_sound(out, loop=True)


@effect('diaper.mp3', 'BabyOnBed')
def diaper():
    # a soft fold of padded cloth
    rng = random.Random(16)
    s = biquad(noise(0.3, rng), 'lp', curve([(0, 2500), (0.3, 600)], n(0.3)), 0.8)
    thud = [a * e for a, e in zip(sine(curve([(0, 180), (0.12, 90)], n(0.3)), 0.3), decay(0.3, 0.005, 0.05))]
    return dsp_sound([0.9 * a * e + 0.6 * b for a, e, b in zip(s, decay(0.3, 0.02, 0.07), thud)])


@effect('trash.mp3', 'BabyOnBed,DressScene')
def trash():
    # a friendly "whoop" falling away (the dropped diaper, a garment put back)
    length = 0.45
    f = curve([(0, 700), (length, 260)], n(length))
    tone = [a + 0.3 * b for a, b in zip(sine(f, length), sine([2 * v for v in f], length))]
    return dsp_sound(env(tone, [(0, 0), (0.02, 1), (0.3, 0.6), (length, 0)]))


@effect('scoop_powder.mp3', 'TableWithFood')
def scoop_powder():
    rng = random.Random(17)
    s = biquad(noise(0.35, rng), 'bp', curve([(0, 2500), (0.35, 4000)], n(0.35)), 1.2)
    grains = grains_of(0.35, 40, rng, 5000, 0.3)
    return dsp_sound([e * (a + b) for a, b, e in zip(s, grains, curve([(0, 0), (0.04, 1), (0.2, .7), (0.35, 0)], n(0.35)))])


def grains_of(length, count, rng, centre, gain):
    """Tiny clicks scattered in time: powder, sand, sprinkles."""
    out = silence(length)
    for _ in range(count):
        at = rng.uniform(0, length - 0.01)
        g = biquad(noise(0.006, rng), 'bp', centre * rng.uniform(0.7, 1.3), 4.0)
        mix_into(out, [v * e for v, e in zip(g, decay(0.006, 0.0005, 0.0015))], at, gain * rng.uniform(0.4, 1.0))
    return out[:n(length)]


@effect('add_powder.mp3', 'TableWithFood')
def add_powder():
    rng = random.Random(18)
    hiss = biquad(biquad(noise(1.4, rng), 'hp', 3000), 'lp', 9000)
    x = [0.25 * a + b for a, b in zip(hiss, grains_of(1.4, 160, rng, 6000, 1.6))]
    return dsp_sound(dsp.loop_crossfade(x, 0.4), loop=True)


@effect('add_water.mp3', 'TableWithFood')
def add_water():
    # a stream of water into a bottle: rushing noise and little bubbles that rise in pitch
    rng = random.Random(19)
    length = 2.4
    rush = biquad(biquad(noise(length, rng), 'bp', 900, 0.6), 'lp', 4000)
    out = [0.35 * v for v in rush]
    t = 0.0
    while t < length - 0.06:
        f0 = rng.uniform(500, 1100)
        d = rng.uniform(0.025, 0.05)
        b = sine(curve([(0, f0), (d, f0 * 1.6)], n(d)), d)
        mix_into(out, [v * e for v, e in zip(b, decay(d, 0.002, d / 3))], t, rng.uniform(0.15, 0.4))
        t += rng.uniform(0.02, 0.07)
    return dsp_sound(dsp.loop_crossfade(out[:n(length)], 0.4), loop=True)


@effect('stir.mp3', 'TableWithFood')
def stir():
    # milk sloshing in a shaken bottle, one slosh per hop (0.4 s)
    rng = random.Random(20)
    length = 0.8
    out = silence(length)
    for at in (0.0, 0.4):
        s = biquad(noise(0.3, rng), 'bp', curve([(0, 500), (0.15, 1200), (0.3, 700)], n(0.3)), 1.5)
        mix_into(out, env(s, [(0, 0), (0.06, 1), (0.3, 0)]), at)
        for _ in range(5):
            d = 0.03
            b = sine(curve([(0, 700), (d, 1200)], n(d)), d)
            mix_into(out, [v * e for v, e in zip(b, decay(d, 0.002, 0.01))], at + rng.uniform(0.02, 0.25), 0.25)
    return dsp_sound(out[:n(length)], loop=True)


@effect('shower.mp3', 'ShowerScene')
def shower():
    rng = random.Random(21)
    length = 2.4
    spray = biquad(biquad(noise(length, rng), 'hp', 1200), 'lp', 7000)
    splash = biquad(noise(length, rng), 'bp', 500, 0.8)
    x = [0.7 * a + 0.3 * b for a, b in zip(spray, splash)]
    x = [v + d for v, d in zip(x, grains_of(length, 120, rng, 2500, 0.5))]
    return dsp_sound(dsp.loop_crossfade(x, 0.4), loop=True)


@effect('soap.mp3', 'ShowerScene')
def soap():
    # soft lather: squishy rubbing and tiny bubbles popping
    rng = random.Random(22)
    length = 1.4
    out = [0.5 * v for v in swishes(length, 0.35, 1100, 1.0, rng, 0.45)]
    t = 0.0
    while t < length - 0.05:
        f0 = rng.uniform(1400, 2600)
        d = rng.uniform(0.015, 0.03)
        b = sine(curve([(0, f0), (d, f0 * 1.4)], n(d)), d)
        mix_into(out, [v * e for v, e in zip(b, decay(d, 0.001, d / 4))], t, rng.uniform(0.1, 0.3))
        t += rng.uniform(0.03, 0.12)
    return dsp_sound(out[:n(length)], loop=True)


@effect('blower.mp3', 'ShowerScene')
def blower():
    # a gentle hair dryer: soft fan air with a low motor hum
    rng = random.Random(23)
    length = 2.4
    air = biquad(biquad(noise(length, rng), 'lp', 2500), 'hp', 200)
    hum = [0.5 * a + 0.25 * b + 0.1 * c for a, b, c in
           zip(sine(150, length), sine(300, length), sine(450, length))]
    x = [0.8 * a + 0.12 * h for a, h in zip(air, hum)]
    return dsp_sound(dsp.loop_crossfade(x, 0.4), loop=True)


@effect('perfume.mp3', 'ShowerScene')
def perfume():
    rng = random.Random(24)
    s = biquad(biquad(noise(0.45, rng), 'hp', 3500), 'lp', 11000)
    return dsp_sound(env(s, [(0, 0), (0.015, 1), (0.12, 0.6), (0.45, 0)]))


@effect('mom_eat.mp3', 'WomenModel')
def mom_eat():
    # "mm, nom nom": a warm hum with two soft munches, 1.2 s, looped while she eats
    rng = random.Random(25)
    length = 1.2
    f0 = [205 + 25 * math.sin(dsp.TAU * 1.7 * i / dsp.RATE) for i in range(n(length))]
    amp = curve([(0, 0), (0.06, 1), (0.25, 0.5), (0.32, 1), (0.5, 0.2), (0.6, 1), (0.78, 0.5),
                 (0.86, 1), (1.05, 0.2), (1.2, 0)], n(length))
    hum = voice(f0, [(260, 60, 1.0), (900, 200, 0.15), (2300, 300, 0.08)], length, 0.01, rng, amp)
    out = [0.7 * v for v in hum]
    for at in (0.26, 0.8):
        crunch = biquad(noise(0.08, rng), 'bp', 1800, 1.0)
        mix_into(out, [v * e for v, e in zip(crunch, decay(0.08, 0.003, 0.02))], at, 0.5)
    return dsp_sound(out[:n(length)], loop=True)


@effect('mom_drink.mp3', 'WomenModel,BabyOnBed')
def mom_drink():
    # gulp, gulp: a falling throat tone with a wet click, twice in 0.9 s
    rng = random.Random(26)
    out = silence(0.9)
    for at in (0.05, 0.5):
        d = 0.16
        f = curve([(0, 420), (0.05, 260), (d, 170)], n(d))
        g = [a * e for a, e in zip(sine(f, d), decay(d, 0.01, 0.05))]
        click = biquad(noise(0.02, rng), 'bp', 1500, 2.0)
        mix_into(out, g, at)
        mix_into(out, [v * e for v, e in zip(click, decay(0.02, 0.001, 0.005))], at, 0.4)
    return dsp_sound(out[:n(0.9)], loop=True)


def baby_syllable(rng, length, f_start, f_peak, f_end, vowel_from, vowel_to, glide, vib=6.0,
                  vib_depth=0.02, amp_points=None, breath=0.06):
    """One baby vocal sound: a small, high voice (formants of a short vocal tract) whose pitch
    rises and falls, with vibrato and jitter, gliding between two vowel shapes ("w" -> "a")."""
    m = n(length)
    contour = curve([(0, f_start), (length * 0.3, f_peak), (length, f_end)], m)
    jitter, f0 = 0.0, []
    for i in range(m):
        jitter = 0.995 * jitter + 0.005 * rng.uniform(-1, 1)
        f0.append(contour[i] * (1 + vib_depth * math.sin(dsp.TAU * vib * i / dsp.RATE) + 0.4 * jitter))
    formants = []
    for (fa, bw, g), (fb, _, _) in zip(vowel_from, vowel_to):
        formants.append((curve([(0, fa), (glide, fb), (length, fb)], m), bw, g))
    amp = curve(amp_points or [(0, 0), (0.05, 1), (length * 0.8, 0.8), (length, 0)], m)
    return voice(f0, formants, length, breath, rng, amp)


# baby vowels: a small vocal tract puts the formants high
WAH_U = [(700, 150, 1.0), (1300, 250, 0.5), (3600, 400, 0.15)]
WAH_A = [(1150, 180, 1.0), (2100, 260, 0.8), (4200, 450, 0.35)]
HA_A = [(1100, 200, 1.0), (2300, 300, 0.5), (4000, 450, 0.18)]


@effect('baby_cry.mp3', 'BabyOnBed')
def baby_cry():
    # "waah ... waah-ah": two cries and a catch of breath, 3 s, looped while the baby cries
    rng = random.Random(27)
    out = silence(3.0)
    cries = [(0.0, 1.05, 400, 610, 340), (1.45, 0.5, 450, 580, 500), (1.95, 0.8, 500, 640, 360)]
    for at, length, a, b, c in cries:
        s = baby_syllable(rng, length, a, b, c, WAH_U, WAH_A, 0.12, vib=7.0, vib_depth=0.025,
                          amp_points=[(0, 0), (0.06, 0.8), (0.2, 1), (length * 0.75, 0.85), (length, 0)])
        mix_into(out, s, at)
    for at in (1.1, 2.8):  # short gasps between cries
        g = biquad(noise(0.14, rng), 'bp', 2400, 1.5)
        mix_into(out, env(g, [(0, 0), (0.07, 1), (0.14, 0)]), at, 0.08)
    return dsp_sound(out[:n(3.0)], loop=True)


@effect('smile.mp3', 'BeautifyBaby')
def smile():
    # a baby giggle: a rising "hee" and a run of falling "ha"s, about 1.5 s
    rng = random.Random(28)
    out = silence(1.7)
    s = baby_syllable(rng, 0.22, 520, 700, 760, HA_A, HA_A, 0.05, vib=9, vib_depth=0.03, breath=0.1)
    mix_into(out, s, 0.0, 0.8)
    t = 0.3
    for i in range(6):
        length = 0.11 + 0.015 * i
        f = 640 - 28 * i
        h = biquad(noise(0.04, rng), 'bp', 2600, 1.2)  # the breathy "h"
        mix_into(out, env(h, [(0, 0), (0.02, 1), (0.04, 0.3)]), t, 0.12)
        s = baby_syllable(rng, length, f * 1.05, f * 1.08, f * 0.9, HA_A, HA_A, 0.02, vib=0,
                          vib_depth=0, amp_points=[(0, 0), (0.015, 1), (length * 0.6, 0.7), (length, 0)],
                          breath=0.12)
        mix_into(out, s, t + 0.03, 1.0 - 0.08 * i)
        t += length + 0.07
    return dsp_sound(out[:n(1.7)])


# --- rendering -----------------------------------------------------------------------------

def render_midi(parts, length, path):
    tracks = []
    for ch, (prog, notes) in enumerate(parts):
        channel = 9 if prog == 'drums' else ch
        t = midi.Track(channel, None if prog == 'drums' else prog, 110, 64, 30)
        for at, dur, k, vel in notes:
            t.note(at, dur, _k(k), vel)
        tracks.append(t)
    end = midi.Track(15)
    end.control(length, 7, 100)  # holds the file open until `length` so the last notes ring
    tracks.append(end)
    midi.write(path + '.mid', tracks, 60)
    subprocess.run(['fluidsynth', '-n', '-i', '-q', '-r', '44100', '-g', '0.6', '-O', 's16',
                    '-T', 'wav', '-F', path + '.raw.wav', SOUNDFONT, path + '.mid'],
                   check=True, stdout=subprocess.DEVNULL)
    return path + '.raw.wav'


def make(name, res, work):
    folder, _, maker = EFFECTS[name]
    kind, *rest = maker()
    base = os.path.join(work, 'fx_' + name[:-4])
    if kind == 'midi':
        (parts, length), loop = rest, False
        raw = render_midi(parts, length, base)
        shape = ['trim', '0', str(length), 'fade', 'q', '0', str(length), '0.15']
    else:
        x, loop = rest
        raw = base + '.raw.wav'
        dsp.write_wav(raw, x)
        # a light room; loops stay dry at the seam (reverb tails would not wrap round)
        shape = [] if loop else ['pad', '0', '0.25', 'gain', '-8', 'reverb', '15', '50', '40']
    subprocess.run(['sox', '-R', raw, '-c', '1', base + '.wav', *shape, 'gain', '-n', '-1.5'], check=True)
    out_dir = os.path.join(res, folder)
    os.makedirs(out_dir, exist_ok=True)
    encode.mp3('loop' if loop else 'effect', base + '.wav', os.path.join(out_dir, name))


def main():
    res, work = sys.argv[1], sys.argv[2]
    names = sys.argv[3:] or sorted(EFFECTS)
    with ProcessPoolExecutor(os.cpu_count()) as pool:
        list(pool.map(make, names, [res] * len(names), [work] * len(names)))
    if not sys.argv[3:]:
        with open(os.path.join(work, 'effects.manifest'), 'w') as m:
            for name in sorted(EFFECTS):
                folder, classes, _ = EFFECTS[name]
                m.write(f'{folder}\t{name}\t-\t{classes}\n')


if __name__ == '__main__':
    main()
