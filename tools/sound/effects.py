"""Recipes of the sound effects. Each takes (sr, rng, variant) and returns raw samples;
loudness and fades are applied by the catalogue."""
import math

import instruments as ins
import synth as s


# ---- textures shared by several recipes ------------------------------------------

def thump(sr, n, f0, f1, tau):
    """A falling sine: the body of impacts, shots and blasts."""
    return s.mul(s.sine(s.exp_ramp(n, f0, f1), n, sr), s.decay(n, sr, tau))


def burst(sr, rng, n, tau, centre, q=0.8, mode="bp"):
    """Filtered noise with an exponential decay."""
    return s.mul(s.svf(s.noise(n, rng), sr, centre, q, mode), s.decay(n, sr, tau))


def grains(sr, rng, n, count, start, spread, pitch=(1500.0, 5000.0), tau=(0.003, 0.01)):
    """Scattered short noise bursts: debris, crackle, rustle. Later grains are quieter."""
    out = [0.0] * n
    for _ in range(count):
        t = start + spread * rng.random() ** 1.7
        at = s.samples(t, sr)
        if at >= n:
            continue
        length = min(n - at, s.samples(0.05, sr))
        f = pitch[0] + (pitch[1] - pitch[0]) * rng.random()
        g = burst(sr, rng, length, tau[0] + (tau[1] - tau[0]) * rng.random(), f, 1.5)
        s.add_into(out, g, at, (0.4 + 0.6 * rng.random()) * (1.0 - 0.7 * (t - start) / max(spread, 1e-3)))
    return out


def metal(sr, rng, n, base, tau, shape="bar"):
    """Inharmonic ringing of struck metal; the ratios pick a bar or a plate."""
    ratios = {"bar": (1.0, 2.76, 5.40, 8.93), "plate": (1.0, 1.59, 2.14, 2.30, 2.65, 3.16)}[shape]
    partials = [(base * r * (1.0 + 0.01 * (rng.random() - 0.5)), 1.0 / (1 + k), tau / (1 + 0.6 * k))
                for k, r in enumerate(ratios)]
    return s.modal(partials, n, sr, rng)


def notes(sr, rng, voice, sequence, length, gain=1.0):
    """Places (start seconds, midi note, seconds) of one voice into a clip."""
    out = [0.0] * s.samples(length, sr)
    for start, note, dur in sequence:
        s.add_into(out, voice(s.midi_hz(note), dur, sr, rng), s.samples(start, sr), gain)
    return out


# ---- weapons and impacts -------------------------------------------------------------

def shot(sr, rng, v):
    """Cannon shot: crack, falling boom, smoky tail, a slap back from the field."""
    f0, f1, body = ((170.0, 48.0, 2600.0), (230.0, 60.0, 3600.0), (140.0, 40.0, 2000.0))[v - 1]
    n = s.samples(0.75, sr)
    sweep = s.exp_ramp(n, body, 250.0)
    smoke = s.mul(s.lowpass(s.noise(n, rng), sr, sweep), s.decay(n, sr, 0.09))
    tail = s.mul(s.lowpass(s.brown_noise(n, rng), sr, 500.0), s.decay(n, sr, 0.22))
    x = s.mix([(burst(sr, rng, n, 0.010, 1800.0, 0.7, "hp"), 0.8),
               (thump(sr, n, f0, f1, 0.11), 1.0),
               (smoke, 0.8), (tail, 1.2)], n)
    if v == 3:
        # The heavy variant clanks its breech.
        s.add_into(x, metal(sr, rng, s.samples(0.2, sr), 900.0, 0.05), s.samples(0.06, sr), 0.25)
    return s.echo(s.soft_clip(x, 1.6), sr, 0.11, 0.2, 0.15)


def object_hit(sr, rng, v):
    """Shell striking a metal object; eight sizes and materials."""
    base = (310.0, 420.0, 520.0, 650.0, 780.0, 940.0, 1150.0, 1400.0)[v - 1]
    shape = "plate" if v % 2 else "bar"
    n = s.samples(0.5, sr)
    x = s.mix([(metal(sr, rng, n, base, 0.18, shape), 0.6),
               (burst(sr, rng, n, 0.006, 3000.0, 0.9), 1.0),
               (thump(sr, n, 200.0, 80.0, 0.05), 0.7)], n)
    return s.soft_clip(x, 1.3)


