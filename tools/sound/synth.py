"""Signal building blocks: oscillators, envelopes, filters, reverb, output.

Signals are plain lists of floats at a given sample rate. Everything random goes
through a random.Random handed in by the caller, so one clip's output never
depends on which other clips were made before it.
"""
import math
import struct
import wave

TWO_PI = 2.0 * math.pi


def samples(seconds, sr):
    return max(1, int(round(seconds * sr)))


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def db_gain(db):
    return 10.0 ** (db / 20.0)


def _series(value, n):
    """A constant or a per-sample list, as a list of length n."""
    if isinstance(value, (int, float)):
        return [float(value)] * n
    return value


# ---- curves -------------------------------------------------------------------

def exp_ramp(n, start, end):
    """Exponential glide between two positive values (pitch sweeps)."""
    if n <= 1:
        return [float(end)] * n
    ratio = math.log(end / start) / (n - 1)
    return [start * math.exp(ratio * i) for i in range(n)]


def decay(n, sr, tau):
    """Exponential decay with time constant tau seconds."""
    k = math.exp(-1.0 / (tau * sr))
    out = []
    v = 1.0
    for _ in range(n):
        out.append(v)
        v *= k
    return out


def envelope(points, sr, n=None):
    """Piecewise linear envelope from (time in seconds, level) points."""
    total = n if n is not None else samples(points[-1][0], sr)
    out = [0.0] * total
    for (t0, v0), (t1, v1) in zip(points, points[1:]):
        i0 = min(total, int(round(t0 * sr)))
        i1 = min(total, int(round(t1 * sr)))
        width = max(1, i1 - i0)
        for i in range(i0, i1):
            out[i] = v0 + (v1 - v0) * (i - i0) / width
    last = points[-1][1]
    for i in range(min(total, int(round(points[-1][0] * sr))), total):
        out[i] = last
    return out


def adsr(n, sr, attack, decay_s, sustain, release):
    """Attack-decay-sustain over n samples, then a release tail appended after them."""
    a = samples(attack, sr)
    d = samples(decay_s, sr)
    r = samples(release, sr)
    out = []
    for i in range(n):
        if i < a:
            out.append(i / a)
        elif i < a + d:
            out.append(1.0 - (1.0 - sustain) * (i - a) / d)
        else:
            out.append(sustain)
    held = out[-1] if out else 0.0
    out.extend(held * (1.0 - i / r) for i in range(r))
    return out


# ---- sources ------------------------------------------------------------------

def noise(n, rng):
    rnd = rng.random
    return [rnd() * 2.0 - 1.0 for _ in range(n)]


def brown_noise(n, rng, leak=0.995):
    """Integrated white noise: a deep rumble source."""
    rnd = rng.random
    out = []
    v = 0.0
    for _ in range(n):
        v = v * leak + (rnd() * 2.0 - 1.0) * 0.1
        out.append(v)
    return out


def sine(freq, n, sr, phase=0.0):
    f = _series(freq, n)
    out = []
    step = TWO_PI / sr
    for i in range(n):
        out.append(math.sin(phase))
        phase += step * f[i]
    return out


def _blep(t, dt):
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def saw(freq, n, sr, phase=0.0):
    """Band-limited sawtooth (polyBLEP)."""
    f = _series(freq, n)
    out = []
    for i in range(n):
        dt = f[i] / sr
        out.append(2.0 * phase - 1.0 - _blep(phase, dt))
        phase += dt
        if phase >= 1.0:
            phase -= 1.0
    return out


def pulse(freq, n, sr, width=0.5, phase=0.0):
    """Band-limited pulse wave (polyBLEP); width 0.5 is a square."""
    f = _series(freq, n)
    out = []
    for i in range(n):
        dt = f[i] / sr
        v = 1.0 if phase < width else -1.0
        v += _blep(phase, dt)
        shifted = phase - width + (1.0 if phase < width else 0.0)
        v -= _blep(shifted, dt)
        out.append(v)
        phase += dt
        if phase >= 1.0:
            phase -= 1.0
    return out


def fm(freq, n, sr, ratio, index):
    """Two-operator FM: a sine carrier phase-modulated by a sine at freq*ratio.
    index may be a per-sample list (a decaying index makes bells and clanks)."""
    f = _series(freq, n)
    idx = _series(index, n)
    out = []
    pc = pm = 0.0
    step = TWO_PI / sr
    for i in range(n):
        out.append(math.sin(pc + idx[i] * math.sin(pm)))
        pc += step * f[i]
        pm += step * f[i] * ratio
    return out


