#!/usr/bin/env python3
"""Edits the stage sources from the bot's measurements (hexpop-bot run).

    balance.py bury     STAGES [--from-level 2]       cats that a first shot frees, moved into the board
    balance.py budget   STAGES OUT --shots 60         a copy of the sources with every Bullet set to 60
    balance.py shots    STAGES tune.json              each Bullet from the shots the bot needed (tune run)
    balance.py budgets  STAGES tune.json --median 1.3 each Bullet 1.3 x the casual wins' median shots (at most 2 x)
    balance.py gems     STAGES run.json               a gem goal the best bot misses often asks one gem less
    balance.py stars    STAGES run.json               Star1..3 from the scores of the won games (20 % apart)
    balance.py scramble STAGES --stages 3-1,3-2       big same-colour regions broken into small groups

STAGES is the folder of level_NN.txt files (content/stages); the files are
rewritten in place, comments and layout kept, only the fields named and, for
`bury`, board tokens change. The curve the budgets aim at is target() below:
the share of games a casual player (the bot at its casual skill) wins.
"""
import argparse
import json
import math
import os
import re
import sys

HEADER = re.compile(r"^\[(\d+)-(\d+)\]\s*$")
FIELD = re.compile(r"^(\w+):\s*(.*)$")
BALLS = set("rybgpcv") | {"*"}


def odd(y):
    return y % 2 != 0


def neighbours(x, y):
    if odd(y):
        d = [(-1, 0), (1, 0), (0, 1), (0, -1), (1, 1), (1, -1)]
    else:
        d = [(-1, 0), (1, 0), (0, 1), (0, -1), (-1, 1), (-1, -1)]
    return [(x + dx, y + dy) for dx, dy in d]


def in_row(x, y):
    return -5 <= x <= (4 if odd(y) else 5)


class Stage:
    def __init__(self, name, start):
        self.name = name  # "L-S"
        self.start = start  # index of the header line
        self.fields = {}  # key -> line index
        self.board = []  # (line index, row y)


def parse(lines):
    stages, cur, in_board, y = [], None, False, 10
    for i, line in enumerate(lines):
        m = HEADER.match(line)
        if m:
            cur = Stage(f"{m.group(1)}-{m.group(2)}", i)
            stages.append(cur)
            in_board = False
            continue
        if cur is None:
            continue
        if in_board:
            if not line.strip() or line.lstrip().startswith("#"):
                in_board = False
                continue
            cur.board.append((i, y))
            y -= 1
            continue
        if line.strip() == "board:":
            in_board, y = True, 10
            continue
        m = FIELD.match(line)
        if m:
            cur.fields[m.group(1)] = i
    return stages


def field(lines, st, key):
    return FIELD.match(lines[st.fields[key]]).group(2).strip()


def set_field(lines, st, key, value):
    lines[st.fields[key]] = f"{key}: {value}"


def read_board(lines, st):
    cells = {}
    for i, y in st.board:
        toks = lines[i].split()
        for k, t in enumerate(toks):
            cells[(k - 5, y)] = t
    return cells


def write_board(lines, st, cells):
    for i, y in st.board:
        toks = [cells.get((x, y), ".") for x in range(-5, 5 if odd(y) else 6)]
        lines[i] = ("  " if odd(y) else "") + "".join(f"{t:>4}" if k else f"{t:>3}" for k, t in enumerate(toks))


def base(token):
    return token[:-1] if token.endswith("+") else token


def occupied(token):
    return base(token) != "."


def reach(cells):
    """Free cells reached from the open space below the board."""
    used = {c for c, t in cells.items() if occupied(t)}
    low = min((c[1] for c in used), default=10)
    floor = low - 1
    seen = {(x, floor) for x in range(-5, 6) if in_row(x, floor)}
    stack = list(seen)
    while stack:
        c = stack.pop()
        for n in neighbours(*c):
            if n[1] < floor or n[1] > 10 or not in_row(*n) or n in used or n in seen:
                continue
            seen.add(n)
            stack.append(n)
    return seen


def depth(cells, cell, free):
    """Steps from `cell` to the nearest reachable free cell (1 = beside one)."""
    best, frontier, seen = 99, [(cell, 0)], {cell}
    while frontier:
        c, d = frontier.pop(0)
        for n in neighbours(*c):
            if n in free:
                return d + 1
            if n in seen or n not in cells or not occupied(cells[n]):
                continue
            seen.add(n)
            frontier.append((n, d + 1))
    return best


