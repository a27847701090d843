#!/usr/bin/env python3
"""Writes the shipped levels from their descriptions in levels.txt.

Each level is a few lines there (gate rows, traps, bands, enemies, the station chain,
the finish rows); this script turns them into the files the game loads:
content/scenes/LevelN.scene.json, content/assets/Level_N.json, the chapter table in
content/assets/GameLevelSystem.json, the scene list of content/build.json, and each
chapter's look: its floor and rail materials and the zone asset's colours.

    python3 scripts/levels/make_levels.py            # write the files
    python3 scripts/levels/make_levels.py --check    # exit 1 if a shipped file differs

A mistake in the descriptions is reported as "levels.txt:LINE: what is wrong" and
nothing is written. Standard library only, so it runs wherever the tests run.
"""
import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_ROOT = os.path.dirname(os.path.dirname(HERE))

# The labels the gates show in play, mapped to the GateType names the scenes store.
GATE_KINDS = {
    "RANGE": "FireRange", "RATE": "FireRate", "DAMAGE": "Damage", "LEVEL": "Year",
    "MONEY": "Money", "DOUBLE": "DoubleShoot", "TRIPLE": "TripleShoot",
}
SHOOTING_KINDS = ("DoubleShoot", "TripleShoot")

# Lanes of a gate row: two gates at full width, three narrowed to fit the 12-unit track.
ROW_LANES = {2: ([-3.2, 3.2], None), 3: ([-4.0, 0.0, 4.0], [0.78, 1, 1])}
# A used gate shuts every gate within 10 units, so rows stand farther apart than that.
MIN_ROW_GAP = 15.0

TRACK_MIN, TRACK_MAX = 150.0, 400.0
ENV_START = -10.0        # the track begins a little behind the character's start
FINISH_AREA_GAP = 10.0   # from the finish line to the first finish row
AFTER_FINISH = 60.0      # track beyond the finish line: the rows and some run-out
FINISH_ROWS = 10         # rows in the FinishArea template

# The station chain. The set piece stands just off the centre line, the band's belt runs
# along x 4.5 to the minigame area; the bullets jump for three seconds and then ride at
# the character's own speed, so a slow band right after the set piece lets them land
# before the character arrives.
SET_PIECE_X = 0.5
BAND_X = 3.0
AREA_X = 4.5
SLOW_BAND = {"z_after": 13.0, "scale": [10, 1, 6.0], "speed": -6}
MIN_CHAIN_LENGTH = 40.0
MAX_CHAIN_BULLETS = 10   # spots on a minigame area

# A wall spans the whole track and must be shot down before the character runs into it,
# so the character needs a run-up of shooting before the first one.
MIN_WALL_Z = 20.0

# Each chapter's look, one row per chapter (a later chapter takes them again in turn):
# the sky the view clears to, the fog it fades into (a paler sky, so far things melt into
# the horizon), the track's floor and its rails, and the zone asset's two water colours.
# The level's environment carries the sky and fog; its track and rails take the chapter's
# materials, written here too; the zone asset holds the same sky and fog per zone.
PALETTES = [
    # sky        fog        floor      rails      water 1    water 2
    ("#7EC8F2", "#BFE3F5", "#D8D2C8", "#5B6C7D", "#2F8FD8", "#1C5E96"),  # clear day
    ("#F2B27E", "#F5D9BF", "#E9D6C2", "#8A5A44", "#D8702F", "#964A1C"),  # sunset
    ("#9BE27A", "#D9F5BF", "#D5D9CC", "#4A6B52", "#3FB84A", "#277A2F"),  # meadow
]
FOG_START, FOG_END = 40, 160
ZONE_LEVELS = 3   # the zone asset's levels per zone (it never switches zones itself)


def palette(chapter):
    sky, fog, floor, rails, water1, water2 = PALETTES[chapter % len(PALETTES)]
    return {"sky": sky, "fog": fog, "floor": floor, "rails": rails, "water1": water1, "water2": water2}


def floor_material(n):
    return "Floor%d" % (n + 1)


def rail_material(n):
    return "Rails%d" % (n + 1)


