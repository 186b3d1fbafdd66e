"""Tests of the level-map tools: PNG reading, the colour table and the content checks."""
import json
import math
import os
import struct
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "levels"))

import checks  # noqa: E402
import colortable  # noqa: E402
import difficulty  # noqa: E402
import generate_levels  # noqa: E402
import kinds as K  # noqa: E402
import levelmap  # noqa: E402
import plan  # noqa: E402
import pngio  # noqa: E402
import populate  # noqa: E402
import shapes  # noqa: E402
import solids  # noqa: E402
import sweep  # noqa: E402
import validate_levels  # noqa: E402

TABLE = colortable.load_table()


def fixture(size=60):
    """A small sound level: start left, finish right, three awards in between."""
    m = shapes.new_canvas(size, size)
    m.cell[size - 1][0], m.cell[0][size - 1] = K.TOP_LEFT, K.BOTTOM_RIGHT
    mid = size // 2
    m.cell[mid][5], m.cell[mid][size - 6] = K.PLAYER, K.FINISH
    for y in (size // 6, mid, size - size // 6):
        m.cell[y][mid] = K.AWARD
    return m


def problems_of(m, extra_pixels=()):
    """Writes the map as a PNG, reads it back and checks it, as the validator does."""
    data = m.to_png_bytes(TABLE)
    if extra_pixels:
        w, h, rows = pngio.decode_rgba(data)
        for (x, y), rgba in extra_pixels:
            rows[h - 1 - y][4 * x:4 * x + 4] = bytes(rgba)
        data = pngio.encode_rgba(w, h, rows)
    decoded, problems = levelmap.decode_map(data, TABLE)
    return problems + checks.check_map(decoded)


def wall_column(m, x, gap=()):
    for y in range(1, m.h - 1):
        if y not in gap:
            m.cell[y][x] = K.WALL


class ContentChecks(unittest.TestCase):
    def test_sound_fixture_passes(self):
        self.assertEqual(problems_of(fixture()), [])

    def test_routes_need_a_gap_as_wide_as_the_vehicle(self):
        cases = [((), False), ((30,), False), ((30, 31), True), ((29, 30, 31), True)]
        for gap, passes in cases:
            m = fixture()
            wall_column(m, 45, gap)
            found = problems_of(m)
            with self.subTest(gap=gap):
                if passes:
                    self.assertEqual(found, [])
                else:
                    self.assertEqual(found, ["Finish Position at (54, 30) cannot be reached from the start"
                                             " by a 2-pixel vehicle"])

    def test_solid_objects_in_a_gap_close_it(self):
        # A two-pixel gap in a wall at rows 30 and 31; something stands in or beside it.
        unreachable = "Finish Position at (54, 30) cannot be reached from the start by a 2-pixel vehicle"
        cases = [(K.ENEMY_M, (45, 30), False), (K.ENEMY_U, (45, 31), False), (K.FLORA, (45, 30), False),
                 (K.ENEMY_OBJECTS, (46, 32), False),  # its colliders reach a pixel further
                 (K.ENEMY_OBJECTS, (47, 33), True), (K.FOREST, (45, 30), True), (K.MUD, (45, 31), True)]
        for kind, (x, y), passes in cases:
            m = fixture()
            wall_column(m, 45, (30, 31))
            m.cell[y][x] = kind
            with self.subTest(kind=kind, at=(x, y)):
                self.assertEqual(unreachable not in problems_of(m), passes)

    def test_water_blocks_unless_bridged(self):
        for bridge_rows, passes in (((), False), ((30,), False), ((29, 30, 31), True)):
            m = fixture()
            for x in (40, 41, 42):
                for y in range(1, m.h - 1):
                    m.cell[y][x] = K.BRIDGE if y in bridge_rows else K.WATER
            with self.subTest(bridge=bridge_rows):
                self.assertEqual(problems_of(m) == [], passes)

    def test_footprints_and_clearance(self):
        cases = [
            ({(20, 20): K.HOUSE, (21, 21): K.WALL}, "House Mini at (20, 20) overlaps Wall Set at (21, 21)"),
            ({(20, 20): K.HOUSE, (22, 20): K.HOUSE}, "House Mini at (22, 20) overlaps House Mini at (20, 20)"),
            ({(2, 20): K.TOWN}, "Town District at (2, 20) reaches past the working area"),
            ({(20, 40): K.ENEMY_M, (21, 41): K.ROCKS},
             "Enemy Movable at (20, 40) needs 1 free pixel(s) around it; blocked at (21, 41)"),
            ({(20, 40): K.BOSS, (22, 42): K.HOUSE},
             "House Mini at (22, 42) overlaps Enemy Boss at (20, 40)"),
        ]
        for pixels, expected in cases:
            m = fixture()
            for (x, y), kind in pixels.items():
                m.cell[y][x] = kind
            with self.subTest(expected=expected):
                self.assertIn(expected, problems_of(m))
        m = fixture()
        m.cell[20][20], m.cell[20][23] = K.HOUSE, K.WALL  # touching is fine
        self.assertEqual(problems_of(m), [])

    def test_counts_and_markers(self):
        def extra_award(m):
            m.cell[40][40] = K.AWARD

        def no_top_left(m):
            m.cell[m.h - 1][0] = K.LIMIT_WALL

        def swapped_markers(m):
            m.cell[m.h - 1][0], m.cell[0][m.w - 1] = K.BOTTOM_RIGHT, K.TOP_LEFT

        def award_on_edge(m):
            m.cell[10][30], m.cell[0][30] = None, K.AWARD

        def second_start(m):
            m.cell[40][5] = K.PLAYER

        cases = [
            (extra_award, "4 Award pixel(s), expected 3"),
            (no_top_left, "0 Camera Limit Top-Left pixel(s), expected 1"),
            (swapped_markers, "camera limits: top-left (59, 0) must lie left of and above bottom-right (0, 59)"),
            (award_on_edge, "Award at (30, 0) is not inside the camera limits"),
            (second_start, "2 Player Start pixel(s), expected 1"),
        ]
        for change, expected in cases:
            m = fixture()
            change(m)
            with self.subTest(expected=expected):
                self.assertIn(expected, problems_of(m))

    def test_working_area_size_and_pixels_outside_it(self):
        self.assertIn("working area width 50 outside 60..200", problems_of(fixture(50)))
        m = fixture(64)
        m.cell[63][0], m.cell[0][63] = K.LIMIT_WALL, K.LIMIT_WALL
        m.cell[62][1], m.cell[1][62] = K.TOP_LEFT, K.BOTTOM_RIGHT
        self.assertEqual(problems_of(m), ["252 opaque pixel(s) outside the working area are never built"])

    def test_pixel_colours_and_opacity(self):
        harbour = TABLE.rgb_of[K.HARBOUR]
        cases = [
            (((10, 10), (1, 2, 3, 255)), "pixel (10, 10) colour (1, 2, 3) is in no row of the colour table"),
            (((10, 10), TABLE.rgb_of[K.WALL] + (254,)),
             "pixel (10, 10) has opacity 254/255: neither ground (0), an object (255) nor a harbour mark"),
            (((10, 10), harbour + (128,)), "half-transparent pixel (10, 10) is not next to a harbour"),
        ]
        for pixel, expected in cases:
            with self.subTest(expected=expected):
                self.assertIn(expected, problems_of(fixture(), [pixel]))
        m = fixture()
        m.cell[15][15] = K.HARBOUR
        self.assertEqual(problems_of(m, [((16, 15), harbour + (128,))]), [])
        self.assertEqual(problems_of(fixture(), [((10, 10), (9, 9, 9, 0))]), [])


def _filtered_png(width, rows, kinds):
    """A PNG whose rows use the given filter types, to exercise the reader's unfiltering."""
    bpp, out, prev = 4, b"", bytes(width * 4)
    for row, kind in zip(rows, kinds):
        enc = bytearray()
        for i, v in enumerate(row):
            a = row[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            pred = [0, a, b, (a + b) >> 1, pngio._paeth(a, b, c)][kind]
            enc.append((v - pred) & 0xFF)
        out += bytes([kind]) + bytes(enc)
        prev = row

    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, len(rows), 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(out)) + chunk(b"IEND", b""))


