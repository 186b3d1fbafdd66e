#!/usr/bin/env python3
"""Writes the manager templates that every scene carries, from the game's data files.

  content/Prefabs/_Managers/Audio Manager.json   from content/Data/Sounds.json
  content/Prefabs/_Managers/Build Settings.json  from content/Data/BuildSettings.json

Run after changing either data file; a test checks that the templates are current.
"""
import json
import pathlib
import sys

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
        ],
    }


def render(document):
    return json.dumps(document, indent=2, ensure_ascii=False) + "\n"


def outputs():
    sounds = json.loads((CONTENT / "Data/Sounds.json").read_text(encoding="utf-8"))
    settings = json.loads((CONTENT / "Data/BuildSettings.json").read_text(encoding="utf-8"))
    folder = CONTENT / "Prefabs/_Managers"
    return {
        folder / "Audio Manager.json": render(audio_manager(sounds)),
        folder / "Build Settings.json": render(build_settings(settings)),
    }


def main(argv):
    check = "--check" in argv
    stale = []
    for path, text in outputs().items():
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(str(path.relative_to(ROOT)))
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
    if stale:
        print("out of date (run tools/content/make_manager_templates.py): " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
