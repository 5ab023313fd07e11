#!/usr/bin/env python3
"""Writes the stage templates assets/Stages/InGame1_<n>.json from the compact layouts in layouts.json.

    tools/stage-layouts/make_stages.py            # writes every stage the tables list
    tools/stage-layouts/make_stages.py --full     # also the components and fields listed in PENDING
    tools/stage-layouts/make_stages.py --check    # exit 1 when a written stage differs from its file

A layout names where each facility of the stage stands; everything else comes from the tables (which
facilities the stage has, capacities and their upgrades, customer counts, recipes) and from the fixed
shapes below: bodies, areas, customer spots, slots, worker posts, the unlock pad, the art and the
navigation area. Bad input stops with one line per problem and writes nothing.

Python 3 standard library only.
"""
import argparse
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

# Components and fields that the stage carries but whose classes are not registered (or not yet with
# these fields) on every branch: left out by default so that the stages load everywhere; --full writes
# them. ALL: the whole component. Empty while every class the stages name is built.
ALL = "all"
PENDING: dict = {}

# Upgrade kinds of UpgradeInfo.upgrade_type that the layout must make room for.
ADD_CUSTOMER = 3
SHELF_CAPACITY_UP = 6
TRANSPORT_CAPACITY_UP = 8

# A transport worker's drop at a rack watches DROP_WATCH seconds from the start of the step, the walk
# included, then sends what it still holds to the trash can; the rack takes one item every RACK_INTAKE
# seconds once the worker stands. The numbers of the game (CarryCasher, RackComponent) and of the content
# validator, which measures the real way on the navigation mesh with the same slack.
DROP_WATCH = 3.0
RACK_INTAKE = 0.2
DROP_SLACK = 0.5

AGENT_RADIUS = 0.4  # the navigation mesh keeps walkers this far from edges and obstacles
CELL_SIZE = 0.1
CLEARANCE = AGENT_RADIUS + 0.1  # a walker's point keeps this far from every body and floor edge
WALL = 0.4  # thickness of the side walls inside the floor rectangle
QUEUE_STEP = 0.9  # between two customers in the checkout queue

# Draw order (orderInLayer): the floor and what lies flat on it first, then the y-sorted world, then
# what sits on top of a y-sorted thing, then the items.
ORDER_SEA = -110
ORDER_FLOOR = -100
ORDER_FLAT = -90
ORDER_CUSHION = -85
ORDER_PAD = -80
ORDER_SIDE_WALL = -60
ORDER_BACK_WALL = -30
ORDER_ON_WALL = -29
ORDER_ON_TOP = 1

ATLAS = "Art/World#"

# Decoration: sprite, solid footprint [w, h] above the foot (None: walk-through), flat (drawn under
# everything), on the back wall (given as x and height above the floor's top).
DECOR = {
    "Plant": {"sprite": "Plant", "body": [0.6, 0.4]},
    "FishCrates": {"sprite": "FishCrates", "body": [1.05, 0.45]},
    "Barrel": {"sprite": "Barrel", "body": [0.7, 0.4]},
    "StreetLamp": {"sprite": "StreetLamp", "body": [0.3, 0.25]},
    "MenuBoard": {"sprite": "MenuBoard", "body": [0.7, 0.3]},
    "Bench": {"sprite": "Bench", "body": [1.6, 0.35]},
    "Rug": {"sprite": "Rug", "flat": True},
    "StaffMat": {"sprite": "StaffMat", "flat": True},
    "Wave": {"sprite": "Wave", "sea": True},
    "Window": {"sprite": "Wall_Window", "wall": True},
    "WallLamp": {"sprite": "WallLamp", "wall": True},
    "Lifebuoy": {"sprite": "Lifebuoy", "wall": True},
    "FishingNet": {"sprite": "FishingNet", "wall": True},
    "ShopSign": {"sprite": "ShopSign", "wall": True},
    "Bunting": {"sprite": "Bunting", "wall": True},
}

LAYOUT_KEYS = {
    "floor": "[left, bottom, right, top] of the shop floor",
    "door": "[x, width] of the doorway in the front wall",
    "boardwalk": "[left, bottom, right] of the boardwalk outside the door",
    "facilities": "facility index -> {\"at\": [x, y], ...}",
    "trash": "[x, y] of the trash can",
    "starts": "customers' start points",
    "exit": "[x, y] where leaving customers go",
    "middle_exit": "[x, y] on their way there",
    "vehicles": "where the ad vehicle can stand",
    "nap": "[x, y] where transport workers nap",
    "zones": "[left, bottom, right, top, floor] areas of another floor (Kitchen, Deck)",
    "decor": "[kind, x, y] decoration",
}
OPTIONAL_KEYS = {"decor", "zones"}
ZONE_FLOORS = {"Kitchen": "Floor_Kitchen", "Deck": "Floor_Boardwalk"}
FACILITY_KEYS = {"at", "flip", "queue", "pad"}


class LayoutError(Exception):
    pass


# ---- tables ----

