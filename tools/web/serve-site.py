#!/usr/bin/env python3
"""Serves the browser game's site as a static host should: a file's Brotli or gzip copy (FILE.br, FILE.gz,
written by pack-site.py) with its Content-Encoding when the browser accepts it, the file itself otherwise. An
address with the file's hash (?v=...) never changes its bytes, so the browser may keep it a year; any other
is asked for again each time (the page and the service worker find a new version so). Each request is
printed on one line: METHOD PATH ENCODING STATUS BYTES.

With --link MBIT,MS the server stands for a slow network of its own: every answer starts MS milliseconds
late and all of them share MBIT megabits a second (the site's benchmark).

usage: serve-site.py SITE_DIR [PORT] [ADDRESS] [--link MBIT,MS]
       (port 0 takes a free one; the line "serving URL" says which)
"""
import email.utils
import http.server
import mimetypes
import os
import sys
import threading
import time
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


class Link:
    """One network link that every answer shares: bytes leave at its rate, in turn."""
    CHUNK = 16384

    def __init__(self, mbit_per_second, latency_ms):
        self.bytes_per_second = mbit_per_second * 1e6 / 8
        self.latency = latency_ms / 1000
        self.lock = threading.Lock()
        self.free_at = 0.0

    def send(self, out, body):
        time.sleep(self.latency)
        for start in range(0, len(body), self.CHUNK):
            chunk = body[start:start + self.CHUNK]
            with self.lock:
                now = time.monotonic()
                self.free_at = max(self.free_at, now) + len(chunk) / self.bytes_per_second
                wait = self.free_at - now
            time.sleep(wait)
            out.write(chunk)


class SiteHandler(http.server.BaseHTTPRequestHandler):
    link = None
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
        if with_body and self.link:
            self.link.send(self.wfile, body)
        elif with_body:
            self.wfile.write(body)
        with PRINTING:
            sys.stdout.write(f'{self.command} {self.path} {encoding} {status} {len(body)}\n')
            sys.stdout.flush()

    def log_message(self, *args):
        pass


def main():
    arguments = sys.argv[1:]
    if '--link' in arguments:
        at = arguments.index('--link')
        mbit, latency = (float(part) for part in arguments[at + 1].split(','))
        SiteHandler.link = Link(mbit, latency)
        del arguments[at:at + 2]
    SiteHandler.site = arguments[0]
    port = int(arguments[1]) if len(arguments) > 1 else 8080
    address = arguments[2] if len(arguments) > 2 else '127.0.0.1'
    server = http.server.ThreadingHTTPServer((address, port), SiteHandler)
    print(f'serving http://{address}:{server.server_address[1]}/', flush=True)
    server.serve_forever()


if __name__ == '__main__':
    main()
