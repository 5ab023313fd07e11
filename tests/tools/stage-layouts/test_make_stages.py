"""The stage generator: what it writes for a layout, with and without the pending components, and the
clear error (and nothing written) for each kind of bad layout. Runs on the repository's tables and on
stage 1's shipped layout, changed one fault at a time."""
import copy
import io
import json
import os
import shutil
import sys
import tempfile
import unittest
from contextlib import redirect_stderr, redirect_stdout

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
sys.dont_write_bytecode = True  # nothing left behind in the source tree
sys.path.insert(0, os.path.join(ROOT, "tools", "stage-layouts"))
import make_stages  # noqa: E402


def shipped_layouts():
    return make_stages.read_json(os.path.join(ROOT, "tools", "stage-layouts", "layouts.json"))


class Run:
    """make_stages.main on a scratch assets folder holding the repository's tables."""

    def __init__(self, test, layouts):
        self.dir = tempfile.mkdtemp()
        test.addCleanup(shutil.rmtree, self.dir)
        self.assets = os.path.join(self.dir, "assets")
        shutil.copytree(os.path.join(ROOT, "assets", "Tables"), os.path.join(self.assets, "Tables"))
        self.layouts = os.path.join(self.dir, "layouts.json")
        with open(self.layouts, "w") as f:
            json.dump(layouts, f)

    def main(self, *args):
        out, err = io.StringIO(), io.StringIO()
        with redirect_stdout(out), redirect_stderr(err):
            code = make_stages.main(["--assets", self.assets, "--layouts", self.layouts, *args])
        return code, out.getvalue(), err.getvalue()

    def stage(self, n):
        return make_stages.read_json(os.path.join(self.assets, "Stages", f"InGame1_{n}.json"))

    def written(self):
        stages = os.path.join(self.assets, "Stages")
        return sorted(os.listdir(stages)) if os.path.isdir(stages) else []


def components(node, out=None):
    out = [] if out is None else out
    out.extend(node.get("components", []))
    for child in node.get("children", []):
        components(child, out)
    return out


class WritesStages(unittest.TestCase):
    def test_every_stage_of_the_tables_is_written(self):
        run = Run(self, shipped_layouts())
        code, out, err = run.main()
        self.assertEqual(code, 0, err)
        self.assertEqual(run.written(), [f"InGame1_{n}.json" for n in range(1, 6)])
        self.assertIn("wrote 5 stages", out)

    def test_stage_one_holds_its_plan_and_room_for_its_capacities(self):
        run = Run(self, shipped_layouts())
        self.assertEqual(run.main("--only", "1", "--full")[0], 0)
        stage = run.stage(1)
        root = stage["components"][0]
        self.assertEqual(root["type"], "InGameStage")
        # in unlock order, as StageFacilityInfo gives it
        self.assertEqual(root["FacilityList"], [
            "Facilities/Counter", "Facilities/Rack_1", "Facilities/FishRoom_101", "Facilities/FishRoom_102",
            "Facilities/Rack_2", "Facilities/Cook_1001", "Facilities/Rack_5", "Facilities/Cook_1002",
            "Facilities/Rack_6"])
        # 2 starting customers and two AddCustomer upgrades of 1: four at once
        self.assertGreaterEqual(len(root["StartWayPointTrList"]), 4)
        by_type = {}
        for c in components(stage):
            by_type.setdefault(c["type"], []).append(c)
        racks = {c["FacilityTypeIdx"]: c for c in by_type["RackComponent"]}
        self.assertEqual(len(racks[1]["FishTrList"]), 8 + 4, "start capacity 8 and a ShelfCapacityUp of 4")
        self.assertEqual(len(racks[2]["FishTrList"]), 8, "no upgrade aimed at rack 2")
        counter = by_type["CounterComponent"][0]
        self.assertGreaterEqual(len(counter["ConsumerWaitTr"]), 4)
        cooks = {c["FacilityTypeIdx"]: c for c in by_type["CookedComponent"]}
        self.assertEqual(len(cooks[1002]["CookedMaterialList"]), 2, "mackerel and snapper")
        self.assertEqual(cooks[1002]["TargetCookedRack"], "Facilities/Rack_6")
        self.assertEqual(len(by_type["FishCushionComponent"]), 2)
        nav = stage["components"][1]
        self.assertEqual(nav["type"], "StageNavArea")
        self.assertEqual(len(nav["walkable"]), 3, "the floor, the doorway and the boardwalk")

    def test_pending_components_and_fields_only_with_full(self):
        run = Run(self, shipped_layouts())
        for full in (False, True):
            self.assertEqual(run.main("--only", "1", *(["--full"] if full else []))[0], 0)
            found = components(run.stage(1))
            types = {c["type"] for c in found}
            for name, pending in make_stages.PENDING.items():
                if pending == make_stages.ALL:
                    self.assertEqual(name in types, full, name)
                    continue
                fields = set().union(*[c.keys() for c in found if c["type"] == name])
                for field in pending:
                    self.assertEqual(field in fields, full, f"{name}.{field}")

    def test_check_passes_on_what_it_wrote_in_either_mode_and_fails_after_an_edit(self):
        run = Run(self, shipped_layouts())
        self.assertEqual(run.main("--full")[0], 0)
        self.assertEqual(run.main("--check")[0], 0, "files written with --full pass a plain check")
        self.assertEqual(run.main("--check", "--full")[0], 0)
        self.assertEqual(run.main()[0], 0)
        self.assertEqual(run.main("--check")[0], 0)
        self.assertEqual(run.main("--check", "--full")[0], 1, "--full checks for the full output only")
        path = os.path.join(run.assets, "Stages", "InGame1_3.json")
        with open(path, "a") as f:
            f.write(" ")
        code, _, err = run.main("--check")
        self.assertEqual(code, 1)
        self.assertIn("InGame1_3.json is not what make_stages.py writes", err)
        self.assertNotIn("InGame1_2.json", err)


