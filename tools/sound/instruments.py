"""Playable voices and drums shared by the tunes and the jingles.

A voice renders one note: voice(freq, seconds, sr, rng) -> samples, the release
tail included. A drum renders one hit: drum(sr, rng, tone) -> samples.
"""
import math

import synth as s


# ---- pitched voices -------------------------------------------------------------

def _vibrato(freq, n, sr, depth=0.006, rate=5.5, delay=0.15):
    onset = s.samples(delay, sr)
    step = s.TWO_PI * rate / sr
    return [freq * (1.0 + depth * min(1.0, i / onset) * math.sin(step * i)) if onset else freq
            for i in range(n)]


def lead(freq, dur, sr, rng, width=0.3, bright=3.0):
    """Pulse lead with delayed vibrato and a filter that closes after the attack."""
    n = s.samples(dur, sr)
    env = s.adsr(n, sr, 0.01, 0.12, 0.7, 0.08)
    total = len(env)
    osc = s.pulse(_vibrato(freq, total, sr), total, sr, width)
    cut = [freq * (1.5 + bright * e) for e in env]
    return s.mul(s.lowpass(osc, sr, cut), env)


def brass(freq, dur, sr, rng):
    """Two detuned saws whose filter opens with the swell of the note."""
    n = s.samples(dur, sr)
    env = s.adsr(n, sr, 0.04, 0.2, 0.8, 0.15)
    total = len(env)
    vib = _vibrato(freq, total, sr, 0.004, 5.0, 0.25)
    osc = s.mix([(s.saw(vib, total, sr), 0.5),
                 (s.saw([f * 1.004 for f in vib], total, sr, 0.3), 0.5)], total)
    cut = [freq * (1.0 + 5.0 * e) + 200.0 for e in env]
    return s.mul(s.lowpass(osc, sr, cut, 0.9), env)


def pad(freq, dur, sr, rng):
    """Slow detuned saw pad, dark, for sustained chords."""
    n = s.samples(dur, sr)
    env = s.adsr(n, sr, 0.25, 0.3, 0.8, 0.4)
    total = len(env)
    osc = s.mix([(s.saw(freq * 0.996, total, sr, rng.random()), 0.4),
                 (s.saw(freq * 1.005, total, sr, rng.random()), 0.4),
                 (s.sine(freq * 0.5, total, sr), 0.3)], total)
    return s.mul(s.lowpass(osc, sr, min(3200.0, freq * 4.0)), env)


def bell(freq, dur, sr, rng, ratio=3.5, index=2.5, tau=0.5):
    """FM bell: the modulation index decays faster than the tone."""
    n = s.samples(max(dur, tau * 3.0), sr)
    idx = [index * v for v in s.decay(n, sr, tau * 0.4)]
    tone = s.fm(freq, n, sr, ratio, idx)
    return s.fade(s.mul(tone, s.decay(n, sr, tau)), sr, 0.002, 0.02)


def glass(freq, dur, sr, rng):
    """Glassy chime for snow and sparkles."""
    return bell(freq, dur, sr, rng, ratio=1.41, index=1.6, tau=0.7)


def string(freq, dur, sr, rng, brightness=0.6, damping=0.996):
    """Plucked string, cut at the note's end by a short release."""
    n = s.samples(dur, sr)
    rel = s.samples(0.12, sr)
    tone = s.pluck(freq, n + rel, sr, rng, brightness, damping)
    env = [1.0] * n + [1.0 - i / rel for i in range(rel)]
    return s.mul(tone, env)


def oud(freq, dur, sr, rng):
    """Bright pluck with a slight buzz for the desert."""
    tone = string(freq, dur, sr, rng, 0.9, 0.994)
    return s.soft_clip(tone, 1.8)


def bass(freq, dur, sr, rng, bright=4.0, drive=1.2):
    """Saw bass with a plucky filter envelope and a sine underneath."""
    n = s.samples(dur, sr)
    env = s.adsr(n, sr, 0.005, 0.15, 0.6, 0.05)
    total = len(env)
    fenv = s.decay(total, sr, 0.08)
    osc = s.mix([(s.saw(freq, total, sr), 0.6), (s.sine(freq, total, sr), 0.6)], total)
    cut = [freq * (1.5 + bright * e) for e in fenv]
    tone = s.lowpass(osc, sr, cut, 1.1)
    return s.soft_clip(s.mul(tone, env), drive)