def chapter_materials(n):
    p = palette(n)
    # "Floor" as the texture: the renderer lays the floor's tiles on it.
    return {floor_material(n): {"type": "Material", "color": p["floor"], "mainTexture": "Floor"},
            rail_material(n): {"type": "Material", "color": p["rails"]}}


def environment(level, env_length):
    p = palette(level.chapter)
    settings = {"type": "SceneRenderSettings", "fog": True, "fogColor": p["fog"], "fogStartDistance": FOG_START,
                "fogEndDistance": FOG_END, "skyColor": p["sky"]}
    rails = {"MeshRenderer": {"sharedMaterial": {"asset": rail_material(level.chapter)}}}
    looks = {"Track": {"MeshRenderer": {"sharedMaterial": {"asset": floor_material(level.chapter)}}},
             "LeftRail": rails, "RightRail": rails}
    return {
        "id": "env",
        "name": "Environment",
        "components": [{"type": "EnvironmentRoot"}, settings],
        "children": [instance("LevelEnvironment", {"position": [0, 0, ENV_START], "scale": [1, 1, env_length]},
                              looks)],
    }


def zoning(chapters):
    zones = [palette(n) for n in range(len(chapters))]
    return {"type": "Zoning", "gameLevelSystem": {"asset": "GameLevelSystem"},
            "skyboxColors": [z["sky"] for z in zones], "water01Colors": [z["water1"] for z in zones],
            "water02Colors": [z["water2"] for z in zones], "fogColors": [z["fog"] for z in zones],
            "levelIndexToChangeZone": ZONE_LEVELS}


class DescriptionError(Exception):
    pass


def fail(line, message):
    raise DescriptionError("levels.txt:%d: %s" % (line, message))


def number(text, line, what):
    try:
        value = float(text)
    except ValueError:
        fail(line, "%s: expected a number, got %r" % (what, text))
    return int(value) if value.is_integer() and "." not in text else value


def options(tokens, line, allowed, required=()):
    """key=value tokens into a dict of numbers, refusing keys the kind does not take."""
    out = {}
    for t in tokens:
        key, eq, value = t.partition("=")
        if not eq or key not in allowed:
            fail(line, "unknown option %r (takes: %s)" % (t, ", ".join(allowed)))
        if key in out:
            fail(line, "option %r given twice" % key)
        out[key] = number(value, line, key)
    for key in required:
        if key not in out:
            fail(line, "needs %s=" % key)
    return out


def parse_gate(token, line):
    """RATE+5, RANGE-2/p2 (planks), DAMAGE+1/b3 (bricks), MONEY+2/s1 (+1 per hit)."""
    head, *barriers = token.split("/")
    sign_at = max(head.rfind("+"), head.rfind("-"))
    if sign_at <= 0:
        fail(line, "gate %r: expected KIND+VALUE or KIND-VALUE" % token)
    label, value = head[:sign_at], head[sign_at:]
    if label not in GATE_KINDS:
        fail(line, "gate %r: unknown kind %r (kinds: %s)" % (token, label, ", ".join(GATE_KINDS)))
    gate = {"gateType": GATE_KINDS[label], "currentValue": number(value, line, "gate value"),
            "plankHealth": 0, "brickHealth": 0, "increaseByRate": False, "increaseRate": 1}
    for b in barriers:
        if len(b) < 2 or b[0] not in "pbs":
            fail(line, "gate %r: %r is not /pN (planks), /bN (bricks) or /sN (step per hit)" % (token, b))
        n = number(b[1:], line, "gate " + b[0])
        if not isinstance(n, int) or (b[0] != "s" and n < 1):
            fail(line, "gate %r: /%s takes a whole number%s" % (token, b[0], "" if b[0] == "s" else " of 1 or more"))
        if b[0] == "p":
            gate["plankHealth"] = n
        elif b[0] == "b":
            gate["brickHealth"] = n
        else:
            gate["increaseByRate"] = True
            gate["increaseRate"] = n
    return gate


class Level:
    def __init__(self, number, line):
        self.number = number
        self.line = line
        self.chapter = None
        self.things = []       # (z, line, kind, data) in the order written
        self.finish = None     # (z, healths, line)
        self.tutorials = []    # hint names shown once, the first time the level is played
        self.twist = None      # what the level brings that the one before did not (the designer's note)


