"""How each kind of sound becomes an mp3, in one place. Usage: encode.py KIND IN.wav OUT.mp3

Every file is variable bit rate, so quiet tails and silences cost next to nothing.
- speech: mono at the voice's own 16 kHz (the synthesiser has nothing above 8 kHz).
- effect: mono, at the lowest sample rate whose cut-off loses less than HIGH_BAND_DB of the
  sound's energy: tonal cues go down to 24 kHz, hissing sprays and brushes keep their top.
- loop: a looping effect, mono at 44.1 kHz, the rate the desktop mixer plays at. The mixer
  resamples a sound effect once, as it loads it, and a resampled file comes out about 20 ms
  short: the loop's seam would jump and click.
- music: joint stereo (the arrangements are panned and have room reverb) at 32 kHz, which keeps
  everything up to 15 kHz where the music box and the bells still shimmer. lame's quality 8 is
  the lowest that keeps that whole band (9 cuts it at 8 kHz); its coding noise sits about 15 to
  30 dB under the music, octave by octave, below 8 kHz.
"""
import math
import subprocess
import sys

# The highest a decoded sample may reach. Coding noise lifts the peaks of noisy sounds (a
# shower's hiss by about 1.5 dB), so a file that would clip is made again a little quieter.
CEILING = 0.95
# Energy above a rate's cut-off, relative to the whole sound, that may be dropped.
HIGH_BAND_DB = -30.0
# (sample rate in kHz, the highest frequency it keeps in Hz), lowest first
EFFECT_RATES = [('24', 11000), ('32', 15000)]

LAME = ['lame', '--quiet', '--noreplaygain']


def stat(path, field, *effects):
    """One figure of `sox -n stat` for a file (after sox effects such as a high-pass filter)."""
    report = subprocess.run(['sox', path, '-n', *effects, 'stat'], check=True, capture_output=True,
                            text=True).stderr
    for line in report.splitlines():
        if line.startswith(field):
            return float(line.split(':')[1])
    raise RuntimeError(f'sox gave no {field} for {path}')


def rms(wav, *effects):
    return stat(wav, 'RMS     amplitude', *effects)


def peak(path):
    return max(stat(path, 'Maximum amplitude'), -stat(path, 'Minimum amplitude'))


def effect_rate(wav):
    """The sample rate (kHz, as lame takes it) for a mono effect: the lowest one that drops
    less than HIGH_BAND_DB of its energy, else the source's own 44.1 kHz (named, since lame
    would otherwise pick a lower rate of its own at this quality)."""
    whole = rms(wav) or 1e-12
    for rate, keeps in EFFECT_RATES:
        lost = rms(wav, 'sinc', str(keeps))
        if 20 * math.log10(max(lost, 1e-12) / whole) < HIGH_BAND_DB:
            return rate
    return '44.1'


def mp3(kind, wav, out):
    if kind == 'speech':
        args = ['-m', 'm', '-V', '7', '--resample', '16']
    elif kind == 'effect':
        args = ['-m', 'm', '-V', '7', '--resample', effect_rate(wav)]
    elif kind == 'loop':
        args = ['-m', 'm', '-V', '7', '--resample', '44.1']
    elif kind == 'music':
        args = ['-m', 'j', '-V', '8', '--resample', '32']
    else:
        raise ValueError(f'unknown kind of sound {kind!r}')
    scale = 1.0
    for _ in range(4):
        subprocess.run(LAME + args + (['--scale', f'{scale:.3f}'] if scale < 1 else []) + [wav, out],
                       check=True)
        top = peak(out)
        if top <= CEILING:
            return
        scale *= 0.97 * CEILING / top
    raise RuntimeError(f'{out} still reaches {top:.3f} after scaling by {scale:.3f}')


if __name__ == '__main__':
    mp3(*sys.argv[1:4])
