#!/usr/bin/env python3
"""Where the windowed benchmark clicks, as lines of "x y" in window pixels.

    window_targets.py ours free|grid|pairs DUMP   from the game's headless dump of its board screen
    window_targets.py peer free|grid PPM          from a screenshot of a peer's window (a binary PPM)

free: 20 clicks taking turns on two free tiles that do not match (each click moves the selection);
grid: 20 clicks on a 5 x 4 grid over the board, most of them on blocked tiles;
pairs: two clicks a pair for up to five matching pairs of free tiles;
A peer's tiles are found by their faces, the only large light and nearly grey areas of its board.
"""
import json
import re
import sys

CLICKS = 20
GRID_COLUMNS, GRID_ROWS = 5, 4


def grid(left, top, right, bottom):
    for row in range(GRID_ROWS):
        for column in range(GRID_COLUMNS):
            yield (round(left + (column + 0.5) * (right - left) / GRID_COLUMNS),
                   round(top + (row + 0.5) * (bottom - top) / GRID_ROWS))


def kind_of(name):
    kind = re.sub(r"_\d+$", "", name)
    for group in ("season", "flower"):
        if group in kind:
            return group
    return kind


def ours(what, dump_file):
    with open(dump_file) as lines:
        dump = [json.loads(line) for line in lines if line.startswith("{")][-1]
    rects = {o["name"]: o["rect"] for o in dump["objects"] if "tile" in o}
    tiles = [t for t in dump["board"]["tiles"] if t["shown"] and t["name"] in rects]
    centre = {t["name"]: (round(rects[t["name"]][0] + rects[t["name"]][2] / 2),
                          round(rects[t["name"]][1] + rects[t["name"]][3] / 2)) for t in tiles}
    free = [t["name"] for t in tiles if t["free"]]
    if what == "free":
        first = free[0]
        second = next(name for name in free if kind_of(name) != kind_of(first))
        return [centre[(first, second)[i % 2]] for i in range(CLICKS)]
    if what == "grid":
        left = min(rects[t["name"]][0] for t in tiles)
        top = min(rects[t["name"]][1] for t in tiles)
        right = max(rects[t["name"]][0] + rects[t["name"]][2] for t in tiles)
        bottom = max(rects[t["name"]][1] + rects[t["name"]][3] for t in tiles)
        return list(grid(left, top, right, bottom))
    clicks, taken = [], set()
    for first in free:
        for second in free:
            if len(clicks) < 10 and first != second and not {first, second} & taken and \
                    kind_of(first) == kind_of(second):
                taken |= {first, second}
                clicks += [centre[first], centre[second]]
    return clicks


def read_ppm(file):
    with open(file, "rb") as f:
        data = f.read()
    fields, at = [], 0
    while len(fields) < 4:
        match = re.compile(rb"\s*(#[^\n]*\n\s*)*(\S+)").match(data, at)
        fields.append(match.group(2))
        at = match.end()
    width, height, pixels = int(fields[1]), int(fields[2]), data[at + 1:]
    # Sixteen bits a sample: the high bytes, first in each, are enough.
    return width, height, pixels[::2] if int(fields[3]) > 255 else pixels


def peer(what, ppm_file):
    width, height, pixels = read_ppm(ppm_file)

    def face(x, y):
        r, g, b = pixels[3 * (y * width + x):3 * (y * width + x) + 3]
        return min(r, g, b) > 175 and max(r, g, b) - min(r, g, b) < 70

    # Rows light near either side are a title, tool or status bar: the board never reaches the window's
    # sides, nor its frame.
    edge = 12
    sides = ((edge, 2 * edge, 3 * edge), (width - 3 * edge, width - 2 * edge, width - edge))
    rows = [y for y in range(edge, height - edge) if not any(all(face(x, y) for x in s) for s in sides)]
    columns = {}
    for y in rows:
        for x in range(3 * edge, width - 3 * edge, 2):
            if face(x, y):
                columns.setdefault(x, []).append(y)
    # A column of the board has at least a tile's height of face pixels.
    board = sorted(x for x, ys in columns.items() if len(ys) >= 20)
    if not board:
        sys.exit("No tiles found in " + ppm_file)
    left, right = board[0], board[-1]
    ys = [y for x in board for y in columns[x]]
    top, bottom = min(ys), max(ys)

    def end_tile(x):
        # The middle of the longest run of face pixels down the outermost column.
        runs, run = [], [columns[x][0]]
        for y in columns[x][1:]:
            if y - run[-1] > 2:
                runs.append(run)
                run = []
            run.append(y)
        runs.append(run)
        longest = max(runs, key=len)
        return (longest[0] + longest[-1]) // 2

    inward = max(6, (right - left) // 60)
    ends = [(left + inward, end_tile(left)), (right - inward, end_tile(right))]
    if what == "free":
        return [ends[i % 2] for i in range(CLICKS)]
    return list(grid(left, top, right, bottom))


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("ours", "peer"):
        sys.exit(__doc__)
    clicks = (ours if sys.argv[1] == "ours" else peer)(sys.argv[2], sys.argv[3])
    for x, y in clicks:
        print(x, y)


if __name__ == "__main__":
    main()
