#!/usr/bin/env python3
"""Writes the manager templates that every scene carries, from the game's data files.

  content/Prefabs/_Managers/Audio Manager.json   from content/Data/Sounds.json
  content/Prefabs/_Managers/Build Settings.json  from content/Data/BuildSettings.json
  content/Prefabs/_Managers/Ads Manager.json     the advertising front end, unit ids from BuildSettings.json

Run after changing either data file; a test checks that the templates are current.
"""
import json
import pathlib
import sys

from generated_files import render, write_or_check

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"


def audio_manager(sounds):
    return {
        "name": "Audio Manager",
        "components": [{"type": "AudioManagerScript", "soundsArray": sounds["soundsArray"]}],
    }


def build_settings(settings):
    return {
        "name": "Build Settings",
        "components": [
            {"type": "ApplicationBuildSettingsScript", **settings["applicationBuildSettings"]},
            {"type": "LocalizationScript", **settings["links"]},
            {"type": "ServiceEndpointSettings", **settings["services"]},
        ],
    }


def ads_manager(settings):
    units = settings.get("adUnits", {})
    return {
        "name": "Ads Manager",
        "components": [
            {"type": "InterstitialAdsScript", **units.get("interstitial", {})},
            {"type": "RewardedAdsScript", **units.get("rewarded", {})},
            {"type": "BannerAdsScript", **units.get("banner", {})},
            {"type": "AdsManagerScript"},
        ],
    }


def outputs():
    sounds = json.loads((CONTENT / "Data/Sounds.json").read_text(encoding="utf-8"))
    settings = json.loads((CONTENT / "Data/BuildSettings.json").read_text(encoding="utf-8"))
    folder = CONTENT / "Prefabs/_Managers"
    return {
        folder / "Audio Manager.json": render(audio_manager(sounds)),
        folder / "Build Settings.json": render(build_settings(settings)),
        folder / "Ads Manager.json": render(ads_manager(settings)),
    }


def main(argv):
    return write_or_check(outputs(), argv, "tools/content/make_manager_templates.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
