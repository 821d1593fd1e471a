"""The stage plan drafted into content/stages by design_stages.py.

One entry per stage: the shape and colouring of the board, its specials, the
goal and the shot slack over the estimate. Colours: 1 red, 2 yellow, 3 blue,
4 green, 5 pink, 6 cyan, 7 purple.
"""
from design_stages import (checker, columns, diagonal, diamond, full, heart, hexdisc, letter, minus, mirror,
                           pyramid, ring, rings, sectors, stripes_h, stripes_v, union, zigzag, blocks)


def S(name, shape, paint, pal, bottom, goal=1, cats=(), sp=None, gems=(), typ=1, slack=4, random=0, queue="-",
      note="", gnum=None, cat="C"):
    specials = dict(sp or {})
    for c in cats:
        specials[c] = cat
    st = dict(name=name, shape=shape, paint=paint, palette=pal, bottom=bottom, goal=goal, specials=specials,
              gems=set(gems), type=typ, slack=slack, random=random, queue=queue, note=note)
    if gnum is not None:
        st["gnum"] = gnum
    return st


def at(token, *cells):
    return {c: token for c in cells}


def merge(*dicts):
    out = {}
    for d in dicts:
        out.update(d)
    return out


RYB = [1, 2, 3]
RYBG = [1, 2, 3, 4]
RYBGP = [1, 2, 3, 4, 5]
RBGC = [1, 3, 4, 6]
YBPV = [2, 3, 5, 7]
RGBPC = [1, 3, 4, 5, 6]
SIX = [1, 2, 3, 4, 5, 6]
SIX2 = [1, 2, 3, 4, 5, 7]
SWING = hexdisc(0, 4, 2.2)
SWING3 = hexdisc(0, 4, 3.1)

LEVEL_1 = ("First steps", [
    S("Aim: drag, release, free the cats", full(), stripes_v(3, 4), RYB, 7, cats=[(-3, 7), (2, 7)], slack=10,
      note="Teaches aiming: the board greys all but the colour of the ball on the launcher."),
    S("Guide line: bank off the right wall", pyramid(5), mirror(3), RYB, 5, cats=[(4, 9), (-5, 9)], slack=9,
      note="Teaches the guide line: the dotted hint bounces off the right wall toward the corner cat."),
    S("Swap: tap the launcher to switch balls", full(), stripes_h(3, 1), RYB, 7, cats=[(0, 7), (-4, 8), (4, 8)],
      slack=9, note="Teaches swapping: the hint points at the swap button."),
    S("Practice: a little diamond", diamond(7, 4.2), mirror(3, 1), RYB, 4, cats=[(0, 4)], slack=8),
    S("Charge meter: it starts full, tap it", full(), checker(3), RYB, 5, cats=[(-4, 5), (0, 5), (3, 5)], slack=8,
      note="Teaches the charge meter: on this stage it starts full and the hint points at it."),
    S("Breather: a short pyramid", pyramid(6), stripes_v(3, 3), RYB, 6, cats=[(0, 6)], slack=8),
    S("Lucky bag: a prize before you start", heart(6, 3.6), rings(3, 0, 6, 1.2), RYB, 3, cats=[(0, 3), (-3, 7), (3, 7)],
      slack=7, note="The lucky bag is offered before this stage for the first time."),
    S("Pillars", columns(2, 1), stripes_h(3, 2), RYB, 4, cats=[(-5, 4), (-2, 4), (1, 4), (4, 4)], slack=7),
    S("Letter H", letter("H"), stripes_h(3, 2), RYB, 3, cats=[(-5, 3), (4, 3)], slack=7),
    S("First peak: the wall", full(), blocks(3, 3, 2), RYB, 3, cats=[(-4, 3), (0, 3), (4, 3), (0, 6)], slack=6),
    S("Rest: a little diamond", diamond(7, 3.2), stripes_h(3, 1), RYB, 5, cats=[(0, 5)], slack=8),
    S("Zigzag", zigzag(2), diagonal(3, 2), RYB, 2, cats=[(-2, 2), (2, 5)], slack=6),
    S("Halo", ring(0, 6, 1.5, 4.2), rings(3, 0, 6, 1.0), RYB, 2, cats=[(0, 2), (-4, 5), (4, 5)], slack=6),
    S("Sloping stripes", full(), diagonal(3, 2), RYB, 3, cats=[(-3, 3), (3, 3), (0, 5)], slack=5),
    S("Level 1 finale: the big pyramid", pyramid(1), mirror(3, 2), RYB, 1, cats=[(0, 1), (-3, 5), (3, 5)], slack=5),
])

