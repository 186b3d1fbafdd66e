"""Step sequencer and the composed loops of the start panel and the five themes.

A tune is a bar-wise chord progression in a scale, a hand-written lead melody in
scale degrees, and per-bar step patterns (16 steps a bar) for bass, arpeggio and
drums. Every note is written modulo the loop length, so whatever rings past the
last bar sounds over the first one, and the reverb runs around the loop too:
the file repeats without a seam.
"""
from dataclasses import dataclass, field

import instruments as ins
import synth as s

STEPS = 16
MAJOR = (0, 2, 4, 5, 7, 9, 11)
DORIAN = (0, 2, 3, 5, 7, 9, 10)
LYDIAN = (0, 2, 4, 6, 7, 9, 11)
PHRYGIAN_DOMINANT = (0, 1, 4, 5, 7, 8, 10)
HARMONIC_MINOR = (0, 2, 3, 5, 7, 8, 11)
VELOCITY = {"x": 1.0, "o": 0.55}


@dataclass
class Track:
    voice: object
    pattern: str = ""      # bass: R root, F fifth, O octave; arpeggio: digits index chord tones
    gain: float = 1.0
    send: float = 0.0      # share into the reverb
    octave: int = 0        # semitones relative to the tune's root


@dataclass
class Tune:
    bpm: float
    root: int              # midi note of the tonic in the lead's register
    scale: tuple
    chords: list           # chord root as a scale degree, one per bar
    melody: str            # "degree:steps" tokens, "-" rests; see parse_melody
    lead: Track
    bass: Track
    pad: Track = None
    arp: Track = None
    drums: dict = field(default_factory=dict)   # drum -> (pattern, gain, tone)
    fills: dict = field(default_factory=dict)   # drum -> pattern on every fourth bar
    space: float = 0.3                          # reverb wet level
    decay: float = 1.8


def degree_note(tune, degree, octave=0):
    oct_, step = divmod(degree, len(tune.scale))
    return tune.root + octave + 12 * oct_ + tune.scale[step]


def parse_melody(text):
    """[(start step, degree or None, length in steps)] of 'degree:steps' tokens."""
    events = []
    at = 0
    for token in text.split():
        degree, length = token.split(":")
        events.append((at, None if degree == "-" else int(degree), int(length)))
        at += int(length)
    return events, at


def chord_tones(tune, bar, octave):
    d = tune.chords[bar]
    return [degree_note(tune, d + k, octave) for k in (0, 2, 4, 7)]


def render(tune, sr, rng):
    step = int(round(sr * 60.0 / tune.bpm / 4.0))
    bars = len(tune.chords)
    n = bars * STEPS * step
    dry = [0.0] * n
    wet = [0.0] * n

    def place(track, note, at, steps, velocity=1.0):
        tone = track.voice(s.midi_hz(note), steps * step / sr, sr, rng)
        gain = track.gain * velocity * (0.92 + 0.08 * rng.random())
        s.add_into(dry, tone, at * step, gain * (1.0 - track.send), wrap=True)
        s.add_into(wet, tone, at * step, gain * track.send, wrap=True)

    events, total = parse_melody(tune.melody)
    if total != bars * STEPS:
        raise ValueError("melody spans %d steps, the progression %d" % (total, bars * STEPS))
    for at, degree, length in events:
        if degree is not None:
            place(tune.lead, degree_note(tune, degree, tune.lead.octave), at, length)

    for bar in range(bars):
        first = bar * STEPS
        if tune.pad:
            for note in chord_tones(tune, bar, tune.pad.octave)[:3]:
                place(tune.pad, note, first, STEPS)
        for track, pick in ((tune.bass, _bass_note), (tune.arp, _arp_note)):
            if track is None:
                continue
            for i, ch in _hits(track.pattern):
                place(track, pick(tune, bar, track, ch), first + i, _held(track.pattern, i))
        fill_bar = bar % 4 == 3
        for name, (pattern, gain, tone) in tune.drums.items():
            pattern = tune.fills.get(name, pattern) if fill_bar else pattern
            drum = getattr(ins, name)
            for i, ch in enumerate(pattern):
                if ch in VELOCITY:
                    hit = drum(sr, rng, tone)
                    s.add_into(dry, hit, (first + i) * step, gain * VELOCITY[ch], wrap=True)
                    s.add_into(wet, hit, (first + i) * step, gain * VELOCITY[ch] * 0.15, wrap=True)

    room = s.reverb(wet, sr, 1.2, tune.decay, 1.0, 4500.0, circular=True)
    out = [a + b for a, b in zip(dry, room)]
    return s.soft_clip(s.scale(out, 1.0 / max(s.peak(out), 1e-9)), 1.2)


def _hits(pattern):
    return [(i, ch) for i, ch in enumerate(pattern) if ch not in ".-"]


