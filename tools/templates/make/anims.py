"""Animation controllers (content/Animations/*.json, see content/Animations/README.md)."""
from .nodes import num, vec


def key(time, value):
    return {"time": num(time), "value": vec(value) if isinstance(value, (list, tuple)) else value}


def track(path, prop, keys):
    t = {"property": prop, "keys": keys}
    if path:
        t = {"path": path, **t}
    return t


def frame_track(path, frames, fps, shift=0):
    """Sprite keys at the clip's frame rate; `shift` starts the cycle that many frames on."""
    n = len(frames)
    return track(path, "sprite", [key(i / fps, frames[(i + shift) % n]) for i in range(n)])


def state(name, length, tracks=(), loop=False, next_state=None):
    s = {"name": name, "length": num(length)}
    if loop:
        s["loop"] = True
    if next_state:
        s["next"] = next_state
    if tracks:
        s["tracks"] = list(tracks)
    return s


def controller(states, default=None):
    c = {"states": list(states)}
    if default:
        c["defaultState"] = default
    return c


def frames_state(name, catalogue, anim_path, target, extra=(), loop=None, shift=0):
    """One state that plays a catalogue animation on the child `target`."""
    frames, fps, cat_loop = catalogue.frames(anim_path)
    loop = cat_loop if loop is None else loop
    return state(name, len(frames) / fps, [frame_track(target, frames, fps, shift), *extra], loop=loop)
