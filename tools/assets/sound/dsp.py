"""Small sound-synthesis helpers, standard library only: oscillators, noise, envelopes,
two-pole filters and a formant voice. Signals are plain lists of floats at RATE samples/s.
Randomness always comes from a random.Random with a fixed seed, so output is repeatable.
"""
import math
import random
import struct
import wave

RATE = 44100
TAU = 2 * math.pi


def n(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * n(seconds)


def mix_into(dst, src, at=0.0, gain=1.0):
    """Adds src into dst starting at `at` seconds, growing dst when needed."""
    o = n(at)
    if len(dst) < o + len(src):
        dst.extend([0.0] * (o + len(src) - len(dst)))
    for i, v in enumerate(src):
        dst[o + i] += v * gain
    return dst


def curve(points, length):
    """Piecewise-linear curve through (time, value) points, sampled for `length` samples."""
    out, j = [], 0
    for i in range(length):
        t = i / RATE
        while j < len(points) - 2 and t > points[j + 1][0]:
            j += 1
        (t0, v0), (t1, v1) = points[j], points[j + 1]
        if t <= t0:
            out.append(v0)
        elif t >= t1:
            out.append(v1)
        else:
            out.append(v0 + (v1 - v0) * (t - t0) / (t1 - t0))
    return out


def env(samples, points):
    e = curve(points, len(samples))
    return [s * g for s, g in zip(samples, e)]


def decay(seconds, attack=0.004, tau=0.1):
    """A percussive envelope: quick linear attack, exponential fall with time constant tau."""
    out = []
    for i in range(n(seconds)):
        t = i / RATE
        out.append(t / attack if t < attack else math.exp(-(t - attack) / tau))
    return out


def sine(freq, seconds, phase=0.0):
    """Sine with a constant frequency or a per-sample frequency list."""
    length = n(seconds)
    fs = freq if isinstance(freq, list) else [freq] * length
    out, ph = [], phase
    for i in range(length):
        out.append(math.sin(ph))
        ph += TAU * fs[i] / RATE
    return out


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n(seconds))]


def biquad(x, kind, freq, q=0.707):
    """RBJ cookbook filter: 'lp', 'hp' or 'bp' (constant peak gain). freq may be a list."""
    out = []
    x1 = x2 = y1 = y2 = 0.0
    fixed = not isinstance(freq, list)
    coeffs = None
    for i, v in enumerate(x):
        if coeffs is None or not fixed:
            f = freq if fixed else freq[i]
            w = TAU * min(f, RATE * 0.45) / RATE
            cw, alpha = math.cos(w), math.sin(w) / (2 * q)
            if kind == 'lp':
                b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
            elif kind == 'hp':
                b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
            else:
                b0, b1, b2 = alpha, 0.0, -alpha
            a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
            coeffs = (b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0)
        b0, b1, b2, a1, a2 = coeffs
        y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, y
        out.append(y)
    return out


def normalise(x, peak=0.9):
    m = max(abs(v) for v in x) or 1.0
    return [v * peak / m for v in x]


def loop_crossfade(x, seconds):
    """Makes x loop without a seam: its last `seconds` are blended into its start and cut off."""
    k = n(seconds)
    body, tail = x[:-k], x[-k:]
    for i in range(k):
        a = i / k
        body[i] = body[i] * a + tail[i] * (1 - a)
    return body


def voice(f0, formants, seconds, breath=0.05, rng=None, amp=None):
    """A formant voice: a band-limited sawtooth (polyBLEP) at pitch curve f0 through parallel
    resonators. formants: list of (frequency curve or value, bandwidth, gain)."""
    length = n(seconds)
    f0 = f0 if isinstance(f0, list) else [f0] * length
    src, ph = [], 0.0
    for i in range(length):
        dt = f0[i] / RATE
        ph += dt
        if ph >= 1.0:
            ph -= 1.0
        v = 2 * ph - 1
        if ph < dt:  # polyBLEP correction around the jump
            t = ph / dt
            v -= t + t - t * t - 1
        elif ph > 1 - dt:
            t = (ph - 1) / dt
            v -= t * t + t + t + 1
        src.append(v)
    if rng is not None and breath:
        src = [s + breath * rng.uniform(-1, 1) for s in src]
    out = [0.0] * length
    for freq, bw, gain in formants:
        q = (freq if not isinstance(freq, list) else sum(freq) / len(freq)) / bw
        y = biquad(src, 'bp', freq, q)
        for i in range(length):
            out[i] += y[i] * gain
    if amp is not None:
        out = [s * a for s, a in zip(out, amp)]
    return out


def write_wav(path, x):
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b''.join(struct.pack('<h', max(-32767, min(32767, int(v * 32767)))) for v in x))