def broken(change):
    layouts = shipped_layouts()
    change(layouts)
    return layouts


def stage1(change):
    return broken(lambda d: change(d["1"]))


# (what, layouts, the expected line after "<layouts file>: ")
FAULTS = [
    ("a facility of the plan left out", stage1(lambda s: s["facilities"].pop("5")),
     "stage 1: facility 5 of the stage's plan has no place in the layout"),
    ("a facility of another stage", stage1(lambda s: s["facilities"].update({"7": {"at": [0, -7]}})),
     "stage 1: facility 7 is placed but not in the stage's StageFacilityInfo plan"),
    ("a misspelt key", stage1(lambda s: s.update({"flor": s.pop("floor")})),
     "stage 1: unknown key \"flor\""),
    ("a missing key", stage1(lambda s: s.pop("trash")),
     "stage 1: \"trash\" is missing: [x, y] of the trash can"),
    ("a point that is not two numbers", stage1(lambda s: s.update({"nap": [1, "two"]})),
     "stage 1: nap: expected 2 numbers, got [1, \"two\"]"),
    ("fewer start points than customers", stage1(lambda s: s.update({"starts": s["starts"][:3]})),
     "stage 1: starts: 3 start points, but the stage can have 4 customers"),
    ("a queue shorter than the customers", stage1(lambda s: s["facilities"]["1000"].update({"queue": [[-1, 0, 3]]})),
     "stage 1: facility 1000: the queue has 3 spots, but the stage can have 4 customers"),
    ("a queue on a rack", stage1(lambda s: s["facilities"]["1"].update({"queue": [[-1, 0, 3]]})),
     "stage 1: facility 1: only the counter has a queue"),
    ("two facilities on one place", stage1(lambda s: s["facilities"]["2"].update({"at": [-1.0, 2.8]})),
     "stage 1: rack 1 and rack 2 overlap"),
    ("a customer spot against a wall", stage1(lambda s: s["facilities"]["1"].update({"at": [-2.6, -7.9]})),
     "stage 1: rack 1 customer spot Spot_0 at [-3.6, -8.75] is off the floor"),
    ("a post too near a body", stage1(lambda s: s.update({"nap": [2.6, 2.4]})),
     "stage 1: the nap point at [2.6, 2.4] is 0.4 from rack 2; walkers need 0.5"),
    # 3.5 units a second for the 3 s of the drop, less the hand-over of 3 + 2 items and the slack
    ("a dish rack out of a transport worker's reach", stage1(lambda s: s["facilities"]["5"].update({"at": [-4.0, -6.2]})),
     "stage 1: cooking station 1001's dish rack 5 is 6.219 from the station's dish pickup point in a straight "
     "line; a transport worker walks at most 5.25 before its drop ends"),
    ("an unknown decoration", stage1(lambda s: s["decor"].append(["Statue", 0, 0])),
     "stage 1: decor["),
    ("a zone of half tiles", stage1(lambda s: s["zones"].append([-8, -8.5, -5, -4.5, "Kitchen"])),
     "stage 1: zones[2]: [-8, -8.5, -5, -4.5] must be a whole number of 2 x 2 tiles wide and high"),
    ("a stage without a layout", broken(lambda d: d.pop("4")),
     "stage 4 (in StageInfo) has no layout"),
    ("a layout without a stage", broken(lambda d: d.update({"9": d["1"]})),
     "stage \"9\" has no StageInfo row"),
]


class RefusesBadLayouts(unittest.TestCase):
    def test_each_fault_is_named_and_nothing_is_written(self):
        for what, layouts, expected in FAULTS:
            with self.subTest(what):
                run = Run(self, layouts)
                code, out, err = run.main()
                self.assertEqual(code, 1)
                self.assertIn(f"layouts.json: {expected}", err)
                self.assertTrue(err.rstrip().endswith("make_stages: nothing written"), err)
                self.assertEqual(run.written(), [], "nothing written")

    def test_every_problem_of_a_run_is_listed(self):
        def two(d):
            d["1"].pop("trash")
            d["2"]["facilities"].pop("9")
        run = Run(self, broken(two))
        code, _, err = run.main()
        self.assertEqual(code, 1)
        self.assertIn("stage 1: \"trash\" is missing", err)
        self.assertIn("stage 2: facility 9 of the stage's plan has no place in the layout", err)

    def test_a_layouts_file_that_is_not_json(self):
        run = Run(self, {})
        with open(run.layouts, "w") as f:
            f.write("{\"1\": ")
        code, _, err = run.main()
        self.assertEqual(code, 1)
        self.assertIn("layouts.json: Expecting value", err)


if __name__ == "__main__":
    unittest.main()
