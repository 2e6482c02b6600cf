"""The particle descriptions (XML property lists in the common particle-designer key set) and
their small white textures, which the particle colours tint. Usage: particles.py RESOURCES WORKDIR

Positions: an emitter that the game places itself gets source position (0, 0). An emitter that
the game adds to a node without placing it takes its place from the file, in that node's own
coordinates; those places are estimates from the props' layout and are written beside each one.
Durations: -1 runs until the game removes the system; a burst the game leaves on screen (or asks
to remove itself when finished) has a finite duration.
"""
import os
import plistlib
import subprocess
import sys

TEXTURE_FOLDER = 'Images/qiuqiu'
SRC_ALPHA, ONE_MINUS_SRC_ALPHA, ONE = 770, 771, 1

TEXTURES = {  # name -> (size, svg body on a size x size canvas)
    'particle_dot.png': (32, '''
  <defs><radialGradient id="g"><stop offset="0" stop-color="#fff" stop-opacity="1"/>
  <stop offset="0.45" stop-color="#fff" stop-opacity="0.8"/>
  <stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient></defs>
  <circle cx="16" cy="16" r="16" fill="url(#g)"/>'''),
    'particle_star.png': (48, '''
  <defs><radialGradient id="g"><stop offset="0" stop-color="#fff" stop-opacity="0.7"/>
  <stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient></defs>
  <circle cx="24" cy="25" r="23" fill="url(#g)"/>
  <path d="M24 5 L29.5 17.5 L43 18.5 L32.5 27.5 L36 41 L24 33.5 L12 41 L15.5 27.5 L5 18.5 L18.5 17.5 Z"
        fill="#fff" stroke="#fff" stroke-width="4" stroke-linejoin="round"/>'''),
    'particle_bubble.png': (48, '''
  <defs><radialGradient id="g" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff" stop-opacity="0.05"/>
  <stop offset="0.8" stop-color="#fff" stop-opacity="0.35"/>
  <stop offset="1" stop-color="#fff" stop-opacity="0.9"/></radialGradient></defs>
  <circle cx="24" cy="24" r="21" fill="url(#g)" stroke="#fff" stroke-opacity="0.9" stroke-width="2.5"/>
  <ellipse cx="17" cy="16" rx="6" ry="4" fill="#fff" transform="rotate(-35 17 16)"/>
  <circle cx="30" cy="33" r="2.2" fill="#fff" fill-opacity="0.7"/>'''),
    'particle_puff.png': (64, '''
  <defs><radialGradient id="g"><stop offset="0" stop-color="#fff" stop-opacity="0.9"/>
  <stop offset="0.6" stop-color="#fff" stop-opacity="0.5"/>
  <stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient></defs>
  <circle cx="24" cy="36" r="20" fill="url(#g)"/><circle cx="40" cy="34" r="20" fill="url(#g)"/>
  <circle cx="32" cy="24" r="20" fill="url(#g)"/>'''),
    'particle_drop.png': (32, '''
  <path d="M16 2 C16 2 5 15 5 21 A11 11 0 0 0 27 21 C27 15 16 2 16 2 Z" fill="#fff" fill-opacity="0.85"/>
  <ellipse cx="12" cy="20" rx="2.5" ry="4" fill="#fff"/>'''),
}


