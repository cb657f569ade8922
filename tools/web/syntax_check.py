#!/usr/bin/env python3
"""Checks that every game source still compiles for the browser: each one goes through em++ -fsyntax-only with
the flags of its normal build. The browser's compiler is older than the desktop's (clang 14 with libc++ 13),
so a newer library feature shows up here long before anyone runs the browser build.

usage: syntax_check.py BUILD_DIR SOURCE_LIST [JOBS]
"""
import concurrent.futures
import glob
import json
import os
import shlex
import subprocess
import sys

# Library headers the game includes; the browser build has its own copies, these only have to parse.
HOST_HEADERS = ["/usr/include/nlohmann", "/usr/include/unicode", "/usr/include/zlib.h", "/usr/include/zconf.h"]


def stage_headers(folder):
    """Links the library headers into one folder, so em++ never sees the host's C library headers."""
    links = [(path, os.path.join(folder, os.path.basename(path))) for path in HOST_HEADERS]
    # These libraries keep part of their headers in the machine's multiarch folder; those come first, as the
    # common folder's copies of them only choose the multiarch one by processor.
    for library, pattern in (("SDL2", "*.h"), ("curl", "*.h")):
        os.makedirs(os.path.join(folder, library), exist_ok=True)
        headers = glob.glob(f"/usr/include/*-linux-*/{library}/{pattern}")
        headers += glob.glob(f"/usr/include/{library}/{pattern}")
        links += [(path, os.path.join(folder, library, os.path.basename(path))) for path in headers]
    for target, link in links:
        if not os.path.lexists(link):
            os.symlink(target, link)


def browser_command(host_command, include_folder):
    """The host compile line with em++ in front, host include folders and code generation flags left out. Our
    SDL2 headers come before emscripten's own SDL1 headers."""
    words = iter(shlex.split(host_command)[1:])
    kept = []
    for word in words:
        if word in ("-isystem", "-o"):
            next(words)
        elif word.startswith(("-D", "-I", "-std=", "-W")):
            kept.append(word)
    return (["em++", "-fsyntax-only", "-fexceptions"] + kept +
            ["-I", os.path.join(include_folder, "SDL2"), "-isystem", include_folder])


def check(entry, include_folder):
    command = browser_command(entry["command"], include_folder) + [entry["file"]]
    result = subprocess.run(command, cwd=entry["directory"], capture_output=True, text=True)
    return entry["file"], result.returncode, result.stderr


def main():
    build_dir, source_list = sys.argv[1], sys.argv[2]
    jobs = int(sys.argv[3]) if len(sys.argv) > 3 else 4
    with open(source_list) as listing:
        wanted = {os.path.realpath(line.strip()) for line in listing if line.strip()}
    with open(os.path.join(build_dir, "compile_commands.json")) as commands:
        entries = [entry for entry in json.load(commands) if os.path.realpath(entry["file"]) in wanted]
    unlisted = wanted - {os.path.realpath(entry["file"]) for entry in entries}
    if unlisted:
        print("No compile command for:", *sorted(unlisted), sep="\n  ")
        return 1
    include_folder = os.path.abspath(os.path.join(build_dir, "web-syntax", "include"))
    stage_headers(include_folder)
    failed = []
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for source, status, errors in pool.map(lambda entry: check(entry, include_folder), entries):
            if errors:
                print(errors, end="")
            if status != 0:
                failed.append(source)
    print(f"{len(entries) - len(failed)} of {len(entries)} sources compile for the browser")
    if failed:
        print("Failing:", *failed, sep="\n  ")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
