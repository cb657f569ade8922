#!/usr/bin/env python3
"""Packs the browser game's data and lays out the site beside index.js and index.wasm.

The data is split so that the first start downloads only what the first screens need: the start pack
(the classic look, the interface sounds, the fonts, the strings and layouts) and the player's language
pictures. The other looks and the music follow in the background once the game runs; another language's
pictures come when the player switches to it. Each pack is one file_packager .data file with its loader
script; packs.json lists them with their sizes for the page's progress bar and every file's hash, by which the
page asks for the code and the packs and the service worker keeps them, so an update fetches only the files
whose bytes changed.

A file of the packs fetched later that WEB_ASSETS also holds, at the same path, is packed from there: the
smaller copies made for the browser (its music).

usage: pack-site.py PACKAGER PAGE_DIR SITE_DIR SOURCE_DATA@DEST ASSETS@DEST [WEB_ASSETS]
"""
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import uuid

import page_texts

# The packs fetched once the game runs, in the order they are fetched: the music of the first look first,
# since it plays on the first screens. A pack is a list of asset folders.
BACKGROUND_PACKS = [
    ('music-classic', ['ClassicAudio/Music']),
    ('look-barnyard', ['Backgrounds/Barnyard', 'Interface/Barnyard', 'Tiles/Barnyard', 'BarnyardAudio']),
    ('look-remastered', ['Backgrounds/Remastered', 'Interface/Remastered', 'Tiles/Remastered']),
    ('music-barnyard', ['BarnyardAudio/Music']),
    ('music-christmas', ['ChristmasAudio/Music']),
]
LANGUAGE_FOLDER = 'Localization'
# Asset folders the page serves itself rather than packing.
PAGE_ASSETS = 'Web'
PAGE_FILES = ['index.html', 'loader.js', 'sw.js', 'manifest.webmanifest']
# The page's texts in every language, written from the game's string files (page_texts.py).
PAGE_TEXTS = 'page-texts.js'
CODE_FILES = ['index.js', 'index.wasm']
PAGE_FONT = 'Fonts/NotoSans-Regular.ttf'


def run_packager(packager, site, name, mappings, excluded):
    """Writes packs/NAME.data and packs/NAME.js; `mappings` are (source folder, packed folder) pairs."""
    # The loader scripts name their data relative to the page, so that they do not depend on the folder the
    # site was built in.
    command = [sys.executable, packager, f'packs/{name}.data', '--preload']
    command += [f'{os.path.abspath(source)}@{dest}' for source, dest in mappings]
    if excluded:
        command += ['--exclude'] + [os.path.abspath(path) for path in excluded]
    command += [f'--js-output=packs/{name}.js']
    subprocess.run(command, check=True, cwd=site)
    data = os.path.join(site, 'packs', name + '.data')
    give_script_data_id(os.path.join(site, 'packs', name + '.js'), data)
    return os.path.getsize(data)


def give_script_data_id(script, data):
    """The packager names each pack with a random id (used only by a preload cache we do not use), which
    would make every loader script differ from the last build's and be fetched again after any update; the
    id here is the data's own hash."""
    with open(data, 'rb') as f:
        data_id = str(uuid.UUID(bytes=hashlib.sha256(f.read()).digest()[:16]))
    with open(script) as f:
        text = f.read()
    text, count = re.subn(r'"package_uuid": "[0-9a-f-]{36}"', f'"package_uuid": "{data_id}"', text)
    if count != 1:
        sys.exit(f'{script}: the packager\'s pack id was not found')
    with open(script, 'w') as f:
        f.write(text)