def is_cat(token):
    b = base(token)
    return b == "C" or (len(b) == 2 and b[0] == "C" and b[1] in "rybgpcv")


def bury(args):
    changed = []
    for path, lines in load(args.stages):
        for st in parse(lines):
            level = int(st.name.split("-")[0])
            if level < args.from_level:
                continue
            want = 3 if level >= args.deep_from else 2
            cells = read_board(lines, st)
            moved = False
            for _ in range(40):
                free = reach(cells)
                shallow = [c for c, t in cells.items() if is_cat(t) and depth(cells, c, free) < want]
                if not shallow:
                    break
                cat = shallow[0]
                # The nearest plain ball above the cat (up to four rows) deep enough to hide it.
                options = []
                for c, t in cells.items():
                    if base(t) not in BALLS or c[1] <= cat[1] or c[1] > cat[1] + 4:
                        continue
                    options.append((abs(c[1] - cat[1]) + abs(c[0] - cat[0]), c))
                options.sort()
                done = False
                for _, c in options:
                    trial = dict(cells)
                    ct, bt = cells[cat], cells[c]
                    trial[cat] = base(bt) + ("+" if ct.endswith("+") else "")
                    trial[c] = base(ct) + ("+" if bt.endswith("+") else "")
                    if depth(trial, c, reach(trial)) >= want:
                        cells, done, moved = trial, True, True
                        break
                if not done:
                    break
            if moved:
                write_board(lines, st, cells)
                changed.append(st.name)
        save(path, lines)
    print("cats buried in:", " ".join(changed) or "none")


COLOUR_TOKENS = "rybgpcv"


def colour_of(token):
    b = base(token)
    if b in COLOUR_TOKENS:
        return b
    if len(b) == 2 and b[0] == "C" and b[1] in COLOUR_TOKENS:
        return b[1]
    return None


def groups(cells):
    seen, out = set(), []
    for c, t in cells.items():
        col = colour_of(t)
        if not col or c in seen:
            continue
        g, stack = [], [c]
        seen.add(c)
        while stack:
            x = stack.pop()
            g.append(x)
            for n in neighbours(*x):
                if n not in seen and n in cells and colour_of(cells[n]) == col:
                    seen.add(n)
                    stack.append(n)
        out.append(g)
    return out


def scramble_limit(level):
    return 4 if level <= 5 else 3


def scramble(args):
    import random
    wanted = set(args.stages_list.split(","))
    for path, lines in load(args.stages):
        for st in parse(lines):
            if st.name not in wanted:
                continue
            level = int(st.name.split("-")[0])
            limit = args.limit or scramble_limit(level)
            palette = [t for t in field(lines, st, "Colour").split() if t in COLOUR_TOKENS]
            if len(palette) < 2:
                continue
            rnd = random.Random(st.name)
            cells = read_board(lines, st)
            for _ in range(400):
                big = [g for g in groups(cells) if len(g) > limit]
                if not big:
                    break
                g = big[0]
                plain = [c for c in g if base(cells[c]) in COLOUR_TOKENS]
                if not plain:
                    break
                c = rnd.choice(sorted(plain))
                best, best_size = None, 99
                for col in rnd.sample(palette, len(palette)):
                    if col == base(cells[c]):
                        continue
                    trial = dict(cells)
                    trial[c] = col + ("+" if cells[c].endswith("+") else "")
                    size = max((len(x) for x in groups(trial) if c in x), default=1)
                    if size < best_size:
                        best, best_size = trial, size
                if best is None:
                    break
                cells = best
            write_board(lines, st, cells)
            print(f"{st.name}: colours broken into groups of at most {limit}")
        save(path, lines)


def load(folder):
    for name in sorted(os.listdir(folder)):
        if re.match(r"level_\d+\.txt$", name):
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as f:
                yield path, f.read().split("\n")


def save(path, lines):
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def budget(args):
    os.makedirs(args.out, exist_ok=True)
    for path, lines in load(args.stages):
        for st in parse(lines):
            set_field(lines, st, "Bullet", args.shots)
        save(os.path.join(args.out, os.path.basename(path)), lines)