def parse(text):
    chapters = []            # each a list of Level
    restart = None
    levels = []
    current = None
    for n, raw in enumerate(text.splitlines(), 1):
        words = raw.split("#", 1)[0].split()
        if not words:
            continue
        kind, args = words[0], words[1:]
        if kind == "chapter":
            if args:
                fail(n, "chapter takes nothing after it")
            chapters.append([])
            current = None
            continue
        if kind == "restart":
            o = options(args, n, ("chapter", "level"), ("chapter", "level"))
            restart = (o["chapter"] - 1, o["level"] - 1, n)
            continue
        if kind == "level":
            if not chapters:
                fail(n, "a level comes after a 'chapter' line")
            if len(args) != 1 or not args[0].isdigit():
                fail(n, "expected 'level N'")
            current = Level(int(args[0]), n)
            if current.number != len(levels) + 1:
                fail(n, "level %d follows level %d; levels are numbered in order from 1" %
                     (current.number, len(levels)))
            current.chapter = len(chapters) - 1
            chapters[-1].append(current)
            levels.append(current)
            continue
        if current is None:
            fail(n, "%r before the first 'level' line" % kind)
        if kind == "tutorial":
            if len(args) != 1:
                fail(n, "expected 'tutorial NAME'")
            current.tutorials.append(args[0])
            continue
        if kind == "twist":
            if not args:
                fail(n, "expected 'twist WHAT' (what this level brings that the one before did not)")
            if current.twist is not None:
                fail(n, "a level has one twist (the first is on line %d)" % current.twist[1])
            current.twist = (" ".join(raw.split("#", 1)[0].split()[1:]), n)
            continue
        if not args:
            fail(n, "%s needs its z position first" % kind)
        z = number(args[0], n, "z")
        rest = args[1:]
        if kind == "gates":
            if len(rest) not in ROW_LANES:
                fail(n, "a gate row holds 2 or 3 gates, got %d" % len(rest))
            current.things.append((z, n, kind, [parse_gate(t, n) for t in rest]))
        elif kind == "trap":
            current.things.append((z, n, kind, options(rest, n, ("x",), ("x",))))
        elif kind == "mover":
            current.things.append((z, n, kind, options(rest, n, ("x", "amount", "speed"), ("amount", "speed"))))
        elif kind == "band":
            o = options(rest, n, ("x", "speed", "width", "length"), ("speed",))
            current.things.append((z, n, kind, o))
        elif kind == "enemy":
            o = options(rest, n, ("x", "health", "walk", "speed"), ("health",))
            current.things.append((z, n, kind, o))
        elif kind == "upgrade":
            current.things.append((z, n, kind, options(rest, n, ("x", "health", "step"), ("health",))))
        elif kind == "dummy":
            current.things.append((z, n, kind, options(rest, n, ("x", "health"), ("health",))))
        elif kind == "domino":
            current.things.append((z, n, kind, options(rest, n, ("x", "count", "speed"))))
        elif kind == "station":
            o = options(rest, n, ("bullets", "level", "evolve", "area"), ("bullets", "area"))
            current.things.append((z, n, kind, o))
        elif kind == "wall":
            o = options(rest, n, ("health",), ("health",))
            if o["health"] <= 0:
                fail(n, "a wall's health is more than 0")
            current.things.append((z, n, kind, o))
        elif kind == "finish":
            if current.finish:
                fail(n, "a level has one finish")
            current.finish = (z, [number(h, n, "row health") for h in rest], n)
        else:
            fail(n, "unknown line %r (gates, trap, mover, band, enemy, upgrade, dummy, domino, station, "
                    "wall, finish, tutorial, twist)" % kind)
    if not levels:
        fail(1, "no levels")
    if restart is None:
        fail(len(text.splitlines()), "missing 'restart chapter=C level=L' (where play goes on after the last level)")
    for level in levels:
        check(level)
    c, l, n = restart
    if not (0 <= c < len(chapters)) or not (0 <= l < len(chapters[c])):
        fail(n, "restart point chapter %d level %d does not exist" % (c + 1, l + 1))
    if any(len(ch) == 0 for ch in chapters):
        fail(1, "every chapter holds at least one level")
    # At start-up the stored level is clamped by the first chapter's length before the
    # stored chapter is read, so a longer chapter would send a returning player back.
    for ch in chapters[1:]:
        if len(ch) > len(chapters[0]):
            fail(ch[0].line, "a chapter holds at most as many levels as the first (%d): a player who "
                             "restarts the game in its later levels would be sent back" % len(chapters[0]))
    return chapters, (c, l)


