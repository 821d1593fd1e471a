#!/usr/bin/env python3
"""Drafts content/stages/level_NN.txt from the stage plan below.

The stage files are the source of truth: run this once to draft a level, then
edit the text files by hand. Running it again overwrites the files given with
--levels (default: none), so hand edits are not lost by accident.

Boards are built on the real grid: row 10 at the top, even rows hold columns
-5..5 and odd rows -5..4 shifted half a cell right. A shape decides which cells
are filled, a painter decides each filled cell's palette slot (1..n), and a
stage adds specials at named cells.
"""
import argparse
import math
import os

TOP = 10
COLOUR_LETTERS = "rybgpcv"  # ids 1..7
CAT_TOKENS = {1: "Cr", 2: "Cy", 3: "Cb", 4: "Cg", 5: "Cp", 6: "Cc", 7: "Cv"}


def odd(y):
    return y % 2 != 0


def cols(y):
    return range(-5, 5 if odd(y) else 6)


def centre(x, y):
    """World-ish centre of a cell: unit spacing across, 0.866 between rows."""
    return (x + (0.5 if odd(y) else 0.0), y * 0.866)


def rows(bottom):
    return range(TOP, bottom - 1, -1)


# ---------------------------------------------------------------- shapes
# A shape is f(x, y) -> bool for rows TOP..bottom.

def full():
    return lambda x, y: True


def pyramid(bottom):
    """Point-down triangle hanging from the whole top row."""
    h = TOP - bottom + 1
    return lambda x, y: abs(centre(x, y)[0]) <= 5.6 - (TOP - y) * (5.6 / h) * 1.0 + 0.01


def diamond(cy, r):
    """Rhombus centred on row cy; a stem joins its tip to the ceiling."""
    def f(x, y):
        px, _ = centre(x, y)
        d = abs(px) + abs(y - cy) * 0.55
        return d <= r or (y > cy and abs(px) <= 0.8)
    return f


def heart(cy, size):
    def f(x, y):
        px, py = centre(x, y)
        u = px / size
        v = (py - cy * 0.866) / size
        return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0 or y == TOP and abs(px) < 4
    return f


def hexdisc(cx, cy, r):
    ox, oy = centre(cx, cy)
    def f(x, y):
        px, py = centre(x, y)
        return math.hypot(px - ox, py - oy) <= r + 0.05
    return f


def ring(cx, cy, r_in, r_out):
    ox, oy = centre(cx, cy)
    def f(x, y):
        px, py = centre(x, y)
        d = math.hypot(px - ox, py - oy)
        return r_in - 0.05 <= d <= r_out + 0.05
    return f


def columns(width, gap):
    """Hanging pillars `width` cells wide with `gap` empty cells between them."""
    period = width + gap
    return lambda x, y: int(math.floor(centre(x, y)[0] + 5.0)) % period < width


def zigzag(bottom):
    def f(x, y):
        px, _ = centre(x, y)
        band = (TOP - y) // 3
        lo = -5 + (band % 2) * 3
        return y >= bottom and (y > TOP - 2 or lo <= px <= lo + 7)
    return f


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


# Capitals as strokes in a unit box (u across, v down), drawn between rows 9
# and 3 under a one-row ceiling bar so that every stroke hangs from it.
GLYPHS = {
    "H": [((0, 0), (0, 1)), ((1, 0), (1, 1)), ((0, .5), (1, .5))],
    "E": [((0, 0), (0, 1)), ((0, 0), (1, 0)), ((0, .5), (.75, .5)), ((0, 1), (1, 1))],
    "X": [((0, 0), (1, 1)), ((1, 0), (0, 1))],
    "P": [((0, 0), (0, 1)), ((0, 0), (1, 0)), ((1, 0), (1, .5)), ((0, .5), (1, .5))],
    "O": [((0, 0), (1, 0)), ((1, 0), (1, 1)), ((1, 1), (0, 1)), ((0, 1), (0, 0))],
    "T": [((0, 0), (1, 0)), ((.5, 0), (.5, 1))],
    "A": [((.5, 0), (0, 1)), ((.5, 0), (1, 1)), ((.25, .6), (.75, .6))],
    "Y": [((0, 0), (.5, .5)), ((1, 0), (.5, .5)), ((.5, .5), (.5, 1))],
    "U": [((0, 0), (0, 1)), ((0, 1), (1, 1)), ((1, 1), (1, 0))],
    "W": [((0, 0), (.2, 1)), ((.2, 1), (.5, .4)), ((.5, .4), (.8, 1)), ((.8, 1), (1, 0))],
}


