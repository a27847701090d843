"""What the level script makes of a description, and the descriptions it refuses."""
import contextlib
import io
import json
import os
import sys
import unittest

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "levels"))
import make_levels  # noqa: E402

LEVEL = """chapter
level 1
tutorial steer
gates 25 RATE+5/p2 RANGE-2 MONEY+3/s1/b4
station 60 bullets=2 evolve=1 area=110
station 120 bullets=1 area=170
finish 200 10 20 30
"""


def parsed(text):
    text = text if "restart" in text else text + "restart chapter=1 level=1\n"
    return make_levels.parse(text)


def objects_of(text):
    chapters, restart = parsed(text)
    return make_levels.scene(chapters[0][0])["objects"]


class MakeLevelsTest(unittest.TestCase):
    def test_a_description_becomes_gates_chains_and_the_finish_area(self):
        objects = objects_of(LEVEL)
        gates = [o for o in objects if o.get("template") == "Gate"]
        self.assertEqual([g["transform"]["position"][0] for g in gates], [-4.0, 0.0, 4.0])
        self.assertEqual(gates[0]["overrides"]["."]["Gate"]["plankHealth"], 2)
        money = gates[2]["overrides"]["."]["Gate"]
        self.assertEqual((money["gateType"], money["increaseByRate"], money["increaseRate"], money["brickHealth"]),
                         ("Money", True, 1, 4))
        # One band manager; the second chain only adds a belt, and both areas are listed in track order.
        self.assertEqual([o["template"] for o in objects if o.get("template") in ("Band", "BandBelt")],
                         ["Band", "BandBelt"])
        manager = next(o for o in objects if o.get("name") == "Minigames")
        self.assertEqual(manager["components"][0]["minigames"], [{"ref": "minigame0"}, {"ref": "minigame1"}])
        self.assertEqual(next(o for o in objects if o.get("id") == "minigame1")["transform"]["position"], [4.5, 0, 170])
        area = next(o for o in objects if o.get("template") == "FinishArea")
        self.assertEqual(area["transform"]["position"], [0, 0, 210])
        self.assertEqual(area["overrides"]["Row2/Hex4"], {"FinishObject": {"objHealth": 30}})
        self.assertEqual(area["overrides"]["Row3"], {"active": False})
        env = objects[0]["children"][0]["transform"]
        self.assertEqual(env, {"position": [0, 0, -10], "scale": [1, 1, 270]})

    def test_the_chapter_table_and_tutorials_follow_the_flat_level_order(self):
        text = LEVEL + "chapter\nlevel 2\ntutorial shoot\n" + LEVEL.split("tutorial steer\n", 1)[1] + \
            "restart chapter=2 level=1\n"
        chapters, restart = parsed(text)
        levels = [lv for ch in chapters for lv in ch]
        system = make_levels.level_system(chapters, restart)
        self.assertEqual(system["levels"], [{"levels": [{"asset": "Level_1"}]}, {"levels": [{"asset": "Level_2"}]}])
        self.assertEqual((system["restartChapterIndex"], system["restartLevelIndex"]), (1, 0))
        self.assertEqual([(t["level"], t["tutorialName"]) for t in make_levels.tutorials(levels)["tutorialData"]],
                         [(0, "steer"), (1, "shoot")])

    def test_unsound_descriptions_are_refused_with_their_line(self):
        cases = [
            ("gates 25 RATE+5\n", 4, "2 or 3 gates"),
            ("gates 25 SPEED+5 RATE-1\n", 4, "unknown kind 'SPEED'"),
            ("gates 25 RATE+5/p0 RANGE-1\n", 4, "/p takes a whole number of 1 or more"),
            ("gates 80 RATE+5 RANGE-1\ngates 90 RATE+5 RANGE-1\n", 5, "rows 80 and 90 are closer than 15"),
            ("trap 30\n", 4, "needs x="),
            ("enemy 30 health=5 colour=red\n", 4, "unknown option 'colour=red'"),
            ("twist\n", 4, "expected 'twist WHAT'"),
            ("twist a wall\ntwist two walls\n", 5, "a level has one twist (the first is on line 4)"),
        ]
        for extra, line, message in cases:
            with self.subTest(extra=extra):
                text = LEVEL.replace("tutorial steer\n", "tutorial steer\n" + extra)
                with self.assertRaises(make_levels.DescriptionError) as caught:
                    parsed(text)
                self.assertIn("levels.txt:%d:" % line, str(caught.exception))
                self.assertIn(message, str(caught.exception))

    def test_a_level_that_could_not_end_or_fit_is_refused(self):
        cases = [
            (LEVEL.replace("finish 200 10 20 30", "finish 200 10 30 20"), "grow row by row"),
            (LEVEL.replace("finish 200", "finish 345"), "must be 150 to 400"),
            (LEVEL.replace("finish 200 10 20 30\n", ""), "has no finish"),
            (LEVEL.replace("area=110", "area=90"), "at least 40 past its station"),
            (LEVEL.replace("station 120", "station 100"), "after the first minigame area (110)"),
            (LEVEL.replace("finish", "station 175 bullets=1 area=195\nfinish"), "one or two station chains"),
            (LEVEL + "restart chapter=1 level=2\n", "restart point chapter 1 level 2 does not exist"),
            (LEVEL + "chapter\n" + "".join("level %d\n" % n + LEVEL.split("steer\n", 1)[1] for n in (2, 3)) +
             "restart chapter=1 level=1\n", "at most as many levels as the first (1)"),
        ]
        for text, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(make_levels.DescriptionError) as caught:
                    parsed(text)
                self.assertIn(message, str(caught.exception))

    def test_a_wall_spans_the_track_past_the_first_level_and_outside_the_chains(self):
        second = "level 2\n" + LEVEL.split("steer\n", 1)[1]

        def two(extra):
            return LEVEL + second.replace("finish", extra + "finish")

        chapters, _ = parsed(two("wall 185 health=2.5\n"))
        wall = next(o for o in make_levels.scene(chapters[0][1])["objects"] if o.get("template") == "Wall")
        self.assertEqual(wall["transform"], {"position": [0, 0, 185]})
        self.assertEqual(wall["overrides"], {".": {"Wall": {"wallHealth": 2.5}}})
        cases = [
            (two("wall 185 health=0\n"), 12, "a wall's health is more than 0"),
            (two("wall 185\n"), 12, "needs health="),
            (two("wall 185 health=2 x=3\n"), 12, "unknown option 'x=3'"),
            (two("wall 10 health=2\n"), 12, "at least 20 into the track"),
            (two("wall 80 health=2\n"), 12, "in the station chain from 60 to 110"),
            (LEVEL.replace("finish", "wall 185 health=2\nfinish"), 7, "level 1 has no wall"),
        ]
        for text, line, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(make_levels.DescriptionError) as caught:
                    parsed(text)
                self.assertIn("levels.txt:%d:" % line, str(caught.exception))
                self.assertIn(message, str(caught.exception))

    def test_check_mode_names_a_stale_or_edited_file(self):
        import tempfile
        said = io.StringIO()
        with tempfile.TemporaryDirectory() as root, contextlib.redirect_stderr(said), contextlib.redirect_stdout(said):
            for folder in ("content/scenes", "content/assets"):
                os.makedirs(os.path.join(root, folder))
            desc = os.path.join(root, "levels.txt")
            with open(desc, "w") as f:
                f.write(LEVEL + "restart chapter=1 level=1\n")
            self.assertEqual(make_levels.main(["--root", root, "--levels", desc]), 0)
            self.assertEqual(make_levels.main(["--check", "--root", root, "--levels", desc]), 0)
            with open(os.path.join(root, "content/scenes/Level1.scene.json"), "a") as f:
                f.write(" ")
            with open(os.path.join(root, "content/scenes/Level2.scene.json"), "w") as f:
                f.write("{}")
            self.assertEqual(make_levels.main(["--check", "--root", root, "--levels", desc]), 1)
        self.assertIn("content/scenes/Level1.scene.json differs", said.getvalue())
        self.assertIn("content/scenes/Level2.scene.json is not described", said.getvalue())

    def test_each_chapter_has_its_own_sky_fog_floor_and_rails_and_the_zones_follow_them(self):
        body = LEVEL.split("tutorial steer\n", 1)[1]
        text = LEVEL + "chapter\nlevel 2\n" + body + "chapter\nlevel 3\n" + body + "chapter\nlevel 4\n" + body
        chapters, restart = parsed(text)
        files, _ = make_levels.outputs(chapters, restart)
        looks = []
        for n in range(1, 5):
            env = json.loads(files["content/scenes/Level%d.scene.json" % n])["objects"][0]
            settings = env["components"][1]
            track = env["children"][0]["overrides"]
            floor = json.loads(files["content/assets/%s.json" % track["Track"]["MeshRenderer"]["sharedMaterial"]["asset"]])
            rails = [track[r]["MeshRenderer"]["sharedMaterial"]["asset"] for r in ("LeftRail", "RightRail")]
            self.assertEqual(rails[0], rails[1])
            self.assertEqual(floor["mainTexture"], "Floor", "the floor's tiles")
            looks.append((settings["skyColor"], settings["fogColor"], floor["color"],
                          json.loads(files["content/assets/%s.json" % rails[0]])["color"]))
        self.assertEqual(len(set(looks[:3])), 3, "three chapters, three looks")
        for part in range(4):
            self.assertEqual(len({look[part] for look in looks[:3]}), 3, "every part of the look differs")
        self.assertEqual(looks[3], looks[0], "a fourth chapter takes the first look again")
        zones = json.loads(files["content/assets/Zoning.json"])
        self.assertEqual(list(zip(zones["skyboxColors"], zones["fogColors"])), [look[:2] for look in looks])


if __name__ == "__main__":
    unittest.main()