class PngReading(unittest.TestCase):
    def test_every_row_filter_decodes(self):
        rows = [bytes((7 * x + 31 * y + k) % 256 for x in range(3) for k in range(4)) for y in range(5)]
        w, h, got = pngio.decode_rgba(_filtered_png(3, rows, [0, 1, 2, 3, 4]))
        self.assertEqual((w, h, [bytes(r) for r in got]), (3, 5, rows))

    def test_damaged_files_are_rejected(self):
        good = pngio.encode_rgba(2, 2, [bytes(8), bytes(8)])
        cases = [
            (b"GIF89a" + good[6:], "not a PNG file"),
            (good[:40], "truncated"),
            (good[:20] + bytes([good[20] ^ 1]) + good[21:], "bad checksum"),
        ]
        for data, expected in cases:
            with self.subTest(expected=expected):
                with self.assertRaises(pngio.PngError) as e:
                    pngio.decode_rgba(data)
                self.assertIn(expected, str(e.exception))


class ColourTable(unittest.TestCase):
    def setUp(self):
        with open(colortable.DEFAULT_TABLE) as f:
            self.data = json.load(f)
        self.rows = self.data["colorToPrefabMappingArray"]

    def parse(self):
        return colortable.parse_table(json.dumps(self.data))

    def test_shipped_table_is_sound(self):
        self.assertEqual(len(self.parse().rows), len(K.KINDS))
        for kind, rgba, _ in self.parse().rows:
            # Each channel must read back exactly as the map pixel v/255 does.
            self.assertTrue(all(struct.unpack("f", struct.pack("f", v / 255))[0] * 255 - v < 1e-4 for v in rgba))

    def test_broken_tables_are_rejected(self):
        def dup_colour():
            self.rows[1]["color"] = list(self.rows[0]["color"])

        def translucent():
            self.rows[3]["color"][3] = 254

        def out_of_order():
            self.rows[0], self.rows[1] = self.rows[1], self.rows[0]

        def missing_kind():
            del self.rows[5]

        def no_template():
            next(r for r in self.rows if r["prefabNameToInitiate"] == K.LIMIT_WALL)["prefabsArray"] = []

        def unknown_key():
            self.rows[2]["colour"] = [1, 2, 3, 255]

        cases = [(dup_colour, "colour repeats row 0"), (translucent, "opacity must be 255"),
                 (out_of_order, "out of the generator's word order"), (missing_kind, "kinds missing"),
                 (no_template, "prefabsArray is empty"), (unknown_key, "expected exactly the keys")]
        for change, expected in cases:
            self.setUp()
            change()
            with self.subTest(expected=expected):
                with self.assertRaises(colortable.TableError) as e:
                    self.parse()
                self.assertIn(expected, str(e.exception))