Q = "?"
LEVEL_2 = ("Mysteries and swings", [
    S("Question marks take a colour when touched", full(), stripes_v(3, 4), RYB, 6,
      cats=[(-3, 6), (3, 6)], sp=at(Q, (-1, 7), (1, 7), (0, 8)), slack=8,
      note="Introduces question-mark balls."),
    S("Mystery pyramid", pyramid(4), mirror(3, 2), RYB, 4, cats=[(0, 4)], sp=at(Q, (-2, 7), (2, 7), (0, 6)), slack=7),
    S("Heart of questions", heart(6, 3.6), rings(3, 0, 6, 1.2), RYB, 3, cats=[(0, 3)],
      sp=at(Q, (-2, 7), (2, 7), (-1, 5), (1, 5)), slack=7),
    S("It swings! Hit the cat at the centre", SWING, rings(3), RYB, 2, cats=[(0, 4)], typ=2, slack=8,
      note="First swinging board: it hangs from its centre cell and turns when hit."),
    S("Letter O", letter("O"), stripes_h(3, 2), RYBG, 3, cats=[(-4, 5), (3, 5)], sp=at(Q, (-4, 7), (3, 7), (0, 3)), slack=7),
    S("Rest: small diamond", diamond(7, 3.2), mirror(3, 1), RYB, 5, cats=[(0, 5)], sp=at(Q, (0, 7)), slack=7),
    S("Question pillars", columns(2, 1), stripes_h(4, 2), RYBG, 4, cats=[(-5, 4), (4, 4)],
      sp=at(Q, (-2, 6), (1, 6), (-2, 8), (1, 8)), slack=6),
    S("Pinwheel", SWING3, sectors(4), RYBG, 1, cats=[(0, 4), (-2, 2), (2, 6)], typ=2, slack=6),
    S("Checkerboard", full(), checker(4), RYBG, 4, cats=[(-4, 4), (0, 4), (4, 4)], sp=at(Q, (-2, 6), (2, 6)), slack=6),
    S("Level 2 peak: zigzag", zigzag(1), diagonal(4, 2), RYBG, 1, cats=[(-2, 1), (2, 4), (-3, 7)],
      sp=at(Q, (0, 5), (-1, 2)), slack=5),
    S("Rest: a gentle swing", hexdisc(0, 4, 1.8), rings(3), RYB, 2, cats=[(0, 4)], typ=2, slack=7),
    S("Rainfall stripes", full(), diagonal(4, 3), RYBG, 3, cats=[(-4, 3), (3, 3)], sp=at(Q, (0, 5), (-2, 4), (2, 4)),
      slack=5),
    S("Big heart", heart(5, 4.2), mirror(4, 1), RYBG, 1, cats=[(0, 1), (-3, 6), (3, 6)], sp=at(Q, (0, 4)), slack=5),
    S("Spinning ring", ring(0, 4, 1.0, 3.1), rings(4), RYBG, 1, cats=[(0, 4), (0, 2)], sp=at("r", (0, 4)),
      typ=2, slack=6, note="The centre ball holds the ring; the cat below it is the goal."),
    S("Level 2 finale: letter X", letter("X"), stripes_h(4, 2), RYBG, 2, cats=[(-5, 2), (4, 3), (0, 6)],
      sp=at(Q, (-3, 8), (3, 8)), slack=5),
])

