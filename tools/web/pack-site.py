#!/usr/bin/env python3
"""Packs the browser game's data and lays out the site beside index.js and index.wasm.

The data is split so that a first visit downloads only what the main menu needs, and the rest when the player
asks for it:
- start: the committed data (layouts, strings, screens), the small shared assets (sounds, particles) and the
  start-up screen's logo: with the main menu's background, which the start-up screen shows too, and the code,
  all the game needs to start;
- look-<name>: a look's interface pictures, tiles and sounds (the classic look's interface comes while the
  start-up screen shows, for the main menu; its tiles, which the remastered look shares, when a board is
  first shown); look-high-contrast, the high-contrast tiles, when first chosen;
- Backgrounds/..., songs and fonts: one file each, fetched when a screen or the music asks for it (the Latin
  font comes for the main menu with the first look's interface);
- language-<code>: a language's pictures with painted words, fetched with that language's fonts; those of the
  barnyard look (language-<code>-barnyard) with that look.
Small files travel in packs (one file of concatenated bytes; packs.json says where each file lies in it and
where it goes in the game's file system); a single picture, song or font is a site file of its own. packs.json
also maps each name the game may ask for ("Localization/jp", or "Interface/Barnyard|Localization/jp": a look
in a language) to the packs it needs, and holds every site file's
hash, by which the page asks for them and the service worker keeps them, so an update fetches only the files
whose bytes changed. What compresses is also written as FILE.br and FILE.gz for the server to send.

The game's files lie at SOURCE_ROOT and ASSETS_ROOT in the browser's file system (never the build machine's
paths). A file that WEB_ASSETS also holds, at the same path, is packed from there: the smaller copies made
for the browser (its music).

usage: pack-site.py PAGE_DIR SITE_DIR SOURCE_DATA@SOURCE_ROOT ASSETS@ASSETS_ROOT [WEB_ASSETS]
"""
import gzip
import hashlib
import json
import os
import shutil
import sys

import brotli

import page_texts

LANGUAGE_FOLDER = 'Localization'
# The looks' own folders; the first is the look a first visit starts in.
LOOKS = {
    'classic': ['Interface/Classic'],
    # Fetched when a board is first shown (the remastered look's board has them too).
    'classic-tiles': ['Tiles/Classic'],
    'barnyard': ['Interface/Barnyard', 'Tiles/Barnyard', 'BarnyardAudio'],
    'remastered': ['Interface/Remastered', 'Tiles/Remastered'],
    # Fetched when the player first chooses them (a screen with a board waits for them while chosen).
    'high-contrast': ['Tiles/HighContrast', 'Tiles/HighContrastModelled'],
}
FIRST_LOOK = 'classic'
BARNYARD_INTERFACE = 'Interface/Barnyard'
# Songs: fetched without holding the game up, since a song may start late.
MUSIC_FOLDERS = ['ClassicAudio/Music', 'BarnyardAudio/Music', 'ChristmasAudio/Music']
# Folders whose every file is fetched on its own, when asked for.
SINGLE_FILE_FOLDERS = ['Backgrounds', 'Fonts'] + MUSIC_FOLDERS
# What the start-up screen shows besides the start pack: the game starts once these and the code are in.
FIRST_FILES = ['Backgrounds/Classic/MainMenu.png']
# The start-up screen's pictures from the first look's interface, packed with the start.
STARTUP_PICTURES = ['Interface/Classic/logo.png']
# The faces every language's text needs (the main menu waits for them with the language's own), fetched on a
# first visit while the start-up screen shows.
SHARED_FACES = ['Fonts/NotoSans-Regular.ttf', 'Fonts/NotoSans-Bold.ttf']
# The faces each language's text needs beyond Noto Sans (platform/sdl/Fonts.cpp sets them).
LANGUAGE_FACES = {
    'ar': ['NotoSansArabic'], 'he': ['NotoSansHebrew'], 'hi': ['NotoSansDevanagari'], 'th': ['NotoSansThai'],
    'jp': ['NotoSansCJKjp'], 'ko': ['NotoSansCJKkr'], 'zh/simp': ['NotoSansCJKsc'], 'zh/trad': ['NotoSansCJKtc'],
}
# Asset folders the page serves itself rather than packing.
PAGE_ASSETS = 'Web'
PAGE_FILES = ['index.html', 'loader.js', 'sw.js', 'manifest.webmanifest']
# The page's texts in every language, written from the game's string files (page_texts.py).
PAGE_TEXTS = 'page-texts.js'
CODE_FILES = ['index.js', 'index.wasm']
PACK_FOLDER = 'packs'
# A compressed copy is kept only when it saves at least this share of the file.
WORTH_COMPRESSING = 0.05
# Formats that are compressed already.
ALREADY_COMPRESSED = ('.png', '.ogg')


