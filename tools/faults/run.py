#!/usr/bin/env python3
"""Applies hand-made faults one at a time and reports whether the tests catch each.

Each list under tools/faults/*.json is an array of
  {"id", "file", "find", "replace", "targets", "tests", "why"}.
For one fault: the `find` text must occur exactly once in `file`; it is replaced, the
named targets are rebuilt, `ctest -R <tests>` runs, and the file is restored whatever
happens. A fault whose build fails is reported apart ("does not build"): it says
nothing about the tests.

Usage:
  tools/faults/run.py                       every list, every fault
  tools/faults/run.py enemies.json          one list (name or path)
  tools/faults/run.py enemy-smoke-band ...  faults by id (from all lists)
  tools/faults/run.py --list                show the faults without running them
  tools/faults/run.py --self-check          check the list files only
Options: --build DIR (default build), -j N (at most 6), --timeout S per ctest run.
"""
import argparse
import json
import os
import signal
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
LISTS = ROOT / "tools" / "faults"
KEYS = ("id", "file", "find", "replace", "targets", "tests", "why")

CAUGHT, SURVIVED, NO_BUILD, BROKEN = "caught", "SURVIVED", "does not build", "broken entry"


class ListError(Exception):
    pass


def load_list(path):
    try:
        entries = json.loads(Path(path).read_text())
    except (OSError, json.JSONDecodeError) as err:
        raise ListError(f"{path}: {err}") from err
    if not isinstance(entries, list):
        raise ListError(f"{path}: top level must be an array")
    for n, entry in enumerate(entries):
        where = f"{path} entry {n}"
        if not isinstance(entry, dict):
            raise ListError(f"{where}: not an object")
        missing = [k for k in KEYS if k not in entry]
        if missing:
            raise ListError(f"{where}: missing {', '.join(missing)}")
        for key in ("id", "file", "find", "replace", "tests", "why"):
            if not isinstance(entry[key], str):
                raise ListError(f"{where}: {key} must be a string")
        # An empty list: nothing to rebuild (a fault in a content tool that the tests run as it stands).
        if not isinstance(entry["targets"], list) or \
                not all(isinstance(t, str) and t for t in entry["targets"]):
            raise ListError(f"{where}: targets must be an array of names")
        if entry["find"] == entry["replace"]:
            raise ListError(f"{where}: replace equals find")
        entry["list"] = Path(path).name
    return entries


def all_lists():
    return sorted(LISTS.glob("*.json"))


def select(names):
    """Lists named by file, or faults named by id across all lists; all when empty."""
    files, ids = [], []
    for name in names:
        candidate = Path(name)
        if candidate.suffix == ".json":
            files.append(candidate if candidate.exists() else LISTS / candidate.name)
        else:
            ids.append(name)
    everything = []
    for path in all_lists():
        everything += load_list(path)
    seen = {}
    for entry in everything:
        if entry["id"] in seen:
            raise ListError(f"duplicate id {entry['id']} in {seen[entry['id']]} and {entry['list']}")
        seen[entry["id"]] = entry["list"]
    unknown = [i for i in ids if i not in seen]
    if unknown:
        raise ListError(f"unknown fault ids: {', '.join(unknown)}")
    if not files and not ids:
        return everything
    entries = []
    for path in files:
        entries += load_list(path)
    listed = {e["id"] for e in entries}
    entries += [e for e in everything if e["id"] in ids and e["id"] not in listed]
    return entries


def check_applicable(entry):
    """The reason the entry cannot be applied to the current tree, or None."""
    path = ROOT / entry["file"]
    if not path.is_file():
        return f"no file {entry['file']}"
    count = path.read_text().count(entry["find"])
    if count != 1:
        return f"find text occurs {count} times in {entry['file']}"
    return None


def tree_is_clean(files):
    out = subprocess.run(["git", "status", "--porcelain", "--", *files], cwd=ROOT,
                         capture_output=True, text=True, check=True).stdout
    return out.strip() == ""


class Applied:
    """Applies one fault; restores the original bytes on exit, also on Ctrl-C."""

    def __init__(self, entry):
        self.path = ROOT / entry["file"]
        self.entry = entry
        self.original = None

    def __enter__(self):
        self.original = self.path.read_bytes()
        text = self.original.decode()
        self.path.write_text(text.replace(self.entry["find"], self.entry["replace"], 1))
        return self

    def __exit__(self, *exc):
        # Ctrl-C during the restore would leave the fault in place: hold it off.
        previous = signal.signal(signal.SIGINT, signal.SIG_IGN)
        try:
            self.path.write_bytes(self.original)
            # Give the restored file a fresh time stamp so the next build recompiles it.
            os.utime(self.path, None)
        finally:
            signal.signal(signal.SIGINT, previous)
        return False


def run(cmd, cwd, timeout, env=None):
    """Runs cmd in its own process group so that a timeout ends all its children."""
    proc = subprocess.Popen(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            text=True, start_new_session=True, env=env)
    try:
        out, _ = proc.communicate(timeout=timeout)
        return proc.returncode, out
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, signal.SIGKILL)
        out, _ = proc.communicate()
        return None, out
    except BaseException:
        os.killpg(proc.pid, signal.SIGKILL)
        proc.communicate()
        raise


def build(build_dir, targets, jobs, timeout):
    if not targets:
        return 0, ""
    cmd = ["cmake", "--build", str(build_dir), "-j", str(jobs)]
    for t in targets:
        cmd += ["--target", t]
    return run(cmd, ROOT, timeout)