ST = "S"
LEVEL_3 = ("Stones and gems", [
    S("Stones: they only go when they fall", full(), stripes_v(3, 4), RYB, 6, cats=[(-3, 6), (3, 6)],
      sp=at(ST, (-1, 8), (0, 8), (1, 8)), slack=8, note="Introduces stones."),
    S("Stone arch", union(pyramid(4), full()), mirror(3, 2), RYBG, 4, cats=[(0, 4)],
      sp=at(ST, (-2, 6), (-1, 6), (1, 6), (2, 6), (-2, 7), (1, 7)), slack=7),
    S("Gems: pop the balls that cover them", full(), stripes_v(4, 3), RYBG, 6, goal=4,
      gems=[(-3, 6), (0, 6), (3, 6)], slack=8, note="Introduces gems (goal type 4)."),
    S("Gem heart", heart(6, 3.6), rings(4, 0, 6, 1.2), RYBG, 3, goal=4, gems=[(0, 3), (-2, 6), (2, 6), (0, 7)], slack=7),
    S("Stone spinner", SWING, rings(3), RYB, 2, cats=[(2, 4), (-2, 4)], sp=at(ST, (0, 4)), typ=2, slack=7,
      note="A stone at the centre holds the board; the cats sit on its rim."),
    S("Rest: gem diamond", diamond(7, 3.2), mirror(3, 1), RYB, 5, goal=4, gems=[(0, 5), (0, 7)], slack=8),
    S("Stone pillars", columns(2, 1), stripes_h(4, 2), RYBG, 3, cats=[(-5, 3), (4, 3), (1, 3)],
      sp=at(ST, (-5, 7), (-4, 7), (1, 7), (2, 7)), slack=6),
    S("Letter T with gems", letter("T"), stripes_h(4, 2), RYBG, 3, goal=4, gems=[(0, 3), (0, 5), (-3, 10), (3, 10)],
      slack=6),
    S("Gem wheel", SWING3, sectors(4), RYBG, 1, goal=4, gems=[(0, 1), (-2, 4), (2, 4), (0, 7)], sp=at(ST, (0, 4)),
      typ=2, slack=6),
    S("Level 3 peak: stone wall", full(), blocks(4, 3, 2), RYBG, 2, cats=[(-4, 2), (0, 2), (4, 2)],
      sp=at(ST, (-5, 5), (-4, 5), (-3, 5), (2, 5), (3, 5), (4, 5)), slack=5),
    S("Rest: small swing of gems", hexdisc(0, 4, 1.8), rings(3), RYB, 2, goal=4, gems=[(0, 3), (0, 5)],
      sp=at(ST, (0, 4)), typ=2, slack=7),
    S("Stone stripes", full(), diagonal(4, 3), RYBG, 3, cats=[(-3, 3), (3, 3)],
      sp=at(ST, (-5, 6), (-3, 6), (-1, 6), (1, 6), (3, 6), (5, 6)), slack=5),
    S("Treasure pyramid", pyramid(2), mirror(4, 2), RYBG, 2, goal=4, gems=[(0, 2), (-2, 5), (2, 5), (-4, 8), (4, 8)],
      slack=5),
    S("Crossed stones", letter("X"), stripes_h(4, 2), RYBG, 2, cats=[(-5, 2), (4, 3)], sp=at(ST, (0, 6), (-1, 6)),
      slack=5),
    S("Level 3 finale: gem vault", full(), checker(4), RYBG, 1, goal=4,
      gems=[(-4, 1), (0, 1), (4, 1), (-2, 4), (2, 4), (0, 7)], sp=at(ST, (-1, 3), (0, 3), (1, 3)), slack=4),
])

BM = "B"
K = "K"
LEVEL_4 = ("Bombs and cages", [
    S("Bombs blow up their neighbours", full(), stripes_v(4, 3), RYBG, 6, cats=[(-3, 6), (3, 6)],
      sp=at(BM, (-1, 7), (1, 7)), slack=7, note="Introduces bombs."),
    S("Bomb diamond", diamond(6, 4.2), mirror(4, 1), RYBG, 3, cats=[(0, 3)], sp=at(BM, (0, 6), (-2, 8), (2, 8)), slack=6),
    S("Cages: free the caged cats", full(), stripes_h(4, 1), RYBG, 6, goal=2, cats=[(-3, 6), (0, 6), (3, 6)],
      cat=K, slack=7, note="Introduces cages (goal type 2)."),
    S("Caged heart", heart(6, 3.6), rings(4, 0, 6, 1.2), RYBG, 3, goal=2, cats=[(0, 3), (-3, 7), (3, 7)], cat=K,
      sp=at(BM, (0, 6)), slack=6),
    S("The cage at the centre", SWING, rings(4), RYBG, 2, goal=2, cats=[(0, 4)], cat=K, typ=2, slack=7,
      note="A cage holds the swinging board and does not turn with it."),
    S("Rest: bomb pyramid", pyramid(5), mirror(3, 2), RYB, 5, cats=[(0, 5)], sp=at(BM, (0, 8)), slack=7),
    S("Cage pillars", columns(2, 1), stripes_h(4, 2), RYBG, 3, goal=2, cats=[(-5, 3), (-2, 3), (1, 3), (4, 3)], cat=K,
      sp=at(BM, (-5, 7), (1, 7)), slack=5),
    S("Letter E", letter("E"), stripes_h(4, 2), RYBG, 3, cats=[(-5, 3), (0, 6), (2, 9)], sp=at(BM, (-4, 6)), slack=5),
    S("Bomb wheel", SWING3, sectors(4), RYBG, 1, cats=[(0, 4), (-2, 2), (2, 6)], sp=at(BM, (-1, 4), (1, 4)), typ=2,
      slack=5),
    S("Level 4 peak: prison block", full(), blocks(4, 3, 2), RYBG, 2, goal=2, cats=[(-4, 2), (0, 2), (4, 2), (0, 6)],
      cat=K, sp=at(BM, (-2, 4), (2, 4)), slack=4),
    S("Rest: small caged swing", hexdisc(0, 4, 1.8), rings(3), RYB, 2, goal=2, cats=[(0, 4)], cat=K, typ=2, slack=6),
    S("Gems under fire", full(), diagonal(4, 3), RYBG, 3, goal=4, gems=[(-3, 3), (0, 3), (3, 3), (0, 6)],
      sp=at(BM, (-2, 5), (2, 5)), slack=5),
    S("Stone and bomb arch", pyramid(2), mirror(4, 2), RYBG, 2, cats=[(0, 2), (-3, 6), (3, 6)],
      sp=merge(at(ST, (-1, 5), (1, 5)), at(BM, (0, 5))), slack=5),
    S("Cage ring", ring(0, 6, 1.5, 4.2), rings(4, 0, 6, 1.0), RYBG, 2, goal=2, cats=[(0, 2), (-4, 5), (4, 5)], cat=K,
      slack=5),
    S("Level 4 finale: fortress", full(), checker(4), RYBG, 1, goal=2,
      cats=[(-4, 1), (0, 1), (4, 1), (-2, 5), (2, 5)], cat=K, sp=merge(at(ST, (-5, 7), (5, 8)), at(BM, (0, 4))), slack=4),
])

