"""Every sound the game plays: its recipe, its loudness class and its record.

The audio manager overwrites the per-record volumes with one volume per type as
soon as a scene starts, so the mix balance lives in the clips themselves: each
loudness class below is a target level the clip is normalised to.
"""
import random
import zlib
from dataclasses import dataclass
from functools import partial

import effects as fx
import music
import synth as s

EFFECT_RATE = 44100
MUSIC_RATE = 22050
PEAK_CEILING_DB = -1.0
THEME_PREFIX = "_Theme Music"

# Loudness class -> (target level in dBFS, how it is measured). "window" is the
# loudest 50 ms, right for one-shots; "whole" is the RMS of the entire clip, for loops.
LOUDNESS = {
    "music": (-17.0, "whole"),
    "engine": (-25.0, "whole"),
    "explosion": (-8.0, "window"),
    "shot": (-10.0, "window"),
    "impact": (-12.0, "window"),
    "flora": (-15.0, "window"),
    "pickup": (-14.0, "window"),
    "sting": (-13.0, "window"),
    "mechanism": (-17.0, "window"),
    "interface": (-17.0, "window"),
}


@dataclass(frozen=True)
class Sound:
    name: str
    recipe: object          # (sr, rng) -> samples
    loudness: str
    loop: bool = False

    @property
    def is_theme(self):
        return self.name.startswith(THEME_PREFIX)

    @property
    def rate(self):
        return MUSIC_RATE if self.is_theme else EFFECT_RATE

    @property
    def clip(self):
        """Resource path of the clip, without extension; its last part is the name."""
        return ("Sounds/Music/" if self.is_theme else "Sounds/Effects/") + self.name

    @property
    def seed(self):
        return zlib.crc32(self.name.encode("utf-8"))

    def record(self):
        return {"name": self.name, "clip": self.clip, "isThemeType": self.is_theme,
                "volume": 1.0, "pitch": 1.0, "loop": self.loop}


def _variants(prefix, count, recipe, loudness):
    return [Sound(prefix + str(k), partial(_call, recipe, k), loudness) for k in range(1, count + 1)]


def _call(recipe, variant, sr, rng):
    return recipe(sr, rng, variant)


def _play_tune(key, sr, rng):
    return music.render(music.TUNES[key], sr, rng)


def _tune(key):
    return partial(_play_tune, key)


def _one(name, recipe, loudness, variant=1, loop=False):
    return Sound(name, partial(_call, recipe, variant), loudness, loop)


SOUNDS = (
    [Sound(THEME_PREFIX + " Start Panel", _tune("Start Panel"), "music", True)]
    + [Sound(THEME_PREFIX + " " + t, _tune(t), "music", True) for t in "ABCDE"]
    + [_one("Awards Updating", fx.awards_updating, "pickup"),
       _one("FX Award - Collected", fx.award_collected, "pickup"),
       _one("FX Bar Filling - Energy", fx.bar_filling, "pickup", "Energy"),
       _one("FX Bar Filling - Health", fx.bar_filling, "pickup", "Health")]
    + _variants("FX Bullet - Fire - ", 3, fx.shot, "shot")
    + _variants("FX Explossion - Explode - ", 4, fx.explosion, "explosion")
    + [_one("FX Finish Point - Ready", fx.finish_ready, "pickup")]
    + _variants("FX Flora - Hit - ", 3, fx.flora_hit, "flora")
    + _variants("FX Object - Hit - ", 8, fx.object_hit, "impact")
    + [_one("FX Player - Hit", fx.player_hit, "impact"),
       _one("FX Points - Collected", fx.points_collected, "pickup"),
       _one("FX UI - Button - Default", fx.button, "interface"),
       _one("FX UI - Game - Bonus Info", fx.bonus_info, "sting"),
       _one("FX UI - Game - Game Over", fx.game_over, "sting"),
       _one("FX UI - Game - Level Not Completed", fx.level_not_completed, "sting"),
       _one("FX UI - Game - Intro", fx.intro, "sting"),
       _one("FX UI - Game - Vantolo Games Studio Intro", fx.studio_intro, "sting"),
       _one("FX UI - Game - Tank Engine", fx.tank_engine, "engine", loop=True),
       _one("FX UI - Game - Unmute", fx.unmute, "interface"),
       _one("FX UI - Game - Win 1", fx.win, "sting", 1),
       _one("FX UI - Game - Win 2", fx.win, "sting", 2),
       _one("FX UI - Game - Win Best Score", fx.win_best_score, "sting"),
       _one("FX UI - Pause - Activated", fx.pause, "interface", "Activated"),
       _one("FX UI - Pause - Deactivated", fx.pause, "interface", "Deactivated")]
    + _variants("FX Wall - Broken - ", 4, fx.wall_broken, "impact")
    + _variants("FX Weapon - Collecting - ", 4, fx.weapon_collecting, "pickup")
    + [_one("FX Weapon - Empty Magazine", fx.empty_magazine, "mechanism")]
    + [_one("FX Weapon " + w + " - Reloading", fx.reloading, "mechanism", w) for w in "ABCD"]
)


def render(sound):
    """The finished clip: synthesised, DC-free, faded (one-shots only), normalised."""
    sr = sound.rate
    x = sound.recipe(sr, random.Random(sound.seed))
    if sound.loop:
        # Filter around the loop so the seam stays continuous.
        x = s.dc_block(x + x, sr, 15.0)[len(x):]
    else:
        x = s.fade(s.dc_block(x, sr, 15.0), sr, 0.001, 0.01)
    target, measure = LOUDNESS[sound.loudness]
    return s.normalise(x, sr, target, measure, PEAK_CEILING_DB), sr
