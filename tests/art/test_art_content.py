#!/usr/bin/env python3
"""Checks the sprite content: the catalogue against the files on disk, that every SVG
uses only what SDL_image's reader draws faithfully, and that the generator reproduces
the committed files byte for byte."""
import json
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
CATALOGUE = CONTENT / "Sprites" / "catalogue.json"
GENERATOR = ROOT / "tools" / "art" / "generate.py"
OWNED = ("Sprites", "Art/_Scene Elements/_Common/Base", "Art/_Mandatory Elements/_Indicators",
         "Art/_Mandatory Elements/_Canvas_UI")
NS = "{http://www.w3.org/2000/svg}"

ELEMENTS = {"svg", "defs", "g", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon",
            "linearGradient", "radialGradient", "stop"}
ATTRIBUTES = {"xmlns", "width", "height", "viewBox", "id", "transform", "d", "points", "x", "y",
              "rx", "ry", "cx", "cy", "r", "x1", "y1", "x2", "y2", "fill", "fill-opacity", "fill-rule",
              "stroke", "stroke-width", "stroke-opacity", "stroke-linecap", "stroke-linejoin",
              "opacity", "gradientUnits", "gradientTransform", "offset", "stop-color", "stop-opacity"}
COLOR = re.compile(r"#[0-9a-f]{6}|none|url\(#[A-Za-z0-9_]+\)")

# Resource paths the game loads by name, with the counts it draws from.
def _needed():
    out = []
    for t in "ABCDE":
        out.append("Sprites/Landscapes/%s/Background/%s Background" % (t, t))
    for k in ("V1", "V2", "V3"):
        out.append("Art/_Scene Elements/_Common/Base/Bunker " + k)
    return out


def catalogue():
    return json.loads(CATALOGUE.read_text(encoding="utf-8"))


def svg_files():
    for owned in OWNED:
        yield from sorted((CONTENT / owned).rglob("*.svg"))


class CatalogueTests(unittest.TestCase):
    def setUp(self):
        self.cat = catalogue()

    def test_every_listed_file_exists_and_every_file_is_listed(self):
        listed = set()
        for e in self.cat["sprites"]:
            listed.add(e["path"])
        for a in self.cat["animations"]:
            listed.update(a["frames"])
        on_disk = {str(f.relative_to(CONTENT).with_suffix("")) for f in svg_files()}
        self.assertEqual(sorted(on_disk - listed), [], "files the catalogue does not list")
        self.assertEqual(sorted(listed - on_disk), [], "catalogue entries without a file")

    def test_entries_are_well_formed(self):
        paths = set()
        for e in self.cat["sprites"] + self.cat["animations"]:
            with self.subTest(path=e["path"]):
                self.assertNotIn(e["path"], paths, "listed twice")
                paths.add(e["path"])
                w, h = e["size"]
                self.assertTrue(0 < w <= 30.5 and 0 < h <= 30.5, e["size"])
                self.assertTrue(all(0 <= p <= 1 for p in e["pivot"]), e["pivot"])
                if "frames" in e:
                    self.assertGreaterEqual(len(e["frames"]), 2)
                    self.assertGreater(e["fps"], 0)
                    self.assertIsInstance(e["loop"], bool)
        known = paths | {f for a in self.cat["animations"] for f in a["frames"]}
        for e in self.cat["sprites"] + self.cat["animations"]:
            if "shadow" in e:
                self.assertIn(e["shadow"], known, e["path"] + " names a missing shadow")

    def test_sizes_match_the_files(self):
        for e in self.cat["sprites"] + self.cat["animations"]:
            for f in e.get("frames", [e["path"]]):
                root = ET.parse(CONTENT / (f + ".svg")).getroot()
                vb = [float(v) for v in root.get("viewBox").split()]
                ppu = e["pixelsPerUnit"]
                with self.subTest(path=f):
                    self.assertAlmostEqual(vb[2], e["size"][0], places=3)
                    self.assertAlmostEqual(vb[3], e["size"][1], places=3)
                    self.assertEqual(int(root.get("width")), round(vb[2] * ppu))
                    self.assertEqual(int(root.get("height")), round(vb[3] * ppu))
                    # the pivot is the drawing origin
                    self.assertAlmostEqual(-vb[0] / vb[2], e["pivot"][0], places=3)
                    self.assertAlmostEqual(1 + vb[1] / vb[3], e["pivot"][1], places=3)

    def test_names_the_game_loads_are_present(self):
        listed = {e["path"] for e in self.cat["sprites"]}
        for p in _needed():
            self.assertIn(p, listed)