def emitter(texture, *, max_particles, duration, life, life_var, speed, speed_var, angle,
            angle_var, size, size_var, end_size, end_size_var, start, finish, start_var=(0, 0, 0, 0),
            finish_var=(0, 0, 0, 0), gravity=(0, 0), pos=(0, 0), pos_var=(0, 0), spin=(0, 0, 0, 0),
            additive=True, rate=None):
    """One description; colours are (r, g, b, a) from 0 to 1, spin is (start, var, end, var)."""
    d = {
        'maxParticles': max_particles, 'duration': float(duration), 'emitterType': 0,
        'angle': float(angle), 'angleVariance': float(angle_var),
        'gravityx': float(gravity[0]), 'gravityy': float(gravity[1]),
        'speed': float(speed), 'speedVariance': float(speed_var),
        'radialAcceleration': 0.0, 'radialAccelVariance': 0.0,
        'tangentialAcceleration': 0.0, 'tangentialAccelVariance': 0.0,
        'particleLifespan': float(life), 'particleLifespanVariance': float(life_var),
        'startParticleSize': float(size), 'startParticleSizeVariance': float(size_var),
        'finishParticleSize': float(end_size), 'finishParticleSizeVariance': float(end_size_var),
        'rotationStart': float(spin[0]), 'rotationStartVariance': float(spin[1]),
        'rotationEnd': float(spin[2]), 'rotationEndVariance': float(spin[3]),
        'sourcePositionx': float(pos[0]), 'sourcePositiony': float(pos[1]),
        'sourcePositionVariancex': float(pos_var[0]), 'sourcePositionVariancey': float(pos_var[1]),
        'blendFuncSource': SRC_ALPHA, 'blendFuncDestination': ONE if additive else ONE_MINUS_SRC_ALPHA,
        'textureFileName': texture,
        'emissionRate': float(rate if rate is not None else round(max_particles / life, 3)),
    }
    for prefix, rgba in (('startColor', start), ('startColorVariance', start_var),
                         ('finishColor', finish), ('finishColorVariance', finish_var)):
        for channel, v in zip(('Red', 'Green', 'Blue', 'Alpha'), rgba):
            d[prefix + channel] = float(v)
    return d


