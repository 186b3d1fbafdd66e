"""Animation controllers of the result, game-over and bonus panels (unscaled clock)."""
from animations import DIM_ALPHA, controller, fade, key, pop, state, track

AWARD_TIMES = [0.6, 1.2, 1.8]


def awards_in(count):
    """The dim fades in, then the award marks pop in one by one, each with its sound; the
    best-score badge's sound follows (it plays only when the result improved)."""
    tracks = [track("alpha", [key(0, 0), key(0.3, DIM_ALPHA)])]
    events = []
    for i, t in enumerate(AWARD_TIMES):
        earned = i < count
        path = "Card/Award %d" % (i + 1)
        tracks.append(track("active", [key(0, False), key(t, earned)], path=path))
        if earned:
            tracks.append(track("scale", [key(t, [0.3, 0.3]), key(t + 0.2, [1.2, 1.2]), key(t + 0.35, [1, 1])],
                                path=path))
            events.append({"time": t, "operation": "PlayAwardUpdatingSound"})
    length = AWARD_TIMES[-1] + 0.8
    events.append({"time": length - 0.2, "operation": "PlayBestScoreSound"})
    tracks.append(track("scale", [key(0, [0.8, 0.8]), key(0.25, [1.03, 1.03]), key(0.35, [1, 1])], path="Card"))
    s = state("Succeded_%d_In_Animation" % count, length, tracks)
    s["events"] = events
    return s


def buzz(name, paths):
    """A looping nudge of the button the player most likely wants."""
    keys = [key(0, [1, 1]), key(0.15, [1.12, 1.12]), key(0.3, [1, 1]), key(1.6, [1, 1])]
    return state(name, 1.6, [track("scale", keys, path=p) for p in paths], loop=True)


def controllers():
    return {
        "Succeded Menu Panel": controller("Succeded_0_In_Animation", [awards_in(n) for n in range(4)]),
        "Buttons Panel Result": controller("Buttons Panel In Animation", [
            pop("Buttons Panel In Animation", 0.3, 0.6),
            buzz("Buttons Panel Buzz Start Next Level Animation", ["Button Start Next Level"]),
            buzz("Buttons Panel Buzz Restart Animation", ["Button Restart Succeded", "Button Restart Failed"])]),
        "Failed Menu Panel": controller("Failed_In_Animation", [
            state("Failed_In_Animation", 0.6, [track("alpha", [key(0, 0), key(0.6, DIM_ALPHA)]),
                                               track("scale", [key(0, [1.3, 1.3]), key(0.4, [1, 1])], path="Card")])]),
        "Reward Info Menu Panel": controller("Rewarded Bonus Start Anim", [
            state("Rewarded Bonus Start Anim", 0.4, [track("alpha", [key(0, 0), key(0.3, DIM_ALPHA)]),
                                                     track("scale", [key(0, [0.5, 0.5]), key(0.3, [1.06, 1.06]),
                                                                     key(0.4, [1, 1])], path="Card")])]),
        # The notice shows for a few seconds, then hides itself.
        "Network Info Menu Panel": controller("Network Info Menu - Ad Loading Animation", [
            state("Network Info Menu - Ad Loading Animation", 3.0, [
                track("alpha", [key(0, 0), key(0.3, 1), key(2.6, 1), key(3.0, 0)]),
                track("active", [key(0, True), key(3.0, False)])])]),
    }