def wall_broken(sr, rng, v):
    """Masonry cracking: a thud, a crack, then falling rubble."""
    n = s.samples(0.95, sr)
    dust = s.mul(s.lowpass(s.noise(n, rng), sr, 1800.0), s.decay(n, sr, 0.18))
    x = s.mix([(thump(sr, n, 110.0 - 8 * v, 40.0, 0.07), 1.0),
               (burst(sr, rng, n, 0.02, 1200.0 + 250.0 * v, 0.9), 0.9),
               (grains(sr, rng, n, 14 + 3 * v, 0.04, 0.55, (900.0, 4500.0)), 0.9),
               (dust, 0.35)], n)
    return s.soft_clip(x, 1.4)


def flora_hit(sr, rng, v):
    """Shell through leaves: a twig snap and a rustle."""
    n = s.samples(0.55, sr)
    rustle = grains(sr, rng, n, 40 + 10 * v, 0.0, 0.35, (2500.0, 7000.0), (0.004, 0.015))
    snap = burst(sr, rng, n, 0.003, 2200.0 + 500.0 * v, 1.0, "hp")
    leaves = s.mul(s.bandpass(s.noise(n, rng), sr, 3500.0, 0.7),
                   s.envelope([(0.0, 0.0), (0.02, 1.0), (0.4, 0.0)], sr, n))
    return s.mix([(rustle, 1.0), (snap, 0.9), (leaves, 0.25), (thump(sr, n, 160.0, 90.0, 0.03), 0.4)], n)


def explosion(sr, rng, v):
    """Blast: crack, deep boom, a roar that darkens, crackling debris, long rumble."""
    length = (2.6, 3.0, 2.8, 3.4)[v - 1]
    n = s.samples(length, sr)
    sweep = s.exp_ramp(n, 2400.0, 120.0)
    roar = s.mul(s.lowpass(s.brown_noise(n, rng, 0.98), sr, sweep),
                 s.mul(s.envelope([(0.0, 0.0), (0.006, 1.0)], sr, n), s.decay(n, sr, 0.55)))
    rumble = s.mul(s.lowpass(s.brown_noise(n, rng), sr, 220.0), s.decay(n, sr, 0.9 + 0.15 * v))
    x = s.mix([(burst(sr, rng, n, 0.02, 900.0, 0.7, "hp"), 0.7),
               (thump(sr, n, 80.0 - 5.0 * v, 28.0, 0.45), 1.2),
               (roar, 2.0), (rumble, 3.0),
               (s.lowpass(grains(sr, rng, n, 25 + 15 * (v == 3), 0.05, 1.4, (600.0, 3000.0), (0.004, 0.02)),
                          sr, 4000.0), 0.5)], n)
    if v in (2, 4):
        # A second charge goes up a moment later.
        late = s.samples(0.22 if v == 2 else 0.35, sr)
        s.add_into(x, thump(sr, n - late, 65.0, 26.0, 0.5), late, 1.0)
        s.add_into(x, s.mul(s.lowpass(s.brown_noise(n - late, rng, 0.98), sr, 900.0),
                            s.decay(n - late, sr, 0.4)), late, 1.5)
    x = s.soft_clip(s.dc_block(x, sr), 2.2)
    return s.reverb(x, sr, 1.3, 2.2, 0.3, 2500.0)


def player_hit(sr, rng, v):
    """A shell clangs on the player's armour."""
    n = s.samples(0.7, sr)
    x = s.mix([(thump(sr, n, 140.0, 55.0, 0.1), 1.0),
               (metal(sr, rng, n, 185.0, 0.35, "plate"), 0.5),
               (burst(sr, rng, n, 0.008, 2500.0, 0.8), 0.8)], n)
    return s.echo(s.soft_clip(x, 1.5), sr, 0.07, 0.2, 0.15)


def click(sr, rng, pitch):
    """One small metallic click, 50 ms long."""
    n = s.samples(0.05, sr)
    return s.mix([(burst(sr, rng, n, 0.0015, pitch, 1.2), 1.0),
                  (metal(sr, rng, n, pitch * 0.9, 0.012), 0.4)], n)


def empty_magazine(sr, rng, v):
    """The hammer falls on nothing: two dry clicks."""
    out = [0.0] * s.samples(0.16, sr)
    for at, p in ((0.0, 3200.0), (0.07, 2500.0)):
        s.add_into(out, click(sr, rng, p), s.samples(at, sr))
    return out


# Reload mechanics per weapon: ratchet clicks (count, spacing), a servo whine
# (seconds, from and to Hz or None) and the closing clunk (pitch, weight).
RELOADS = {
    "A": (1, 0.05, None, (1700.0, 0.6)),
    "B": (3, 0.045, None, (1300.0, 0.8)),
    "C": (0, 0.0, (0.16, 260.0, 460.0), (520.0, 1.0)),
    "D": (5, 0.032, (0.12, 500.0, 900.0), (1100.0, 0.8)),
}