def grit_bass(freq, dur, sr, rng):
    """Overdriven bass for the volcanic works."""
    return bass(freq, dur, sr, rng, bright=7.0, drive=3.0)


def soft_bass(freq, dur, sr, rng):
    """Round, nearly pure bass for the quiet tunes."""
    return bass(freq, dur, sr, rng, bright=1.2, drive=1.0)


# ---- drums ------------------------------------------------------------------------

def kick(sr, rng, tone=1.0):
    n = s.samples(0.35, sr)
    body = s.sine(s.exp_ramp(n, 150.0 * tone, 45.0 * tone), n, sr)
    click = s.highpass(s.noise(n, rng), sr, 2000.0)
    return s.mix([(s.mul(body, s.decay(n, sr, 0.09)), 1.0),
                  (s.mul(click, s.decay(n, sr, 0.003)), 0.3)], n)


def snare(sr, rng, tone=1.0):
    n = s.samples(0.3, sr)
    body = s.sine(s.exp_ramp(n, 260.0 * tone, 180.0 * tone), n, sr)
    rattle = s.bandpass(s.noise(n, rng), sr, 4000.0 * tone, 0.8)
    return s.mix([(s.mul(body, s.decay(n, sr, 0.04)), 0.7),
                  (s.mul(rattle, s.decay(n, sr, 0.07)), 1.0)], n)


def hat(sr, rng, tone=1.0):
    """Closed hat; tone above 2 opens it."""
    n = s.samples(0.05 * tone + 0.03, sr)
    hiss = s.highpass(s.noise(n, rng), sr, 7000.0)
    return s.mul(hiss, s.decay(n, sr, 0.015 * tone))


def shaker(sr, rng, tone=1.0):
    n = s.samples(0.09, sr)
    hiss = s.bandpass(s.noise(n, rng), sr, 6000.0 * tone, 1.2)
    return s.mul(hiss, s.envelope([(0.0, 0.0), (0.02, 1.0), (0.09, 0.0)], sr, n))


def tom(sr, rng, tone=1.0):
    n = s.samples(0.4, sr)
    body = s.sine(s.exp_ramp(n, 180.0 * tone, 110.0 * tone), n, sr)
    return s.mul(body, s.decay(n, sr, 0.12))


def doum(sr, rng, tone=1.0):
    """Deep goblet-drum stroke."""
    n = s.samples(0.45, sr)
    body = s.sine(s.exp_ramp(n, 110.0 * tone, 85.0 * tone), n, sr)
    skin = s.bandpass(s.noise(n, rng), sr, 400.0, 1.5)
    return s.mix([(s.mul(body, s.decay(n, sr, 0.16)), 1.0),
                  (s.mul(skin, s.decay(n, sr, 0.02)), 0.4)], n)


def tek(sr, rng, tone=1.0):
    """Dry rim stroke of the goblet drum."""
    n = s.samples(0.12, sr)
    ring = s.sine(640.0 * tone, n, sr)
    slap = s.bandpass(s.noise(n, rng), sr, 2500.0, 1.2)
    return s.mix([(s.mul(ring, s.decay(n, sr, 0.025)), 0.6),
                  (s.mul(slap, s.decay(n, sr, 0.012)), 1.0)], n)


def clank(sr, rng, tone=1.0):
    """Struck metal for the industrial groove."""
    n = s.samples(0.35, sr)
    base = 420.0 * tone
    ring = s.modal([(base, 0.6, 0.12), (base * 2.76, 0.4, 0.06), (base * 5.4, 0.3, 0.04),
                    (base * 8.93, 0.2, 0.02)], n, sr, rng)
    hit = s.bandpass(s.noise(n, rng), sr, 3000.0, 1.0)
    return s.mix([(ring, 1.0), (s.mul(hit, s.decay(n, sr, 0.006)), 0.6)], n)


def crash(sr, rng, tone=1.0):
    n = s.samples(1.6 * tone, sr)
    wash = s.highpass(s.noise(n, rng), sr, 4500.0)
    return s.mul(wash, s.decay(n, sr, 0.45 * tone))


def timpani(sr, rng, tone=1.0):
    n = s.samples(1.4, sr)
    f = 98.0 * tone
    body = s.modal([(f, 1.0, 0.5), (f * 1.5, 0.5, 0.3), (f * 1.99, 0.3, 0.2)], n, sr, rng)
    thud = s.lowpass(s.noise(n, rng), sr, 600.0)
    return s.mix([(body, 1.0), (s.mul(thud, s.decay(n, sr, 0.03)), 0.5)], n)