def _held(pattern, i):
    """A note lasts its own step and every '-' after it."""
    length = 1
    while i + length < len(pattern) and pattern[i + length] == "-":
        length += 1
    return length


def _bass_note(tune, bar, track, ch):
    d = tune.chords[bar] + {"R": 0, "F": 4, "O": 7}[ch]
    return degree_note(tune, d, track.octave)


def _arp_note(tune, bar, track, ch):
    return chord_tones(tune, bar, track.octave)[int(ch)]


# ---- the tunes ---------------------------------------------------------------------

TUNES = {
    # Start panel: a bright march in C.
    "Start Panel": Tune(
        bpm=120, root=60, scale=MAJOR,
        chords=[0, 4, 5, 3, 0, 4, 5, 3, 3, 4, 2, 5, 3, 4, 0, 0],
        melody=("0:4 2:2 4:2 7:6 4:2  6:4 4:4 1:6 -:2  5:4 4:2 5:2 7:4 9:4  7:6 5:2 3:4 2:4 "
                "0:4 2:2 4:2 7:6 9:2  8:4 6:4 4:8  9:4 7:2 9:2 11:4 9:4  10:4 9:4 8:4 7:4 "
                "5:6 3:2 5:4 7:4  8:6 6:2 4:8  6:4 4:4 2:4 4:4  5:8 -:4 4:2 5:2 "
                "7:4 5:4 3:4 5:4  8:4 6:4 4:4 8:4  7:12 -:4  -:8 4:2 5:2 6:2 4:2"),
        lead=Track(ins.brass, gain=0.5, send=0.3),
        bass=Track(ins.bass, "R---R---F---R-O-", 0.8, 0.0, -24),
        pad=Track(ins.pad, gain=0.12, send=0.5, octave=-12),
        drums={"kick": ("x.......x.......", 0.7, 1.0), "snare": ("....x.......x..o", 0.35, 1.0),
               "hat": ("x.o.x.o.x.o.x.o.", 0.12, 1.0)},
        fills={"snare": ("....x.......xoxx", 0.35, 1.0)}),
    # A, green grassland: bouncy, major pentatonic.
    "A": Tune(
        bpm=126, root=67, scale=MAJOR,
        chords=[0, 3, 5, 4, 0, 3, 4, 0, 5, 3, 0, 4, 3, 4, 0, 0],
        melody=("4:2 4:2 5:2 4:2 2:4 0:4  2:2 4:2 5:4 7:4 5:4  4:4 2:2 4:2 5:4 4:4  1:6 2:2 1:4 -:4 "
                "4:2 4:2 5:2 4:2 7:4 9:4  9:2 8:2 7:4 5:8  8:4 7:2 5:2 4:4 1:4  0:8 -:8 "
                "2:4 4:4 7:2 5:2 4:4  5:6 4:2 2:4 0:4  2:2 4:2 7:4 9:4 7:4  8:8 -:4 4:4 "
                "5:4 7:4 9:4 7:4  8:4 7:2 5:2 4:8  7:12 -:4  -:4 2:2 4:2 5:2 4:2 2:4"),
        lead=Track(ins.lead, gain=0.15, send=0.3),
        bass=Track(ins.bass, "R--R--F-R--R-O--", 0.75, 0.0, -24),
        pad=Track(ins.pad, gain=0.11, send=0.5, octave=-12),
        arp=Track(ins.string, "0.1.2.1.3.1.2.1.", 0.35, 0.3, -12),
        drums={"kick": ("x.....x...x.....", 0.7, 1.0), "snare": ("....x.......x...", 0.35, 1.0),
               "hat": ("..x...x...x...x.", 0.15, 1.0), "shaker": ("xoxoxoxoxoxoxoxo", 0.06, 1.0)},
        fills={"snare": ("....x.......x.oo", 0.35, 1.0)}),
    # B, desert: phrygian dominant, oud over a goblet-drum rhythm.
    "B": Tune(
        bpm=100, root=64, scale=PHRYGIAN_DOMINANT,
        chords=[0, 0, 1, 0, 3, 3, 1, 0, 6, 1, 0, 0],
        melody=("0:2 1:2 2:4 1:2 0:2 -:4  4:3 3:1 2:2 1:2 2:4 -:4  1:2 2:2 3:4 5:4 3:4  2:2 1:2 0:8 -:4 "
                "3:2 4:2 5:4 4:2 3:2 5:4  7:4 6:2 5:2 4:8  5:2 6:2 5:2 4:2 3:4 1:4  2:4 1:4 0:8 "
                "6:4 5:2 6:2 8:4 6:4  5:2 3:2 1:4 3:4 5:4  4:2 2:2 1:2 2:2 4:4 7:4  7:2 5:1 4:1 2:2 1:2 0:8"),
        lead=Track(ins.oud, gain=0.85, send=0.3),
        bass=Track(ins.soft_bass, "R-------R---F---", 0.85, 0.0, -24),
        pad=Track(ins.pad, gain=0.1, send=0.6, octave=-12),
        drums={"doum": ("x.......x.......", 0.7, 1.0), "tek": ("..x...x.....x.o.", 0.45, 1.0),
               "shaker": ("xoxoxoxoxoxoxoxo", 0.08, 1.0)},
        fills={"tek": ("..x...x...xoxoxx", 0.45, 1.0)},
        space=0.35, decay=2.2),
    # C, autumn forest: dorian, plucked and wistful.
    "C": Tune(
        bpm=92, root=69, scale=DORIAN,
        chords=[0, 3, 0, 3, 2, 6, 3, 0, 2, 6, 4, 0],
        melody=("4:6 2:2 0:8  1:4 3:4 5:6 3:2  4:4 7:4 6:4 4:4  5:8 3:4 -:4 "
                "4:4 2:4 4:2 6:2 7:4  6:6 4:2 1:8  3:4 5:4 7:4 5:4  4:12 -:4 "
                "7:4 9:4 8:2 7:2 6:4  6:6 8:2 6:4 4:4  4:4 6:4 8:4 6:2 4:2  2:4 1:4 0:8"),
        lead=Track(ins.lead, gain=0.11, send=0.35, octave=-12),
        bass=Track(ins.soft_bass, "R-------F-------", 0.9, 0.0, -24),
        pad=Track(ins.pad, gain=0.11, send=0.6, octave=-12),
        arp=Track(ins.string, "0.2.3.2.1.2.3.2.", 0.4, 0.35, -12),
        drums={"kick": ("x.........x.....", 0.6, 1.0), "tek": ("....x.......x...", 0.25, 1.3),
               "shaker": ("..x...x...x...x.", 0.08, 1.0)},
        space=0.4, decay=2.4),
    # D, snow: lydian glass bells, sparse and airy.
    "D": Tune(
        bpm=96, root=65, scale=LYDIAN,
        chords=[0, 1, 0, 1, 5, 1, 4, 0, 2, 1, 5, 4],
        melody=("4:4 2:4 4:4 7:4  8:6 5:2 3:8  7:4 6:2 4:2 2:8  3:4 5:4 8:8 "
                "9:6 7:2 5:8  8:4 5:4 3:4 1:4  6:6 4:2 1:4 4:4  2:8 0:4 -:4 "
                "9:4 6:4 4:4 6:4  8:4 5:4 3:8  7:4 5:4 2:4 5:4  6:4 4:4 1:4 -:4"),
        lead=Track(ins.glass, gain=0.28, send=0.45, octave=12),
        bass=Track(ins.soft_bass, "R-----------F---", 0.8, 0.0, -24),
        pad=Track(ins.pad, gain=0.1, send=0.7, octave=-12),
        arp=Track(ins.string, "0.1.2.3.2.1.0.1.", 0.28, 0.5, 0),
        drums={"kick": ("x.......x.......", 0.45, 1.0), "shaker": ("x.ox.ox.x.ox.ox.", 0.07, 1.3)},
        space=0.5, decay=3.0),
    # E, volcanic works: harmonic minor, driven bass, struck metal.
    "E": Tune(
        bpm=132, root=62, scale=HARMONIC_MINOR,
        chords=[0, 0, 5, 4, 0, 3, 5, 4, 3, 3, 0, 0, 5, 3, 4, 4],
        melody=("0:2 0:2 2:2 4:4 2:2 0:4  4:6 5:2 4:4 2:4  5:4 7:4 9:4 7:4  6:6 4:2 1:8 "
                "0:2 0:2 2:2 4:4 2:2 0:4  3:4 5:4 7:6 5:2  9:4 8:4 7:4 5:4  6:4 4:4 6:4 8:4 "
                "10:6 9:2 7:8  8:2 7:2 5:4 3:8  7:4 4:4 2:4 4:4  7:12 -:4 "
                "5:2 5:2 7:2 9:4 7:2 5:4  3:2 3:2 5:2 7:4 5:2 3:4  6:4 8:4 11:8  8:4 6:4 4:4 6:4"),
        lead=Track(ins.brass, gain=0.45, send=0.25),
        bass=Track(ins.grit_bass, "R.RR.RR.R.RR.RFO", 0.65, 0.0, -24),
        pad=Track(ins.pad, gain=0.12, send=0.5, octave=-12),
        drums={"kick": ("x...x...x...x...", 0.6, 0.9), "snare": ("....x.......x...", 0.4, 0.9),
               "clank": ("..x...o...x..o.x", 0.2, 1.0), "hat": ("xoxoxoxoxoxoxoxo", 0.1, 1.0)},
        fills={"snare": ("....x.......xxxx", 0.4, 0.9)},
        space=0.25, decay=1.6),
}