SYSTEMS = {  # file -> (classes, description)
    # a room newly opened on the room choice: one golden burst of stars around the button
    'unlockLevel.plist': ('RoomChooseScene', emitter(
        'particle_star.png', max_particles=40, duration=0.3, life=0.9, life_var=0.3,
        speed=150, speed_var=60, angle=90, angle_var=180, size=34, size_var=10, end_size=8,
        end_size_var=4, start=(1, 0.9, 0.45, 1), start_var=(0, 0.1, 0.3, 0),
        finish=(1, 0.65, 0.85, 0), spin=(0, 180, 360, 180), rate=133)),
    # twinkles around the music button until the player first taps it; the button picture is
    # about 120 x 120, so the sparkles are spread over it from its middle
    'stars_player.plist': ('EatScene', emitter(
        'particle_star.png', max_particles=18, duration=-1, life=1.2, life_var=0.4,
        speed=12, speed_var=8, angle=90, angle_var=180, size=26, size_var=8, end_size=4,
        end_size_var=2, start=(1, 0.95, 0.6, 1), start_var=(0, 0.05, 0.3, 0),
        finish=(1, 0.8, 0.9, 0), pos=(60, 60), pos_var=(55, 50), spin=(0, 90, 180, 90))),
    # a little cloud of smell over the soiled diaper (about 150 x 100), ends by itself
    'smoke.plist': ('BabyOnBed', emitter(
        'particle_puff.png', max_particles=24, duration=2.5, life=1.6, life_var=0.4,
        speed=40, speed_var=15, angle=90, angle_var=25, size=28, size_var=8, end_size=70,
        end_size_var=15, start=(0.72, 0.78, 0.45, 0.7), start_var=(0.05, 0.05, 0.05, 0.1),
        finish=(0.8, 0.8, 0.6, 0), gravity=(0, 12), pos=(75, 70), pos_var=(40, 8), rate=12)),
    # milk powder trickling from the ladle's bowl (a quarter of the ladle's width from its left
    # end) into the bottle below, until the game removes it after 2 s
    'powder.plist': ('TableWithFood', emitter(
        'particle_dot.png', max_particles=60, duration=-1, life=0.8, life_var=0.2,
        speed=50, speed_var=20, angle=270, angle_var=12, size=10, size_var=4, end_size=6,
        end_size_var=2, start=(1, 0.98, 0.9, 1), finish=(1, 1, 0.95, 0.2),
        gravity=(0, -300), pos=(45, 20), pos_var=(14, 3))),
    # water running from the tilted jug's spout (upper right of the jug) down into the bottle
    'water.plist': ('TableWithFood', emitter(
        'particle_drop.png', max_particles=80, duration=-1, life=0.5, life_var=0.1,
        speed=90, speed_var=20, angle=300, angle_var=8, size=14, size_var=4, end_size=10,
        end_size_var=2, start=(0.55, 0.8, 1, 0.9), start_var=(0.05, 0.05, 0, 0.1),
        finish=(0.7, 0.9, 1, 0.5), gravity=(0, -500), pos=(140, 110), pos_var=(6, 6), spin=(-30, 0, -30, 0))),
    # the shower's spray, placed by the game under the head; drawn with normal blending
    'bath_water_ipad.plist': ('ShowerScene', emitter(
        'particle_drop.png', max_particles=220, duration=-1, life=0.65, life_var=0.1,
        speed=300, speed_var=60, angle=270, angle_var=12, size=16, size_var=5, end_size=12,
        end_size_var=3, start=(0.62, 0.84, 1, 0.95), start_var=(0.05, 0.05, 0, 0.05),
        finish=(0.75, 0.9, 1, 0.15), gravity=(0, -400), pos_var=(40, 0), additive=False, rate=180)),
    # one puff of scent from the perfume's nozzle towards the baby on its left: shiny bubbles
    'perfume_ipad.plist': ('ShowerScene', emitter(
        'particle_bubble.png', max_particles=30, duration=0.25, life=0.9, life_var=0.3,
        speed=140, speed_var=40, angle=170, angle_var=20, size=12, size_var=5, end_size=34,
        end_size_var=8, start=(1, 0.75, 0.92, 0.9), start_var=(0, 0.1, 0.05, 0.1),
        finish=(0.85, 0.7, 1, 0), gravity=(0, 15), rate=120)),
    # baby powder from the puff, following it while it is held: a soft cloud that puffs out
    # around it and settles downwards. Drawn additively, so it is dense and bright enough to
    # show over skin and the sofa.
    'beautify_powder.plist': ('BeautifyScene', emitter(
        'particle_puff.png', max_particles=110, duration=-1, life=1.1, life_var=0.3,
        speed=70, speed_var=30, angle=270, angle_var=110, size=36, size_var=12, end_size=84,
        end_size_var=16, start=(1, 0.94, 0.97, 0.9), start_var=(0, 0.03, 0.02, 0.1),
        finish=(1, 1, 1, 0), gravity=(0, -30), pos_var=(20, 10))),
    # a blemish is gone: a colourful sparkle burst from the baby's middle that ends by itself
    'explosion_ipad.plist': ('BeautifyBaby', emitter(
        'particle_star.png', max_particles=60, duration=0.2, life=1.0, life_var=0.3,
        speed=250, speed_var=80, angle=90, angle_var=180, size=38, size_var=10, end_size=10,
        end_size_var=4, start=(1, 0.85, 0.5, 1), start_var=(0, 0.15, 0.5, 0),
        finish=(1, 0.6, 0.9, 0), finish_var=(0, 0.2, 0.1, 0), gravity=(0, -100),
        spin=(0, 180, 360, 180), rate=300)),
}


def main():
    res, work = sys.argv[1], sys.argv[2]
    plist_dir = os.path.join(res, 'Plist')
    tex_dir = os.path.join(res, TEXTURE_FOLDER)
    os.makedirs(plist_dir, exist_ok=True)
    os.makedirs(tex_dir, exist_ok=True)
    lines = []
    for name, (size, body) in TEXTURES.items():
        svg = os.path.join(work, name[:-4] + '.svg')
        with open(svg, 'w') as f:
            f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
                    f'viewBox="0 0 {size} {size}">{body}\n</svg>\n')
        subprocess.run(['rsvg-convert', '-w', str(size), '-h', str(size), '-o',
                        os.path.join(tex_dir, name), svg], check=True)
        users = sorted({cls for cls, d in SYSTEMS.values() if d['textureFileName'] == name})
        lines.append(f'{TEXTURE_FOLDER}\t{name}\t{size}x{size}\t{",".join(users)}')
    for name, (classes, d) in SYSTEMS.items():
        with open(os.path.join(plist_dir, name), 'wb') as f:
            plistlib.dump(d, f)
        lines.append(f'Plist\t{name}\t-\t{classes}')
    with open(os.path.join(work, 'particles.manifest'), 'w') as m:
        m.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
