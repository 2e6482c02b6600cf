#!/usr/bin/env python3
"""Writes compressed copies of a built site's files beside them: FILE.gz (gzip) and, where the
brotli tool is installed, FILE.br, for a server to send as they are with Content-Encoding to a
browser that accepts them. A copy is kept only where it pays (the program and the scripts
shrink to a third, the packages a little, for their fonts and texts; pictures and sounds do
not), and a copy that no longer pays is removed. The copies are the same from one build to the
next (no time or name inside).

Usage: precompress.py STAMP SITE_DIR FILE...
"""
import concurrent.futures
import gzip
import os
import shutil
import subprocess
import sys

# A copy must save at least this much of its file, and at least MIN_SAVED bytes.
MIN_FRACTION_SAVED = 0.02
MIN_SAVED = 1024


def gzip_bytes(data):
    return gzip.compress(data, compresslevel=9, mtime=0)


def brotli_bytes(quality):
    def compress(data):
        return subprocess.run(['brotli', '-q', str(quality), '--stdout', '-'], input=data, check=True,
                              stdout=subprocess.PIPE).stdout
    return compress


def brotli_quality(name):
    """The best for the program and the scripts; a little less for the asset packages, mostly
    sounds and pictures compressed already, where the best gains about 1% for eight times the
    time."""
    return 9 if name.endswith('.data') else 11


def keep_if_it_pays(path, data, suffix, compress):
    out = path + suffix
    packed = compress(data) if compress else None
    if packed is not None and len(data) - len(packed) >= max(MIN_SAVED, MIN_FRACTION_SAVED * len(data)):
        with open(out, 'wb') as f:
            f.write(packed)
    elif os.path.exists(out):
        os.remove(out)


def main():
    stamp, site, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    have_brotli = shutil.which('brotli') is not None

    def one(name):
        path = os.path.join(site, name)
        with open(path, 'rb') as f:
            data = f.read()
        keep_if_it_pays(path, data, '.gz', gzip_bytes)
        keep_if_it_pays(path, data, '.br', brotli_bytes(brotli_quality(name)) if have_brotli else None)

    # The largest first, each file on a core of its own (gzip and brotli leave Python's lock).
    order = sorted(files, key=lambda name: -os.path.getsize(os.path.join(site, name)))
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 1) as pool:
        list(pool.map(one, order))
    with open(stamp, 'w', encoding='utf-8') as f:
        f.write('\n'.join(files) + '\n')


if __name__ == '__main__':
    main()