def _segment_distance(p, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    l2 = dx * dx + dy * dy
    t = 0.0 if l2 == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - ay) * dy) / l2))
    return math.hypot(p[0] - (ax + t * dx), p[1] - (ay + t * dy))


def letter(ch, top_row=TOP - 1, bottom_row=TOP - 7, thickness=1.0):
    strokes = []
    for (u0, v0), (u1, v1) in GLYPHS[ch]:
        pts = []
        for u, v in ((u0, v0), (u1, v1)):
            y = top_row - (top_row - bottom_row) * v
            pts.append((-4.0 + 8.0 * u, y * 0.866))
        strokes.append(pts)

    def f(x, y):
        if y == TOP:
            return True
        if y > top_row or y < bottom_row:
            return False
        p = centre(x, y)
        return any(_segment_distance(p, a, b) <= thickness for a, b in strokes)
    return f


# ---------------------------------------------------------------- painters
# A painter is f(x, y) -> palette slot (0-based).

def stripes_v(n, width=2):
    width = min(width, 11.0 / n)  # every colour gets a band
    return lambda x, y: int(math.floor((centre(x, y)[0] + 5.0) / width)) % n


def stripes_h(n, height=2):
    return lambda x, y: ((TOP - y) // height) % n


def diagonal(n, width=2):
    return lambda x, y: int(math.floor((centre(x, y)[0] + (TOP - y) * 0.5 + 6) / width)) % n


def rings(n, cx=0, cy=4, width=1.0):
    ox, oy = centre(cx, cy)
    return lambda x, y: int(math.hypot(centre(x, y)[0] - ox, centre(x, y)[1] - oy) / width) % n


def mirror(n, width=2):
    """Symmetric bands about the middle column."""
    width = min(width, 6.0 / n)
    return lambda x, y: int(abs(centre(x, y)[0]) / width) % n


def checker(n):
    return lambda x, y: ((x + (TOP - y)) // 2 + (TOP - y) // 2) % n


def blocks(n, w=3, h=2):
    return lambda x, y: (int(math.floor((centre(x, y)[0] + 5.0) / w)) + (TOP - y) // h) % n


def sectors(n, cx=0, cy=4):
    ox, oy = centre(cx, cy)
    def f(x, y):
        px, py = centre(x, y)
        a = math.atan2(py - oy, px - ox) + math.pi
        return int(a / (2 * math.pi) * n) % n
    return f


# ---------------------------------------------------------------- boards

def build_board(shape, painter, palette, bottom, specials=None, gems=(), typ=1):
    """Token grid: {row: [token, ...]} for rows TOP..bottom."""
    specials = specials or {}
    grid = {}
    for y in rows(bottom):
        line = []
        for x in cols(y):
            tok = "."
            if shape(x, y):
                tok = COLOUR_LETTERS[palette[painter(x, y) % len(palette)] - 1]
            if (x, y) in specials:
                tok = specials[(x, y)]
                if tok == "Cx":  # a coloured cat of the colour painted here
                    tok = CAT_TOKENS[palette[painter(x, y) % len(palette)]]
            if (x, y) in gems:
                tok += "+"
            line.append(tok)
        grid[y] = line
    return grid


def board_text(grid):
    out = []
    for y in sorted(grid, reverse=True):
        pad = "  " if odd(y) else ""
        out.append(pad + "".join(t.rjust(3) + " " for t in grid[y]).rstrip())
    return "\n".join(out)


def count_cells(grid):
    balls = cats = gems = tiles = 0
    for line in grid.values():
        for t in line:
            base = t[:-1] if t.endswith("+") and len(t) > 1 else t
            if t.endswith("+") and len(t) > 1:
                gems += 1
            if base == ".":
                continue
            tiles += 1
            if base in COLOUR_LETTERS or base in ("*", "?") or base in CAT_TOKENS.values():
                balls += 1
            if base in ("C", "C2", "K", "K2") or base in CAT_TOKENS.values():
                cats += 1
    return balls, cats, gems, tiles


def board_colours(grid):
    """Colour ids of the plain balls and coloured cats on the board."""
    used = set()
    cat_colour = {t: c for c, t in CAT_TOKENS.items()}
    for line in grid.values():
        for t in line:
            base = t[:-1] if t.endswith("+") and len(t) > 1 else t
            if base in COLOUR_LETTERS:
                used.add(COLOUR_LETTERS.index(base) + 1)
            elif base in cat_colour:
                used.add(cat_colour[base])
    return used


def round50(v):
    return int(round(v / 50.0)) * 50


def budget(tiles, ncol, slack, goal):
    per_shot = 3.3 - 0.3 * (ncol - 3)
    need = tiles / per_shot
    if goal in (1, 2, 3):
        need *= 0.8  # cats come free before the board is clear
    return max(8, int(round(need)) + slack)


def stars(tiles, shots):
    base = tiles * 14
    s1 = max(100, round50(base * 0.7))
    s2 = max(s1 + 100, round50(base + 100 * shots * 0.15))
    s3 = max(s2 + 200, round50(base * 1.25 + 110 * shots * 0.3))
    return s1, s2, s3


def stage_text(level, sub, st):
    grid = build_board(st["shape"], st["paint"], st["palette"], st["bottom"], st.get("specials"),
                       st.get("gems", ()), st.get("type", 1))
    balls, cats, gems, tiles = count_cells(grid)
    goal = st["goal"]
    gnum = cats if goal in (1, 2, 3) else st.get("gnum", gems)
    used = board_colours(grid)
    ncol = len(used) or len(st["palette"])
    shots = st.get("bullet") or budget(tiles, ncol, st.get("slack", 4), goal)
    s1, s2, s3 = stars(tiles, shots)
    colour = " ".join(COLOUR_LETTERS[c - 1] for c in sorted(used or set(st["palette"])))
    lines = [f"[{level}-{sub}]"]
    if st.get("note"):
        lines.insert(0, f"# {st['note']}")
    lines += [
        f"Name: {st['name']}",
        f"Type: {st.get('type', 1)}",
        f"GType: {goal}",
        f"GNum: {gnum}",
        f"Star1: {s1}",
        f"Star2: {s2}",
        f"Star3: {s3}",
        f"Bullet: {shots}",
        f"Random: {st.get('random', 0)}",
        f"Colour: {colour}",
        f"Queue: {st.get('queue', '-')}",
        "board:",
        board_text(grid),
    ]
    return "\n".join(lines) + "\n"


def level_file(level, title, stages):
    head = [f"# Level {level}: {title}",
            "# Drafted by tools/hexpop_levels/design_stages.py, then edited by hand; this file is the source.",
            "# Format: content/stages/README.md", ""]
    body = "\n".join(stage_text(level, i + 1, st) for i, st in enumerate(stages))
    return "\n".join(head) + body


if __name__ == "__main__":
    from stage_plan import LEVELS  # noqa: E402  (the per-level plan lives next to this file)

    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "..", "content", "stages"))
    ap.add_argument("--levels", default="", help="comma-separated level numbers to (re)draft, or 'all'")
    args = ap.parse_args()
    wanted = set(range(1, len(LEVELS) + 1)) if args.levels == "all" else {
        int(v) for v in args.levels.split(",") if v}
    os.makedirs(args.out, exist_ok=True)
    for n, (title, stages) in enumerate(LEVELS, start=1):
        if n not in wanted:
            continue
        assert len(stages) == 15, f"level {n} has {len(stages)} stages"
        path = os.path.join(args.out, f"level_{n:02d}.txt")
        with open(path, "w", encoding="utf-8") as f:
            f.write(level_file(n, title, stages))
        print("wrote", path)