def read_json(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    # The game's loader takes // comment lines; so do we.
    lines = [line for line in text.splitlines() if not line.lstrip().startswith("//")]
    return json.loads("\n".join(lines))


class Tables:
    def __init__(self, assets):
        def rows(name):
            path = os.path.join(assets, "Tables", name + ".json")
            try:
                return read_json(path)["mDataList"]
            except (OSError, ValueError, KeyError, TypeError) as e:
                raise LayoutError(f"{shown(path)}: cannot read the table: {e}")

        self.stages = {r["stageidx"]: r for r in rows("StageInfo")}
        self.plan = {}
        for r in rows("StageFacilityInfo"):
            self.plan.setdefault(r["stageidx"], {}).setdefault(r["facilityidx"], r)
        self.facility = {}
        for r in rows("FacilityInfo"):
            self.facility.setdefault(r["facilityidx"], r)
        self.upgrades = rows("UpgradeInfo")
        self.cooking = {}
        for r in rows("CookingInfo"):
            self.cooking.setdefault(r["cookingidx"], r)
        self.fish = {}
        for r in rows("FishInfo"):
            self.fish.setdefault(r["idx"], r)
        self.define = {r["index"]: r["value"] for r in rows("Define")}

    def customers(self, stage):
        """The most customers a stage can have: its start count plus every AddCustomer upgrade."""
        extra = sum(u["value"] for u in self.upgrades
                    if u["stageidx"] == stage and u["upgrade_type"] == ADD_CUSTOMER)
        return int(math.ceil(self.stages[stage]["start_consumer_count"] + extra))

    def drop_reach(self, stage):
        """The longest walk to a rack that a transport worker at its base speed, with the most it can carry
        on the stage, ends in time to hand all of it over; None without the Define values."""
        speed, carried = self.define.get("casher_move_speed"), self.define.get("carry_casher_count")
        if speed is None or carried is None:
            return None
        load = carried + sum(u["value"] for u in self.upgrades
                             if u["stageidx"] == stage and u["upgrade_type"] == TRANSPORT_CAPACITY_UP)
        return speed / 100 * max(DROP_WATCH - load * RACK_INTAKE - DROP_SLACK, 0.0)

    def capacity(self, stage, facility):
        """Start capacity plus every ShelfCapacityUp upgrade aimed at the facility."""
        extra = sum(u["value"] for u in self.upgrades
                    if u["stageidx"] == stage and u["upgrade_type"] == SHELF_CAPACITY_UP
                    and u["value2"] == facility)
        return self.facility[facility]["start_capacity"] + int(extra)


def kind_of(f):
    if 1 <= f <= 28:
        return "rack"
    if 101 <= f <= 111:
        return "fishroom"
    if f == 1000:
        return "counter"
    if 1001 <= f <= 1017:
        return "cook"
    return None


# ---- geometry ----

class Box:
    def __init__(self, cx, cy, w, h, what):
        self.cx, self.cy, self.w, self.h, self.what = cx, cy, w, h, what

    def distance(self, x, y):
        dx = max(abs(x - self.cx) - self.w / 2, 0.0)
        dy = max(abs(y - self.cy) - self.h / 2, 0.0)
        return math.hypot(dx, dy)

    def contains(self, x, y):
        return abs(x - self.cx) <= self.w / 2 + 1e-6 and abs(y - self.cy) <= self.h / 2 + 1e-6

    def overlaps(self, o):
        return (abs(self.cx - o.cx) < (self.w + o.w) / 2 - 1e-6 and
                abs(self.cy - o.cy) < (self.h + o.h) / 2 - 1e-6)


def r(v):
    """World units, rounded for the file."""
    v = round(v, 3)
    return 0 if v == 0 else v


def pos(x, y):
    return {"position": [r(x), r(y), 0]}


def sprite(name, order=0, ysort=True, **extra):
    c = {"type": "SpriteRenderer", "sprite": name if "#" in name else ATLAS + name}
    if order:
        c["orderInLayer"] = order
    if not ysort:
        c["ySort"] = False
    c.update(extra)
    return c


def box(w, h, ox=0.0, oy=0.0, trigger=False):
    c = {"type": "BoxCollider2D", "size": [r(w), r(h)]}
    if ox or oy:
        c["offset"] = [r(ox), r(oy)]
    if trigger:
        c["isTrigger"] = True
    return c


def tile(name, x, y, floor, order):
    """A 2 x 2 floor tile, drawn a hair larger so that neighbours meet without a seam."""
    return {"name": name, "transform": {"position": [r(x), r(y), 0], "scale": [1.02, 1.02, 1]},
            "components": [sprite(floor, order, ysort=False)]}


def obj(name, x=0.0, y=0.0, components=None, children=None, **extra):
    o = {"name": name}
    if x or y:
        o["transform"] = pos(x, y)
    o.update(extra)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


# ---- one stage ----

class Stage:
    """Builds one stage's template; `path` of every object is kept for the references."""

    def __init__(self, n, layout, tables, full, where):
        self.n, self.layout, self.t, self.full, self.where = n, layout, tables, full, where
        self.errors = []
        self.bodies = []  # Box: solid things walkers go around (also the navigation obstacles)
        self.walk_points = []  # (x, y, what): points walkers must reach
        self.area_checks = []  # (Box area, x, y, what): a worker point that must lie in its area
        self.rack_spots = {}  # rack -> [(x, y)] of its customer spots, where carriers drop too
        self.dish_runs = []  # (station, rack, x, y of the station's dish pickup point)

    def fail(self, message):
        self.errors.append(f"{self.where}: stage {self.n}: {message}")

    # -- input --

    def number_list(self, key, count, value, what=None):
        ok = (isinstance(value, list) and len(value) == count and
              all(isinstance(v, (int, float)) and not isinstance(v, bool) for v in value))
        if not ok:
            self.fail(f"{what or key}: expected {count} numbers, got {json.dumps(value)}")
        return ok

    def point(self, key, value):
        return value if self.number_list(key, 2, value) else None

    def points(self, key):
        value = self.layout.get(key)
        if not isinstance(value, list) or not value:
            self.fail(f"{key}: expected a list of [x, y] points")
            return []
        out = []
        for i, p in enumerate(value):
            if self.number_list(key, 2, p, f"{key}[{i}]"):
                out.append(p)
        return out

    def check_input(self):
        for key in self.layout:
            if key not in LAYOUT_KEYS:
                self.fail(f"unknown key \"{key}\" (expected one of {', '.join(LAYOUT_KEYS)})")
        for key in LAYOUT_KEYS:
            if key not in self.layout and key not in OPTIONAL_KEYS:
                self.fail(f"\"{key}\" is missing: {LAYOUT_KEYS[key]}")
        if self.errors:
            return False
        ok = self.number_list("floor", 4, self.layout["floor"])
        ok = self.number_list("door", 2, self.layout["door"]) and ok
        ok = self.number_list("boardwalk", 3, self.layout["boardwalk"]) and ok
        if ok:
            left, bottom, right, top = self.layout["floor"]
            if not (left < right and bottom < top):
                self.fail(f"floor {self.layout['floor']}: left must be below right and bottom below top")
            dx, dw = self.layout["door"]
            if dw < 1.2 or dx - dw / 2 < left + WALL or dx + dw / 2 > right - WALL:
                self.fail(f"door {self.layout['door']}: at least 1.2 wide and inside the front wall")
            bl, bb, br = self.layout["boardwalk"]
            if not (bl <= dx - dw / 2 and dx + dw / 2 <= br and bb < bottom - 1):
                self.fail(f"boardwalk {self.layout['boardwalk']}: must lie below the floor and span the door")
        facilities = self.layout["facilities"]
        if not isinstance(facilities, dict):
            self.fail("facilities: expected an object of facility index -> {\"at\": [x, y]}")
            return False
        planned = self.t.plan.get(self.n, {})
        for key, spec in facilities.items():
            if not key.lstrip("-").isdigit():
                self.fail(f"facilities: \"{key}\" is not a facility index")
                continue
            f = int(key)
            if f not in planned:
                self.fail(f"facility {f} is placed but not in the stage's StageFacilityInfo plan")
            if not isinstance(spec, dict) or "at" not in spec:
                self.fail(f"facility {f}: expected {{\"at\": [x, y], ...}}")
                continue
            for k in spec:
                if k not in FACILITY_KEYS:
                    self.fail(f"facility {f}: unknown key \"{k}\" (expected one of {', '.join(sorted(FACILITY_KEYS))})")
            self.number_list(f"facility {f} at", 2, spec["at"])
            if "pad" in spec:
                self.number_list(f"facility {f} pad", 2, spec["pad"])
            if "flip" in spec and not isinstance(spec["flip"], bool):
                self.fail(f"facility {f}: flip must be true or false")
            if "queue" in spec:
                q = spec["queue"]
                if kind_of(f) != "counter":
                    self.fail(f"facility {f}: only the counter has a queue")
                elif not isinstance(q, list) or not q or not all(
                        isinstance(s, list) and len(s) == 3 and all(isinstance(v, (int, float)) for v in s) and
                        s[2] >= 1 and float(s[2]).is_integer() for s in q):
                    self.fail(f"facility {f}: queue must be a list of [dx, dy, count] runs")
        for f in planned:
            if str(f) not in facilities:
                self.fail(f"facility {f} of the stage's plan has no place in the layout")
            elif kind_of(f) is None:
                self.fail(f"facility {f}: not a rack, fish room, counter or cooking station index")
            elif f not in self.t.facility:
                self.fail(f"facility {f}: no FacilityInfo row")
            elif kind_of(f) == "cook" and f not in self.t.cooking:
                self.fail(f"facility {f}: no CookingInfo row")
        self.point("trash", self.layout["trash"])
        self.point("exit", self.layout["exit"])
        self.point("middle_exit", self.layout["middle_exit"])
        self.point("nap", self.layout["nap"])
        starts = self.points("starts")
        need = self.t.customers(self.n)
        if starts and len(starts) < need:
            self.fail(f"starts: {len(starts)} start points, but the stage can have {need} customers "
                      "(start_consumer_count plus every AddCustomer upgrade) starting at once")
        self.points("vehicles")
        for i, z in enumerate(self.layout.get("zones", [])):
            if (not isinstance(z, list) or len(z) != 5 or z[4] not in ZONE_FLOORS or
                    not all(isinstance(v, (int, float)) for v in z[:4])):
                self.fail(f"zones[{i}]: expected [left, bottom, right, top, floor] with a floor of "
                          f"{', '.join(ZONE_FLOORS)}, got {json.dumps(z)}")
            elif (z[2] - z[0]) <= 0 or (z[3] - z[1]) <= 0 or (z[2] - z[0]) % 2 or (z[3] - z[1]) % 2:
                self.fail(f"zones[{i}]: {json.dumps(z[:4])} must be a whole number of 2 x 2 tiles wide and high")
        for i, d in enumerate(self.layout.get("decor", [])):
            if (not isinstance(d, list) or len(d) != 3 or d[0] not in DECOR or
                    not all(isinstance(v, (int, float)) for v in d[1:])):
                self.fail(f"decor[{i}]: expected [kind, x, y] with a kind of {', '.join(DECOR)}, got {json.dumps(d)}")
        return not self.errors

    # -- building --

    def body(self, x, y, w, h, what):
        self.bodies.append(Box(x, y, w, h, what))

    def walk(self, x, y, what):
        self.walk_points.append((x, y, what))

    def unlock_pad(self, prefix, facility, dx, dy):
        image = self.t.facility[facility]["image"]
        path = prefix + "/Unlock"
        spot = obj("Unlock", dx, dy, components=[
            box(1.3, 1.3, trigger=True),
            sprite("Unlock_Pad", ORDER_PAD, ysort=False),
            {"type": "ContentsOpenComponent", "FacilitySprite": path + "/Picture",
             "NewRoot": path + "/LabelAnchor", "MoneyRootTr": path}],
            children=[
                obj("Picture", components=[sprite("Art/InGame#" + image, ORDER_PAD + 1, ysort=False)],
                    transform={"position": [0, -0.2, 0], "scale": [0.7, 0.7, 1]}),
                obj("LabelAnchor", 0, 1.2)])
        return spot, path

    def facility_base(self, f, path, kind_type, open_list, waits, pad_path, **fields):
        c = {"type": kind_type, "FacilityTypeIdx": f, "RigidCol": path, "FacilityOpenList": open_list}
        if waits:
            c["ConsumerWaitTr"] = waits
        c["ContentsOpenComponent"] = pad_path
        c.update(fields)
        return c

    def rack(self, f, spec):
        x, y = spec["at"]
        name = f"Rack_{f}"
        p = "Facilities/" + name
        slots = self.t.capacity(self.n, f)
        lower = (slots + 1) // 2
        tiers = [(0.56, lower), (1.25, slots - lower)]
        slot_objs = []
        for ty, count in tiers:
            for i in range(count):
                sx = -1.1 + 2.2 * (i + 0.5) / count
                slot_objs.append(obj(f"Slot_{len(slot_objs)}", sx, ty))
        food = self.t.facility[f]["fish_idx"]
        icon = self.fish_icon(food)
        art = [sprite("Rack")]
        art_children = [obj("Sign", components=[sprite("Art/InGame#" + icon, ORDER_ON_TOP)],
                            transform={"position": [0, 1.9, 0], "scale": [0.5, 0.5, 1]})]
        # One spot per customer the stage can have, so that customers at the same rack do not stand on each
        # other; staggered in two rows along its front.
        count = max(self.t.customers(self.n), 2)
        spots = [obj(f"Spot_{i}", -1.0 + 2.0 * i / (count - 1), -0.85 - 0.3 * (i % 2)) for i in range(count)]
        area = Box(x, y - 0.15, 3.4, 2.3, f"rack {f} area")
        self.rack_spots[f] = []
        for s in spots:
            sx, sy = s["transform"]["position"][:2]
            self.rack_spots[f].append((x + sx, y + sy))
            self.walk(x + sx, y + sy, f"rack {f} customer spot {s['name']}")
            self.area_checks.append((area, x + sx, y + sy, f"rack {f} {s['name']}"))
        pad, pad_path = self.unlock_pad(p, f, *spec.get("pad", [0, -0.65]))
        self.body(x, y + 0.35, 2.5, 0.7, f"rack {f}")
        comp = self.facility_base(
            f, p, "RackComponent", [p + "/Art"], [f"{p}/{s['name']}" for s in spots], pad_path,
            FishTypeIdx=food, FishTrList=[f"{p}/Slots/{s['name']}" for s in slot_objs],
            AmountUITr=p + "/AmountUI")
        return obj(name, x, y, components=[box(2.5, 0.7, 0, 0.35), box(3.4, 2.3, 0, -0.15, trigger=True), comp],
                   children=[obj("Art", components=art, children=art_children),
                             obj("Slots", children=slot_objs), obj("AmountUI", 0, 2.3), *spots, pad])

    def fish_icon(self, food):
        row = self.t.fish.get(food)
        if row is None:
            self.fail(f"food {food} has no FishInfo row (its rack shows no sign)")
            return ""
        return row["icon"]

    def counter(self, f, spec):
        x, y = spec["at"]
        p = "Facilities/Counter"
        runs = spec.get("queue", [[0, -1, self.t.customers(self.n) + 1]])
        spots = []
        qx, qy = 0.0, -0.85
        for dx, dy, count in runs:
            length = math.hypot(dx, dy) or 1.0
            for _ in range(int(count)):
                spots.append(obj(f"Queue_{len(spots)}", qx, qy))
                qx += dx / length * QUEUE_STEP
                qy += dy / length * QUEUE_STEP
        need = self.t.customers(self.n)
        if len(spots) < need:
            self.fail(f"facility {f}: the queue has {len(spots)} spots, but the stage can have {need} customers")
        for s in spots:
            sx, sy = s["transform"]["position"][:2]
            self.walk(x + sx, y + sy, f"counter queue spot {s['name']}")
        self.walk(x, y + 1.35, "the checkout worker's post")
        self.body(x, y + 0.4, 3.0, 0.8, "the counter")
        pad, pad_path = self.unlock_pad(p, f, *spec.get("pad", [0, -0.75]))
        comp = self.facility_base(f, p, "CounterComponent", [p + "/Art"],
                                  [f"{p}/{s['name']}" for s in spots], pad_path)
        art = obj("Art", components=[sprite("Counter")], children=[
            obj("Till", 0.75, 1.2, components=[sprite("Till", ORDER_ON_TOP)]),
            obj("Mat", 0, 1.35, components=[sprite("StaffMat", ORDER_FLAT, ysort=False)])])
        self.queue_paths = [f"{p}/{s['name']}" for s in spots]
        return obj("Counter", x, y, components=[box(3.0, 0.8, 0, 0.4), comp],
                   children=[art, *spots, obj("CasherPost", 0, 1.35), pad])

    def fishroom(self, f, spec):
        x, y = spec["at"]
        s = -1 if spec.get("flip") else 1
        name = f"FishRoom_{f}"
        p = "Facilities/" + name
        cx, cy = -0.9 * s, -1.85
        bx, by = 0.95 * s, -1.8
        self.body(x, y, 4.3, 2.5, f"fish room {f}")
        self.body(x + bx, y + by + 0.15, 0.6, 0.35, f"fish room {f} bucket")
        self.walk(x + cx, y + cy, f"fish room {f} fishing spot")
        self.walk(x + bx, y + by - 0.75, f"fish room {f} bucket pickup point")
        self.area_checks.append((Box(x + cx, y + cy, 1.0, 0.9, ""), x + cx, y + cy,
                                 f"fish room {f} FishCasherTr"))
        self.area_checks.append((Box(x + bx, y + by - 0.4, 1.2, 1.5, ""), x + bx, y + by - 0.75,
                                 f"fish room {f} BucketCarryCasherTr"))
        cushion = obj("Cushion", cx, cy, components=[
            box(1.0, 0.9, trigger=True),
            {"type": "FishCushionComponent", "BucketComponent": p + "/Bucket", "FishCasherTr": p + "/Cushion/CasherPoint"}],
            children=[obj("Art", components=[sprite("Cushion", ORDER_CUSHION, ysort=False)]), obj("CasherPoint")])
        bucket = obj("Bucket", bx, by, components=[
            box(0.6, 0.35, 0, 0.15), box(1.2, 1.5, 0, -0.4, trigger=True),
            {"type": "BucketComponent", "AmountUITr": p + "/Bucket/AmountUI"}],
            children=[obj("Art", components=[sprite("Bucket")]), obj("AmountUI", 0, 1.5)])
        pad, pad_path = self.unlock_pad(p, f, *spec.get("pad", [0, -2.15]))
        icon = self.fish_icon(self.t.facility[f]["value_1"])
        sign = obj("Art", -2.4 * s, -1.55, components=[sprite("SignPost")], children=[
            obj("Catch", 0, 0.84, components=[sprite("Art/InGame#" + icon, ORDER_ON_TOP)],
                transform={"position": [0, 0.84, 0], "scale": [0.4, 0.4, 1]})])
        comp = self.facility_base(
            f, p, "FishRoomComponent", [p + "/Art", p + "/Cushion/Art", p + "/Bucket/Art"], None, pad_path,
            CushionComponent=p + "/Cushion", BucketComponent=p + "/Bucket",
            BucketCarryCasherTr=p + "/BucketCarryPoint")
        # The pool is part of the building, there and solid whether the room is open or not.
        water = obj("Water", components=[sprite("Pond", ORDER_FLAT, ysort=False), box(4.3, 2.5)])
        return obj(name, x, y, components=[box(4.3, 2.5), comp],
                   children=[water, sign, cushion, bucket, obj("BucketCarryPoint", bx, by - 0.75), pad])

    def cook(self, f, spec, racks):
        x, y = spec["at"]
        name = f"Cook_{f}"
        p = "Facilities/" + name
        recipe = self.t.cooking[f]
        materials = recipe["material_idxs"]
        per_slot = recipe["material_max_count"]
        crates = []
        crate_x = [-1.3 - 0.95 * i for i in range(len(materials))]
        for i, cx in enumerate(crate_x):
            stack = [obj(f"Fish_{k}", 0, 0.45 + 0.15 * k) for k in range(per_slot)]
            cp = f"{p}/Material_{i}"
            crates.append(obj(f"Material_{i}", cx, 0, components=[
                {"type": "CookedMaterialComponent", "MaterialCountTr": cp + "/CountUI",
                 "FishTrList": [f"{cp}/{s['name']}" for s in stack]}],
                children=[obj("Art", components=[sprite("IngredientCrate")]), *stack, obj("CountUI", 0, 1.3)]))
        left = min(crate_x) - 0.45
        right = 2.25
        width = right - left
        mid_crates = sum(crate_x) / len(crate_x)
        area_w = 0.95 * len(materials) + 0.5
        dishes = self.t.capacity(self.n, f)
        back = (dishes + 1) // 2
        rows = [(0.8, back), (0.62, dishes - back)]
        food_objs = []
        for ty, count in rows:
            for i in range(count):
                food_objs.append(obj(f"Food_{len(food_objs)}", -0.5 + 1.0 * (i + 0.5) / count, ty))
        tp = f"{p}/Table"
        table = obj("Table", 1.55, 0, components=[
            box(1.5, 1.5, 0, -0.6, trigger=True), {"type": "CookTableComponent", "CasherTr": tp + "/CasherPoint"}],
            children=[obj("Art", components=[sprite("ServingTable")]), *food_objs, obj("CasherPoint", 0, -0.85)])
        area = obj("IngredientArea", mid_crates, -0.75, components=[
            box(area_w, 1.5, trigger=True), {"type": "ColActionComponent"}],
            children=[obj("CarryPoint", 0, -0.05)])
        self.body(x + (left + right) / 2, y + 0.4, width, 0.8, f"cooking station {f}")
        self.walk(x + mid_crates, y - 0.8, f"cooking station {f} ingredient drop point")
        self.walk(x + 1.55, y - 0.85, f"cooking station {f} dish pickup point")
        self.area_checks.append((Box(x + mid_crates, y - 0.75, area_w, 1.5, ""), x + mid_crates, y - 0.8,
                                 f"cooking station {f} CarryCasherWaitTr"))
        self.area_checks.append((Box(x + 1.55, y - 0.6, 1.5, 1.5, ""), x + 1.55, y - 0.85,
                                 f"cooking station {f} CasherTr"))
        target = self.t.facility[f]["rack_group"]
        self.dish_runs.append((f, target, x + 1.55, y - 0.85))
        if target not in racks:
            self.fail(f"facility {f}: its dish rack {target} (rack_group) is not placed on the stage")
        pad, pad_path = self.unlock_pad(p, f, *spec.get("pad", [0, -0.95]))
        comp = self.facility_base(
            f, p, "CookedComponent", [p + "/Art"] + [f"{p}/Material_{i}/Art" for i in range(len(materials))] +
            [tp + "/Art"], None, pad_path,
            ProgressTr=p + "/ProgressUI", FixObj=p + "/Art/Fix", FoodTrList=[f"{tp}/{o['name']}" for o in food_objs],
            skeletonAnimation=p + "/Art/Pot", CookedMaterialList=[f"{p}/Material_{i}" for i in range(len(materials))],
            TroubleUITr=p + "/TroubleUI", CarryCasherWaitTr=p + "/IngredientArea/CarryPoint", TableComponent=tp,
            ColAction=p + "/IngredientArea", TargetCookedRack="Facilities/" + racks.get(target, ""))
        art = obj("Art", components=[sprite("Stove")], children=[
            obj("Pot", 0, 0.72, components=[{"type": "RigAnimation", "rig": "Art/rigs/CookingStation",
                                             "animation": "idle", "loop": True, "orderInLayer": ORDER_ON_TOP}]),
            obj("Fix", 0.6, 1.7, active=False, components=[sprite("RepairMark", ORDER_ON_TOP)])])
        return obj(name, x, y, components=[box(width, 0.8, (left + right) / 2, 0.4), comp],
                   children=[art, *crates, table, area, obj("ProgressUI", 0, 2.0), obj("TroubleUI", 0, 2.35), pad])

    def trash(self):
        x, y = self.layout["trash"]
        self.body(x, y + 0.2, 0.7, 0.4, "the trash can")
        self.walk(x, y - 0.75, "the trash can's drop point")
        self.area_checks.append((Box(x, y - 0.3, 1.8, 1.8, ""), x, y - 0.75, "the trash can's ConsumerTr"))
        return obj("TrashCan", x, y, components=[
            box(0.7, 0.4, 0, 0.2), box(1.8, 1.8, 0, -0.3, trigger=True),
            {"type": "TrashCanComponent", "FishTr": "TrashCan/Mouth", "ConsumerTr": "TrashCan/DropPoint"}],
            children=[obj("Art", components=[sprite("TrashCan")]), obj("Mouth", 0, 1.05), obj("DropPoint", 0, -0.75)])

    def ground_and_walls(self):
        left, bottom, right, top = self.layout["floor"]
        dx, dw = self.layout["door"]
        bl, bb, br = self.layout["boardwalk"]
        tiles = []
        for ix in range(int(math.ceil((right - left) / 2))):
            for iy in range(int(math.ceil((top - bottom) / 2))):
                tiles.append(tile(f"Floor_{ix}_{iy}", left + 1 + 2 * ix, bottom + 1 + 2 * iy, "Floor_Planks",
                                  ORDER_FLOOR))
        for ix in range(int(math.ceil((br - bl) / 2))):
            for iy in range(int(math.ceil((bottom - bb) / 2))):
                tiles.append(tile(f"Boardwalk_{ix}_{iy}", bl + 1 + 2 * ix, bottom - 1 - 2 * iy, "Floor_Boardwalk",
                                  ORDER_FLOOR + 1))
        for zi, (zl, zb, zr, zt, floor) in enumerate(self.layout.get("zones", [])):
            for ix in range(int((zr - zl) / 2)):
                for iy in range(int((zt - zb) / 2)):
                    tiles.append(tile(f"Zone_{zi}_{ix}_{iy}", zl + 1 + 2 * ix, zb + 1 + 2 * iy, ZONE_FLOORS[floor],
                                      ORDER_FLOOR + 2))
        walls = []
        height = top - bottom
        # side walls: flat strips seen from above, solid
        for name, wx in (("Left", left + WALL / 2), ("Right", right - WALL / 2)):
            walls.append(obj(f"Wall_{name}", wx, bottom + height / 2, components=[
                sprite("Wall_Side", ORDER_SIDE_WALL, ysort=False, drawMode="Sliced", size=[WALL, r(height + 0.3)]),
                box(WALL, height)]))
        # the back wall, seen from the front, repeated; solid along the floor's top edge
        back = []
        for i in range(int(math.ceil((right - left) / 2))):
            back.append({"name": f"Panel_{i}", "transform": {"position": [r(left + 1 + 2 * i), 0, 0],
                                                             "scale": [1.02, 1, 1]},
                         "components": [sprite("Wall_Back", ORDER_BACK_WALL, ysort=False)]})
        walls.append(obj("Wall_Back", 0, top, components=[box(right - left, 0.6, (left + right) / 2, 0.3)],
                         children=back))
        # the front wall on both sides of the door, with the entrance over the doorway
        for name, a, b in (("FrontLeft", left, dx - dw / 2), ("FrontRight", dx + dw / 2, right)):
            panels = []
            n = int(math.ceil((b - a) / 2))
            for i in range(n):
                px = a + (b - a) * (i + 0.5) / n
                panels.append(obj(f"Panel_{i}", px, 0, components=[
                    sprite("Wall_Front", 0, drawMode="Sliced", size=[r((b - a) / n + 0.02), 0.75])]))
            walls.append(obj(f"Wall_{name}", 0, bottom, components=[box(b - a, 0.3, (a + b) / 2, -0.15)],
                             children=panels))
        walls.append(obj("Entrance", dx, bottom - 0.05, components=[sprite("Entrance")]))
        # the boardwalk's edges, where the sea begins
        edges = [("Edge_Left", bl - 0.25, (bb + bottom) / 2, 0.5, bottom - bb),
                 ("Edge_Right", br + 0.25, (bb + bottom) / 2, 0.5, bottom - bb),
                 ("Edge_Bottom", (bl + br) / 2, bb - 0.25, br - bl, 0.5)]
        for name, ex, ey, ew, eh in edges:
            walls.append(obj(name, ex, ey, components=[box(ew, eh)]))
        walkable = [
            [[left + WALL, bottom], [right - WALL, bottom], [right - WALL, top], [left + WALL, top]],
            [[dx - dw / 2, bottom - 0.5], [dx + dw / 2, bottom - 0.5], [dx + dw / 2, bottom + 0.5],
             [dx - dw / 2, bottom + 0.5]],
            [[bl, bb], [br, bb], [br, bottom - 0.3], [bl, bottom - 0.3]],
        ]
        # the walls' walkers' margins: the front wall pieces stand in the way too
        self.body((left + dx - dw / 2) / 2, bottom - 0.15, dx - dw / 2 - left, 0.3, "the front wall")
        self.body((dx + dw / 2 + right) / 2, bottom - 0.15, right - dx - dw / 2, 0.3, "the front wall")
        self.floor_boxes = [Box((left + right) / 2, (bottom + top) / 2, right - left - 2 * WALL, top - bottom, "floor"),
                            Box(dx, bottom, dw, 1.0, "door"),
                            Box((bl + br) / 2, (bb + bottom - 0.3) / 2, br - bl, bottom - 0.3 - bb, "boardwalk")]
        return obj("Ground", children=tiles), obj("Walls", children=walls), walkable

    def decor(self):
        top = self.layout["floor"][3]
        out = []
        for i, (kind, x, y) in enumerate(self.layout.get("decor", [])):
            d = DECOR[kind]
            name = f"{kind}_{i}"
            if d.get("wall"):
                out.append(obj(name, x, top + y, components=[sprite(d["sprite"], ORDER_ON_WALL, ysort=False)]))
            elif d.get("flat"):
                out.append(obj(name, x, y, components=[sprite(d["sprite"], ORDER_FLAT, ysort=False)]))
            elif d.get("sea"):
                out.append(obj(name, x, y, components=[sprite(d["sprite"], ORDER_SEA, ysort=False)]))
            else:
                w, h = d["body"]
                self.body(x, y + h / 2, w, h, f"decor[{i}] {kind}")
                out.append(obj(name, x, y, components=[sprite(d["sprite"]), box(w, h, 0, h / 2)]))
        nx, ny = self.layout["nap"]
        out.append(obj("NapRug", nx, ny, components=[sprite("Rug", ORDER_FLAT, ysort=False)],
                       transform={"position": [r(nx), r(ny), 0], "scale": [0.7, 0.7, 1]}))
        return obj("Decor", children=out)

    def build(self):
        if not self.check_input():
            return None
        facilities = {int(k): v for k, v in self.layout["facilities"].items()}
        order = sorted(facilities, key=lambda f: self.t.plan[self.n][f]["openorder"])
        racks = {f: f"Rack_{f}" for f in facilities if kind_of(f) == "rack"}
        self.queue_paths = []
        built = {}
        for f in order:
            kind = kind_of(f)
            if kind == "rack":
                built[f] = self.rack(f, facilities[f])
            elif kind == "counter":
                built[f] = self.counter(f, facilities[f])
            elif kind == "fishroom":
                built[f] = self.fishroom(f, facilities[f])
            else:
                built[f] = self.cook(f, facilities[f], racks)
        trash = self.trash()
        ground, walls, walkable = self.ground_and_walls()
        decor = self.decor()

        points = []
        starts = self.layout["starts"]
        for i, (sx, sy) in enumerate(starts):
            points.append(obj(f"Start_{i}", sx, sy))
            self.walk(sx, sy, f"start point {i}")
        ex, ey = self.layout["exit"]
        mx, my = self.layout["middle_exit"]
        points += [obj("End", ex, ey), obj("MiddleEnd", mx, my)]
        self.walk(ex, ey, "the exit point")
        self.walk(mx, my, "the middle exit point")
        for i, (vx, vy) in enumerate(self.layout["vehicles"]):
            points.append(obj(f"Vehicle_{i}", vx, vy))
            self.walk(vx, vy, f"vehicle point {i}")
        nx, ny = self.layout["nap"]
        points.append(obj("CarrySleep", nx, ny))
        self.walk(nx, ny, "the nap point")

        self.check_geometry()
        if self.errors:
            return None

        def path(f):
            return "Facilities/" + built[f]["name"]

        stage = {
            "type": "InGameStage", "FishRef": "Fish", "ConsumerRef": "Consumer",
            "StartWayPointTrList": [f"Points/Start_{i}" for i in range(len(starts))],
            "EndTr": "Points/End", "MiddleEndTr": "Points/MiddleEnd",
            "AdVehicleTrList": [f"Points/Vehicle_{i}" for i in range(len(self.layout["vehicles"]))],
            "FacilityList": [path(f) for f in order],
            "FishRoomList": [path(f) for f in order if kind_of(f) == "fishroom"],
            "RackComponentList": [path(f) for f in order if kind_of(f) == "rack"],
            "CookComponentList": [path(f) for f in order if kind_of(f) == "cook"],
            "TrashCanComponent": "TrashCan",
            "CounterComponent": "Facilities/Counter",
            "CounterCasherTr": "Facilities/Counter/CasherPost",
            "CarrySleepTr": "Points/CarrySleep",
            "WaitLineListTr": self.queue_paths,
        }
        nav = {"type": "StageNavArea", "walkable": [[[r(x), r(y)] for x, y in poly] for poly in walkable],
               "obstacles": [{"center": [r(b.cx), r(b.cy)], "size": [r(b.w), r(b.h)]} for b in self.bodies],
               "agentRadius": AGENT_RADIUS, "cellSize": CELL_SIZE}
        root = {"name": f"InGame1_{self.n}", "components": [stage, nav],
                "children": [ground, walls, decor, obj("Points", children=points),
                             obj("Facilities", children=[built[f] for f in order]), trash]}
        return strip_pending(root, self.full)

    def check_geometry(self):
        for i, a in enumerate(self.bodies):
            for b in self.bodies[i + 1:]:
                if a.overlaps(b):
                    self.fail(f"{a.what} and {b.what} overlap")
        def on_floor(px, py):
            return any(fb.contains(px, py) for fb in self.floor_boxes)

        for x, y, what in self.walk_points:
            if not on_floor(x, y):
                self.fail(f"{what} at [{r(x)}, {r(y)}] is off the floor")
                continue
            rim = [(x + CLEARANCE * math.cos(a * math.pi / 8), y + CLEARANCE * math.sin(a * math.pi / 8))
                   for a in range(16)]
            if not all(on_floor(px, py) for px, py in rim):
                self.fail(f"{what} at [{r(x)}, {r(y)}] is nearer than {CLEARANCE} to the floor's edge")
                continue
            for b in self.bodies:
                if b.distance(x, y) < CLEARANCE - 1e-6:
                    self.fail(f"{what} at [{r(x)}, {r(y)}] is {r(b.distance(x, y))} from {b.what}; "
                              f"walkers need {CLEARANCE}")
                    break
        # The straight line is the shortest the way can be; the content validator measures the way itself.
        reach = self.t.drop_reach(self.n)
        for f, rack, x, y in self.dish_runs:
            spots = self.rack_spots.get(rack)
            if reach is None or not spots:
                continue
            near = min(math.hypot(sx - x, sy - y) for sx, sy in spots)
            if near > reach:
                self.fail(f"cooking station {f}'s dish rack {rack} is {r(near)} from the station's dish pickup point "
                          f"in a straight line; a transport worker walks at most {r(reach)} before its drop ends")
        for area, x, y, what in self.area_checks:
            if not area.contains(x, y):
                self.fail(f"{what} at [{r(x)}, {r(y)}] lies outside its area")


def strip_pending(node, full):
    """Drops the PENDING components and fields (unless full) from a built template, in place."""
    if full:
        return node
    kept = []
    for c in node.get("components", []):
        pending = PENDING.get(c["type"])
        if pending == ALL:
            continue
        if pending:
            c = {k: v for k, v in c.items() if k not in pending}
        kept.append(c)
    if "components" in node:
        node["components"] = kept
    for child in node.get("children", []):
        strip_pending(child, full)
    return node


# ---- output ----

def dump(node, indent=0):
    """One object per line while it has no children; children indented below their parent."""
    pad = "  " * indent
    if "children" not in node:
        return pad + json.dumps(node, ensure_ascii=False)
    head = {k: v for k, v in node.items() if k != "children"}
    text = json.dumps(head, ensure_ascii=False)[:-1]
    lines = [pad + text + ', "children": [']
    children = node["children"]
    for i, child in enumerate(children):
        lines.append(dump(child, indent + 1) + ("," if i < len(children) - 1 else ""))
    lines.append(pad + "]}")
    return "\n".join(lines)


def render(n, template, full):
    mode = " --full" if full else ""
    header = (f"// Stage {n}, written by tools/stage-layouts/make_stages.py{mode} from tools/stage-layouts/layouts.json\n"
              "// and the tables. Change the layout there and run the script again; do not edit this file by hand.\n")
    lines = [header + "{", f' "name": {json.dumps(template["name"])},', ' "components": [']
    comps = template["components"]
    for i, c in enumerate(comps):
        lines.append("  " + json.dumps(c, ensure_ascii=False) + ("," if i < len(comps) - 1 else ""))
    lines.append(" ],")
    lines.append(' "children": [')
    children = template["children"]
    for i, child in enumerate(children):
        lines.append(dump(child, 1) + ("," if i < len(children) - 1 else ""))
    lines.append(" ]")
    lines.append("}")
    return "\n".join(lines) + "\n"


def generate(assets, layouts_path, full, only=None):
    """{stage index: file text} of every stage (or those in `only`); raises LayoutError with every
    problem."""
    tables = Tables(assets)
    where = shown(layouts_path)
    try:
        layouts = read_json(layouts_path)
    except (OSError, ValueError) as e:
        raise LayoutError(f"{where}: {e}")
    if not isinstance(layouts, dict):
        raise LayoutError(f"{where}: expected an object of stage index -> layout")
    errors = []
    for key in layouts:
        if not key.isdigit() or int(key) not in tables.stages:
            errors.append(f"{where}: stage \"{key}\" has no StageInfo row")
    out = {}
    for n in sorted(tables.stages):
        if only and n not in only:
            continue
        layout = layouts.get(str(n))
        if not isinstance(layout, dict):
            errors.append(f"{where}: stage {n} (in StageInfo) has no layout")
            continue
        stage = Stage(n, layout, tables, full, where)
        template = stage.build()
        errors += stage.errors
        if template is not None:
            out[n] = render(n, template, full)
    if errors:
        raise LayoutError("\n".join(errors))
    return out


def shown(path):
    """A path for messages: relative to the repository when inside it."""
    path = os.path.abspath(path)
    return os.path.relpath(path, ROOT) if path.startswith(ROOT + os.sep) else path


def stale_files(stages_dir, files):
    """The stage files that differ from `files` ({stage: text})."""
    stale = []
    for n, text in files.items():
        path = os.path.join(stages_dir, f"InGame1_{n}.json")
        try:
            with open(path, encoding="utf-8") as f:
                if f.read() == text:
                    continue
        except OSError:
            pass
        stale.append(path)
    return stale


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--full", action="store_true", help="also write the components and fields in PENDING")
    ap.add_argument("--check", action="store_true",
                    help="write nothing; exit 1 unless every stage file is what the script writes (by default "
                         "or with --full; with --full given, only that)")
    ap.add_argument("--assets", default=os.path.join(ROOT, "assets"), help="the assets folder (tables in, stages out)")
    ap.add_argument("--layouts", default=os.path.join(HERE, "layouts.json"), help="the layouts file")
    ap.add_argument("--only", type=int, action="append", metavar="N", help="only stage N (repeatable)")
    args = ap.parse_args(argv)
    only = set(args.only or [])
    stages_dir = os.path.join(args.assets, "Stages")
    try:
        files = generate(args.assets, args.layouts, args.full, only)
        if args.check:
            stale = stale_files(stages_dir, files)
            if stale and not args.full:
                full_stale = stale_files(stages_dir, generate(args.assets, args.layouts, True, only))
                if not full_stale:
                    stale = []
    except LayoutError as e:
        print(e, file=sys.stderr)
        print("make_stages: nothing written", file=sys.stderr)
        return 1
    if args.check:
        for path in stale:
            print(f"{shown(path)} is not what make_stages.py{' --full' if args.full else ''} writes: run it again",
                  file=sys.stderr)
        return 1 if stale else 0
    os.makedirs(stages_dir, exist_ok=True)
    for n, text in files.items():
        with open(os.path.join(stages_dir, f"InGame1_{n}.json"), "w", encoding="utf-8") as f:
            f.write(text)
    print(f"make_stages: wrote {len(files)} stage{'s' if len(files) != 1 else ''}{' (full)' if args.full else ''} "
          f"to {shown(stages_dir)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