def pack_all(packager, site, source_data, assets, web_assets):
    """Every pack as a row of packs.json, the start packs first."""
    source_dir, source_dest = source_data
    assets_dir, assets_dest = assets

    def web_copies(folder):
        """The files under `folder` that the browser has copies of, by their path in the assets."""
        root = os.path.join(web_assets, folder) if web_assets else None
        if not root or not os.path.isdir(root):
            return []
        return sorted(os.path.relpath(os.path.join(parent, name), web_assets)
                      for parent, _, names in os.walk(root) for name in names)

    languages = sorted(os.listdir(os.path.join(assets_dir, LANGUAGE_FOLDER)))
    rows = []

    def add(name, start, folders, mappings, excluded=(), language=None):
        size = run_packager(packager, site, name, mappings, list(excluded))
        rows.append({'name': name, 'bytes': size, 'start': start, 'language': language,
                     'folders': folders})

    # A background pack's folder may hold another pack's folder (the barnyard sounds hold its music).
    later = [folder for _, folders in BACKGROUND_PACKS for folder in folders]
    nested = lambda folder: [os.path.join(assets_dir, f) for f in later if f.startswith(folder + '/')]
    start_excluded = [os.path.join(assets_dir, f) for f in later + [LANGUAGE_FOLDER, PAGE_ASSETS]]
    add('start', True, [], [(source_dir, source_dest), (assets_dir, assets_dest)], start_excluded)
    for language in languages:
        folder = f'{LANGUAGE_FOLDER}/{language}'
        add('language-' + language, False, [folder],
            [(os.path.join(assets_dir, folder), f'{assets_dest}/{folder}')], language=language)
    for name, folders in BACKGROUND_PACKS:
        excluded = [path for folder in folders for path in nested(folder)]
        mappings = [(os.path.join(assets_dir, f), f'{assets_dest}/{f}') for f in folders]
        in_other_pack = lambda path: any(path.startswith(other + os.sep) for other in excluded)
        for copy in (c for f in folders for c in web_copies(f) if not in_other_pack(os.path.join(assets_dir, c))):
            excluded.append(os.path.join(assets_dir, copy))
            mappings.append((os.path.join(web_assets, copy), f'{assets_dest}/{copy}'))
        add(name, False, folders, mappings, excluded)
    return rows


def file_hash(site, name):
    """The first 8 bytes of the file's SHA-256 in hex, as the service worker checks what it keeps."""
    with open(os.path.join(site, name), 'rb') as f:
        return hashlib.sha256(f.read()).hexdigest()[:16]


def site_version(hashes):
    return hashlib.sha256(json.dumps(hashes, sort_keys=True).encode()).hexdigest()[:16]


def main():
    packager, page_dir, site = sys.argv[1:4]
    source_data, assets = (tuple(arg.rsplit('@', 1)) for arg in sys.argv[4:6])
    web_assets = sys.argv[6] if len(sys.argv) > 6 else None
    shutil.rmtree(os.path.join(site, 'packs'), ignore_errors=True)
    os.makedirs(os.path.join(site, 'packs'))
    rows = pack_all(packager, site, source_data, assets, web_assets)

    icons = sorted(os.listdir(os.path.join(assets[0], PAGE_ASSETS)))
    for icon in icons:
        shutil.copy(os.path.join(assets[0], PAGE_ASSETS, icon), os.path.join(site, icon))
    # The page's own text is set in the game's face.
    shutil.copy(os.path.join(assets[0], PAGE_FONT), site)
    for name in PAGE_FILES:
        shutil.copy(os.path.join(page_dir, name), os.path.join(site, name))
    page_texts.write_script(os.path.join(source_data[0], LANGUAGE_FOLDER), os.path.join(page_dir, PAGE_TEXTS),
                            os.path.join(site, PAGE_TEXTS))

    pack_files = [f'packs/{row["name"]}.{kind}' for row in rows for kind in ('data', 'js')]
    site_files = PAGE_FILES + [PAGE_TEXTS] + icons + [os.path.basename(PAGE_FONT)] + CODE_FILES + pack_files
    hashes = {name: file_hash(site, name) for name in site_files if name != 'sw.js'}
    code_bytes = {name: os.path.getsize(os.path.join(site, name)) for name in CODE_FILES}
    with open(os.path.join(site, 'packs.json'), 'w') as f:
        json.dump({'version': site_version(hashes), 'code': code_bytes, 'files': hashes, 'packs': rows}, f, indent=1)
    hashes['packs.json'] = file_hash(site, 'packs.json')
    # The worker's own text holds every file's hash, so it changes with any file, which is what makes the
    # browser update it.
    worker = os.path.join(site, 'sw.js')
    with open(os.path.join(page_dir, 'sw.js')) as f:
        body = f.read()
    with open(worker, 'w') as f:
        f.write(f'const SITE_FILES = {json.dumps(hashes, indent=0)};\n')
        f.write(body)
    for row in rows:
        print(f'{row["name"]:18} {row["bytes"] / 1e6:7.2f} MB{"  (first start)" if row["start"] else ""}')


if __name__ == '__main__':
    main()
