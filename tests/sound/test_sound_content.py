#!/usr/bin/env python3
"""Checks the sound content: the sound list against the game's vocabulary, every clip
it names, and that the generator still makes the committed files byte for byte."""
import json
import math
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import wave
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
SOUND_LIST = CONTENT / "Data" / "Sounds.json"
GENERATOR = ROOT / "tools" / "sound" / "generate.py"
THEME_PREFIX = "_Theme Music"
FULL_SCALE = 32768.0


def numbered(prefix, first, last):
    return [prefix + str(k) for k in range(first, last + 1)]


# Every name the game plays.
VOCABULARY = (
    ["_Theme Music Start Panel"] + ["_Theme Music " + t for t in "ABCDE"]
    + ["Awards Updating", "FX Award - Collected",
       "FX Bar Filling - Energy", "FX Bar Filling - Health"]
    + numbered("FX Bullet - Fire - ", 1, 3)
    + numbered("FX Explossion - Explode - ", 1, 4)
    + ["FX Finish Point - Ready"]
    + numbered("FX Flora - Hit - ", 1, 3)
    + numbered("FX Object - Hit - ", 1, 8)
    + ["FX Player - Hit", "FX Points - Collected", "FX UI - Button - Default",
       "FX UI - Game - Bonus Info", "FX UI - Game - Game Over", "FX UI - Game - Level Not Completed",
       "FX UI - Game - Intro", "FX UI - Game - Vantolo Games Studio Intro", "FX UI - Game - Tank Engine",
       "FX UI - Game - Unmute", "FX UI - Game - Win 1", "FX UI - Game - Win 2",
       "FX UI - Game - Win Best Score", "FX UI - Pause - Activated", "FX UI - Pause - Deactivated"]
    + numbered("FX Wall - Broken - ", 1, 4)
    + numbered("FX Weapon - Collecting - ", 1, 4)
    + ["FX Weapon - Empty Magazine"]
    + ["FX Weapon " + w + " - Reloading" for w in "ABCD"]
)

LOOPING = {"FX UI - Game - Tank Engine"} | {n for n in VOCABULARY if n.startswith(THEME_PREFIX)}


def load_records():
    return json.loads(SOUND_LIST.read_text(encoding="utf-8"))["soundsArray"]


def clip_file(record):
    return CONTENT / (record["clip"] + ".wav")