def check(level):
    """What makes a level unplayable or unfair, refused before anything is written."""
    if not level.finish:
        fail(level.line, "level %d has no finish" % level.number)
    z, healths, n = level.finish
    track = z + AFTER_FINISH - ENV_START
    if not TRACK_MIN <= track <= TRACK_MAX:
        fail(n, "the track is %g units long (finish at %g); it must be %g to %g" % (track, z, TRACK_MIN, TRACK_MAX))
    if not 1 <= len(healths) <= FINISH_ROWS:
        fail(n, "the finish holds 1 to %d rows of health" % FINISH_ROWS)
    if any(b <= a for a, b in zip(healths, healths[1:])):
        fail(n, "row health must grow row by row")
    rows = sorted((t[0], t[1]) for t in level.things if t[2] == "gates")
    for (z1, _), (z2, n2) in zip(rows, rows[1:]):
        if z2 - z1 < MIN_ROW_GAP:
            fail(n2, "gate rows %g and %g are closer than %g: the first one used would shut the other" %
                 (z1, z2, MIN_ROW_GAP))
    chains = [t for t in level.things if t[2] == "station"]
    if not 1 <= len(chains) <= 2:
        fail(level.line, "level %d needs one or two station chains" % level.number)
    previous_area = None
    for z_, n_, _, o in sorted(chains):
        if o["area"] - z_ < MIN_CHAIN_LENGTH:
            fail(n_, "the minigame area stands at least %g past its station" % MIN_CHAIN_LENGTH)
        if o["bullets"] < 1 or o["bullets"] > MAX_CHAIN_BULLETS:
            fail(n_, "a station starts with 1 to %d bullets" % MAX_CHAIN_BULLETS)
        # Bullets ride to the area that is current, so a second chain starts past the first area.
        if previous_area is not None and z_ <= previous_area:
            fail(n_, "a second station chain starts after the first minigame area (%g)" % previous_area)
        previous_area = o["area"]
        if o["area"] >= z:
            fail(n_, "the minigame area stands before the finish line")
    for z_, n_, kind, _ in level.things:
        if not 0 < z_ < z:
            fail(n_, "%s at %g is off the track (0 to the finish line at %g)" % (kind, z_, z))
    for z_, n_, kind, _ in level.things:
        if kind != "wall":
            continue
        # The first level teaches steering and shooting; a loss there would come too soon.
        if level.number == 1:
            fail(n_, "level 1 has no wall: it is where a new player learns to steer and shoot")
        if z_ < MIN_WALL_Z:
            fail(n_, "a wall stands at least %g into the track, so the character has shot at it first" % MIN_WALL_Z)
        for s_z, _, _, o in chains:
            if s_z <= z_ <= o["area"]:
                fail(n_, "a wall at %g stands in the station chain from %g to %g, whose bullets ride through it" %
                     (z_, s_z, o["area"]))


def at(x, z, y=0):
    return {"position": [x, y, z]}


def instance(template, transform, overrides=None, **extra):
    out = {"template": template}
    out.update(extra)
    out["transform"] = transform
    if overrides:
        out["overrides"] = overrides
    return out


def gate_row(z, gates):
    lanes, scale = ROW_LANES[len(gates)]
    out = []
    for x, gate in zip(lanes, gates):
        t = at(x, z)
        if scale:
            t["scale"] = scale
        out.append(instance("Gate", t, {".": {"Gate": gate}}))
    return out


