"""Plays the levels with the built-in player against real enemies as a player's run does, over
several seeds, and reports per level and per episode how they went.

    sweep.py BUILD_DIR_OR_GAME [--levels 1-100] [--seeds 1-5] [--jobs 5] [--need 3]

Each seed is one run from the first level of the range to the last, through the game's own
result panels, so every level starts from the save and the result the level before left. A
level is won when its first attempt finishes it with all three awards: the share of such
wins is the difficulty curve. A lost level is restarted as a player would, and when the
player gives up on one the run goes on from the next level with the same save; a level is
done for a seed when any of its attempts reached the finish. The report gives, per level and
per episode, the first-attempt win rate, how many runs got the level done, the time and
health left of the wins and the deaths by what killed; exit 1 when a level is done by fewer
than --need seeds: a hard level may cost a player retries, never the way on."""
import argparse
import os
import re
import subprocess
import sys
import tempfile
from collections import Counter
from concurrent.futures import ThreadPoolExecutor

LEVELS_PER_EPISODE = 10
RESULT = re.compile(r"^Level (\d+): ([^,]+), awards (\d)/3, ([\d.]+) s, health (-?\d+), shots (\d+), "
                    r"attempt (\d+), deaths (\d+)(?: \((.*)\))?$", re.M)


def numbers(text):
    out = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        out += range(int(a), int(b or a) + 1)
    return out


class Attempt:
    def __init__(self, m, seed=0):
        self.seed = seed
        self.level, self.result, self.awards = int(m.group(1)), m.group(2), int(m.group(3))
        self.seconds, self.health, self.attempt = float(m.group(4)), int(m.group(5)), int(m.group(7))
        # "tower 12": what killed, and the rounds still loaded then.
        self.deaths = [d.rsplit(" ", 1) for d in m.group(9).split(", ")] if m.group(9) else []

    @property
    def won(self):
        return self.result == "Succeded" and self.awards == 3

    @property
    def done(self):
        return self.result == "Succeded"


def attempts_of(text, seed):
    return [Attempt(m, seed) for m in RESULT.finditer(text)]


def run_seed(game, first, last, seed, scratch):
    """Every attempt of one seed's run; a run that stops early goes on after the level it
    stopped at, with the save it has."""
    folder = os.path.join(scratch, str(seed))
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    attempts, start = [], first
    while start <= last:
        run = subprocess.run([game, "--headless", "--autoplay", "--from", str(start), "--to", str(last),
                              "--seed", str(seed), "--data-dir", folder + "/data", "--cache-dir", folder + "/cache"],
                             capture_output=True, text=True, env=env, timeout=7200)
        found = attempts_of(run.stdout, seed)
        attempts += found
        reached = max([a.level for a in found], default=start)
        start = max(start, reached) + 1 if found else start + 1
    return seed, attempts


def mean(values):
    return sum(values) / len(values) if values else 0.0


def done_runs(everything):
    """(seed, level) pairs that some attempt got to the finish."""
    return {(a.seed, a.level) for a in everything if a.done}


def short_levels(everything, levels, need):
    """Levels that fewer than `need` runs got done; `everything` maps a level to its attempts."""
    return [l for l in levels if len(done_runs(everything.get(l, []))) < need]


def summary(firsts, everything):
    """First-attempt win rate, runs that got the level done, mean time and health of the won
    levels, deaths by cause, of some levels."""
    wins = [a for a in firsts if a.won]
    done = len(done_runs(everything))
    causes = Counter(cause for a in everything for cause, _ in a.deaths)
    armed = sum(1 for a in everything for _, rounds in a.deaths if int(rounds) >= 20)
    deaths = sum(causes.values())
    return ("%4d/%-4d %4.0f%%  done %4d  %6.1f s  health %5.1f  deaths %3d (%s)%s"
            % (len(wins), len(firsts), 100.0 * len(wins) / max(1, len(firsts)), done, mean([a.seconds for a in wins]),
               mean([a.health for a in wins]), deaths, ", ".join("%s %d" % c for c in causes.most_common()) or "-",
               "  with 20+ rounds %d" % armed if armed else ""))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("build")
    ap.add_argument("--levels", default="1-100", help="a range A-B, played in one run per seed")
    ap.add_argument("--seeds", default="1-5")
    ap.add_argument("--jobs", type=int, default=5)
    ap.add_argument("--need", type=int, default=3, help="seeds that must get each level done")
    ap.add_argument("--per-level", action="store_true", help="one line per level as well")
    args = ap.parse_args()
    game = args.build if os.path.isfile(args.build) else os.path.join(args.build, "tankraid")
    levels, seeds = numbers(args.levels), numbers(args.seeds)
    first, last = min(levels), max(levels)
    with tempfile.TemporaryDirectory() as scratch, ThreadPoolExecutor(args.jobs) as pool:
        runs = list(pool.map(lambda s: run_seed(game, first, last, s, scratch), seeds))
    firsts, everything = {}, {}
    for seed, attempts in runs:
        for a in attempts:
            everything.setdefault(a.level, []).append(a)
            if a.attempt == 1:
                firsts.setdefault(a.level, []).append(a)
    episode = lambda level: (level - 1) // LEVELS_PER_EPISODE + 1
    if args.per_level:
        print("level      won  rate        done  time of wins  health  deaths")
        for level in range(first, last + 1):
            print("%5d  %s" % (level, summary(firsts.get(level, []), everything.get(level, []))))
    print("episode    won  rate        done  time of wins  health  deaths")
    curve = []
    for e in sorted({episode(l) for l in range(first, last + 1)}):
        pick = lambda table: [a for l, v in table.items() if episode(l) == e for a in v]
        chosen = pick(firsts)
        curve.append(100.0 * sum(a.won for a in chosen) / max(1, len(chosen)))
        print("%7d  %s" % (e, summary(chosen, pick(everything))))
    print("first-attempt win rate per episode: %s" % " ".join("%.0f" % r for r in curve))
    hard = [l for l in range(first, last + 1) if sum(a.won for a in firsts.get(l, [])) <= args.need]
    print("levels won at the first attempt by %d of %d seeds or fewer: %s"
          % (args.need, len(seeds), " ".join(map(str, hard)) or "none"))
    short = short_levels(everything, range(first, last + 1), args.need)
    print("levels done by fewer than %d of %d seeds: %s" % (args.need, len(seeds), " ".join(map(str, short)) or "none"))
    return 1 if short else 0


if __name__ == "__main__":
    sys.exit(main())