def reloading(sr, rng, letter):
    clicks, spacing, whine, (clunk_pitch, weight) = RELOADS[letter]
    out = [0.0] * s.samples(0.45, sr)
    t = 0.0
    if whine:
        dur, lo, hi = whine
        n = s.samples(dur, sr)
        tone = s.lowpass(s.saw(s.exp_ramp(n, lo, hi), n, sr), sr, 1500.0)
        s.add_into(out, s.mul(tone, s.envelope([(0.0, 0.0), (0.02, 1.0), (dur, 0.3)], sr, n)), 0, 0.25)
        t = dur
    for k in range(clicks):
        s.add_into(out, click(sr, rng, 3000.0 - 150.0 * k), s.samples(t, sr), 0.7)
        t += spacing
    n = s.samples(0.25, sr)
    clunk = s.mix([(metal(sr, rng, n, clunk_pitch, 0.06), 0.7),
                   (burst(sr, rng, n, 0.004, clunk_pitch * 2.0, 1.0), 0.8),
                   (thump(sr, n, 180.0, 90.0, 0.03), weight)], n)
    s.add_into(out, clunk, s.samples(t + 0.02, sr))
    return out


# ---- pickups and gauges ----------------------------------------------------------------

def award_collected(sr, rng, v):
    """Bright rising chime arpeggio."""
    seq = [(0.07 * i, note, 0.3) for i, note in enumerate((79, 84, 88, 91))]
    x = notes(sr, rng, ins.bell, seq, 1.0)
    sparkle = s.mul(s.highpass(s.noise(len(x), rng), sr, 8000.0), s.decay(len(x), sr, 0.15))
    return s.reverb(s.mix([(x, 1.0), (sparkle, 0.1)]), sr, 0.6, 0.9, 0.25, 7000.0)


def awards_updating(sr, rng, v):
    """The award counter ticks up: two glassy dings."""
    x = notes(sr, rng, ins.glass, [(0.0, 88, 0.2), (0.09, 95, 0.3)], 0.8)
    return s.reverb(x, sr, 0.5, 0.8, 0.2, 7000.0)


def points_collected(sr, rng, v):
    """Coin blip: a short note then a higher held one."""
    n = s.samples(0.28, sr)
    freq = [988.0 if i < s.samples(0.05, sr) else 1319.0 for i in range(n)]
    tone = s.lowpass(s.pulse(freq, n, sr, 0.5), sr, 5000.0)
    return s.mul(tone, s.envelope([(0.0, 1.0), (0.05, 0.8), (0.28, 0.0)], sr, n))


def bar_filling(sr, rng, kind):
    """A gauge refills: electric buzz for energy, a warm swell for health."""
    n = s.samples(0.85, sr)
    env = s.envelope([(0.0, 0.0), (0.05, 1.0), (0.65, 0.9), (0.85, 0.0)], sr, n)
    if kind == "Energy":
        sweep = s.exp_ramp(n, 180.0, 900.0)
        buzz = s.mul(s.saw(sweep, n, sr), s.sine(22.0, n, sr))
        tone = s.bandpass(buzz, sr, [f * 2.5 for f in sweep], 1.5)
    else:
        sweep = s.exp_ramp(n, 330.0, 660.0)
        chord = s.mix([(s.sine(sweep, n, sr), 1.0), (s.sine([f * 1.5 for f in sweep], n, sr), 0.5),
                       (s.sine([f * 2.0 for f in sweep], n, sr), 0.3)], n)
        tone = s.mul(chord, [0.75 + 0.25 * math.sin(s.TWO_PI * 9.0 * i / sr) for i in range(n)])
    return s.mul(tone, env)


def finish_ready(sr, rng, v):
    """The finish opens: a three-note beacon with an echo."""
    x = notes(sr, rng, ins.bell, [(0.0, 84, 0.3), (0.16, 91, 0.3), (0.32, 96, 0.6)], 1.6)
    return s.echo(x, sr, 0.18, 0.35, 0.35)


def weapon_collecting(sr, rng, v):
    """Ammunition crate: two latches then a rising ready tone."""
    out = [0.0] * s.samples(0.7, sr)
    for k in range(2):
        s.add_into(out, click(sr, rng, 2600.0 + 300.0 * k + 100.0 * v), s.samples(0.06 * k, sr))
    root = (67, 69, 72, 74)[v - 1]
    s.add_into(out, notes(sr, rng, ins.bell, [(0.0, root, 0.15), (0.08, root + 7, 0.3)], 0.55),
               s.samples(0.14, sr), 0.8)
    return out


