#!/usr/bin/env python3
"""Writes the page's script (page.js) of a built site from its source, with the size of each
package's data (every *.data file of the site) written in: the page shows a download's progress
by it where the server sends the file compressed.

Usage: write_page_script.py SOURCE SITE_DIR
"""
import json
import os
import sys

PLACEHOLDER = '{/*@SIZES@*/}'


def main():
    source, site = sys.argv[1], sys.argv[2]
    sizes = {name: os.path.getsize(os.path.join(site, name))
             for name in sorted(os.listdir(site)) if name.endswith('.data')}
    with open(source, encoding='utf-8') as f:
        text = f.read()
    if PLACEHOLDER not in text:
        sys.exit(source + ' has no ' + PLACEHOLDER)
    with open(os.path.join(site, 'page.js'), 'w', encoding='utf-8') as f:
        f.write(text.replace(PLACEHOLDER, json.dumps(sizes, sort_keys=True)))


if __name__ == '__main__':
    main()