LT = "L"
LEVEL_5 = ("Lightning and coloured cats", [
    S("Lightning clears a whole row", full(), stripes_v(4, 3), RYBG, 6, cats=[(-3, 6), (3, 6)],
      sp=at(LT, (0, 7)), slack=7, note="Introduces lightning."),
    S("Lightning pyramid", pyramid(3), mirror(4, 2), RYBG, 3, cats=[(0, 3)], sp=at(LT, (0, 6), (0, 8)), slack=6),
    S("Coloured cats join their colour", full(), stripes_h(4, 1), RYBG, 6, goal=3, cats=[(-3, 6), (0, 6), (3, 6)],
      cat="Cx", slack=7, note="Introduces coloured cats (goal type 3): they match balls of their colour."),
    S("Coloured heart", heart(6, 3.6), rings(4, 0, 6, 1.2), RYBG, 3, goal=3, cats=[(0, 3), (-3, 7), (3, 7)], cat="Cx",
      slack=6),
    S("Storm wheel", SWING3, sectors(5), RYBGP, 1, cats=[(0, 4), (2, 2)], sp=at(LT, (-2, 4), (2, 4)), typ=2, slack=6),
    S("Rest: bright diamond", diamond(7, 3.2), mirror(4, 1), RYBG, 5, goal=3, cats=[(0, 5)], cat="Cx", slack=7),
    S("Lightning rows", full(), stripes_h(5, 2), RYBGP, 3, cats=[(-4, 3), (3, 3)], sp=at(LT, (-5, 7), (5, 6), (-5, 5)),
      slack=5),
    S("Letter Y", letter("Y"), stripes_h(4, 2), RYBG, 3, goal=3, cats=[(0, 3), (-5, 8), (4, 8)], cat="Cx", slack=5),
    S("Gem storm", full(), diagonal(5, 3), RYBGP, 3, goal=4, gems=[(-3, 3), (0, 3), (3, 3), (-1, 6), (1, 6)],
      sp=at(LT, (0, 5)), slack=5),
    S("Level 5 peak: cat parade", full(), blocks(5, 3, 2), RYBGP, 2, goal=3,
      cats=[(-4, 2), (-1, 2), (2, 2), (4, 4), (-4, 6)], cat="Cx", sp=at(LT, (0, 5)), slack=4),
    S("Rest: calm swing", hexdisc(0, 4, 1.8), rings(4), RYBG, 2, goal=3, cats=[(1, 4), (-1, 4)], cat="Cx",
      sp=at(ST, (0, 4)), typ=2, slack=6),
    S("Cage and lightning", columns(2, 1), stripes_h(4, 2), RYBG, 3, goal=2, cats=[(-5, 3), (1, 3), (4, 3)], cat=K,
      sp=at(LT, (-2, 6), (2, 6)), slack=5),
    S("Bomb heart", heart(5, 4.2), mirror(5, 1), RYBGP, 1, cats=[(0, 1), (-3, 6), (3, 6)], sp=at(BM, (-1, 4), (1, 4)),
      slack=5),
    S("Rainbow ring", ring(0, 4, 1.0, 3.1), rings(5), RYBGP, 1, goal=3, cats=[(0, 1), (-2, 4), (2, 4)], cat="Cx",
      sp=at(ST, (0, 4)), typ=2, slack=5),
    S("Level 5 finale: thunder wall", full(), checker(5), RYBGP, 1, goal=3,
      cats=[(-4, 1), (0, 1), (4, 1), (-2, 5), (2, 5)], cat="Cx", sp=at(LT, (-5, 3), (5, 6)), slack=4),
])