# ---- interface ---------------------------------------------------------------------

def button(sr, rng, v):
    """Short, soft tick."""
    n = s.samples(0.06, sr)
    tone = s.mul(s.sine(s.exp_ramp(n, 1500.0, 900.0), n, sr), s.decay(n, sr, 0.01))
    return s.mix([(tone, 1.0), (burst(sr, rng, n, 0.002, 4000.0, 1.0), 0.4)], n)


def glide_blips(sr, rng, pitches, step, length, wave=0.5):
    """Notes joined by short glides; the shared shape of the toggles and pause cues."""
    n = s.samples(length, sr)
    per = s.samples(step, sr)
    slide = s.samples(0.02, sr)
    freq = []
    prev = pitches[0]
    for f in pitches:
        freq.extend(s.exp_ramp(slide, prev, f) + [f] * (per - slide))
        prev = f
    freq = (freq + [pitches[-1]] * n)[:n]
    tone = s.lowpass(s.pulse(freq, n, sr, wave), sr, 3500.0)
    return s.mul(tone, s.envelope([(0.0, 0.0), (0.005, 1.0), (length * 0.6, 0.7), (length, 0.0)], sr, n))


def unmute(sr, rng, v):
    return glide_blips(sr, rng, (880.0, 1320.0), 0.07, 0.2)


def pause(sr, rng, direction):
    pitches = (880.0, 587.0) if direction == "Activated" else (587.0, 880.0)
    x = glide_blips(sr, rng, pitches, 0.1, 0.32, 0.35)
    n = len(x)
    sweep = s.exp_ramp(n, *((3000.0, 600.0) if direction == "Activated" else (600.0, 3000.0)))
    whoosh = s.mul(s.bandpass(s.noise(n, rng), sr, sweep, 1.0),
                   s.envelope([(0.0, 0.0), (0.12, 1.0), (0.32, 0.0)], sr, n))
    return s.reverb(s.mix([(x, 1.0), (whoosh, 0.3)], n), sr, 0.5, 0.6, 0.2)


def bonus_info(sr, rng, v):
    """Magic shimmer: a major-seventh arpeggio on glass."""
    seq = [(0.06 * i, note, 0.4) for i, note in enumerate((72, 76, 79, 83, 84))]
    x = notes(sr, rng, ins.glass, seq, 1.3)
    return s.reverb(x, sr, 0.8, 1.2, 0.35, 6000.0)


# ---- stings ----------------------------------------------------------------------------

def jingle(sr, rng, parts, length, drums=(), space=0.3):
    """Several voices and drum hits, mixed and given a room."""
    out = [0.0] * s.samples(length, sr)
    for voice, seq, gain in parts:
        s.add_into(out, notes(sr, rng, voice, seq, length), 0, gain)
    for drum, at, tone, gain in drums:
        s.add_into(out, drum(sr, rng, tone), s.samples(at, sr), gain)
    return s.reverb(out, sr, 1.0, 1.5, space, 5000.0)


def chord(start, dur, pitches):
    return [(start, p, dur) for p in pitches]


def win(sr, rng, v):
    if v == 1:
        brass = [(0.0, 72, 0.12), (0.14, 76, 0.12), (0.28, 79, 0.12)] + chord(0.42, 0.8, (72, 76, 79, 84))
        return jingle(sr, rng, [(ins.brass, brass, 0.5), (ins.bell, [(0.42, 96, 0.5)], 0.2)], 1.8,
                      [(ins.snare, 0.42, 1.0, 0.5), (ins.crash, 0.42, 0.8, 0.15)])
    brass = ([(0.12 * i, 67, 0.09) for i in range(3)] + [(0.36, 72, 0.3), (0.7, 74, 0.12), (0.84, 76, 0.12)]
             + chord(0.98, 1.1, (72, 76, 79, 84)))
    return jingle(sr, rng, [(ins.brass, brass, 0.5), (ins.bass, [(0.98, 48, 1.0)], 0.4),
                            (ins.bell, [(0.98, 96, 0.6), (1.1, 100, 0.6)], 0.2)], 2.6,
                  [(ins.timpani, 0.0, 1.0, 0.6), (ins.timpani, 0.36, 1.33, 0.6),
                   (ins.crash, 0.98, 1.0, 0.18), (ins.kick, 0.98, 1.0, 0.6)])


def win_best_score(sr, rng, v):
    seq = [(0.06 * i, note, 0.35) for i, note in enumerate((84, 88, 91, 96, 100, 103))]
    return jingle(sr, rng, [(ins.bell, seq, 0.6), (ins.pad, chord(0.3, 0.9, (72, 76, 79)), 0.3)], 1.8,
                  [(ins.crash, 0.3, 0.7, 0.15)], 0.4)