def station_chain(index, z, o):
    evolve = "evolve" in o
    station = {"Station": {"CountHit": {"bulletCount": o["bullets"], "level": o.get("level", 0)}}}
    if evolve:
        station["Evolve"] = {"EvolveHit": {"level": o["evolve"]}}
    belt_start = z + 2
    belt_length = o["area"] - belt_start
    belt = {"Belt": {"transform": {"position": [1.5, 0.2, belt_length / 2], "scale": [1.5, 0.2, belt_length]}}}
    # One band manager marks the band's line for every chain; later chains add only a belt.
    band = instance("Band" if index == 0 else "BandBelt", at(BAND_X, belt_start), belt,
                    name="Band" if index == 0 else "Band%d" % index)
    return [
        instance("FillEvolveSetPiece" if evolve else "FillSetPiece", at(SET_PIECE_X, z), station,
                 name="FillSetPiece%d" % index),
        instance("SpeedBand", {"position": [0, 0.02, z + SLOW_BAND["z_after"]], "scale": SLOW_BAND["scale"]},
                 {".": {"SpeedObstacle": {"speed": SLOW_BAND["speed"]}}}),
        band,
        instance("MinigameArea", at(AREA_X, o["area"]), id="minigame%d" % index),
    ]


def finish_area(z, healths):
    overrides = {}
    for row in range(FINISH_ROWS):
        if row < len(healths):
            for hex_ in range(5):
                overrides["Row%d/Hex%d" % (row, hex_)] = {"FinishObject": {"objHealth": healths[row]}}
        else:
            overrides["Row%d" % row] = {"active": False}
    return instance("FinishArea", at(0, z + FINISH_AREA_GAP), overrides)


def scene(level):
    finish_z, healths, _ = level.finish
    env_length = finish_z + AFTER_FINISH - ENV_START
    objects = [environment(level, env_length)]
    chains = 0
    for z, _, kind, o in level.things:
        x = o.get("x", 0) if isinstance(o, dict) else 0
        if kind == "gates":
            objects += gate_row(z, o)
        elif kind == "trap":
            objects.append(instance("TrapObstacle", at(x, z)))
        elif kind == "mover":
            objects.append(instance("Mover", at(x, z),
                                    {".": {"LeftRightMovement": {"moveAmount": o["amount"], "moveSpeed": o["speed"]}}}))
        elif kind == "band":
            objects.append(instance("SpeedBand", {"position": [x, 0.02, z],
                                                  "scale": [o.get("width", 4), 1, o.get("length", 1)]},
                                    {".": {"SpeedObstacle": {"speed": o["speed"]}}}))
        elif kind == "enemy":
            fields = {"Enemy": {"enemyHealth": o["health"]}}
            if "walk" in o or "speed" in o:
                walk = {}
                if "walk" in o:
                    walk["moveAmount"] = o["walk"]
                if "speed" in o:
                    walk["moveSpeed"] = o["speed"]
                fields["EnemyLeftRightMovement"] = walk
            objects.append(instance("Enemy", at(x, z), {".": fields}))
        elif kind == "upgrade":
            # Each level's bar grows by the step; half the first bar unless the level says.
            step = o.get("step", o["health"] / 2)
            objects.append(instance("UpgradeObject", at(x, z),
                                    {".": {"UpgradeObject": {"health": o["health"], "healthIncreaseAmount": step}}}))
        elif kind == "dummy":
            objects.append(instance("WeaponEvolveDummy", at(x, z),
                                    {".": {"WeaponEvolveObject": {"health": o["health"]}}}))
        elif kind == "domino":
            fields = {}
            if "count" in o:
                fields["startStackCount"] = o["count"]
            if "speed" in o:
                fields["forwardSpeed"] = o["speed"]
            objects.append(instance("DominoStack", at(x, z), {".": {"StackController": fields}} if fields else None))
        elif kind == "wall":
            objects.append(instance("Wall", at(0, z), {".": {"Wall": {"wallHealth": o["health"]}}}))
        elif kind == "station":
            objects += station_chain(chains, z, o)
            chains += 1
    objects.append({"name": "Minigames", "components": [
        {"type": "MinigameManager", "minigames": [{"ref": "minigame%d" % i} for i in range(chains)]}]})
    objects.append(finish_area(finish_z, healths))
    return {"objects": objects}


def level_system(chapters, restart):
    return {
        "type": "GameLevelSystem",
        "levels": [{"levels": [{"asset": "Level_%d" % lv.number} for lv in ch]} for ch in chapters],
        "onLevelsReset": {"asset": "OnLevelsReset"},
        "onChapterReset": {"asset": "OnChapterReset"},
        "onLevelPassed": {"asset": "OnLevelPassed"},
        "onChapterPassed": {"asset": "OnChapterPassed"},
        "restartChapterIndex": restart[0],
        "restartLevelIndex": restart[1],
    }