TR = "T"
BB = "BB"
LEVEL_6 = ("Clear as glass", [
    S("Transparent balls burst when touched", full(), stripes_v(4, 3), RYBG, 6, cats=[(-3, 6), (3, 6)],
      sp=at(TR, (-1, 6), (0, 6), (1, 6)), slack=7, note="Introduces transparent balls."),
    S("Glass pyramid", pyramid(3), mirror(4, 2), RYBG, 3, cats=[(0, 3)], sp=at(TR, (-1, 5), (1, 5), (0, 7)), slack=6),
    S("Glass curtain", full(), stripes_h(5, 2), RYBGP, 4, goal=4, gems=[(-3, 4), (0, 4), (3, 4)],
      sp=at(TR, (-4, 5), (-2, 5), (0, 5), (2, 5), (4, 5)), slack=6),
    S("Big bombs reach two steps", full(), blocks(4, 3, 2), RYBG, 5, cats=[(-4, 5), (0, 5), (4, 5)],
      sp=at(BB, (0, 8)), slack=6, note="Introduces the big bomb."),
    S("Glass wheel", SWING3, sectors(5), RYBGP, 1, goal=2, cats=[(0, 4)], cat=K,
      sp=at(TR, (-2, 2), (2, 2), (-2, 6), (2, 6)), typ=2, slack=5),
    S("Rest: clear diamond", diamond(7, 3.2), mirror(4, 1), RYBG, 5, cats=[(0, 5)], sp=at(TR, (0, 7)), slack=7),
    S("Letter P", letter("P"), stripes_h(5, 2), RYBGP, 3, goal=3, cats=[(-5, 3), (2, 6)], cat="Cx", sp=at(TR, (0, 6)),
      slack=5),
    S("Big bomb heart", heart(5, 4.2), rings(5, 0, 5, 1.2), RYBGP, 1, goal=4,
      gems=[(0, 1), (-2, 5), (2, 5), (-3, 8), (3, 8)], sp=at(BB, (0, 5)), slack=5),
    S("Stone and glass", full(), diagonal(5, 3), RYBGP, 3, cats=[(-3, 3), (3, 3)],
      sp=merge(at(ST, (-5, 6), (-3, 6), (3, 6), (5, 6)), at(TR, (-1, 6), (1, 6))), slack=5),
    S("Level 6 peak: crystal vault", full(), checker(5), RYBGP, 1, goal=2, cats=[(-4, 1), (0, 1), (4, 1), (0, 5)],
      cat=K, sp=merge(at(TR, (-2, 3), (2, 3)), at(BB, (0, 7))), slack=4),
    S("Rest: glass swing", hexdisc(0, 4, 1.8), rings(4), RYBG, 2, cats=[(0, 4)], sp=at(TR, (0, 2), (0, 6)), typ=2,
      slack=6),
    S("Glass pillars", columns(2, 1), stripes_h(5, 2), RYBGP, 3, goal=3, cats=[(-5, 3), (1, 3), (4, 3)], cat="Cx",
      sp=at(TR, (-2, 5), (1, 5)), slack=5),
    S("Lightning glass", full(), stripes_v(5, 2), RYBGP, 2, cats=[(-4, 2), (0, 2), (4, 2)],
      sp=merge(at(LT, (0, 6)), at(TR, (-3, 4), (3, 4))), slack=4),
    S("Question window", ring(0, 6, 1.5, 4.2), rings(5, 0, 6, 1.0), RYBGP, 2, cats=[(0, 2), (-4, 5), (4, 5)],
      sp=at(Q, (0, 8), (-2, 6), (2, 6)), slack=5),
    S("Level 6 finale: glass pyramid", pyramid(0), mirror(5, 2), RYBGP, 0, goal=4,
      gems=[(0, 0), (-2, 3), (2, 3), (-4, 6), (4, 6), (0, 6)], sp=merge(at(TR, (-1, 4), (1, 4)), at(BB, (0, 8))),
      slack=4),
])

