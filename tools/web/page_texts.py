#!/usr/bin/env python3
"""Writes the page's own texts into page-texts.js: the keys of the game's string files that start with "web",
in every language that has a string file, read as the game reads them, before the page's script that shows
them. The texts have no second copy: a language or a text added to the string files reaches the page at the
next build.

usage: page_texts.py LOCALIZATION_DIR PAGE_SCRIPT OUTPUT
"""
import json
import os
import re
import sys

PAGE_KEY_PREFIX = 'web'
STRING_FILE = 'Default'


def without_comments(text):
    """The text without its comments, cut as the game cuts them: from "//" to the end of the line, then from
    "/*" up to "*/"."""
    text = re.sub(r'//[^\n]*', '', text)
    return re.sub(r'/\*.*?(?=\*/)|/\*.*', '', text, flags=re.S)


def quoted(part):
    first, last = part.find('"'), part.rfind('"')
    return part[first + 1:last] if first != -1 and first != last else None


def string_table(text):
    """The key-text pairs of a string file; a key's first text stays."""
    table = {}
    for line in without_comments(text).split('\n'):
        if '=' not in line:
            continue
        key_part, text_part = line.split('=', 1)
        key, value = quoted(key_part), quoted(text_part)
        if key is None or value is None:
            continue
        table.setdefault(key.strip(), value.replace('\\n', '\n').strip())
    return table


def page_texts(localization_dir):
    """The page's texts by language code ("de", "zh/simp")."""
    texts = {}
    for folder, _, files in os.walk(localization_dir):
        if STRING_FILE not in files:
            continue
        code = os.path.relpath(folder, localization_dir).replace(os.sep, '/')
        with open(os.path.join(folder, STRING_FILE), encoding='utf-8') as f:
            table = string_table(f.read())
        texts[code] = {key: text for key, text in sorted(table.items()) if key.startswith(PAGE_KEY_PREFIX)}
    if not texts.get('en'):
        sys.exit(f'{localization_dir}: no English page texts (keys starting with "{PAGE_KEY_PREFIX}")')
    return dict(sorted(texts.items()))


def write_script(localization_dir, page_script, output):
    with open(page_script, encoding='utf-8') as f:
        body = f.read()
    with open(output, 'w', encoding='utf-8') as f:
        f.write(f'const PAGE_TEXTS = {json.dumps(page_texts(localization_dir), ensure_ascii=False, indent=0)};\n')
        f.write(body)


if __name__ == '__main__':
    write_script(*sys.argv[1:4])
