#!/usr/bin/env python3
"""A static server for the built web version.

Every answer says Cache-Control: no-cache, so a browser asks again (a cheap "not modified" when
nothing changed) instead of keeping an old build's files; the program files have their types.
A file with a compressed copy beside it (FILE.br, FILE.gz, made by the build) is sent as that
copy, with Content-Encoding, to a browser that accepts the encoding; every answer for such a
file says Vary: Accept-Encoding.

Usage: serve.py PORT SITE_DIR
"""
import functools
import http.server
import os
import sys

# Best first.
ENCODINGS = [('br', '.br'), ('gzip', '.gz')]


def accepted(header):
    """The encodings an Accept-Encoding header allows (q=0 refuses one)."""
    out = set()
    for part in (header or '').split(','):
        name, _, params = part.strip().partition(';')
        q = params.strip()
        if q.startswith('q=') and q[2:].strip() in ('0', '0.0', '0.00', '0.000'):
            continue
        if name.strip():
            out.add(name.strip().lower())
    return out


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        '.wasm': 'application/wasm',
        '.js': 'text/javascript',
        '.data': 'application/octet-stream',
        '.webmanifest': 'application/manifest+json',
    }

    def send_head(self):
        self._encoding = None
        self._type = None
        self._varies = False
        path = self.translate_path(self.path)
        if os.path.isfile(path):
            variants = [(name, path + suffix) for name, suffix in ENCODINGS if os.path.isfile(path + suffix)]
            self._varies = bool(variants)
            allowed = accepted(self.headers.get('Accept-Encoding'))
            for name, variant in variants:
                if name in allowed:
                    self._type = self.guess_type(path)
                    self._encoding = name
                    self.path = self.path.split('?', 1)[0].split('#', 1)[0] + variant[len(path):]
                    break
        return super().send_head()

    def guess_type(self, path):
        # A compressed copy has the type of the file it stands for.
        return getattr(self, '_type', None) or super().guess_type(path)

    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        if getattr(self, '_varies', False):
            self.send_header('Vary', 'Accept-Encoding')
        if getattr(self, '_encoding', None):
            self.send_header('Content-Encoding', self._encoding)
        super().end_headers()


def main():
    port, site = int(sys.argv[1]), sys.argv[2]
    handler = functools.partial(Handler, directory=site)
    with http.server.ThreadingHTTPServer(('0.0.0.0', port), handler) as server:
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == '__main__':
    main()