EV = "E"
LEVEL_7 = ("The evil eye", [
    S("The evil ball eats what lands beside it", full(), stripes_v(5, 3), RYBGP, 6, cats=[(-3, 6), (3, 6)],
      sp=at(EV, (0, 7)), slack=8, note="Introduces the evil ball: three balls and it flies away."),
    S("Evil pyramid", pyramid(3), mirror(5, 2), RYBGP, 3, cats=[(0, 3)], sp=at(EV, (-3, 8), (3, 8)), slack=7),
    S("Watched gems", full(), stripes_h(5, 2), RYBGP, 4, goal=4, gems=[(-3, 4), (0, 4), (3, 4)], sp=at(EV, (0, 6)),
      slack=6),
    S("Evil wheel", SWING3, sectors(5), RYBGP, 1, cats=[(0, 4), (-2, 2)], sp=at(EV, (2, 6)), typ=2, slack=6),
    S("Letter W", letter("W"), stripes_h(5, 2), RYBGP, 3, goal=3, cats=[(-3, 3), (2, 3), (0, 5)], cat="Cx",
      sp=at(EV, (0, 8)), slack=6),
    S("Rest: no tricks", diamond(7, 3.2), mirror(4, 1), RYBG, 5, cats=[(0, 5)], slack=7),
    S("Evil cage", full(), blocks(5, 3, 2), RYBGP, 3, goal=2, cats=[(-4, 3), (0, 3), (4, 3)], cat=K,
      sp=at(EV, (-2, 6), (2, 6)), slack=5),
    S("Evil among stones", columns(2, 1), stripes_h(5, 2), RYBGP, 3, cats=[(-5, 3), (1, 3), (4, 3)],
      sp=merge(at(ST, (-5, 7), (1, 7)), at(EV, (-2, 5))), slack=5),
    S("Devil heart", heart(5, 4.2), rings(5, 0, 5, 1.2), RYBGP, 1, goal=3, cats=[(0, 1), (-3, 6), (3, 6)], cat="Cx",
      sp=at(EV, (0, 5)), slack=5),
    S("Level 7 peak: the gauntlet", full(), checker(5), RYBGP, 1, cats=[(-4, 1), (0, 1), (4, 1), (0, 5)],
      sp=merge(at(EV, (-3, 4), (3, 4)), at(TR, (-1, 3), (1, 3)), at(BM, (0, 7))), slack=4),
    S("Rest: small swing", hexdisc(0, 4, 1.8), rings(4), RYBG, 2, goal=4, gems=[(0, 3), (0, 5), (-1, 4)],
      sp=at(ST, (0, 4)), typ=2, slack=6),
    S("Evil zigzag", zigzag(1), diagonal(5, 2), RYBGP, 1, cats=[(-2, 1), (2, 4), (-3, 7)], sp=at(EV, (0, 5)), slack=5),
    S("Lightning and evil", full(), stripes_v(5, 2), RYBGP, 2, goal=4, gems=[(-4, 2), (0, 2), (4, 2), (0, 5)],
      sp=merge(at(LT, (0, 6)), at(EV, (-3, 4))), slack=5),
    S("Evil ring", ring(0, 4, 1.0, 3.1), rings(5), RYBGP, 1, goal=2, cats=[(0, 4)], cat=K,
      sp=at(EV, (-2, 2), (2, 6)), typ=2, slack=5),
    S("Level 7 finale: letter E", letter("E"), stripes_h(5, 2), RYBGP, 2, cats=[(-5, 2), (0, 6), (3, 9), (2, 3)],
      sp=merge(at(EV, (-4, 4)), at(BB, (-4, 8))), slack=4),
])

LEVEL_8 = ("Gifts from the launcher", [
    S("A rainbow ball takes every colour", full(), stripes_v(5, 2), RYBGP, 5, cats=[(-3, 5), (3, 5)], random=2,
      queue="R", slack=6, note="Introduces the rainbow ball: the first shot is one."),
    S("Rainbow pyramid", pyramid(3), mirror(5, 2), RYBGP, 3, cats=[(0, 3)], random=2, queue="R", slack=6),
    S("Five-colour checkers", full(), checker(5), RGBPC, 4, goal=3, cats=[(-4, 4), (0, 4), (4, 4)], cat="Cx", slack=6),
    S("Darts pierce a line of balls", full(), stripes_h(5, 2), RYBGP, 4, goal=4, gems=[(-2, 4), (0, 4), (2, 4)],
      random=2, queue="D", slack=6, note="Introduces the dart: the first shot is one."),
    S("Dart wheel", SWING3, sectors(5), RGBPC, 1, goal=2, cats=[(0, 4)], cat=K, random=2, queue="D", typ=2, slack=6),
    S("Rest: friendly diamond", diamond(7, 3.2), mirror(4, 1), RBGC, 5, cats=[(0, 5)], random=2, queue="R", slack=7),
    S("Gifted letter A", letter("A"), stripes_h(5, 2), RGBPC, 3, cats=[(-5, 3), (4, 3), (0, 6)], sp=at(BB, (0, 9)),
      random=2, queue="r D", slack=5),
    S("Bomb bouquet", heart(5, 4.2), rings(5, 0, 5, 1.2), RYBGP, 1, goal=4,
      gems=[(0, 1), (-2, 5), (2, 5), (-3, 8), (3, 8)], sp=at(BM, (-1, 6), (1, 6)), random=2, queue="B", slack=5),
    S("Stone lattice", full(), blocks(5, 3, 2), RGBPC, 2, cats=[(-4, 2), (0, 2), (4, 2)],
      sp=at(ST, (-3, 6), (0, 6), (3, 6), (-2, 4), (2, 4)), slack=5),
    S("Level 8 peak: six colours", full(), diagonal(6, 2), SIX, 1, goal=3, cats=[(-4, 1), (0, 1), (4, 1), (0, 5)],
      cat="Cx", sp=merge(at(EV, (-3, 4)), at(LT, (3, 6))), slack=4),
    S("Rest: rainbow swing", hexdisc(0, 4, 1.8), rings(4), RBGC, 2, cats=[(0, 4)], random=2, queue="R", typ=2, slack=6),
    S("Glass gifts", columns(2, 1), stripes_h(5, 2), RGBPC, 3, goal=4, gems=[(-5, 3), (1, 3), (4, 3), (-2, 6)],
      sp=at(TR, (-5, 5), (1, 5)), random=3, queue="R D", slack=5),
    S("Question garden", full(), stripes_v(5, 2), RYBGP, 2, cats=[(-4, 2), (0, 2), (4, 2)],
      sp=at(Q, (-2, 5), (2, 5), (0, 7), (-4, 7), (4, 7)), slack=5),
    S("Spinning gifts", ring(0, 4, 1.0, 3.1), rings(5), RGBPC, 1, goal=3, cats=[(0, 1), (-2, 4), (2, 4)], cat="Cx",
      sp=at(ST, (0, 4)), random=2, queue="D R", typ=2, slack=5),
    S("Level 8 finale: letter U", letter("U"), stripes_h(5, 2), RYBGP, 2, goal=2, cats=[(-5, 3), (4, 3), (-1, 3)],
      cat=K, sp=merge(at(BB, (-4, 6)), at(EV, (3, 6))), slack=4),
])

