#!/usr/bin/python3
"""Plays the web build in headless chromium, driven through its DevTools protocol.

Usage: browser_test.py --page FOLDER --out FOLDER [--chromium PATH] [--only NAME]

Serves FOLDER on the loopback host, then for touch (16:9) and for keyboard only (19.5:9):
opens the page in a fresh profile, waits for the start menu and checks the picture has
real content, switches the music off, starts level 1 from the menu, drives a few seconds,
reloads the page and checks that the music setting and the level's progress were kept.
(The keyboard run reloads once more between the two, to start from a menu without focus.)
Then level 1 is played to its end at both ratios, and level 2 must be open after a reload;
a refused storage must be reported once while the game plays on. The content comes in
packages: the theme packages may be fetched only after the start menu's first frame, and a
level whose theme package is held back waits on the loading panel until it arrives.
Screenshots of the start menu, the level and the pause panel go into --out; the page's
log of each run goes there too. Exits 0 when every check passed.
"""
import argparse
import asyncio
import base64
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import websockets

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
MENU_LOADED = "levelsStatusArray content = "
LEVEL_1 = "Generating Scene for Level = 1"
SAVED = "Data was sucesfully saved on the disk"
# Where the start menu's controls sit, as fractions of the page (they keep their place
# relative to the centre and the bottom corners at these aspect ratios).
PLAY = (0.5, 0.535)
MUSIC_FROM_RIGHT = 328  # pixels from the right edge, at 720 lines
MUSIC_FROM_BOTTOM = 75


class Failure(Exception):
    pass