def game_over(sr, rng, v):
    brass = [(0.0, 67, 0.35), (0.4, 66, 0.35), (0.8, 65, 0.35)] + chord(1.2, 1.2, (48, 55, 60, 63))
    return jingle(sr, rng, [(ins.brass, brass, 0.5), (ins.bass, [(1.2, 36, 1.3)], 0.5)], 3.0,
                  [(ins.timpani, 1.2, 0.67, 0.8), (ins.crash, 1.2, 1.2, 0.15)])


def level_not_completed(sr, rng, v):
    brass = [(0.0, 64, 0.35), (0.4, 63, 0.35), (0.8, 62, 0.9)]
    return jingle(sr, rng, [(ins.brass, brass, 0.6), (ins.soft_bass, [(0.8, 38, 0.9)], 0.4)], 2.0,
                  [(ins.tom, 0.8, 0.7, 0.5)])


def intro(sr, rng, v):
    """Level start: a snare roll that swells into a brass hit."""
    roll = [(ins.snare, 0.03 * k, 1.0, 0.1 + 0.4 * k / 20) for k in range(20)]
    hit = chord(0.62, 1.0, (55, 62, 67, 74))
    return jingle(sr, rng, [(ins.brass, hit, 0.45), (ins.bass, [(0.62, 43, 1.0)], 0.5)], 2.2,
                  roll + [(ins.kick, 0.62, 1.0, 0.8), (ins.crash, 0.62, 1.0, 0.18)])


def studio_intro(sr, rng, v):
    """Logo sting: a rising airy swell that lands on a wide chord and a bell."""
    length = 3.0
    n = s.samples(length, sr)
    swell = s.mul(s.bandpass(s.noise(n, rng), sr, s.exp_ramp(n, 300.0, 6000.0), 1.2),
                  s.envelope([(0.0, 0.0), (0.9, 1.0), (1.0, 0.0)], sr, n))
    x = jingle(sr, rng, [(ins.pad, chord(1.0, 1.4, (60, 64, 67, 71, 74)), 0.3),
                         (ins.bell, [(1.0, 84, 1.0), (1.0, 91, 1.0)], 0.3),
                         (ins.soft_bass, [(1.0, 36, 1.4)], 0.4)], length,
               [(ins.timpani, 1.0, 0.67, 0.5)], 0.4)
    return s.mix([(x, 1.0), (swell, 0.15)], n)


# ---- the engine loop -----------------------------------------------------------------

def tank_engine(sr, rng, v):
    """Idle diesel with gearbox whine and tracks. Every component repeats a whole number
    of times in the clip, and noise is filtered around the loop, so it loops without a seam."""
    length = 2.0
    n = s.samples(length, sr)
    firing = 36.0
    # Firing pulses: harmonics of the firing rate with fixed random phases. They reach
    # up into the midrange so that the engine is still heard on a phone's small speaker.
    harmonics = [0.0] * n
    for k in range(1, 31):
        ph = rng.random() * s.TWO_PI
        amp = 1.0 / k
        step = s.TWO_PI * firing * k / sr
        for i in range(n):
            harmonics[i] += amp * math.sin(ph + step * i)
    pulses = [max(0.0, math.sin(s.TWO_PI * firing * i / sr)) ** 3 for i in range(n)]
    raw = s.noise(n, rng)
    rumble = s.bandpass(raw + raw, sr, 450.0, 0.6)[n:]
    growl = s.mul(rumble, pulses)
    whine = s.mix([(s.sine(420.0, n, sr), 1.0), (s.sine(840.0, n, sr), 0.4)], n)
    # Tracks: a faint squeaky tick six times a second, wrapped over the seam.
    tracks = [0.0] * n
    for k in range(12):
        tick = burst(sr, rng, s.samples(0.04, sr), 0.006, 1800.0 + 200.0 * (k % 3), 2.0)
        s.add_into(tracks, tick, int(k * n / 12), 0.5, wrap=True)
    wobble = [1.0 + 0.12 * math.sin(s.TWO_PI * 4.0 * i / sr) + 0.08 * math.sin(s.TWO_PI * 0.5 * i / sr)
              for i in range(n)]
    body = s.mix([(harmonics, 0.5), (growl, 1.5)], n)
    body = s.lowpass(body + body, sr, 1500.0, 1.2)[n:]
    return s.mix([(s.mul(body, wobble), 1.0), (whine, 0.015), (tracks, 0.15)], n)