def tutorials(levels):
    # Flat level index: the position counted over all chapters, as the progression reports it.
    data = [{"level": i, "tutorialName": name,
             "onTutorialShowed": {"calls": [{"asset": {"asset": "OnFirstTutorialShowed"}, "type": "GameEvent",
                                             "method": "Raise"}]}}
            for i, lv in enumerate(levels) for name in lv.tutorials]
    return {"type": "TutorialManager", "levelSystem": {"asset": "GameLevelSystem"}, "tutorialData": data}


def build_list(levels):
    names = ", ".join('"%s"' % s for s in ["Game"] + ["Level%d" % lv.number for lv in levels])
    return ('{\n  "scenes": [%s],\n'
            '  "layers": {"0": "Default", "1": "TransparentFX", "2": "Ignore Raycast", "4": "Water", "5": "UI", '
            '"8": "Gate"},\n'
            '  "tags": ["Untagged", "MainCamera", "Player", "Bullet", "Obstacle", "SpeedObstacle", "Money", "Minigame",\n'
            '           "FinishObject", "Finish", "Collector"]\n}\n') % names


def as_json(value):
    return json.dumps(value, indent=2) + "\n"


def outputs(chapters, restart):
    levels = [lv for ch in chapters for lv in ch]
    files = {"content/build.json": build_list(levels),
             "content/assets/GameLevelSystem.json": as_json(level_system(chapters, restart)),
             "content/assets/TutorialManager.json": as_json(tutorials(levels)),
             "content/assets/Zoning.json": as_json(zoning(chapters))}
    for n in range(len(chapters)):
        for name, material in chapter_materials(n).items():
            files["content/assets/%s.json" % name] = as_json(material)
    for lv in levels:
        files["content/scenes/Level%d.scene.json" % lv.number] = as_json(scene(lv))
        files["content/assets/Level_%d.json" % lv.number] = as_json(
            {"type": "GameLevel", "sceneNameToLoad": "Level%d" % lv.number})
    return files, len(levels)


def stale(root, count):
    """Level files past the last described level: left behind, they would still ship."""
    found = []
    for folder, prefix, suffix in (("content/scenes", "Level", ".scene.json"), ("content/assets", "Level_", ".json")):
        for name in sorted(os.listdir(os.path.join(root, folder))):
            middle = name[len(prefix):-len(suffix)] if name.startswith(prefix) and name.endswith(suffix) else ""
            if middle.isdigit() and int(middle) > count:
                found.append(folder + "/" + name)
    return found


def main(argv):
    parser = argparse.ArgumentParser(description="Write the shipped levels from scripts/levels/levels.txt.")
    parser.add_argument("--check", action="store_true", help="write nothing; exit 1 if a shipped file differs")
    parser.add_argument("--root", default=DEFAULT_ROOT, help="the source tree (default: this checkout)")
    parser.add_argument("--levels", default=os.path.join(HERE, "levels.txt"), help="the level descriptions")
    args = parser.parse_args(argv)
    try:
        with open(args.levels, encoding="utf-8") as f:
            chapters, restart = parse(f.read())
    except DescriptionError as e:
        print(e, file=sys.stderr)
        return 2
    files, count = outputs(chapters, restart)
    left = stale(args.root, count)
    if args.check:
        differ = []
        for rel, text in sorted(files.items()):
            path = os.path.join(args.root, rel)
            try:
                with open(path, encoding="utf-8") as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                differ.append(rel)
        for rel in differ:
            print("%s differs from what scripts/levels/make_levels.py writes" % rel, file=sys.stderr)
        for rel in left:
            print("%s is not described in levels.txt (remove it)" % rel, file=sys.stderr)
        if differ or left:
            print("run: python3 scripts/levels/make_levels.py", file=sys.stderr)
            return 1
        return 0
    for rel, text in sorted(files.items()):
        path = os.path.join(args.root, rel)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    for rel in left:
        os.remove(os.path.join(args.root, rel))
        print("removed %s" % rel)
    print("wrote %d levels in %d chapters" % (count, len(chapters)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