def target(level, sub):
    """Share of casual games won that a stage's budget aims at: level 1 nearly
    always, falling gently to level 10; within a level the fifth, tenth and
    fifteenth stages are the hard ones and the stage after each is easier."""
    base_rate = 0.97 - 0.035 * (level - 1)
    dip = {1: 0.03, 2: 0.01, 3: 0.0, 4: -0.02, 5: -0.08, 6: 0.03, 7: 0.01, 8: 0.0, 9: -0.02, 10: -0.09,
           11: 0.03, 12: 0.01, 13: -0.01, 14: -0.03, 15: -0.10}[sub]
    return max(0.3, min(0.99, base_rate + dip))


def runs_by_stage(doc):
    out = {}
    for r in doc["runs"]:
        rep = r.get("report") or {}
        out.setdefault(r["stage"], {}).setdefault(r["skill"], []).append(rep)
    return out


def needed(rep):
    """Shots the game needed: the shots of a win, or infinity."""
    return rep.get("shots", 0) if rep.get("won") else math.inf


def shots(args):
    doc = json.load(open(args.tune))
    skills = doc["config"]["skills"]
    best, casual = skills[0], skills[-1]
    by = runs_by_stage(doc)
    report = []
    for path, lines in load(args.stages):
        for st in parse(lines):
            if st.name not in by:
                continue
            level, sub = map(int, st.name.split("-"))
            b = sorted(needed(r) for r in by[st.name].get(best, []))
            c = sorted(needed(r) for r in by[st.name].get(casual, []))
            if not b or not c:
                continue
            # The best bot: every game of the tuning run won, with a margin of two shots.
            if math.isinf(b[-1]):
                report.append(f"{st.name}: the best bot did not always win even with {args.ceiling} shots")
                floor_b = args.ceiling
            else:
                floor_b = b[-1] + 2
            # The casual player: the budget that wins the target share.
            t = target(level, sub)
            k = min(len(c) - 1, max(0, math.ceil(t * len(c)) - 1))
            want_c = c[k]
            # The first two levels give room to learn: a few shots more than measured.
            minimum = {1: 12, 2: 10}.get(level, args.minimum)
            bullets = max(floor_b, want_c if not math.isinf(want_c) else args.ceiling, minimum)
            bullets = min(int(bullets), args.ceiling)
            old = int(field(lines, st, "Bullet"))
            set_field(lines, st, "Bullet", bullets)
            report.append(f"{st.name}: Bullet {old} -> {bullets} (target {t:.2f}, best needs <= {b[-1]}, "
                          f"casual q{t:.2f} = {want_c})")
        save(path, lines)
    print("\n".join(report))


def median_budgets(args):
    """Bullet from the median shots of the casual player's wins at a generous
    budget: about FACTOR x that median (a stage's own factor from --factor
    L-S=F), never above twice it (level 1 is exempt) and never below 2."""
    doc = json.load(open(args.tune))
    by = runs_by_stage(doc)
    own = dict(kv.split("=") for kv in args.factor.split(",") if kv)
    report = []
    for path, lines in load(args.stages):
        for st in parse(lines):
            reps = by.get(st.name, {}).get(args.skill, [])
            wins = sorted(r["shots"] for r in reps if r.get("won"))
            if not wins:
                continue
            level = int(st.name.split("-")[0])
            med = quantile(wins, 0.5)
            factor = float(own.get(st.name, args.median))
            bullets = max(2, round(factor * med))
            if level > 1:
                bullets = min(bullets, max(2, math.floor(2 * med)))
            old = int(field(lines, st, "Bullet"))
            set_field(lines, st, "Bullet", bullets)
            report.append(f"{st.name}: Bullet {old} -> {bullets} (median {med:g} of {len(wins)} wins of {len(reps)}, x{factor:g})")
        save(path, lines)
    print("\n".join(report))


def gems(args):
    doc = json.load(open(args.run))
    best = doc["config"]["skills"][0]
    by = runs_by_stage(doc)
    for path, lines in load(args.stages):
        for st in parse(lines):
            if st.name not in by or field(lines, st, "GType") != "4":
                continue
            reps = by[st.name].get(best, [])
            wins = sum(1 for r in reps if r.get("won"))
            gnum = int(field(lines, st, "GNum"))
            if reps and wins / len(reps) < args.min_win and gnum > 1:
                set_field(lines, st, "GNum", gnum - 1)
                print(f"{st.name}: GNum {gnum} -> {gnum - 1} (the best bot won {wins} of {len(reps)})")
        save(path, lines)


def quantile(v, q):
    if not v:
        return 0
    v = sorted(v)
    pos = q * (len(v) - 1)
    lo = int(pos)
    hi = min(lo + 1, len(v) - 1)
    return v[lo] + (v[hi] - v[lo]) * (pos - lo)


