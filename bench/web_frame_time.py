#!/usr/bin/python3
"""Frame time of one level in the web build (headless chromium) beside the native build.

Usage: web_frame_time.py [--level N] [--seconds S] [--native build/tankraid]
Run it pinned, e.g. `taskset -c 3 bench/web_frame_time.py`, with `uptime` beside it.

Browser: the page starts the level at once (a tester's script sets the page's arguments
before it loads), and every frame callback of the page is timed on its main thread; the
median over S seconds after the level settled is the figure, with the frames per second
reached. Native: the same level in a window on SDL's dummy video driver (software drawing),
paced at 60 frames per second; the CPU time of a long run minus that of a short one, per
extra frame. Both include the game's update and drawing calls; the browser's WebGL work
runs in its GPU process and is not in its figure, the native software drawing is in its.
"""
import argparse
import asyncio
import os
import re
import resource
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import browser_test  # noqa: E402

TIMED_FRAMES = """
window.frameTimes = [];
const request = window.requestAnimationFrame.bind(window);
window.requestAnimationFrame = callback => request(now => {
    const start = performance.now();
    callback(now);
    window.frameTimes.push([start, performance.now() - start]);
});
"""


async def browser_figure(url, level, seconds, chromium):
    result = {}

    async def visit(page):
        await page.call("Page.addScriptToEvaluateOnNewDocument",
                        source=f"window.gameArguments = ['--level', '{level}'];" + TIMED_FRAMES)
        await page.call("Page.navigate", url=url)
        await page.wait_for_log(f"Generating Scene for Level = {level}", seconds=120)
        await asyncio.sleep(8.0)
        await page.evaluate("window.frameTimes = [], 1")
        await asyncio.sleep(seconds)
        times = await page.evaluate("window.frameTimes")
        durations = [t for _, t in times]
        span = (times[-1][0] - times[0][0]) / 1000.0 if len(times) > 1 else 0.0
        result.update(median=statistics.median(durations), mean=statistics.fmean(durations),
                      fps=(len(times) - 1) / span if span else 0.0, frames=len(times))
        return {"frames were timed": len(times) > 10}

    ok = await browser_test.session(chromium, "frame-time", tempfile.gettempdir(), 1280, 720, True, visit)
    return result if ok else None


def native_cpu_seconds(binary, level, frames, data):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run([binary, "--level", str(level), "--frames", str(frames), "--data-dir", data],
                   env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--level", type=int, default=18)
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--page", default=os.path.join(ROOT, "build-web", "page"))
    parser.add_argument("--native", default=os.path.join(ROOT, "build", "tankraid"))
    parser.add_argument("--chromium", default="chromium")
    args = parser.parse_args()

    data = tempfile.mkdtemp(prefix="tankraid-bench-")
    short, long = 120, 120 + int(60 * args.seconds)
    native = (native_cpu_seconds(args.native, args.level, long, data) -
              native_cpu_seconds(args.native, args.level, short, data)) / (long - short) * 1000.0
    print(f"native: {native:.2f} ms CPU per frame (level {args.level}, window on the dummy driver)")

    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "scripts", "web-serve.py"), args.page, "--port", "0"],
                              stdout=subprocess.PIPE, text=True)
    try:
        url = re.search(r"(http://\S+/)", server.stdout.readline()).group(1)
        web = asyncio.run(browser_figure(url, args.level, args.seconds, args.chromium))
    finally:
        server.terminate()
        server.wait()
    if not web:
        return 1
    print(f"browser: {web['median']:.2f} ms median, {web['mean']:.2f} ms mean per frame callback over "
          f"{web['frames']} frames, {web['fps']:.1f} frames per second")
    print(f"ratio browser/native (median frame): {web['median'] / native:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
