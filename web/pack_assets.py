#!/usr/bin/env python3
"""Packs the game's assets for the browser: a first package (everything the loading picture,
home screen, mother choice, room choice and the shared widgets need, and every file no room
claims) and one package per room, fetched after it in the order a child meets the rooms.

A file goes to a room's package when the asset manifest names, as its users, only classes of
that room (the room folders of Classes/ are the rooms' names; a class of a shared folder whose
header only rooms include belongs to those rooms); a file used by several rooms goes to the
first of them in room order (its package is always fetched before theirs). A file whose name
the code outside the rooms spells out (the grown-ups' gate, the fonts read at the end of the
loading screen, the autoplaying child's finger) is in the first package whatever the manifest
says; bedtime's, which the game opens only once the rooms it borrows from are in, are not. The
app's icons are served beside the program and are left out.

Usage: pack_assets.py FILE_PACKAGER RESOURCES MANIFEST CLASSES SITE_DIR ROOM...
Writes SITE_DIR/assets.{data,js} and SITE_DIR/room-ROOM.{data,js} for each ROOM.
"""
import os
import re
import subprocess
import sys

SKIPPED = ['Images/loading_bg_android.jpg']  # comes with the program


def class_folders(classes):
    """Class name -> folder of Classes/ that holds it."""
    out = {}
    for folder in sorted(os.listdir(classes)):
        path = os.path.join(classes, folder)
        if not os.path.isdir(path):
            continue
        for name in os.listdir(path):
            stem, ext = os.path.splitext(name)
            if ext in ('.cpp', '.h'):
                out.setdefault(stem, folder)
    return out


def rooms_of_classes(classes, folders, rooms):
    """Class name -> the rooms that use it: its own room, or for a class of a shared folder the
    rooms whose files include its header; None where anything else does (the first package)."""
    includers = {}
    pattern = re.compile(r'^\s*#\s*include\s*"([^"/]+)/([^"/]+)\.h"', re.M)
    for folder in sorted(os.listdir(classes)):
        path = os.path.join(classes, folder)
        if not os.path.isdir(path):
            continue
        for name in sorted(os.listdir(path)):
            with open(os.path.join(path, name), encoding='utf-8', errors='replace') as f:
                for _, cls in pattern.findall(f.read()):
                    if cls != os.path.splitext(name)[0] and folder != 'autoplay':
                        includers.setdefault(cls, set()).add(folder)
    out = {}
    for cls, folder in folders.items():
        if folder in rooms:
            out[cls] = {folder}
        else:
            users = includers.get(cls, set())
            out[cls] = users if users and users <= set(rooms) else None
    return out


def named_outside_rooms(classes, rooms, used_in):
    """File names written out in the code of the folders that are no room's, but for classes
    that only rooms use and the autoplaying child's players of a room."""
    names = set()
    pattern = re.compile(r'"([^"%]+\.(?:png|jpg|mp3|ttf|plist))"')
    for folder in sorted(os.listdir(classes)):
        path = os.path.join(classes, folder)
        if folder in rooms or not os.path.isdir(path):
            continue
        for name in sorted(os.listdir(path)):
            stem = os.path.splitext(name)[0]
            if stem == 'BedtimeScene' or used_in.get(stem) or (folder == 'autoplay' and stem.endswith('Player')):
                continue
            with open(os.path.join(path, name), encoding='utf-8', errors='replace') as f:
                names.update(os.path.basename(n) for n in pattern.findall(f.read()))
    return names


def package_of(users, used_in, rooms):
    """The package of a file used by `users` (class names): a room's name, or None (first)."""
    seen = []
    for user in users:
        where = used_in.get(user)
        if not where:
            return None  # the first package, or a class of no room: always there
        seen += [rooms.index(r) for r in where]
    return rooms[min(seen)] if seen else None


def main():
    packager, res, manifest, classes, site, rooms = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5], sys.argv[6:]
    used_in = rooms_of_classes(classes, class_folders(classes), rooms)
    always_first = named_outside_rooms(classes, rooms, used_in)
    users = {}
    with open(manifest, encoding='utf-8') as f:
        for line in f:
            cols = line.rstrip('\n').split('\t')
            if len(cols) >= 4:
                users[os.path.normpath(os.path.join(cols[0], cols[1]))] = [u for u in cols[3].split(',') if u != '-']
                if cols[3] == 'platform':
                    SKIPPED.append(os.path.normpath(os.path.join(cols[0], cols[1])))
    packages = {None: []}
    packages.update({room: [] for room in rooms})
    for top, _, names in os.walk(res):
        for name in sorted(names):
            rel = os.path.relpath(os.path.join(top, name), res)
            if rel in SKIPPED or name.endswith('.md'):
                continue
            room = None if name in always_first else package_of(users.get(rel, []), used_in, rooms)
            packages[room].append(rel)
    os.makedirs(site, exist_ok=True)
    for room, files in packages.items():
        base = 'assets' if room is None else 'room-' + room
        if not files:
            sys.exit('no files for the package ' + base)
        args = [sys.executable, packager, os.path.join(site, base + '.data')]
        for rel in sorted(files):
            preload = os.path.join(res, rel).replace('@', '@@') + '@/res/' + rel.replace('@', '@@')
            args += ['--preload', preload]
        args += ['--js-output=' + os.path.join(site, base + '.js')]
        subprocess.run(args, check=True, env=dict(os.environ, PYTHONHASHSEED='0'), stdout=subprocess.DEVNULL)


if __name__ == '__main__':
    main()