def _template(collider, position=None, scale=None, trigger=False):
    c = dict(collider, type="BoxCollider2D" if "size" in collider else "CircleCollider2D", isTrigger=trigger)
    child = {"name": "Part", "components": [c]}
    if position:
        child["position"] = position
    return {"name": "Root", "scale": scale or [1, 1], "children": [child]}


class SolidReach(unittest.TestCase):
    def test_reach_of_colliders(self):
        cases = [
            (_template({"size": [1.2, 0.6]}), 0.6),                       # the longer side, since bodies turn
            (_template({"radius": 0.3}, position=[0.4, 0.0]), 0.7),
            (_template({"radius": 0.3}, position=[0.4, 0.0], scale=[2, 2]), 1.4),
            (_template({"size": [3, 3]}, trigger=True), 0.0),             # triggers are not solid
            ({"name": "Rock", "components": [{"type": "PolygonCollider2D", "points": [[0.6, 0], [0, -0.8]]}]}, 0.8),
        ]
        for tree, reach in cases:
            with self.subTest(tree=tree):
                self.assertAlmostEqual(solids.reach_of(tree), reach)

    def test_spill_past_the_own_pixel(self):
        solid = solids.Solids.__new__(solids.Solids)
        for reach, spill in ((0.5, 0), (0.5 + solids.SPILL, 0), (0.7, 1), (1.6, 1), (1.7, 2)):
            solid.reach = {K.ENEMY_M: reach}
            with self.subTest(reach=reach):
                self.assertEqual(solid.spill(K.ENEMY_M), spill)
                self.assertEqual(len(solid.cells(K.ENEMY_M, 5, 5)), (2 * spill + 1) ** 2)
        self.assertEqual(solid.cells(K.MUD, 5, 5), [])

    def test_shipped_templates_agree_with_the_kinds(self):
        solid = solids.shared()
        # a passage leaves room for two vehicles side by side even where colliders poke in
        self.assertGreaterEqual(solids.PASSAGE, solids.COMFORT * solid.vehicle)
        self.assertGreater(solid.vehicle, 0.5)
        for kind, reach in solid.reach.items():
            with self.subTest(kind=kind):
                self.assertEqual(K.KINDS[kind].blocks, reach > 0)

    def test_unreadable_templates_are_reported(self):
        with tempfile.TemporaryDirectory() as d:
            os.makedirs(os.path.join(d, "_Characters", "Player"))
            with self.assertRaises(solids.TemplateError) as e:
                solids.Solids(d)
            self.assertIn("no templates for", str(e.exception))