class Page:
    """One DevTools session on one tab, with the page's console kept as its log."""

    def __init__(self, socket, session):
        self.socket = socket
        self.session = session
        self.log = []
        self.next_id = 0
        self.waiting = {}

    async def call(self, method, **params):
        self.next_id += 1
        future = asyncio.get_running_loop().create_future()
        self.waiting[self.next_id] = future
        message = {"id": self.next_id, "method": method, "params": params}
        if self.session:
            message["sessionId"] = self.session
        await self.socket.send(json.dumps(message))
        answer = await asyncio.wait_for(future, 60)
        if "error" in answer:
            raise Failure(f"{method}: {answer['error']}")
        return answer.get("result", {})

    def dispatch(self, message):
        if "id" in message and message["id"] in self.waiting:
            self.waiting.pop(message["id"]).set_result(message)
        elif message.get("method") == "Runtime.consoleAPICalled":
            args = message["params"]["args"]
            self.log.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
        elif message.get("method") == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.log.append("EXCEPTION " + details.get("exception", {}).get("description", details.get("text", "")))

    async def evaluate(self, expression):
        result = await self.call("Runtime.evaluate", expression=expression, awaitPromise=True, returnByValue=True)
        if "exceptionDetails" in result:
            raise Failure(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    async def wait_for_log(self, text, after=0, seconds=60):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            for i in range(after, len(self.log)):
                if text in self.log[i]:
                    return i
            for line in self.log[after:]:
                if line.startswith("EXCEPTION") or "Aborted" in line:
                    raise Failure(f"the page failed: {line}")
            await asyncio.sleep(0.1)
        raise Failure(f"no log line with '{text}' within {seconds} s")

    async def screenshot(self, path):
        shot = await self.call("Page.captureScreenshot", format="png")
        with open(path, "wb") as f:
            f.write(base64.b64decode(shot["data"]))
        return shot["data"]

    async def picture(self, png):
        """How many distinct colours the screenshot has and its mean brightness (0-255),
        measured by the page itself."""
        return await self.evaluate(f"""(async () => {{
            const img = await createImageBitmap(await (await fetch('data:image/png;base64,{png}')).blob());
            const c = new OffscreenCanvas(img.width, img.height).getContext('2d');
            c.drawImage(img, 0, 0);
            const d = c.getImageData(0, 0, img.width, img.height).data;
            const seen = new Set();
            let sum = 0;
            for (let i = 0; i < d.length; i += 4) {{
                seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
                sum += (d[i] + d[i + 1] + d[i + 2]) / 3;
            }}
            return [seen.size, sum / (d.length / 4)];
        }})()""")

    async def touch(self, kind, points):
        await self.call("Input.dispatchTouchEvent", type=kind,
                        touchPoints=[{"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4} for i, x, y in points])

    async def tap(self, x, y):
        await self.touch("touchStart", [(0, x, y)])
        await asyncio.sleep(0.1)
        await self.touch("touchEnd", [])

    async def key(self, name, code, key_code, hold=0.08):
        base = {"key": name, "code": code, "windowsVirtualKeyCode": key_code, "nativeVirtualKeyCode": key_code}
        await self.call("Input.dispatchKeyEvent", type="rawKeyDown", **base)
        await asyncio.sleep(hold)
        await self.call("Input.dispatchKeyEvent", type="keyUp", **base)

    async def persisted(self):
        """Waits until the page has written its data folder to the browser's database."""
        for _ in range(100):
            if await self.evaluate("Module.persistState()") == "idle":
                return
            await asyncio.sleep(0.1)
        raise Failure("the data folder was not written to the browser's database")


async def open_browser(chromium, profile):
    args = [chromium, "--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
            f"--user-data-dir={profile}", "--remote-debugging-port=0", "about:blank"]
    if os.geteuid() == 0:
        args.insert(1, "--no-sandbox")
    process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        line = process.stderr.readline()
        match = re.search(r"DevTools listening on (ws://\S+)", line)
        if match:
            return process, match.group(1)
        if not line and process.poll() is not None:
            break
    process.kill()
    raise Failure("chromium did not start")


async def session(chromium, name, out, width, height, touch, visit):
    """Runs `visit(page)` in a fresh browser and profile; True when it passed."""
    profile = tempfile.mkdtemp(prefix="tankraid-profile-")
    process, ws_url = await open_browser(chromium, profile)
    page = None
    try:
        async with websockets.connect(ws_url, max_size=64 * 1024 * 1024) as socket:
            pages = {}

            async def reader():
                async for text in socket:
                    message = json.loads(text)
                    target = pages.get(message.get("sessionId"))
                    if target:
                        target.dispatch(message)
                    elif "id" in message and None in pages:
                        pages[None].dispatch(message)

            reading = asyncio.create_task(reader())
            browser = Page(socket, None)
            pages[None] = browser
            target = await browser.call("Target.createTarget", url="about:blank")
            attached = await browser.call("Target.attachToTarget", targetId=target["targetId"], flatten=True)
            page = Page(socket, attached["sessionId"])
            pages[page.session] = page
            await page.call("Runtime.enable")
            await page.call("Page.enable")
            await page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                            mobile=touch)
            if touch:
                await page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
            checks = await visit(page)
            # Content asked for before its package came shows up as templates not loaded.
            checks["no content was missing"] = not any("not loaded:" in line for line in page.log)
            for what, ok in checks.items():
                print(f"{name}: {'ok' if ok else 'FAILED'}: {what}")
            reading.cancel()
            return all(checks.values())
    except Failure as e:
        print(f"{name}: FAILED: {e}")
        return False
    finally:
        if page:
            with open(os.path.join(out, f"{name}-log.txt"), "w") as f:
                f.write("\n".join(page.log) + "\n")
        process.kill()
        process.wait()
        shutil.rmtree(profile, ignore_errors=True)


async def play(page, url, width, height, mode, out):
    """A player's visit, reload and return: the checks and whether each held."""
    name = f"{mode}-{width}x{height}"
    opened = time.monotonic()
    await page.call("Page.navigate", url=url)
    await page.wait_for_log(MENU_LOADED, seconds=120)
    await page.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))")
    first_menu = time.monotonic() - opened
    await asyncio.sleep(1.0)
    png = await page.screenshot(os.path.join(out, f"{name}-menu.png"))
    colours, _ = await page.picture(png)
    if colours < 500:
        raise Failure(f"the start menu shows only {colours} colours")
    print(f"{name}: start menu drawn {first_menu:.1f} s after opening the link, {colours} colours")
    late = await themes_after_first_frame(page)

    # The music switch, then PLAY.
    mark = len(page.log)
    if mode == "touch":
        scale = height / 720
        await page.tap(width - MUSIC_FROM_RIGHT * scale, height - MUSIC_FROM_BOTTOM * scale)
    else:
        # Keyboard: the focus goes from PLAY down to the corner row, and right to music.
        for key in [("ArrowDown", "ArrowDown", 40)] * 2 + [("ArrowRight", "ArrowRight", 39)]:
            await page.key(*key)
            await asyncio.sleep(0.15)
        await page.key("Enter", "Enter", 13)
    await page.wait_for_log(SAVED, after=mark, seconds=10)
    await asyncio.sleep(0.5)
    if mode == "touch":
        await page.tap(width * PLAY[0], height * PLAY[1])
    else:
        # A fresh start menu has no focus: the first Enter puts it on PLAY.
        await page.persisted()
        mark = len(page.log)
        await page.call("Page.reload")
        await page.wait_for_log(MENU_LOADED, after=mark, seconds=120)
        await asyncio.sleep(1.0)
        for _ in range(2):
            await page.key("Enter", "Enter", 13)
            await asyncio.sleep(0.3)
    await page.wait_for_log(LEVEL_1, after=mark, seconds=30)
    # The level's title card holds the controls for its first seconds.
    await asyncio.sleep(6.0)

    # A few seconds of driving: stick and fire with two fingers, or arrows and space.
    if mode == "touch":
        sx, sy = width * 0.14, height * 0.72
        fx, fy = width * 0.86, height * 0.72
        await page.touch("touchStart", [(0, sx, sy)])
        await page.touch("touchStart", [(0, sx, sy), (1, fx, fy)])
        for step in range(30):
            await page.touch("touchMove", [(0, sx + min(step, 10) * 6, sy - min(step, 10) * 3), (1, fx, fy)])
            await asyncio.sleep(0.1)
            if step == 20:
                await page.screenshot(os.path.join(out, f"{name}-driving.png"))
        await page.touch("touchEnd", [(1, fx, fy)])
        await page.touch("touchEnd", [])
    else:
        await page.key("ArrowRight", "ArrowRight", 39, hold=1.5)
        await page.key(" ", "Space", 32, hold=0.5)
        await page.key("ArrowUp", "ArrowUp", 38, hold=1.5)
    _, playing = await page.picture(await page.screenshot(os.path.join(out, f"{name}-level.png")))
    # The game's back action, from the browser's back gesture: the pause panel dims the level.
    await page.evaluate("history.back()")
    await asyncio.sleep(1.5)
    _, paused = await page.picture(await page.screenshot(os.path.join(out, f"{name}-pause.png")))
    await page.persisted()

    # Come back: the data folder must hold what was saved.
    mark = len(page.log)
    await page.call("Page.reload")
    await page.wait_for_log(MENU_LOADED, after=mark, seconds=120)
    music = page.log[await page.wait_for_log("musicVolume = ", after=mark)]
    kept = "\n".join(page.log[mark:])
    checks = {
        "the theme packages were fetched only after the start menu's first frame": late,
        "the browser's back gesture paused the level": paused < 0.7 * playing,
        "the music setting was kept": music.endswith("musicVolume = 0"),
        "no damaged save was reported": "is unreadable" not in kept,
        "level 1's start was kept in the analytics folder": "Level Nr\\\":1" in await page.evaluate(
            "(() => { try { return JSON.stringify(Module.FS.readdir('/data/analytics').filter(n => n.endsWith('.jsonl'))"
            ".map(n => Module.FS.readFile('/data/analytics/' + n, {encoding: 'utf8'}))); } catch (e) { return ''; } })()"),
    }
    # A damaged save is kept aside and reported, as on the desktop, and play goes on.
    await page.evaluate("Module.FS.writeFile('/data/GameData.dat', 'not a save'), Module.persistData(), 1")
    await page.persisted()
    mark = len(page.log)
    await page.call("Page.reload")
    await page.wait_for_log(MENU_LOADED, after=mark, seconds=120)
    checks["a damaged save is reported and kept aside"] = (
        any("is unreadable" in line for line in page.log[mark:]) and
        any(n.startswith("GameData.dat") and n != "GameData.dat"
            for n in await page.evaluate("Module.FS.readdir('/data')")))
    return checks


async def themes_after_first_frame(page):
    """Whether no theme package was asked for, by the page or on the network, before the
    first frame was drawn."""
    state = await page.evaluate("""(() => {
        const s = contentState();
        s.fetched = performance.getEntriesByType('resource').filter(e => /theme-/.test(e.name))
            .map(e => e.startTime);
        return s;
    })()""")
    first = state["firstFrame"]
    if first is None or not state["packages"]:
        return False
    asked = [p["requested"] for p in state["packages"] if p["requested"] is not None] + state["fetched"]
    return all(t >= first for t in asked)


async def sizes(page):
    """Bytes the page fetched of the start package and of the packages after it."""
    return await page.evaluate("""(() => {
        const size = re => performance.getEntriesByType('resource').filter(e => re.test(e.name))
            .reduce((sum, e) => sum + e.encodedBodySize, 0);
        return [size(/start\.data$/), size(/theme-[^/]*\.data$/)];
    })()""")


async def held_theme(page, url, out):
    """The first level's theme package held back: the level waits on the loading panel, and
    starts once the package comes (the page asks again after a failed download)."""
    await page.call("Network.enable")
    await page.call("Network.setBlockedURLs", urls=["*theme-A.js"])
    await page.call("Page.navigate", url=url)
    await page.wait_for_log(MENU_LOADED, seconds=120)
    await asyncio.sleep(1.0)
    mark = len(page.log)
    await page.tap(1280 * PLAY[0], 720 * PLAY[1])
    await asyncio.sleep(8.0)
    waiting = LEVEL_1 not in "\n".join(page.log[mark:])
    _, panel = await page.picture(await page.screenshot(os.path.join(out, "held-loading.png")))
    await page.call("Network.setBlockedURLs", urls=[])
    await page.wait_for_log(LEVEL_1, after=mark, seconds=30)
    for _ in range(300):
        if all(p["state"] == "arrived" for p in (await page.evaluate("contentState()"))["packages"]):
            break
        await asyncio.sleep(0.1)
    start, later = await sizes(page)
    print(f"held: start package {start / 1048576:.1f} MB, theme packages {later / 1048576:.1f} MB fetched")
    return {
        "the level waits on the loading panel while its theme package is held back": waiting and panel > 5,
        "the level starts once the package arrives": True,
        "every theme package arrives after the level's own": all(
            p["state"] == "arrived" for p in (await page.evaluate("contentState()"))["packages"]),
    }


async def finish(page, url, width, height, out):
    """Level 1 played to its end (by the game's built-in player: the test cannot aim), the
    result panel shown, the tab reloaded: level 2 must be open."""
    name = f"finish-{width}x{height}"
    await page.call("Page.addScriptToEvaluateOnNewDocument", source="""
        if (!sessionStorage.getItem('played')) {
            sessionStorage.setItem('played', '1');
            window.gameArguments = ['--autoplay', '--level', '1'];
        }""")
    await page.call("Page.navigate", url=url)
    await page.wait_for_log(LEVEL_1, seconds=120)
    # The built-in player quits after the level: keep its last picture, the result panel.
    await page.evaluate("Module.onGameEnded = () => { window.gameEnded = true; }, 1")
    await page.wait_for_log('"event":"Level Completed"', seconds=240)
    for _ in range(100):
        if await page.evaluate("!!window.gameEnded"):
            break
        await asyncio.sleep(0.1)
    await page.screenshot(os.path.join(out, f"{name}-result.png"))
    await page.persisted()
    mark = len(page.log)
    await page.call("Page.reload")
    status = page.log[await page.wait_for_log(MENU_LOADED, after=mark, seconds=120)]
    levels = status.split(MENU_LOADED, 1)[1].split()
    return {"level 2 is open after the reload": len(levels) > 1 and levels[1] != "0"}


async def denied(page, url, out):
    """A browser that refuses storage (private browsing): said once, and the game plays on."""
    await page.call("Page.addScriptToEvaluateOnNewDocument", source="""
        Object.defineProperty(window, 'indexedDB', { configurable: true, get() { return { open() {
            throw new DOMException('The user denied permission to access the database.', 'SecurityError'); } }; } });""")
    await page.call("Page.navigate", url=url)
    await page.wait_for_log(MENU_LOADED, seconds=120)
    await asyncio.sleep(1.0)
    notice = await page.evaluate("document.getElementById('notice').hidden ? '' : document.getElementById('notice').textContent")
    await page.screenshot(os.path.join(out, "denied-menu.png"))
    mark = len(page.log)
    await page.tap(1280 * PLAY[0], 720 * PLAY[1])
    await page.wait_for_log(LEVEL_1, after=mark, seconds=30)
    await page.wait_for_log(SAVED, after=mark, seconds=10)
    return {
        "the page says progress cannot be kept": "cannot be kept" in notice,
        "the log says so once": sum("Storage: " in line for line in page.log) == 1,
        "the game still reaches level 1 and saves in memory": True,
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    parser.add_argument("--only", default="", help="run only the runs whose names contain this")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "scripts", "web-serve.py"), args.page, "--port", "0"],
                              stdout=subprocess.PIPE, text=True)
    try:
        url = re.search(r"(http://\S+/)", server.stdout.readline()).group(1)
        runs = [("touch-1280x720", 1280, 720, True, lambda p: play(p, url, 1280, 720, "touch", args.out)),
                ("keyboard-1560x720", 1560, 720, False, lambda p: play(p, url, 1560, 720, "keyboard", args.out)),
                ("finish-1280x720", 1280, 720, True, lambda p: finish(p, url, 1280, 720, args.out)),
                ("finish-1560x720", 1560, 720, True, lambda p: finish(p, url, 1560, 720, args.out)),
                ("denied", 1280, 720, True, lambda p: denied(p, url, args.out)),
                ("held", 1280, 720, True, lambda p: held_theme(p, url, args.out))]
        results = [asyncio.run(session(args.chromium, name, args.out, w, h, touch, visit))
                   for name, w, h, touch, visit in runs if args.only in name]
    finally:
        server.terminate()
        server.wait()
    print(f"Screenshots and logs in {args.out}")
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
