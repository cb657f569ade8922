#!/usr/bin/env python3
"""Serves the browser game's site as a static host should: a file's Brotli or gzip copy (FILE.br, FILE.gz,
written by pack-site.py) with its Content-Encoding when the browser accepts it, the file itself otherwise. An
address with the file's hash (?v=...) never changes its bytes, so the browser may keep it a year; any other
is asked for again each time (the page and the service worker find a new version so). Each request is
printed on one line: METHOD PATH ENCODING STATUS BYTES.

usage: serve-site.py SITE_DIR [PORT] [ADDRESS]   (port 0 takes a free one; the line "serving URL" says which)
"""
import email.utils
import http.server
import mimetypes
import os
import sys
import threading
import urllib.parse

TYPES = {'.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json',
         '.webmanifest': 'application/manifest+json', '.html': 'text/html; charset=utf-8', '.ttf': 'font/ttf',
         '.otf': 'font/otf', '.png': 'image/png', '.ogg': 'audio/ogg'}
# Tried in this order when the browser accepts both.
ENCODINGS = [('br', '.br'), ('gzip', '.gz')]
YEAR = 365 * 24 * 3600
# Requests are answered on threads of their own; their lines must not mix.
PRINTING = threading.Lock()


def accepted_encodings(header):
    """The content codings of an Accept-Encoding header that are not refused with q=0."""
    accepted = set()
    for part in header.split(','):
        name, _, params = part.strip().partition(';')
        if params.strip().replace(' ', '') in ('q=0', 'q=0.0', 'q=0.00', 'q=0.000'):
            continue
        accepted.add(name.strip().lower())
    return accepted


class SiteHandler(http.server.BaseHTTPRequestHandler):
    site = '.'
    protocol_version = 'HTTP/1.1'

    def do_GET(self):
        self.answer(with_body=True)

    def do_HEAD(self):
        self.answer(with_body=False)

    def answer(self, with_body):
        url = urllib.parse.urlsplit(self.path)
        relative = urllib.parse.unquote(url.path).lstrip('/')
        if relative == '' or relative.endswith('/'):
            relative += 'index.html'
        root = os.path.realpath(self.site)
        path = os.path.realpath(os.path.join(root, relative))
        # Nothing outside the site, and never the compressed copies by their own names.
        if not path.startswith(root + os.sep) or not os.path.isfile(path) or path.endswith(('.br', '.gz')):
            return self.finish_answer(404, {}, b'', with_body, '-')
        accepted = accepted_encodings(self.headers.get('Accept-Encoding', ''))
        encoding, sent = '-', path
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                encoding, sent = name, path + suffix
                break
        with open(sent, 'rb') as f:
            body = f.read()
        headers = {
            'Content-Type': TYPES.get(os.path.splitext(path)[1]) or mimetypes.guess_type(path)[0] or
            'application/octet-stream',
            'Last-Modified': email.utils.formatdate(os.path.getmtime(path), usegmt=True),
            'Cache-Control': f'public, max-age={YEAR}, immutable' if 'v=' in url.query else 'no-cache',
            'Vary': 'Accept-Encoding',
        }
        if encoding != '-':
            headers['Content-Encoding'] = encoding
        self.finish_answer(200, headers, body, with_body, encoding)

    def finish_answer(self, status, headers, body, with_body, encoding):
        self.send_response_only(status)
        for name, value in headers.items():
            self.send_header(name, value)
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        if with_body:
            self.wfile.write(body)
        with PRINTING:
            sys.stdout.write(f'{self.command} {self.path} {encoding} {status} {len(body)}\n')
            sys.stdout.flush()

    def log_message(self, *args):
        pass


def main():
    SiteHandler.site = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    address = sys.argv[3] if len(sys.argv) > 3 else '127.0.0.1'
    server = http.server.ThreadingHTTPServer((address, port), SiteHandler)
    print(f'serving http://{address}:{server.server_address[1]}/', flush=True)
    server.serve_forever()


if __name__ == '__main__':
    main()