# Stars a win earns, from the bot's won games: every win at least one, three
# for mastery, each threshold at most GAP of the next.
GAP = 0.8
MASTERY = 0.67  # quantile of the best bot's winning scores that three stars ask
# Star1 sits this share of the lowest weak or casual win: the lowest win of
# the games measured is not the lowest of the games players will play.
MARGIN = 0.9


def round_down(v):
    """Thresholds are round numbers: to 50 from 1000 points, to 10 below."""
    step = 50 if v >= 1000 else 10
    return max(step, int(v // step) * step)


def round_up(v):
    step = 50 if v >= 1000 else 10
    return int(math.ceil(v / step)) * step


def star_thresholds(lower_wins, best_wins):
    """Star1..3 from the winning scores of the lower skills (weak and casual
    players) and of the best bot. Star3 is at the MASTERY quantile of the best
    bot's wins, Star1 at MARGIN of the lowest lower-skill win (a win earns a star),
    Star2 between them at their geometric mean; then Star1 <= GAP x Star2 and
    Star2 <= GAP x Star3. When the wins lie too close for the gaps, Star1 and
    Star2 move down, so mastery keeps its place and a win earns more stars."""
    lower_wins = lower_wins or best_wins
    best_wins = best_wins or lower_wins
    s3 = max(30, round_down(quantile(best_wins, MASTERY)))  # room for three round thresholds
    s1 = round_down(min(MARGIN * min(lower_wins), GAP * GAP * s3))
    s2 = min(round_down(GAP * s3), max(round_down(math.sqrt(s1 * s3)), round_up(s1 / GAP)))
    s1 = min(s1, round_down(GAP * s2))
    return s1, s2, s3


def stars(args):
    doc = json.load(open(args.run))
    skills = doc["config"]["skills"]
    best = max(skills)
    by = runs_by_stage(doc)
    report = []
    for path, lines in load(args.stages):
        for st in parse(lines):
            if st.name not in by:
                continue
            lower = [r["score"] for s, reps in by[st.name].items() if s != best for r in reps if r.get("won")]
            top = [r["score"] for r in by[st.name].get(best, []) if r.get("won")]
            if not lower and not top:
                report.append(f"{st.name}: no won game, stars left as they are")
                continue
            s1, s2, s3 = star_thresholds(lower, top)
            old = [field(lines, st, k) for k in ("Star1", "Star2", "Star3")]
            for k, v in zip(("Star1", "Star2", "Star3"), (s1, s2, s3)):
                set_field(lines, st, k, v)
            report.append(f"{st.name}: stars {'/'.join(old)} -> {s1}/{s2}/{s3}")
        save(path, lines)
    print("\n".join(report))


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = p.add_subparsers(dest="cmd", required=True)
    a = sub.add_parser("bury")
    a.add_argument("stages")
    a.add_argument("--from-level", type=int, default=2)
    a.add_argument("--deep-from", type=int, default=5, help="from this level on, cats sit two steps deep")
    a = sub.add_parser("budget")
    a.add_argument("stages")
    a.add_argument("out")
    a.add_argument("--shots", type=int, default=60)
    a = sub.add_parser("shots")
    a.add_argument("stages")
    a.add_argument("tune")
    a.add_argument("--ceiling", type=int, default=60)
    a.add_argument("--minimum", type=int, default=6)
    a = sub.add_parser("budgets")
    a.add_argument("stages")
    a.add_argument("tune")
    a.add_argument("--skill", type=float, default=0.5)
    a.add_argument("--median", type=float, default=1.3)
    a.add_argument("--factor", default="", help="stages with a factor of their own: 3-10=1.1,3-11=1.6")
    a = sub.add_parser("gems")
    a.add_argument("stages")
    a.add_argument("run")
    a.add_argument("--min-win", type=float, default=0.95)
    a = sub.add_parser("scramble")
    a.add_argument("stages")
    a.add_argument("--stages", dest="stages_list", required=True)
    a.add_argument("--limit", type=int, default=0, help="largest group left (default by level: 4 to level 5, then 3)")
    a = sub.add_parser("stars")
    a.add_argument("stages")
    a.add_argument("run")
    args = p.parse_args()
    {"bury": bury, "budget": budget, "budgets": median_budgets, "shots": shots, "gems": gems, "stars": stars,
     "scramble": scramble}[args.cmd](args)


if __name__ == "__main__":
    main()