def pluck(freq, n, sr, rng, brightness=0.5, damping=0.996):
    """Karplus-Strong plucked string. The averaging filter delays by half a sample and
    the line is whole samples long; an allpass makes up the remaining fraction, so the
    string is in tune with the other voices."""
    exact = sr / freq - 0.5
    period = max(2, int(exact))
    frac = exact - period
    c = (1.0 - frac) / (1.0 + frac)
    rnd = rng.random
    line = [rnd() * 2.0 - 1.0 for _ in range(period)]
    # A softer excitation for a darker string.
    for _ in range(int((1.0 - brightness) * 4)):
        line = [(line[i] + line[i - 1]) * 0.5 for i in range(period)]
    out = []
    idx = 0
    prev = ap_in = ap_out = 0.0
    for _ in range(n):
        cur = line[idx]
        out.append(cur)
        avg = damping * 0.5 * (cur + prev)
        ap_out = c * avg + ap_in - c * ap_out
        ap_in = avg
        line[idx] = ap_out
        prev = cur
        idx += 1
        if idx == period:
            idx = 0
    return out


def modal(partials, n, sr, rng=None):
    """Sum of decaying sine partials: (frequency, amplitude, decay seconds)."""
    out = [0.0] * n
    for freq, amp, tau in partials:
        if freq >= sr * 0.45:
            continue
        ph = rng.random() * TWO_PI if rng else 0.0
        step = TWO_PI * freq / sr
        k = math.exp(-1.0 / (tau * sr))
        a = amp
        for i in range(n):
            out[i] += a * math.sin(ph + step * i)
            a *= k
            if a < 1e-5:
                break
    return out


# ---- arithmetic ---------------------------------------------------------------

def mul(x, y):
    return [a * b for a, b in zip(x, y)]


def scale(x, g):
    return [a * g for a in x]


def add_into(dest, src, offset=0, gain=1.0, wrap=False):
    """Mixes src into dest at offset; with wrap the overhang continues at the start."""
    n = len(dest)
    for i, v in enumerate(src):
        j = offset + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dest[j] += v * gain
    return dest


def mix(parts, n=None):
    total = n if n is not None else max(len(p) for p, _ in parts)
    out = [0.0] * total
    for p, g in parts:
        add_into(out, p, 0, g)
    return out


def soft_clip(x, drive=1.0):
    norm = math.tanh(drive)
    return [math.tanh(v * drive) / norm for v in x]


def fade(x, sr, fade_in=0.0, fade_out=0.005):
    n = len(x)
    a = min(n, samples(fade_in, sr)) if fade_in > 0 else 0
    b = min(n, samples(fade_out, sr)) if fade_out > 0 else 0
    out = list(x)
    for i in range(a):
        out[i] *= i / a
    for i in range(b):
        out[n - 1 - i] *= i / b
    return out


# ---- filters ------------------------------------------------------------------

def svf(x, sr, cutoff, q=0.707, mode="lp"):
    """Zero-delay state-variable filter; cutoff may be a per-sample list."""
    n = len(x)
    k = 1.0 / q
    limit = sr * 0.45
    varying = not isinstance(cutoff, (int, float))

    def coeffs(fc):
        g = math.tan(math.pi * min(max(fc, 10.0), limit) / sr)
        a1 = 1.0 / (1.0 + g * (g + k))
        return a1, g * a1, g * g * a1

    a1, a2, a3 = coeffs(cutoff[0] if varying else cutoff)
    ic1 = ic2 = 0.0
    out = []
    for i in range(n):
        if varying and (i & 7) == 0:
            a1, a2, a3 = coeffs(cutoff[i])
        v0 = x[i]
        v3 = v0 - ic2
        v1 = a1 * ic1 + a2 * v3
        v2 = ic2 + a2 * ic1 + a3 * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if mode == "lp":
            out.append(v2)
        elif mode == "bp":
            out.append(v1)
        else:
            out.append(v0 - k * v1 - v2)
    return out


def lowpass(x, sr, cutoff, q=0.707):
    return svf(x, sr, cutoff, q, "lp")


def highpass(x, sr, cutoff, q=0.707):
    return svf(x, sr, cutoff, q, "hp")