C2 = "C2"
K2 = "K2"
LEVEL_9 = ("Old friends, new kinds", [
    S("Another kind of cat", full(), stripes_v(5, 3), RYBGP, 5, cats=[(-3, 5), (3, 5)], cat=C2, slack=6,
      note="Introduces the second cat kind."),
    S("Mixed cats", pyramid(3), mirror(5, 2), RYBGP, 3, cats=[(0, 3), (-3, 6), (3, 6)], cat=C2, sp=at("C", (0, 6)),
      slack=6),
    S("Heavy cages", full(), stripes_h(5, 2), RYBGP, 4, goal=2, cats=[(-3, 4), (0, 4), (3, 4)], cat=K2, slack=6,
      note="Introduces the second cage kind."),
    S("Cage wheel", SWING3, sectors(5), RYBGP, 1, goal=2, cats=[(0, 4), (-2, 2), (2, 6)], cat=K2,
      sp=at(K, (-2, 2)), typ=2, slack=5),
    S("Six-colour heart", heart(5, 4.2), rings(6, 0, 5, 1.2), SIX, 1, goal=3, cats=[(0, 1), (-3, 6), (3, 6)], cat="Cx",
      slack=5),
    S("Rest: an open board", diamond(7, 3.2), mirror(5, 1), RYBGP, 5, cats=[(0, 5)], cat=C2, slack=7),
    S("Letter H again", letter("H"), stripes_h(5, 2), RGBPC, 2, goal=4, gems=[(-5, 2), (4, 3), (0, 6), (-4, 6)],
      sp=merge(at(ST, (-1, 6), (1, 6)), at(TR, (-5, 4), (4, 4))), slack=5),
    S("Evil cages", full(), blocks(5, 3, 2), RYBGP, 2, goal=2, cats=[(-4, 2), (0, 2), (4, 2)], cat=K2,
      sp=at(EV, (-2, 5), (2, 5)), slack=5),
    S("Storm of questions", full(), diagonal(5, 3), RGBPC, 2, cats=[(-4, 2), (0, 2), (4, 2)], cat=C2,
      sp=merge(at(Q, (-2, 5), (2, 5), (0, 7)), at(LT, (0, 4))), slack=5),
    S("Level 9 peak: six-colour fortress", full(), checker(6), SIX, 1, goal=2,
      cats=[(-4, 1), (0, 1), (4, 1), (-2, 5), (2, 5)], cat=K2, sp=merge(at(ST, (-5, 7), (5, 8)), at(BB, (0, 7))),
      slack=4),
    S("Rest: glass swing", hexdisc(0, 4, 1.8), rings(4), RBGC, 2, goal=4, gems=[(0, 3), (0, 5), (-1, 4), (1, 4)],
      sp=at(ST, (0, 4)), typ=2, slack=6),
    S("Pillars of gifts", columns(2, 1), stripes_h(5, 2), RYBGP, 2, goal=3, cats=[(-5, 2), (1, 2), (4, 3)], cat="Cx",
      random=2, queue="R", slack=5),
    S("Zigzag of cages", zigzag(0), diagonal(5, 2), RYBGP, 0, goal=2, cats=[(-2, 0), (2, 4), (-3, 7)], cat=K,
      sp=at(K2, (2, 4)), slack=5),
    S("Evil ring", ring(0, 4, 1.0, 3.1), rings(6), SIX, 1, cats=[(0, 1), (-2, 4)], cat=C2,
      sp=merge(at(EV, (2, 6)), at(ST, (0, 4))), typ=2, slack=5),
    S("Level 9 finale: letter Y", letter("Y"), stripes_h(6, 2), SIX2, 2, goal=3, cats=[(0, 2), (-5, 8), (4, 8), (0, 5)],
      cat="Cx", sp=merge(at(EV, (-4, 9)), at(TR, (0, 4))), slack=4),
])

