#!/usr/bin/env python3
"""Writes every clip of the game and the sound list.

    generate.py [--out SOUNDS_DIR] [--data SOUND_LIST] [--only NAME ...]

Defaults write into the repository's content/. The output is the same, byte for
byte, on every run.
"""
import argparse
import json
import os
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import catalogue  # noqa: E402
import synth  # noqa: E402

CONTENT = HERE.parent.parent / "content"


def sound_list():
    return json.dumps({"soundsArray": [snd.record() for snd in catalogue.SOUNDS]},
                      indent=2, ensure_ascii=False) + "\n"


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--out", type=Path, default=CONTENT / "Sounds",
                    help="folder that receives Effects/ and Music/")
    ap.add_argument("--data", type=Path, default=CONTENT / "Data" / "Sounds.json",
                    help="where the sound list is written")
    ap.add_argument("--only", nargs="+", metavar="NAME", help="make only these sounds")
    args = ap.parse_args(argv)

    known = {snd.name: snd for snd in catalogue.SOUNDS}
    wanted = args.only or list(known)
    unknown = [n for n in wanted if n not in known]
    if unknown:
        ap.error("unknown sound: " + ", ".join(unknown))

    for name in wanted:
        snd = known[name]
        samples, sr = catalogue.render(snd)
        path = args.out / (snd.clip.split("/", 1)[1] + ".wav")
        path.parent.mkdir(parents=True, exist_ok=True)
        synth.write_wav(path, samples, sr)
        print("%-45s %6.2f s" % (name, len(samples) / sr), flush=True)

    args.data.parent.mkdir(parents=True, exist_ok=True)
    args.data.write_text(sound_list(), encoding="utf-8")
    return 0


if __name__ == "__main__":
    os.umask(0o022)
    sys.exit(main())
