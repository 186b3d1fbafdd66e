"""Plays levels with the built-in player against real enemies over several seeds and prints
the win rate per episode and the levels no seed won.

    sweep.py BUILD_DIR_OR_GAME [--levels 1-100] [--seeds 1,2,3] [--jobs 8]

A level is won when it is finished with all three awards. Each level runs in its own
headless process, so the runs spread over the jobs."""
import argparse
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

LEVELS_PER_EPISODE = 10
RESULT = re.compile(r"^Level (\d+): (\S+), awards (\d)/3, ([\d.]+) s, health (-?\d+), shots (\d+)", re.M)


def numbers(text):
    out = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        out += range(int(a), int(b or a) + 1)
    return out


def play(game, level, seed, scratch):
    folder = os.path.join(scratch, "%d-%d" % (level, seed))
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    run = subprocess.run([game, "--headless", "--autoplay", "--level", str(level), "--seed", str(seed),
                          "--data-dir", folder + "/data", "--cache-dir", folder + "/cache"],
                         capture_output=True, text=True, env=env, timeout=1800)
    found = RESULT.search(run.stdout)
    if not found:
        return level, seed, "no result", 0, 0.0, 0
    return (level, seed, found.group(2), int(found.group(3)), float(found.group(4)), int(found.group(6)))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("build")
    ap.add_argument("--levels", default="1-100")
    ap.add_argument("--seeds", default="1,2,3")
    ap.add_argument("--jobs", type=int, default=8)
    ap.add_argument("--verbose", action="store_true", help="one line per run")
    args = ap.parse_args()
    game = args.build if os.path.isfile(args.build) else os.path.join(args.build, "tankraid")
    levels, seeds = numbers(args.levels), numbers(args.seeds)
    with tempfile.TemporaryDirectory() as scratch, ThreadPoolExecutor(args.jobs) as pool:
        # Larger, later levels first, so that the pool ends evenly.
        runs = sorted(((l, s) for l in levels for s in seeds), reverse=True)
        results = []
        for r in pool.map(lambda r: play(game, r[0], r[1], scratch), runs):
            results.append(r)
            if args.verbose:
                print("level %3d seed %d: %-12s awards %d %6.1f s shots %d" % r, flush=True)
    won = {}
    for level, seed, result, awards, seconds, shots in sorted(results):
        ok = result == "Succeded" and awards == 3
        won.setdefault(level, []).append(ok)
    print("episode  won/played  rate")
    for e in sorted({(l - 1) // LEVELS_PER_EPISODE + 1 for l in won}):
        games = [ok for l, oks in won.items() if (l - 1) // LEVELS_PER_EPISODE + 1 == e for ok in oks]
        print("%7d  %4d/%-6d %4.0f%%" % (e, sum(games), len(games), 100.0 * sum(games) / len(games)))
    lost = [l for l, oks in sorted(won.items()) if not any(oks)]
    print("levels no seed won: %s" % (" ".join(map(str, lost)) or "none"))
    return 1 if lost else 0


if __name__ == "__main__":
    sys.exit(main())