def ctest(build_dir, regex, jobs, timeout):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    cmd = ["ctest", "-R", regex, "-LE", "sweep", "-j", str(jobs), "--timeout", str(timeout),
           "--no-tests=error", "--output-on-failure"]
    return run(cmd, build_dir, timeout * 4 + 60, env)


def failed_tests(output):
    names = []
    for line in output.splitlines():
        line = line.strip()
        if line and line[0].isdigit() and " - " in line and "(" in line:
            names.append(line.split(" - ", 1)[1].split(" (")[0])
    return names


def self_test():
    """Checks the parsing helpers on small samples; raises AssertionError on a fault."""
    import tempfile
    sample = ("The following tests FAILED:\n"
              "\t 12 - EnemySkills.EveryEpisodeRow (Failed)\n"
              "\t 40 - Ads/Bonus.Amounts/3 (Timeout)\n")
    assert failed_tests(sample) == ["EnemySkills.EveryEpisodeRow", "Ads/Bonus.Amounts/3"], failed_tests(sample)
    good = {"id": "x", "file": "f", "find": "a", "replace": "b", "targets": ["t"], "tests": "T", "why": "w"}
    bad_cases = [[{k: v for k, v in good.items() if k != "why"}], [dict(good, targets=[""])],
                 [dict(good, replace="a")], [dict(good, targets="t")], {"id": "x"}]
    with tempfile.TemporaryDirectory() as tmp:
        path = Path(tmp) / "l.json"
        path.write_text(json.dumps([good]))
        assert load_list(path)[0]["list"] == "l.json"
        for case in bad_cases:
            path.write_text(json.dumps(case))
            try:
                load_list(path)
            except ListError:
                continue
            raise AssertionError(f"accepted {case}")
        path.write_text("[")
        try:
            load_list(path)
            raise AssertionError("accepted broken JSON")
        except ListError:
            pass


def try_fault(entry, args):
    reason = check_applicable(entry)
    if reason:
        return BROKEN, reason
    with Applied(entry):
        code, out = build(args.build, entry["targets"], args.jobs, args.build_timeout)
        if code != 0:
            tail = "\n".join(out.splitlines()[-5:])
            return NO_BUILD, tail if code is not None else "build timed out"
        code, out = ctest(args.build, entry["tests"], args.jobs, args.timeout)
    if code is None:
        return CAUGHT, "tests timed out"
    if "No tests were found" in out:
        return BROKEN, f"no test matches {entry['tests']}"
    if code == 0:
        return SURVIVED, ""
    return CAUGHT, ", ".join(failed_tests(out)[:4])


def rebuild_clean(args, entries):
    targets = sorted({t for e in entries for t in e["targets"]})
    code, out = build(args.build, targets, args.jobs, args.build_timeout)
    if code != 0:
        print("warning: the restored tree does not build:\n" + out[-2000:], file=sys.stderr)


def interrupt(*_):
    raise KeyboardInterrupt


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("names", nargs="*", help="list files or fault ids")
    parser.add_argument("--build", type=Path, default=ROOT / "build")
    parser.add_argument("-j", "--jobs", type=int, default=6)
    parser.add_argument("--timeout", type=int, default=120, help="seconds per test")
    parser.add_argument("--build-timeout", type=int, default=900)
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--self-check", action="store_true")
    args = parser.parse_args(argv)
    # Started in the background by a shell, the process may inherit an ignored SIGINT; and
    # a plain SIGTERM would end it without restoring the file under change.
    signal.signal(signal.SIGINT, signal.default_int_handler)
    signal.signal(signal.SIGTERM, interrupt)
    args.jobs = max(1, min(args.jobs, 6))
    args.build = args.build.resolve()

    try:
        entries = select(args.names)
    except ListError as err:
        print(f"error: {err}", file=sys.stderr)
        return 2
    if args.self_check:
        self_test()
    if args.self_check or args.list:
        bad = 0
        for e in entries:
            reason = check_applicable(e)
            bad += reason is not None
            if args.list or reason:
                print(f"{e['list']:28} {e['id']:36} {reason or e['why']}")
        print(f"{len(entries)} faults, {bad} not applicable")
        return 1 if bad else 0

    files = sorted({e["file"] for e in entries if (ROOT / e["file"]).is_file()})
    if not tree_is_clean(files):
        print("error: files named by the faults have local changes; commit or stash them first",
              file=sys.stderr)
        return 2

    results = {CAUGHT: 0, SURVIVED: 0, NO_BUILD: 0, BROKEN: 0}
    survivors = []
    interrupted = False
    started = time.time()
    try:
        for n, entry in enumerate(entries, 1):
            t0 = time.time()
            outcome, detail = try_fault(entry, args)
            results[outcome] += 1
            if outcome != CAUGHT:
                survivors.append((entry["id"], outcome))
            print(f"[{n}/{len(entries)}] {outcome:14} {entry['id']:36} {time.time() - t0:5.0f}s  {detail}",
                  flush=True)
    except KeyboardInterrupt:
        interrupted = True
        print("\ninterrupted", file=sys.stderr)
    finally:
        clean = tree_is_clean(files)
    if not interrupted:
        rebuild_clean(args, entries)
    done = sum(results.values())
    print(f"summary: {done} faults: {results[CAUGHT]} caught, {results[SURVIVED]} survived, "
          f"{results[NO_BUILD]} do not build, {results[BROKEN]} broken entries "
          f"({time.time() - started:.0f}s)")
    for fid, outcome in survivors:
        print(f"  {outcome}: {fid}")
    if not clean:
        print("error: the work tree is not clean after the run: git diff", file=sys.stderr)
        return 3
    return 1 if (survivors or interrupted) else 0


if __name__ == "__main__":
    sys.exit(main())