def files_under(folder):
    return sorted(os.path.relpath(os.path.join(parent, name), folder)
                  for parent, _, names in os.walk(folder) for name in names)


class Site:
    def __init__(self, site, source, assets, web_assets):
        self.site = site
        self.source_dir, self.source_root = source
        self.assets_dir, self.assets_root = assets
        self.web_assets = web_assets
        self.packs = []

    def asset_file(self, relative):
        """The file to pack for an asset: the browser's copy when there is one."""
        if self.web_assets:
            copy = os.path.join(self.web_assets, relative)
            if os.path.isfile(copy):
                return copy
        return os.path.join(self.assets_dir, relative)

    def add_pack(self, name, files, start=False, menu=False):
        """`files` are (file on this machine, path in the game's file system) pairs; a `start` pack comes before
        the game starts, a `menu` one while the start-up screen shows."""
        offset = 0
        entries = []
        with open(os.path.join(self.site, PACK_FOLDER, name), 'wb') as out:
            for source, dest in files:
                with open(source, 'rb') as f:
                    data = f.read()
                out.write(data)
                entries.append([dest, offset, len(data)])
                offset += len(data)
        self.packs.append({'name': name, 'file': f'{PACK_FOLDER}/{name}', 'bytes': offset, 'start': start,
                           'menu': menu, 'files': entries})

    def add_single(self, relative, start=False, menu=False):
        """An asset as a site file of its own, at its own path under the pack folder."""
        target = os.path.join(self.site, PACK_FOLDER, relative)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copy(self.asset_file(relative), target)
        self.packs.append({'name': relative, 'file': f'{PACK_FOLDER}/{relative}', 'bytes': os.path.getsize(target),
                           'start': start, 'menu': menu,
                           'files': [[f'{self.assets_root}/{relative}', 0, os.path.getsize(target)]],
                           'quiet': any(relative.startswith(folder + '/') for folder in MUSIC_FOLDERS)})


def pack_all(site):
    assets = files_under(site.assets_dir)
    in_folder = lambda path, folders: any(path.startswith(folder + '/') for folder in folders)
    single = [path for path in assets if in_folder(path, SINGLE_FILE_FOLDERS)]
    looks = {name: [path for path in assets if in_folder(path, folders) and path not in single]
             for name, folders in LOOKS.items()}
    languages = [path for path in assets if in_folder(path, [LANGUAGE_FOLDER])]
    grouped = set(single) | {path for paths in looks.values() for path in paths} | set(languages)
    shared = [path for path in assets if path not in grouped and not in_folder(path, [PAGE_ASSETS])]
    shared += STARTUP_PICTURES
    looks = {name: [path for path in paths if path not in STARTUP_PICTURES] for name, paths in looks.items()}

    start = [(os.path.join(site.source_dir, path), f'{site.source_root}/{path}')
             for path in files_under(site.source_dir)]
    start += [(site.asset_file(path), f'{site.assets_root}/{path}') for path in shared]
    site.add_pack('start', start, start=True)
    for name, paths in looks.items():
        site.add_pack(f'look-{name}', [(site.asset_file(p), f'{site.assets_root}/{p}') for p in paths],
                      menu=name == FIRST_LOOK)
    for path in single:
        site.add_single(path, start=path in FIRST_FILES, menu=path in SHARED_FACES)

    # Each language the game can switch to: its pictures (when it has any) and its faces.
    asks = {}
    codes = sorted(os.path.relpath(os.path.dirname(os.path.join(parent, name)),
                                   os.path.join(site.source_dir, LANGUAGE_FOLDER))
                   for parent, _, names in os.walk(os.path.join(site.source_dir, LANGUAGE_FOLDER))
                   for name in names if name == 'Default')
    for code in codes:
        folder = f'{LANGUAGE_FOLDER}/{code}'
        pictures = [path for path in languages if path.startswith(folder + '/')]
        # The barnyard look's own pictures come with that look.
        barnyard = [path for path in pictures if 'barnyard' in os.path.basename(path).lower()]
        needed = list(SHARED_FACES)
        for name, paths in [(f'language-{code.replace("/", "-")}', [p for p in pictures if p not in barnyard]),
                            (f'language-{code.replace("/", "-")}-barnyard', barnyard)]:
            if not paths:
                continue
            site.add_pack(name, [(site.asset_file(p), f'{site.assets_root}/{p}') for p in paths])
            if paths is barnyard:
                asks[f'{BARNYARD_INTERFACE}|{folder}'] = [name]
            else:
                needed.append(name)
        for face in LANGUAGE_FACES.get(code, []):
            needed += [path for path in single if path.startswith(f'Fonts/{face}-')]
        asks[folder] = needed
    return asks