LEVEL_10 = ("The grand tour", [
    S("Welcome back: plain play", full(), stripes_v(5, 2), RYBGP, 4, cats=[(-3, 4), (3, 4)], slack=6),
    S("Question pyramid", pyramid(2), mirror(5, 2), RYBGP, 2, cats=[(0, 2), (-3, 5), (3, 5)],
      sp=at(Q, (-2, 8), (2, 8), (0, 6)), slack=5),
    S("Stone heart", heart(5, 4.2), rings(5, 0, 5, 1.2), RYBGP, 1, goal=4,
      gems=[(0, 1), (-2, 5), (2, 5), (-3, 8), (3, 8)], sp=at(ST, (-1, 5), (1, 5)), slack=5),
    S("Bomb wheel", SWING3, sectors(6), SIX, 1, goal=2, cats=[(0, 4)], cat=K, sp=at(BM, (-2, 2), (2, 6), (2, 2)), typ=2,
      slack=5),
    S("Lightning letters", letter("T"), stripes_h(5, 2), RGBPC, 2, goal=3, cats=[(0, 2), (-4, 10), (4, 10)], cat="Cx",
      sp=at(LT, (0, 6)), slack=5),
    S("Rest: a quiet diamond", diamond(7, 3.2), mirror(4, 1), YBPV, 5, cats=[(0, 5)], slack=7),
    S("Glass curtain", full(), stripes_h(6, 2), SIX, 2, goal=4, gems=[(-4, 2), (0, 2), (4, 2), (-2, 5), (2, 5)],
      sp=at(TR, (-4, 4), (-2, 4), (0, 4), (2, 4), (4, 4)), slack=5),
    S("Evil pillars", columns(2, 1), stripes_h(6, 2), SIX, 2, cats=[(-5, 2), (1, 2), (4, 3)], cat=C2,
      sp=at(EV, (-2, 5), (1, 6)), slack=5),
    S("Gifted ring", ring(0, 6, 1.5, 4.2), rings(6, 0, 6, 1.0), SIX, 1, goal=2, cats=[(0, 2), (-4, 5), (4, 5)], cat=K2,
      random=2, queue="R D", slack=5),
    S("Level 10 peak: everything at once", full(), checker(6), SIX, 0, goal=3,
      cats=[(-4, 0), (0, 0), (4, 0), (-2, 4), (2, 4)], cat="Cx",
      sp=merge(at(EV, (-3, 6)), at(LT, (3, 7)), at(TR, (-1, 2), (1, 2)), at(ST, (0, 8))), slack=3),
    S("Rest: easy swing", hexdisc(0, 4, 1.8), rings(4), RBGC, 2, cats=[(0, 4)], typ=2, slack=6),
    S("Big bomb zigzag", zigzag(0), diagonal(6, 2), SIX2, 0, goal=4, gems=[(-2, 0), (2, 4), (-3, 7), (0, 2)],
      sp=at(BB, (0, 5)), slack=4),
    S("Cat castle", full(), blocks(6, 3, 2), SIX2, 1, goal=1, cats=[(-4, 1), (0, 1), (4, 1), (0, 5)], cat=C2,
      sp=merge(at(ST, (-5, 6), (5, 6), (-5, 4), (5, 4)), at(BM, (0, 7))), slack=4),
    S("Grand wheel", SWING3, sectors(6), SIX, 1, goal=3, cats=[(2, 2), (-2, 6), (-2, 2)], cat="Cx",
      sp=merge(at(ST, (0, 4)), at(EV, (2, 6))), typ=2, slack=4),
    S("Finale: the great pyramid", pyramid(-1), mirror(6, 2), SIX, -1, goal=2,
      cats=[(0, -1), (-2, 3), (2, 3), (-4, 7), (4, 7)], cat=K,
      sp=merge(at(Q, (0, 5)), at(LT, (0, 8)), at(TR, (-1, 1), (1, 1)), at(BB, (0, 3))), slack=3),
])

LEVELS = [LEVEL_1, LEVEL_2, LEVEL_3, LEVEL_4, LEVEL_5, LEVEL_6, LEVEL_7, LEVEL_8, LEVEL_9, LEVEL_10]
