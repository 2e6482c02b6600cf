"""Renders the music: our MIDI arrangements through fluidsynth and the General MIDI soundfont,
then lame (encode.py). Usage: music.py RESOURCES WORKDIR

Every piece loops in the game, so each is rendered three times in a row and the middle pass is
cut out at its exact first and last sample: its start holds the ringing tail of the pass before,
its end runs straight into the next pass, and the loop point has no silence, fade or click.
"""
import os
import plistlib
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

import encode
import midi
import songs

SOUNDFONT = '/usr/share/sounds/sf2/FluidR3_GM.sf2'
RATE = 44100


def render(name, out_dir, work):
    arrange, song = songs.PIECES[name]
    tracks, pass_beats = arrange()
    repeated = []
    for t in tracks:
        copies = [t.shifted(n * pass_beats) for n in range(3)]
        copies[0].events = [e for c in copies for e in c.events]
        repeated.append(copies[0])
    base = os.path.join(work, name.replace(' ', '_'))
    midi.write(base + '.mid', repeated, song.bpm, *song.meter)
    subprocess.run(['fluidsynth', '-n', '-i', '-q', '-r', str(RATE), '-g', '0.5', '-O', 's16',
                    '-T', 'wav', '-F', base + '.wav', SOUNDFONT, base + '.mid'],
                   check=True, stdout=subprocess.DEVNULL)
    seconds = pass_beats * 60 / song.bpm
    start, length = round(seconds * RATE), round(2 * seconds * RATE) - round(seconds * RATE)
    subprocess.run(['sox', '-R', base + '.wav', base + '_loop.wav',
                    'trim', f'{start}s', f'{length}s', 'gain', '-n', '-3'], check=True)
    out = os.path.join(out_dir, name + '.mp3')
    encode.mp3('music', base + '_loop.wav', out)
    return name, seconds


def main():
    res, work = sys.argv[1], sys.argv[2]
    out_dir = os.path.join(res, 'Audio', 'MP3')
    os.makedirs(out_dir, exist_ok=True)
    with ThreadPoolExecutor(len(songs.PIECES)) as pool:
        done = list(pool.map(lambda n: render(n, out_dir, work), songs.PIECES))
    # the music player's song list: the file names, shown to the player as the song names
    plist_dir = os.path.join(res, 'Plist')
    os.makedirs(plist_dir, exist_ok=True)
    with open(os.path.join(plist_dir, 'MusicList.plist'), 'wb') as f:
        plistlib.dump([n + '.mp3' for n in songs.SONG_LIST], f, sort_keys=False)
    classes = {'start_bg': 'HomeScene', 'gamebg': 'RoomChooseScene,EatMusicPlayer'}
    with open(os.path.join(work, 'music.manifest'), 'w') as m:
        for name, seconds in done:
            m.write(f'Audio/MP3\t{name}.mp3\t-\t{classes.get(name, "EatMusicPlayer")}\n')
            print(f'  {name}.mp3: {seconds:.1f} s')
        m.write('Plist\tMusicList.plist\t-\tEatMusicPlayer\n')


if __name__ == '__main__':
    main()