def file_hash(path):
    """The first 8 bytes of the file's SHA-256 in hex, as the service worker checks what it keeps."""
    with open(path, 'rb') as f:
        return hashlib.sha256(f.read()).hexdigest()[:16]


def write_compressed_copies(path):
    """FILE.br and FILE.gz beside FILE, when they are worth it; how many bytes the Brotli copy holds."""
    with open(path, 'rb') as f:
        data = f.read()
    if path.endswith(ALREADY_COMPRESSED):
        return len(data)
    squeezed = brotli.compress(data, quality=11)
    if len(squeezed) > len(data) * (1 - WORTH_COMPRESSING):
        return len(data)
    with open(path + '.br', 'wb') as f:
        f.write(squeezed)
    # No name or time in the header, so the copy is the same at every build.
    with open(path + '.gz', 'wb') as f:
        f.write(gzip.compress(data, compresslevel=9, mtime=0))
    return len(squeezed)


def main():
    page_dir, site_dir = sys.argv[1:3]
    source, assets = (tuple(arg.rsplit('@', 1)) for arg in sys.argv[3:5])
    web_assets = sys.argv[5] if len(sys.argv) > 5 else None
    shutil.rmtree(os.path.join(site_dir, PACK_FOLDER), ignore_errors=True)
    os.makedirs(os.path.join(site_dir, PACK_FOLDER))
    site = Site(site_dir, source, assets, web_assets)
    asks = pack_all(site)

    icons = sorted(os.listdir(os.path.join(site.assets_dir, PAGE_ASSETS)))
    for icon in icons:
        shutil.copy(os.path.join(site.assets_dir, PAGE_ASSETS, icon), os.path.join(site_dir, icon))
    for name in PAGE_FILES:
        shutil.copy(os.path.join(page_dir, name), os.path.join(site_dir, name))
    page_texts.write_script(os.path.join(site.source_dir, LANGUAGE_FOLDER), os.path.join(page_dir, PAGE_TEXTS),
                            os.path.join(site_dir, PAGE_TEXTS))

    site_files = PAGE_FILES + [PAGE_TEXTS] + icons + CODE_FILES + [pack['file'] for pack in site.packs]
    hashes = {name: file_hash(os.path.join(site_dir, name)) for name in site_files if name != 'sw.js'}
    code = {name: os.path.getsize(os.path.join(site_dir, name)) for name in CODE_FILES}
    version = hashlib.sha256(json.dumps(hashes, sort_keys=True).encode()).hexdigest()[:16]
    with open(os.path.join(site_dir, 'packs.json'), 'w') as f:
        json.dump({'version': version, 'code': code, 'files': hashes, 'packs': site.packs, 'asks': asks}, f,
                  separators=(',', ':'))
    hashes['packs.json'] = file_hash(os.path.join(site_dir, 'packs.json'))
    # The worker's own text holds every file's hash, so it changes with any file, which is what makes the
    # browser update it.
    with open(os.path.join(page_dir, 'sw.js')) as f:
        body = f.read()
    with open(os.path.join(site_dir, 'sw.js'), 'w') as f:
        f.write(f'const SITE_FILES = {json.dumps(hashes, indent=0)};\n')
        f.write(body)

    sent = {name: write_compressed_copies(os.path.join(site_dir, name)) for name in list(hashes) + ['sw.js']}
    first_sent = sum(sent[pack['file']] for pack in site.packs if pack['start']) + sent['index.wasm'] + sent['index.js']
    menu_sent = sum(sent[pack['file']] for pack in site.packs if pack['menu'])
    print(f'{len(site.packs)} packs, {sum(p["bytes"] for p in site.packs) / 1e6:.2f} MB; as sent (Brotli): the start '
          f'{first_sent / 1e6:.2f} MB, then for the main menu {menu_sent / 1e6:.2f} MB and a language\'s own; the '
          f'whole site {sum(sent.values()) / 1e6:.2f} MB')


if __name__ == '__main__':
    main()
