#!/usr/bin/env python3
"""Writes the service worker (sw.js) of a built site from its template.

The worker is given the build's manifest: every file it keeps, with its size and SHA-256, and a
build id made of them. It installs a build only when every file it fetched matches the manifest,
so a cache never holds files of two builds.

Usage: make_service_worker.py SITE_DIR TEMPLATE FILE...
"""
import hashlib
import json
import os
import sys


def main():
    site, template, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    manifest = []
    for name in files:
        with open(os.path.join(site, name), 'rb') as f:
            data = f.read()
        manifest.append({'url': name, 'size': len(data), 'sha256': hashlib.sha256(data).hexdigest()})
    build = hashlib.sha256(json.dumps(manifest, sort_keys=True).encode()).hexdigest()[:12]
    with open(template, encoding='utf-8') as f:
        text = f.read()
    text = text.replace('@WEB_BUILD@', build).replace('@WEB_MANIFEST@', json.dumps(manifest, indent=1))
    with open(os.path.join(site, 'sw.js'), 'w', encoding='utf-8') as f:
        f.write(text)


if __name__ == '__main__':
    main()