def _levels(movable_by_level, **extra):
    """Counts per level: the given movable enemies, plus extra {level: {kind: n}}."""
    out = {}
    for n, movable in movable_by_level.items():
        c = dict.fromkeys(difficulty.WEIGHTS, 0)
        c[K.ENEMY_M] = movable
        c.update(extra.get("at", {}).get(n, {}))
        out[n] = c
    return out


class DifficultyRamp(unittest.TestCase):
    def test_ramp_rules(self):
        rising = {n: (2 if n <= 10 else 3) + 3 * (n % 10 == 0) for n in range(1, 21)}
        cases = [
            (_levels(rising), []),
            (_levels(rising, at={1: {K.ENEMY_U: 1}}),
             ["level 1 should be gentle (at most 3 Enemy Movable and nothing else), has 2 Enemy Movable, 1 Enemy Unmovable"]),
            (_levels({**rising, 2: 4}),
             ["level 2 should be gentle (at most 3 Enemy Movable and nothing else), has 4 Enemy Movable"]),
            # a boss and ten tanks in level 10 make episode 1 as hard as episode 2 on average
            (_levels({**rising, 10: 10}, at={10: {K.BOSS: 1}}),
             ["episode 2 (mean threat 3.3) is no harder than episode 1 (3.3)"]),
            # a finale no harder than a level before it
            (_levels({**rising, 14: 6}), ["level 20 (threat 6.0) should be the peak of episode 2, level 14 has 6.0"]),
            (_levels({n: 10 - n // 10 + 3 * (n % 10 == 0) for n in range(3, 26)}), []),  # episode 3 is incomplete, 1 lacks levels
        ]
        for counts, expected in cases:
            with self.subTest(expected=expected):
                self.assertEqual(difficulty.ramp_problems(counts), expected)

    def test_shipped_maps_ramp_up(self):
        lines = validate_levels.validate(colortable.DEFAULT_MAPS, colortable.DEFAULT_TABLE, 30)
        self.assertEqual([line for line in lines if "gentle" in line or "harder" in line or "peak" in line], [])


def _gap(a, b):
    return abs(a[0] - b[0]) + abs(a[1] - b[1])


class Guards(unittest.TestCase):
    # Levels whose route takes a single bridge (18, 53, 95) or a ford (8, 79).
    LEVELS = (8, 18, 53, 79, 95)

    def test_every_award_is_guarded_and_no_shooter_waits_at_a_trap_crossing(self):
        for n in self.LEVELS:
            with self.subTest(level=n):
                level, _, _ = generate_levels.build_level(plan.Plan(n))
                m = level.m
                self.assertTrue(level.traps, "the route takes no ford or single bridge")
                guards = m.positions(K.ENEMY_M) + m.positions(K.BOSS)
                near = [sum(1 for g in guards if _gap(g, a) <= 8) for a in m.positions(K.AWARD)]
                self.assertTrue(all(near), "awards without a guard: %s" % near)
                shooters = guards + m.positions(K.ENEMY_U)
                self.assertEqual([p for p in shooters if any(_gap(p, t) < populate.TRAP_GAP for t in level.traps)], [])
                self.assertEqual([p for p in m.positions(K.TOWER)
                                  if any(_gap(p, f) < populate.TOWER_FORD_GAP for f in level.fords)], [])

    def test_nothing_that_shoots_waits_at_a_pass_along_the_edge(self):
        # Fortresses whose curtain wall ends in a pass at the map's edge; 90 has a tower boss.
        for n in (20, 90):
            with self.subTest(level=n):
                level, _, _ = generate_levels.build_level(plan.Plan(n))
                m, passes = level.m, level.sk.passes
                self.assertTrue(passes, "no pass at a curtain's end")
                shooters = m.positions(K.ENEMY_M) + m.positions(K.BOSS) + m.positions(K.ENEMY_U)
                self.assertEqual([p for p in shooters if any(_gap(p, q) < populate.TRAP_GAP for q in passes)], [])
                towers = m.positions(K.TOWER) + m.positions(K.TOWER_BOSS_1) + m.positions(K.TOWER_BOSS_2)
                self.assertEqual([p for p in towers if any(_gap(p, q) < populate.TOWER_FORD_GAP for q in passes)], [])


class Budgets(unittest.TestCase):
    def test_later_episodes_lay_out_fewer_repairs_and_more_guards(self):
        # The same map size in the fifth level of every episode: only the episode differs.
        m = shapes.new_canvas(120, 100)
        budgets = [populate.Budget(plan.Plan(10 * e + 5), m) for e in range(10)]
        # More enemies must never come with fewer rounds to beat them.
        weapons = [b.weapon for b in budgets]
        self.assertEqual(weapons, sorted(weapons))
        for name in ("energy", "health"):
            with self.subTest(supply=name):
                values = [getattr(b, name) for b in budgets]
                self.assertEqual(values, sorted(values, reverse=True))
                self.assertLess(values[-1], values[0])
        for name in ("guards", "bosses", "movable"):
            with self.subTest(threat=name):
                values = [getattr(b, name) for b in budgets]
                self.assertEqual(values, sorted(values))
                self.assertGreater(values[-1], values[0])
        self.assertLessEqual(max(b.guards for b in budgets), 3 * populate.GUARDS_PER_AWARD)


class SweepTally(unittest.TestCase):
    # Three runs of level 5: won at once; lost twice, then done without every award; lost
    # every attempt. Level 6 is done by the first run only.
    RUNS = {
        1: "Level 5: Succeded, awards 3/3, 40.0 s, health 80, shots 9, attempt 1, deaths 0\n"
           "Level 6: Succeded, awards 3/3, 50.0 s, health 20, shots 9, attempt 1, deaths 1 (tank 12)\n",
        2: "Level 5: GameOver, awards 1/3, 30.0 s, health 0, shots 9, attempt 1, deaths 2 (tank 3, boss 20)\n"
           "Level 5: NotSucceded, awards 0/3, 10.0 s, health 60, shots 9, attempt 2, deaths 0\n"
           "Level 5: Succeded, awards 2/3, 60.0 s, health 5, shots 9, attempt 3, deaths 1 (tower 0)\n"
           "Level 6: timed out, awards 1/3, 90.0 s, health 50, shots 9, attempt 1, deaths 0\n",
        3: "".join("Level 5: GameOver, awards 0/3, 20.0 s, health 0, shots 9, attempt %d, deaths 2 (tank 1, tank 0)\n"
                   % a for a in range(1, 6)),
    }

    def test_levels_done_after_retries_count_but_the_curve_takes_first_attempts(self):
        everything = {}
        for seed, text in self.RUNS.items():
            for a in sweep.attempts_of(text, seed):
                everything.setdefault(a.level, []).append(a)
        self.assertEqual(len(everything[5]), 9)
        self.assertEqual([a.won for a in everything[5] if a.attempt == 1], [True, False, False])
        self.assertEqual(sweep.done_runs(everything[5]), {(1, 5), (2, 5)})
        self.assertEqual(everything[6][0].deaths, [["tank", "12"]])
        for need, short in ((1, []), (2, [6]), (3, [5, 6])):
            with self.subTest(need=need):
                self.assertEqual(sweep.short_levels(everything, (5, 6), need), short)


class MapFolder(unittest.TestCase):
    def test_folder_level_problems_name_the_files(self):
        with tempfile.TemporaryDirectory() as d:
            for name in ("1.png", "01.png"):
                with open(os.path.join(d, name), "wb") as f:
                    f.write(fixture().to_png_bytes(TABLE))
            with open(os.path.join(d, "3.png"), "wb") as f:
                f.write(b"not a png")
            lines = validate_levels.validate(d, colortable.DEFAULT_TABLE, 3)
        text = "\n".join(lines)
        self.assertIn(os.path.join(d, "01.png") + ": map name has a leading zero", text)
        self.assertIn(os.path.join(d, "2.png") + ": missing map of level 2", text)
        self.assertIn(os.path.join(d, "3.png") + ": cannot read map: not a PNG file", text)
        self.assertIn("kinds used by no map: Flora Set", text)
        self.assertFalse(any(line.startswith(os.path.join(d, "1.png")) for line in lines))


if __name__ == "__main__":
    unittest.main()


class Shores(unittest.TestCase):
    # A lake in a corner whose shore runs diagonally: pixel steps all along it.
    @staticmethod
    def _at(x, y, flip_x, flip_y):
        return (19 - x if flip_x else x, 19 - y if flip_y else y)

    def _staircase(self, flip_x=False, flip_y=False):
        m = fixture(20)
        for y in range(1, 19):
            for x in range(1, 19):
                if x + y <= 12:
                    px, py = self._at(x, y, flip_x, flip_y)
                    m.cell[py][px] = K.WATER
        return m

    def test_bends_fill_the_inner_corners_facing_their_water(self):
        for flip_x, flip_y in ((False, False), (True, False), (False, True), (True, True)):
            with self.subTest(flip_x=flip_x, flip_y=flip_y):
                m = self._staircase(flip_x, flip_y)
                kept = self._at(6, 7, flip_x, flip_y)
                steps = {self._at(x, 13 - x, flip_x, flip_y) for x in range(2, 12)}
                taken = {p for p in steps if m.get(*p) is not None}
                populate.shore_bends(m, "A", keep_free={kept})
                bends = {(x, y): m.cell[y][x] for x, y in m.anchors() if m.cell[y][x].startswith("Shore Bend")}
                self.assertEqual(set(bends), steps - taken - {kept}, "every free step of the diagonal, and nothing else")
                for (x, y), bend in bends.items():
                    dx, dy = K.SHORE_CORNERS[K.SHORE_BENDS["A"].index(bend)]
                    self.assertEqual([m.get(x + dx, y), m.get(x, y + dy), m.get(x + dx, y + dy)], [K.WATER] * 3)
                decoded, problems = levelmap.decode_map(m.to_png_bytes(TABLE), TABLE)
                self.assertEqual((problems, decoded.cell), ([], m.cell), "the table's rows carry the bends")

    def test_template_turns_match_the_corners(self):
        # The art fills the lower-left corner; each template turns it a quarter further.
        for w, bends in K.SHORE_BENDS.items():
            for bend, (dx, dy) in zip(bends, K.SHORE_CORNERS):
                with self.subTest(bend=bend):
                    with open(os.path.join(solids.PREFABS, "_Scene Elements", "_Landscapes", w, "Shore Set",
                                           bend + ".json"), encoding="utf-8") as f:
                        turn = json.load(f)["children"][0].get("rotation", 0.0)
                    a = math.radians(turn)
                    corner = (round(-math.cos(a) + math.sin(a)), round(-math.sin(a) - math.cos(a)))
                    self.assertEqual(corner, (dx, dy))

    def test_theme_d_has_its_own_bends(self):
        m = self._staircase()
        populate.shore_bends(m, "D")
        self.assertEqual({m.cell[y][x] for x, y in m.anchors() if "Shore" in m.cell[y][x]}, {K.SHORE_BENDS["D"][0]})


class StartScenery(unittest.TestCase):
    # Levels whose start lay in open ground before the start's scenery came.
    LEVELS = (1, 4, 46, 62, 70, 84)

    def test_open_starts_show_scenery_and_everything_else_keeps_its_place(self):
        bare = populate.Level.start_scenery
        for n in self.LEVELS:
            with self.subTest(level=n):
                level, _, _ = generate_levels.build_level(plan.Plan(n))
                try:
                    populate.Level.start_scenery = lambda self: None
                    without, _, _ = generate_levels.build_level(plan.Plan(n))
                finally:
                    populate.Level.start_scenery = bare
                m, start = level.m, level.sk.start
                view = set(populate.start_view(m, start))
                self.assertGreaterEqual(populate.scenery_shown(m, view), populate.START_SCENERY)
                self.assertLess(populate.scenery_shown(without.m, view), populate.START_SCENERY)
                added = [(x, y) for x, y in m.anchors() if m.cell[y][x] != without.m.cell[y][x]]
                pieces = set(populate.START_PIECE[level.plan.theme]) | set(K.SHORE_BENDS["A"] + K.SHORE_BENDS["D"])
                for x, y in added:
                    self.assertIsNone(without.m.cell[y][x], "(%d, %d) lost its %s" % (x, y, without.m.cell[y][x]))
                    self.assertIn(m.cell[y][x], pieces)
                    if m.cell[y][x] in populate.START_PIECE[level.plan.theme]:
                        self.assertGreaterEqual(_gap((x, y), start), populate.START_GAP)
                        self.assertNotIn((x, y), level.path)
                self.assertEqual([p for p in without.m.anchors() if m.cell[p[1]][p[0]] != without.m.cell[p[1]][p[0]]], [])

    def test_shipped_starts_show_scenery(self):
        low = []
        for n in range(1, 101):
            m, _ = levelmap.read_map(os.path.join(colortable.DEFAULT_MAPS, "%d.png" % n), TABLE)
            if populate.scenery_shown(m, populate.start_view(m, m.positions(K.PLAYER)[0])) < populate.START_SCENERY:
                low.append(n)
        self.assertEqual(low, [])
