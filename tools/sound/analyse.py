#!/usr/bin/env python3
"""Prints what can be checked without ears, one clip a line.

    analyse.py [--data SOUND_LIST] [--content CONTENT_DIR]

dur      length in seconds
peak     highest sample, dBFS
rms      RMS over the whole clip, dBFS
loud     RMS of the loudest 50 ms, dBFS
low%     share of the energy below 250 Hz (explosions should be mostly low)
zcr      zero crossings per second (a rough brightness)
seam     for loops: the step from the last sample to the first, against the
         largest steps inside the clip (99.9th percentile; up to 1 is an ordinary
         step, no click), and the level of the last quarter second against the
         first, in dB
"""
import argparse
import json
import math
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import synth as s  # noqa: E402


def db(v):
    return 20.0 * math.log10(v) if v > 0 else -math.inf


def measure(x, sr):
    low = s.lowpass(s.lowpass(x, sr, 250.0), sr, 250.0)
    energy = sum(v * v for v in x)
    crossings = sum(1 for a, b in zip(x, x[1:]) if (a < 0.0) != (b < 0.0))
    return {"dur": len(x) / sr, "peak": db(s.peak(x)), "rms": db(s.rms(x)),
            "loud": db(s.loudest_window_rms(x, sr)),
            "low": 100.0 * sum(v * v for v in low) / energy if energy else 0.0,
            "zcr": crossings * sr / len(x)}


def seam(x, sr):
    steps = sorted(abs(b - a) for a, b in zip(x, x[1:]))
    typical = steps[int(len(steps) * 0.999)] or 1e-9
    q = s.samples(0.25, sr)
    return abs(x[0] - x[-1]) / typical, db(s.rms(x[-q:])) - db(s.rms(x[:q]))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    content = HERE.parent.parent / "content"
    ap.add_argument("--data", type=Path, default=content / "Data" / "Sounds.json")
    ap.add_argument("--content", type=Path, default=content)
    args = ap.parse_args()
    records = json.loads(args.data.read_text(encoding="utf-8"))["soundsArray"]
    print("%-42s %5s %6s %6s %6s %5s %6s  %s" % ("name", "dur", "peak", "rms", "loud", "low%", "zcr", "seam"))
    for rec in records:
        x, sr, _ = s.read_wav(args.content / (rec["clip"] + ".wav"))
        m = measure(x, sr)
        line = "%-42s %5.2f %6.1f %6.1f %6.1f %5.1f %6.0f" % (
            rec["name"][:42], m["dur"], m["peak"], m["rms"], m["loud"], m["low"], m["zcr"])
        if rec["loop"]:
            jump, drift = seam(x, sr)
            line += "  jump %.2f, end %+.1f dB" % (jump, drift)
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