def read_clip(path):
    """(samples scaled to -1..1, sample rate, channels) of a 16-bit PCM WAV file."""
    with wave.open(str(path), "rb") as w:
        if w.getsampwidth() != 2 or w.getcomptype() != "NONE":
            raise AssertionError("%s: not 16-bit PCM" % path.name)
        sr, channels, frames = w.getframerate(), w.getnchannels(), w.getnframes()
        raw = w.readframes(frames)
    if len(raw) != frames * channels * 2:
        raise AssertionError("%s: truncated data" % path.name)
    return [v / FULL_SCALE for v in struct.unpack("<%dh" % (len(raw) // 2), raw)], sr, channels


def rms(x):
    return math.sqrt(sum(v * v for v in x) / len(x))


def low_share(x, sr, cutoff=250.0):
    """Share of the energy below the cutoff (two one-pole lowpasses)."""
    a = 1.0 - math.exp(-2.0 * math.pi * cutoff / sr)
    y1 = y2 = 0.0
    low = 0.0
    for v in x:
        y1 += a * (v - y1)
        y2 += a * (y1 - y2)
        low += y2 * y2
    return low / sum(v * v for v in x)


def percentile_step(x, fraction):
    steps = sorted(abs(b - a) for a, b in zip(x, x[1:]))
    return steps[int(len(steps) * fraction)]


class SoundListTests(unittest.TestCase):
    def test_list_names_exactly_the_vocabulary_once_each(self):
        names = [r["name"] for r in load_records()]
        duplicates = sorted({n for n in names if names.count(n) > 1})
        self.assertEqual(duplicates, [], "only the first record of a name is ever played")
        self.assertEqual(sorted(set(VOCABULARY) - set(names)), [], "missing from the sound list")
        self.assertEqual(sorted(set(names) - set(VOCABULARY)), [], "not a name the game plays")

    def test_records_are_well_formed(self):
        for r in load_records():
            with self.subTest(r.get("name")):
                self.assertEqual(set(r), {"name", "clip", "isThemeType", "volume", "pitch", "loop"})
                self.assertIsInstance(r["clip"], str)
                parts = r["clip"].split("/")
                self.assertEqual(parts[0], "Sounds")
                self.assertNotIn("..", parts)
                self.assertEqual(parts[-1], r["name"], "the clip's name is the sound's name")
                self.assertIs(r["isThemeType"], r["name"].startswith(THEME_PREFIX))
                self.assertIs(r["loop"], r["name"] in LOOPING)
                for key in ("volume", "pitch"):
                    self.assertIsInstance(r[key], float)
                self.assertTrue(0.0 < r["volume"] <= 1.0)
                self.assertTrue(0.0 < r["pitch"] <= 3.0)


class ClipTests(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.clips = {}
        for r in load_records():
            path = clip_file(r)
            if path.is_file():
                cls.clips[r["name"]] = read_clip(path)

    def clip(self, name):
        self.assertIn(name, self.clips, "clip file missing")
        return self.clips[name]

    def test_every_clip_is_sane_audio(self):
        for r in load_records():
            with self.subTest(r["name"]):
                x, sr, channels = self.clip(r["name"])
                self.assertEqual(channels, 1)
                self.assertIn(sr, (22050, 44100))
                self.assertTrue(0.03 <= len(x) / sr <= 40.0, "length %.2f s" % (len(x) / sr))
                top = max(abs(v) for v in x)
                self.assertLess(top, 0.95, "peak too close to full scale")
                self.assertGreater(20.0 * math.log10(rms(x)), -40.0, "nearly silent")

    def test_character_of_the_families(self):
        # (names, shortest s, longest s, least share of energy below 250 Hz)
        table = [
            (numbered("FX Explossion - Explode - ", 1, 4), 2.0, 5.0, 0.5),
            (["FX UI - Button - Default", "FX Weapon - Empty Magazine"], 0.03, 0.25, 0.0),
            (numbered("FX Bullet - Fire - ", 1, 3), 0.2, 1.5, 0.3),
            (["FX UI - Game - Tank Engine"], 1.0, 10.0, 0.5),
            ([n for n in VOCABULARY if n.startswith(THEME_PREFIX)], 20.0, 40.0, 0.0),
        ]
        for names, shortest, longest, low in table:
            for name in names:
                with self.subTest(name):
                    x, sr, _ = self.clip(name)
                    self.assertTrue(shortest <= len(x) / sr <= longest, "length %.2f s" % (len(x) / sr))
                    if low:
                        self.assertGreater(low_share(x, sr), low)

    def test_loops_have_no_seam(self):
        for name in sorted(LOOPING):
            with self.subTest(name):
                x, sr, _ = self.clip(name)
                # Wrapping from the end to the start is a step like any other...
                self.assertLessEqual(abs(x[0] - x[-1]), percentile_step(x, 0.999))
                # ...and neither end is faded.
                edge = int(0.1 * sr)
                for part in (x[:edge], x[-edge:]):
                    self.assertGreater(rms(part), rms(x) * 0.1)


class LoopRenderingTests(unittest.TestCase):
    """Sound that rings past a loop's end must be heard at its start."""

    @classmethod
    def setUpClass(cls):
        sys.path.insert(0, str(GENERATOR.parent))
        import music
        import synth
        cls.music, cls.synth = music, synth

    def test_a_note_held_over_the_end_sounds_at_the_start(self):
        m = self.music
        # One bar whose only note starts on the last beat and rings on.
        tune = m.Tune(bpm=120, root=60, scale=m.MAJOR, chords=[0], melody="-:12 0:4",
                      lead=m.Track(m.ins.brass, gain=1.0, send=0.0), bass=m.Track(m.ins.bass, ""))
        x = m.render(tune, 8000, __import__("random").Random(1))
        self.assertGreater(rms(x[:200]), 0.05 * rms(x))

    def test_circular_reverb_carries_the_tail_over_the_seam(self):
        n = 8000
        click = [0.0] * n
        click[n - 10] = 1.0
        head = self.synth.reverb(click, 8000, circular=True)[:n // 4]
        self.assertGreater(rms(head), 0.0)


class ReproducibilityTests(unittest.TestCase):
    # One of each kind of recipe: a click, a blast through reverb, the engine loop,
    # a mechanism, a jingle, and one whole tune.
    SAMPLE = ["FX UI - Button - Default", "FX Explossion - Explode - 2", "FX UI - Game - Tank Engine",
              "FX Weapon C - Reloading", "FX UI - Game - Win 1", "_Theme Music B"]

    def test_generator_reproduces_committed_files(self):
        records = {r["name"]: r for r in load_records()}
        with tempfile.TemporaryDirectory() as tmp:
            out = Path(tmp)
            env = dict(os.environ, PYTHONDONTWRITEBYTECODE="1")
            subprocess.run([sys.executable, str(GENERATOR), "--out", str(out / "Sounds"),
                            "--data", str(out / "Sounds.json"), "--only"] + self.SAMPLE,
                           check=True, env=env, stdout=subprocess.DEVNULL)
            self.assertEqual((out / "Sounds.json").read_bytes(), SOUND_LIST.read_bytes())
            for name in self.SAMPLE:
                with self.subTest(name):
                    fresh = out / (records[name]["clip"] + ".wav")
                    self.assertEqual(fresh.read_bytes(), clip_file(records[name]).read_bytes())


if __name__ == "__main__":
    unittest.main()