def bandpass(x, sr, cutoff, q=2.0):
    return svf(x, sr, cutoff, q, "bp")


def dc_block(x, sr, cutoff=25.0):
    r = math.exp(-TWO_PI * cutoff / sr)
    out = []
    px = py = 0.0
    for v in x:
        py = v - px + r * py
        px = v
        out.append(py)
    return out


# ---- delays and reverb --------------------------------------------------------
# The recurrences below only look back a whole delay, so they run a delay-long
# block at a time: much faster than a sample loop in Python.

def _comb(x, delay, feedback):
    y = list(x)
    n = len(y)
    for start in range(delay, n, delay):
        end = min(start + delay, n)
        y[start:end] = [a + feedback * b for a, b in zip(y[start:end], y[start - delay:end - delay])]
    return y


def _allpass(x, delay, g):
    n = len(x)
    y = [-g * v for v in x[:delay]]
    for start in range(delay, n, delay):
        end = min(start + delay, n)
        y.extend(-g * a + b + g * c for a, b, c in
                 zip(x[start:end], x[start - delay:end - delay], y[start - delay:end - delay]))
    return y[:n]


def echo(x, sr, delay_s, feedback, wet):
    d = samples(delay_s, sr)
    delayed = [0.0] * d + x[:-d] if d < len(x) else [0.0] * len(x)
    tail = _comb(delayed, d, feedback)
    return [a + wet * b for a, b in zip(x, tail)]


def reverb(x, sr, size=1.0, decay_s=1.6, wet=0.25, tone=5000.0, circular=False):
    """Schroeder reverb: parallel combs then serial allpasses, darkened by a lowpass.
    circular treats x as one period of a loop, so the tail flows over the seam."""
    n = len(x)
    src = x + x if circular else x
    combs = (0.0297, 0.0371, 0.0411, 0.0437)
    acc = [0.0] * len(src)
    for c in combs:
        d = max(1, int(c * size * sr))
        g = 10.0 ** (-3.0 * c * size / decay_s)
        for i, v in enumerate(_comb(src, d, g)):
            acc[i] += v
    for d_s, g in ((0.005, 0.7), (0.0017, 0.7)):
        acc = _allpass(acc, max(1, int(d_s * sr)), g)
    acc = lowpass(acc, sr, tone)
    if circular:
        acc = acc[n:]
    w = wet / len(combs)
    return [a + w * b for a, b in zip(x, acc)]


# ---- measuring and output -------------------------------------------------------

def peak(x):
    return max(abs(v) for v in x) if x else 0.0


def rms(x):
    return math.sqrt(sum(v * v for v in x) / len(x)) if x else 0.0


def loudest_window_rms(x, sr, window=0.05):
    """RMS of the loudest window: loudness of short sounds regardless of their tail."""
    w = max(1, samples(window, sr))
    if len(x) <= w:
        return rms(x)
    sq = [v * v for v in x]
    acc = sum(sq[:w])
    best = acc
    for i in range(w, len(sq)):
        acc += sq[i] - sq[i - w]
        if acc > best:
            best = acc
    return math.sqrt(max(best, 0.0) / w)


def normalise(x, sr, target_db, measure="window", peak_db=-1.0):
    """Gain to the target loudness, but never above the peak ceiling."""
    level = rms(x) if measure == "whole" else loudest_window_rms(x, sr)
    top = peak(x)
    if level <= 0.0 or top <= 0.0:
        raise ValueError("silent signal")
    gain = min(db_gain(target_db) / level, db_gain(peak_db) / top)
    return [v * gain for v in x]


def to_pcm16(x):
    out = []
    for v in x:
        s = int(math.floor(v * 32767.0 + 0.5))
        out.append(32767 if s > 32767 else (-32767 if s < -32767 else s))
    return out


def write_wav(path, x, sr):
    pcm = to_pcm16(x)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(struct.pack("<%dh" % len(pcm), *pcm))


def read_wav(path):
    """(samples as floats, sample rate, channels) of a 16-bit PCM file."""
    with wave.open(str(path), "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError("%s: not 16-bit PCM" % path)
        sr, ch, n = w.getframerate(), w.getnchannels(), w.getnframes()
        raw = w.readframes(n)
    data = struct.unpack("<%dh" % (len(raw) // 2), raw)
    return [v / 32768.0 for v in data], sr, ch
