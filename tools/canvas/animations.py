"""The panels' animation controllers: slides, pops and fades on the unscaled clock, so that
they run while the game is frozen (the intro and the guides run on game time)."""
from overlays import GUIDES

PAGE_SLIDE = 2700  # canvas units: beyond the widest screen's half width plus a page


def key(t, v):
    return {"time": t, "value": v}


def track(prop, keys, path=None):
    t = {"property": prop, "keys": keys}
    if path:
        t["path"] = path
    return t


def state(name, length, tracks, loop=False):
    s = {"name": name, "length": length, "tracks": tracks}
    if loop:
        s["loop"] = True
    return s


def pop(name, length=0.25, start=0.8, overshoot=1.04):
    return state(name, length, [track("scale", [key(0, [start, start]), key(length * 0.7, [overshoot, overshoot]),
                                                key(length, [1, 1])])])


def shrink(name, length=0.5, end=0.0):
    return state(name, length, [track("scale", [key(0, [1, 1]), key(length, [end, end])])])


def fade(name, length, a, b):
    return state(name, length, [track("alpha", [key(0, a), key(length, b)])])


def rest(name):
    return state(name, 0.1, [track("position", [key(0, [0, 0])]), track("scale", [key(0, [1, 1])])])


def slide(name, start, end, length=0.5):
    return state(name, length, [track("position", [key(0, [start, 0]), key(length, [end, 0])]),
                                track("scale", [key(0, [1, 1])])])


# The level pages' frame and arrows, children of the pages' background panel.
LEVELS_FRAME = ["Card", "Button Navigate Previous Level Menu", "Button Navigate Back From Levels Menu",
                "Button Navigate Next Level Menu"]
PAGE_CLOSE = 0.5


def with_frame(panel_state, length, start, end):
    """The frame and arrows scale with the page, so that they go together on closing."""
    panel_state["tracks"] += [track("scale", [key(0, [start, start]), key(length, [end, end])], path=name)
                              for name in LEVELS_FRAME]
    return panel_state


def controller(default, states):
    return {"defaultState": default, "states": states}


DIM_ALPHA = 0.8


def controllers():
    guide_names = [g[0] for g in GUIDES]

    def guide(name):
        tracks = [track("active", [key(0, other == name)], path=other) for other in guide_names]
        tracks.append(track("scale", [key(0, [0.7, 0.7]), key(0.2, [1.06, 1.06]), key(0.3, [1, 1]),
                                      key(2.0, [1, 1]), key(2.3, [1.06, 1.06]), key(2.6, [1, 1])], path=name))
        return state(name + " Animation", 4.0, tracks)

    from result_animations import controllers as result_controllers
    return {
        **result_controllers(),
        "Pause Menu Panel": controller("Pause_In_Animation", [
            fade("Pause_In_Animation", 0.25, 0, DIM_ALPHA), fade("Pause_Out_Animation", 0.5, DIM_ALPHA, 0)]),
        "Buttons Panel Pause": controller("Buttons Panel In Animation", [
            pop("Buttons Panel In Animation", 0.3, 0.6), shrink("Buttons Panel Out Animation", 0.4)]),
        "Buttons Settings Panel": controller("Settings Panel In Animation", [
            state("Settings Panel In Animation", 0.25, [track("scale", [key(0, [1, 0]), key(0.25, [1, 1])])]),
            state("Settings Panel Out Animation", 0.4, [track("scale", [key(0, [1, 1]), key(0.4, [1, 0])])])]),
        "Levels Menus Panel": controller("LevelsMenuPanelOpen_Animation", [
            with_frame(fade("LevelsMenuPanelOpen_Animation", 0.25, 0, DIM_ALPHA), 0.25, 1, 1),
            with_frame(fade("LevelsMenuPanelClose_Animation", 0.6, DIM_ALPHA, 0), PAGE_CLOSE, 1, 0)]),
        "Levels Menu Page": controller("LevelsMenu_Idle_Animation", [
            rest("LevelsMenu_Idle_Animation"),
            slide("LevelsMenuNextIn_Animation", PAGE_SLIDE, 0), slide("LevelsMenuNextOut_Animation", 0, -PAGE_SLIDE),
            slide("LevelsMenuPreviousIn_Animation", -PAGE_SLIDE, 0),
            slide("LevelsMenuPreviousOut_Animation", 0, PAGE_SLIDE),
            shrink("LevelsMenuClose_Animation", PAGE_CLOSE)]),
        "Dialog": controller("Dialog_In_Animation", [pop("Dialog_In_Animation")]),
        "UI Cover": controller("UI_Cover_Idle_Animation", [
            fade("UI_Cover_Idle_Animation", 0.1, 1, 1), fade("UI_Cover_FadeIn_Animation", 0.5, 0, 1),
            fade("UI_Cover_FadeOut_Animation", 1.5, 1, 0)]),
        "Loading Logo": controller("Loading_Logo_Animation", [
            state("Loading_Logo_Animation", 1.2, [track("scale", [key(0, [1, 1]), key(0.6, [1.06, 1.06]),
                                                                  key(1.2, [1, 1])])], loop=True)]),
        "Scene Intro": controller("Scene_Intro_Animation", [pop("Scene_Intro_Animation", 0.5, 0.5, 1.1)]),
        "UI Guide Panel": controller("Guide_Hidden_Animation", [
            state("Guide_Hidden_Animation", 0.1, [track("active", [key(0, False)], path=n) for n in guide_names]),
            *[guide(n) for n in guide_names]]),
    }
