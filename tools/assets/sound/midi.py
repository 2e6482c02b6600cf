"""A tiny Standard MIDI File writer (format 1), standard library only.

Times are in beats (quarter notes unless the song says otherwise); the writer turns them into
ticks. Each track holds one channel; notes are (start beat, length in beats, key, velocity).
"""
import struct

TICKS = 480  # ticks per beat


def _varlen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


class Track:
    def __init__(self, channel, program=None, volume=100, pan=64, reverb=40, chorus=0, name=''):
        self.channel = channel
        self.events = []  # (tick, order, bytes); order puts note-offs before note-ons at one tick
        self.name = name
        if program is not None:
            self.control(0, 7, volume)
            self.control(0, 10, pan)
            self.control(0, 91, reverb)
            self.control(0, 93, chorus)
            self.events.append((0, 1, bytes([0xC0 | channel, program])))

    def control(self, beat, number, value):
        self.events.append((round(beat * TICKS), 1, bytes([0xB0 | self.channel, number, value])))

    def note(self, beat, length, key, velocity=80):
        on = round(beat * TICKS)
        off = max(on + 1, round((beat + length) * TICKS))
        self.events.append((on, 2, bytes([0x90 | self.channel, key, velocity])))
        self.events.append((off, 0, bytes([0x80 | self.channel, key, 0])))

    def shifted(self, beats):
        """A copy of this track with every event moved later by `beats`."""
        t = Track(self.channel, name=self.name)
        d = round(beats * TICKS)
        t.events = [(tick + d, order, data) for tick, order, data in self.events]
        return t

    def chunk(self):
        data = b''
        if self.name:
            name = self.name.encode('ascii')
            data += b'\x00\xff\x03' + _varlen(len(name)) + name
        now = 0
        for tick, _, ev in sorted(self.events, key=lambda e: (e[0], e[1])):
            data += _varlen(tick - now) + ev
            now = tick
        data += b'\x00\xff\x2f\x00'
        return b'MTrk' + struct.pack('>I', len(data)) + data


def write(path, tracks, bpm, numerator=4, denominator=4):
    """Writes a format-1 file: a tempo track, then the given tracks."""
    tempo = round(60_000_000 / bpm)
    head = b'\x00\xff\x51\x03' + tempo.to_bytes(3, 'big')
    head += b'\x00\xff\x58\x04' + bytes([numerator, {2: 1, 4: 2, 8: 3}[denominator], 24, 8])
    head += b'\x00\xff\x2f\x00'
    chunks = [b'MTrk' + struct.pack('>I', len(head)) + head] + [t.chunk() for t in tracks]
    with open(path, 'wb') as f:
        f.write(b'MThd' + struct.pack('>IHHH', 6, 1, len(chunks), TICKS))
        f.write(b''.join(chunks))