class EnemyLookTests(unittest.TestCase):
    """Later variants look stronger, bosses bigger, and the player's vehicle draws over enemies."""

    def setUp(self):
        self.e = {e["path"]: e for e in catalogue()["sprites"]}

    def area(self, path):
        w, h = self.e[path]["collider"]
        return w * h

    def test_variants_grow_and_arm_up(self):
        E = "Sprites/Enemies/"
        for t in "ABCDE":
            for kind, count, twin in (("Movable", 20, 16), ("Unmovable", 6, 5)):
                name = "%s%s/%s/%%s %s%s%%d" % (E, t, kind, kind[0], t)
                areas = [self.area(name % ("Hull", p)) for p in range(1, count + 1)]
                cannons = [self.e[name % ("Turret", p)]["cannons"] for p in range(1, count + 1)]
                with self.subTest(theme=t, kind=kind):
                    self.assertEqual(areas, sorted(set(areas)))
                    self.assertEqual(cannons, [1] * (twin - 1) + [2] * (count - twin + 1))
            bosses = [self.area("%s%s/Boss/Hull Boss %s%d" % (E, t, t, p)) for p in range(1, 5)]
            with self.subTest(theme=t, kind="Boss"):
                self.assertEqual(bosses, sorted(set(bosses)))
                self.assertGreater(bosses[0], 1.5 * self.area("%s%s/Movable/Hull M%s20" % (E, t, t)))
                for p in range(1, 5):
                    for n, cannon in ((1, "SingleCannon"), (2, "DoubleCannon")):
                        turret = self.e["%s%s/Boss/Turret Boss %s%d %s" % (E, t, t, p, cannon)]
                        self.assertEqual(len(turret["muzzles"]), n)
        towers = [self.area(E + "Towers/%s Base" % n) for n in ("Tower", "Tower Boss 1", "Tower Boss 2")]
        self.assertEqual(towers, sorted(set(towers)))

    def test_enemies_draw_between_buildings_and_the_vehicle(self):
        enemy = [e["layer"] for p, e in self.e.items() if p.startswith("Sprites/Enemies/") and "kind" in e
                 and e["kind"].startswith("enemy")]
        self.assertGreater(min(enemy), self.e["Sprites/Buildings/Houses/House Mini 1"]["layer"])
        self.assertLess(max(enemy), self.e["Sprites/Vehicle/Hull"]["layer"])


class SvgTests(unittest.TestCase):
    def test_only_supported_elements_and_attributes(self):
        for f in svg_files():
            root = ET.parse(f).getroot()
            ids = {el.get("id") for el in root.iter() if el.get("id")}
            with self.subTest(file=str(f.relative_to(CONTENT))):
                self.assertEqual(root.tag, NS + "svg")
                self.assertIsNotNone(root.get("viewBox"))
                for el in root.iter():
                    tag = el.tag.replace(NS, "")
                    self.assertIn(tag, ELEMENTS)
                    for k, v in el.attrib.items():
                        self.assertIn(k, ATTRIBUTES, "%s on <%s>" % (k, tag))
                        if k in ("fill", "stroke", "stop-color"):
                            self.assertRegex(v, COLOR)
                            m = re.match(r"url\(#(.+)\)", v)
                            if m:
                                self.assertIn(m.group(1), ids, "gradient not defined")
                        if k in ("opacity", "stop-opacity", "fill-opacity", "stroke-opacity"):
                            self.assertTrue(0 <= float(v) <= 1, v)
                    # the reader does not composite groups: opacity belongs on shapes
                    if tag == "g":
                        self.assertNotIn("opacity", el.attrib)

    def test_gradients_are_defined_before_use(self):
        for f in svg_files():
            root = ET.parse(f).getroot()
            kids = list(root)
            defs = [i for i, k in enumerate(kids) if k.tag == NS + "defs"]
            if any(el.tag.endswith("Gradient") for el in root.iter()):
                self.assertEqual(defs, [0], str(f))


class ReproducibilityTests(unittest.TestCase):
    def test_generator_reproduces_the_committed_files(self):
        with tempfile.TemporaryDirectory() as tmp:
            for _ in range(2):
                subprocess.run([sys.executable, str(GENERATOR), "--out", tmp], check=True,
                               capture_output=True)
            made = {p.relative_to(tmp) for p in Path(tmp).rglob("*") if p.is_file()}
            have = {p.relative_to(CONTENT) for owned in OWNED for p in (CONTENT / owned).rglob("*")
                    if p.is_file()}
            self.assertEqual(sorted(map(str, made ^ have)), [])
            changed = [str(p) for p in sorted(made) if (Path(tmp) / p).read_bytes() != (CONTENT / p).read_bytes()]
            self.assertEqual(changed, [], "run tools/art/generate.py and commit the result")


if __name__ == "__main__":
    unittest.main()
