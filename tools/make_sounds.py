#!/usr/bin/env python3
"""Writes the game's sound effects as 16-bit mono 22050 Hz WAV files under content/Audios/.

Every sound is synthesised here from sines, filtered noise and formant resonators; nothing is
recorded or downloaded. Randomness comes from seeded generators, so a run writes the same
bytes every time. Run from the repository root: tools/make_sounds.py [--out DIR]

Sections: helpers (filters, envelopes, writing) · interface sounds · countdown voices ·
world sounds · car sounds (engine, tyres, crashes, nitro) · the list of files.

Loops (GravityLoopUp, Engine/EngineLoop, Tires/Skid) are built periodic: every tone has a whole
number of cycles in the loop, noise is filtered circularly, and repeating events wrap around
the loop's end, so the last sample leads into the first without a click.

Engine/EngineLoop is a four-cylinder four-stroke at ENGINE_BASE_RPM: play it at
pitch = rpm / ENGINE_BASE_RPM.
"""
import argparse
import math
import os
import random
import struct
import wave

RATE = 22050
TAU = 2 * math.pi
ENGINE_BASE_RPM = 3000


# ---------------------------------------------------------------- helpers

def seconds(n):
    return [0.0] * int(round(n * RATE))


def biquad(kind, freq, q):
    """Coefficients (b0, b1, b2, a1, a2) of a low-pass, high-pass or band-pass (0 dB peak)."""
    freq = min(max(freq, 10.0), RATE * 0.45)
    w = TAU * freq / RATE
    cw, sw = math.cos(w), math.sin(w)
    alpha = sw / (2 * q)
    if kind == "lp":
        b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
    elif kind == "hp":
        b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
    else:
        b0, b1, b2 = alpha, 0.0, -alpha
    a0 = 1 + alpha
    return b0 / a0, b1 / a0, b2 / a0, (-2 * cw) / a0, (1 - alpha) / a0


def filt(x, kind, freq, q=0.707, block=32):
    """Filters x; freq may be a number or a function of time in seconds (a sweep)."""
    y = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    c = None
    for i, v in enumerate(x):
        if c is None or (callable(freq) and i % block == 0):
            c = biquad(kind, freq(i / RATE) if callable(freq) else freq, q)
        b0, b1, b2, a1, a2 = c
        out = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, out
        y[i] = out
    return y


def filt_loop(x, kind, freq, q=0.707):
    """Filters a loop as if it had always been playing: the end's state leads into the start."""
    twice = filt(x + x, kind, freq, q)
    return twice[len(x):]


def noise(n, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def mix_into(dst, src, at=0.0, gain=1.0):
    start = int(round(at * RATE))
    for i, v in enumerate(src):
        j = start + i
        if 0 <= j < len(dst):
            dst[j] += gain * v


def decay(n, tau, attack=0.002):
    """An envelope rising over `attack` seconds and falling with time constant `tau`."""
    out = []
    for i in range(n):
        t = i / RATE
        a = min(1.0, t / attack) if attack > 0 else 1.0
        out.append(a * math.exp(-t / tau))
    return out


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def tone(n, freq, phase=0.0):
    """A sine; freq may be a function of time (a glide), integrated sample by sample."""
    out = []
    ph = phase
    for i in range(n):
        f = freq(i / RATE) if callable(freq) else freq
        out.append(math.sin(ph))
        ph += TAU * f / RATE
    return out


def bell(length, freq, tau, partials=((1.0, 1.0), (2.76, 0.45), (5.40, 0.25), (8.93, 0.12))):
    """A struck bell or coin: inharmonic partials, the higher ones dying faster."""
    n = int(length * RATE)
    out = [0.0] * n
    for ratio, amp in partials:
        f = freq * ratio
        if f >= RATE * 0.45:
            continue
        d = tau / ratio ** 0.7
        for i in range(n):
            t = i / RATE
            out[i] += amp * math.sin(TAU * f * t) * math.exp(-t / d) * min(1.0, t / 0.001)
    return out


def fade(x, fade_in=0.002, fade_out=0.01):
    n = len(x)
    a, b = int(fade_in * RATE), int(fade_out * RATE)
    for i in range(min(a, n)):
        x[i] *= i / a
    for i in range(min(b, n)):
        x[n - 1 - i] *= i / b
    return x


def normalise(x, peak):
    top = max(1e-9, max(abs(v) for v in x))
    return [v * peak / top for v in x]


def write(out_dir, name, samples, peak=0.85, loop=False):
    samples = normalise(samples, peak)
    if not loop:
        samples = fade(samples)
    path = os.path.join(out_dir, name + ".wav")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = bytearray()
    for s in samples:
        frames += struct.pack("<h", int(round(max(-1.0, min(1.0, s)) * 32767)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))
    return path


# ---------------------------------------------------------------- interface sounds

def general_click():
    n = int(0.045 * RATE)
    rng = random.Random(11)
    x = mul(tone(n, 2600), decay(n, 0.004, 0.0005))
    body = mul(tone(n, 950), decay(n, 0.010, 0.0005))
    tick = mul(filt(noise(n, rng), "bp", 4200, 1.5), decay(n, 0.002, 0.0002))
    return [a + 0.6 * b + 0.8 * c for a, b, c in zip(x, body, tick)]


def speed_captured():
    """A camera shutter (two clacks) and a two-note chime."""
    rng = random.Random(12)
    out = seconds(1.4)

    def clack(f_ring, tau):
        n = int(0.06 * RATE)
        burst = mul(filt(noise(n, rng), "bp", 3200, 0.9), decay(n, 0.006, 0.0003))
        ring = mul(tone(n, f_ring), decay(n, tau, 0.0005))
        return [a + 0.5 * b for a, b in zip(burst, ring)]

    mix_into(out, clack(1250, 0.012), 0.0, 0.9)
    mix_into(out, clack(980, 0.016), 0.075, 0.7)
    mix_into(out, bell(1.0, 1046.5, 0.35), 0.16, 0.5)   # C6
    mix_into(out, bell(1.05, 1318.5, 0.45), 0.32, 0.55)  # E6
    return out


# ---------------------------------------------------------------- countdown voices

def voice(duration, f0, formants, rng, breath=0.04, onset=None):
    """A voiced syllable from a harmonic source through three formant resonators.

    f0(t) is the pitch in Hz; formants(t) gives ((F1, F2, F3), (g1, g2, g3)) at time t;
    onset, if given, is (seconds, centre Hz[, level]) of a noise consonant before the vowel.
    """
    n = int(duration * RATE)
    pre = int(onset[0] * RATE) if onset else 0
    src = [0.0] * n
    ph = 0.0
    # A fixed set of harmonics (none popping in or out as the pitch moves), all below 6 kHz.
    harmonics = int(5000 / max(f0(0.0), f0(duration)))
    for i in range(pre, n):
        t = (i - pre) / RATE
        f = f0(t) * (1 + 0.006 * math.sin(TAU * 5.5 * t))
        ph += TAU * f / RATE
        src[i] = sum(math.sin(k * ph) / k ** 1.1 for k in range(1, harmonics + 1))
    asp = filt(noise(n, rng), "hp", 1200)
    for i in range(pre, n):
        src[i] += breath * 6 * asp[i]
    out = [0.0] * n
    for band in range(3):
        freq = lambda t, b=band: formants(max(0.0, t - pre / RATE))[0][b]
        res = filt(src, "bp", freq, q=6.0 + 2 * band, block=64)
        for i in range(n):
            out[i] += res[i] * formants(max(0.0, (i - pre) / RATE))[1][band]
    vowel_len = n - pre
    for i in range(pre, n):
        t = (i - pre) / RATE
        out[i] *= min(1.0, t / 0.025) * min(1.0, (vowel_len - (i - pre)) / (0.12 * RATE))
    out = normalise(out, 1.0)
    if onset:
        # The consonant sits well under the vowel, as it does in speech.
        m = int(onset[0] * RATE)
        burst = normalise(filt(noise(m, rng), "bp", onset[1], 1.2), 1.0)
        env = [min(1.0, i / (0.004 * RATE)) * (1 - i / m) ** 0.5 for i in range(m)]
        mix_into(out, mul(burst, env), 0.0, onset[2] if len(onset) > 2 else 0.3)
    return out


def lerp3(a, b, u):
    u = min(1.0, max(0.0, u))
    return tuple(x + (y - x) * u for x, y in zip(a, b))


def say_three():
    rng = random.Random(21)
    r_, ee = (420, 1150, 1600), (290, 2250, 2950)
    gains = lambda t: (1.0, 0.8, 0.4)
    return voice(0.52, lambda t: 150 - 40 * t, lambda t: (lerp3(r_, ee, t / 0.08), gains(t)), rng,
                 onset=(0.08, 6000))


def say_two():
    rng = random.Random(22)
    oo_a, oo_b = (330, 950, 2250), (300, 780, 2200)
    return voice(0.5, lambda t: 145 - 55 * t, lambda t: (lerp3(oo_a, oo_b, t / 0.3), (1.0, 0.4, 0.12)), rng,
                 onset=(0.035, 3800))


def say_one():
    rng = random.Random(23)
    w, uh, n_ = (300, 700, 2200), (640, 1190, 2400), (260, 1500, 2500)

    def formants(t):
        if t < 0.14:
            return lerp3(w, uh, t / 0.14), (1.0, 0.5, 0.2)
        return lerp3(uh, n_, (t - 0.26) / 0.06), (1.0, 0.35 if t < 0.26 else 0.15, 0.1)
    return voice(0.5, lambda t: 140 - 50 * t, formants, rng)


def say_go():
    rng = random.Random(24)
    oh, oo = (520, 920, 2450), (360, 760, 2300)
    return voice(0.62, lambda t: 175 + 25 * math.sin(math.pi * min(1.0, t / 0.55)) - 30 * t,
                 lambda t: (lerp3(oh, oo, (t - 0.2) / 0.3), (1.0, 0.5, 0.2)), rng, onset=(0.018, 1800))


# ---------------------------------------------------------------- world sounds

def gravity_down():
    """A falling sweep with a dropping whoosh under it."""
    rng = random.Random(31)
    n = int(1.25 * RATE)
    f = lambda t: 90 + 430 * math.exp(-t / 0.35)
    a = tone(n, f)
    b = tone(n, lambda t: 2 * f(t) * (1 + 0.01 * math.sin(TAU * 6 * t)))
    whoosh = filt(noise(n, rng), "lp", lambda t: 300 + 2700 * math.exp(-t / 0.3), 1.2)
    env = [min(1.0, i / (0.03 * RATE)) * math.exp(-(i / RATE) / 0.55) for i in range(n)]
    return [e * (0.7 * x + 0.25 * y + 0.5 * w) for e, x, y, w in zip(env, a, b, whoosh)]


def gravity_loop_up(length=2.0):
    """An endlessly rising hum (a Shepard glissando, one octave a loop) over a steady drone.

    Partial k glides as f(t) = base * 2^(k + t/length), so its phase is
    2 pi m (2^(k + t/length) - 2^k) with m = base * length / ln 2. With m whole, every partial
    ends the loop on whole cycles at the frequency (and phase 0) the next one starts with; a
    bell curve over log frequency keeps the lowest and highest partials silent.
    """
    n = int(round(length * RATE))
    m = 40
    base = m * math.log(2) / length  # about 13.9 Hz
    centre, width = math.log2(220), 1.1
    out = [0.0] * n
    for k in range(11):
        for i in range(n):
            octave = k + i / RATE / length
            f = base * 2 ** octave
            if f >= RATE * 0.45:
                break
            amp = math.exp(-((math.log2(f) - centre) / width) ** 2 / 2)
            out[i] += amp * math.sin(TAU * m * (2 ** octave - 2 ** k))
    for i in range(n):
        t = i / RATE
        out[i] += 0.45 * math.sin(TAU * 55 * t) + 0.2 * math.sin(TAU * 110 * t + 0.7)
        out[i] *= 0.85 + 0.15 * math.sin(TAU * 1.0 * t)  # a slow swell, twice a loop
    return out


def crash_human(seed, f_start, f_end, vowel, length):
    """A body thud and a short grunt."""
    rng = random.Random(seed)
    n = int(length * RATE)
    out = [0.0] * n
    thud = mul(tone(n, lambda t: 45 + 40 * math.exp(-t / 0.03)), decay(n, 0.07, 0.001))
    mix_into(out, thud, 0.0, 0.9)
    knock = mul(filt(noise(n, rng), "lp", 900), decay(n, 0.025, 0.0005))
    mix_into(out, knock, 0.0, 0.8)
    grunt_len = length - 0.05
    g = voice(grunt_len, lambda t: f_start + (f_end - f_start) * min(1.0, t / grunt_len),
              lambda t: (vowel, (1.0, 0.45, 0.15)), rng, breath=0.12)
    env = [math.exp(-(i / RATE) / (grunt_len * 0.45)) for i in range(len(g))]
    mix_into(out, mul(g, env), 0.04, 0.55)
    return out


# ---------------------------------------------------------------- pick-ups

def pickup_cash():
    """A register's cha-ching: a brushed noise hit, then two coin rings."""
    rng = random.Random(41)
    out = seconds(0.7)
    n = int(0.05 * RATE)
    mix_into(out, mul(filt(noise(n, rng), "bp", 5200, 1.0), decay(n, 0.012, 0.001)), 0.0, 0.6)
    mix_into(out, bell(0.6, 2637.0, 0.18), 0.05, 0.5)  # E7
    mix_into(out, bell(0.55, 3136.0, 0.2), 0.13, 0.55)  # G7
    return out


def pickup_diamond():
    """A rising sparkle: four bell notes and glitter."""
    rng = random.Random(42)
    out = seconds(1.1)
    for i, f in enumerate((1046.5, 1318.5, 1568.0, 2093.0)):
        mix_into(out, bell(0.8, f, 0.3, ((1.0, 1.0), (2.0, 0.3), (3.01, 0.15))), 0.07 * i, 0.45)
    for _ in range(24):
        at = rng.uniform(0.05, 0.75)
        f = rng.uniform(5500, 9500)
        n = int(0.03 * RATE)
        mix_into(out, mul(tone(n, f), decay(n, 0.006, 0.0005)), at, 0.12)
    return out


# ---------------------------------------------------------------- car sounds

def engine_loop(length=1.0, cylinders=4):
    """The engine at ENGINE_BASE_RPM: a firing pulse per cylinder stroke, wrapped around the loop."""
    rng = random.Random(51)
    n = int(round(length * RATE))
    firing = ENGINE_BASE_RPM / 60.0 * cylinders / 2  # firings per second (four-stroke)
    events = int(round(firing * length))
    out = [0.0] * n
    # Each cylinder sounds a little different; that unevenness gives the engine its burble.
    cyl_gain = [1.0, 0.82, 0.93, 0.76][:cylinders]
    resonances = ((170.0, 0.008, 1.0), (410.0, 0.004, 0.55), (1150.0, 0.0015, 0.25))
    pulse_len = int(0.035 * RATE)
    for e in range(events):
        start = e * n / events + rng.uniform(-1.5, 1.5)
        gain = cyl_gain[e % cylinders] * rng.uniform(0.92, 1.08)
        base = int(math.floor(start))
        frac = start - base
        for j in range(pulse_len):
            t = (j - frac) / RATE
            if t < 0:
                continue
            v = sum(a * math.sin(TAU * f * t) * math.exp(-t / d) for f, d, a in resonances)
            out[(base + j) % n] += gain * v * min(1.0, t / 0.0008)
    # Body: the firing frequency and the crank's half order, both whole cycles per loop.
    for i in range(n):
        t = i / RATE
        out[i] += 0.35 * math.sin(TAU * firing * t) + 0.25 * math.sin(TAU * firing / 2 * t + 1.1)
    # Intake and exhaust hiss, pulsing with the firings.
    hiss = filt_loop(noise(n, rng), "bp", 900, 0.8)
    for i in range(n):
        t = i / RATE
        out[i] += 0.35 * hiss[i] * (0.6 + 0.4 * math.sin(TAU * firing * t))
    return out


def tires_skid(length=1.0):
    """A tyre squeal: a wavering tone and its octave over rubber noise, periodic in the loop.

    The wobble and swell rates are whole cycles per loop, like the tone itself.
    """
    rng = random.Random(52)
    n = int(round(length * RATE))
    out = [0.0] * n
    f0 = 1000.0  # whole cycles in any loop of whole milliseconds
    for i in range(n):
        t = i / RATE
        wob = 5.5 * math.sin(TAU * 7 * t / length) + 2.0 * math.sin(TAU * 13 * t / length + 0.4)
        ph = TAU * f0 * t + wob
        am = 0.75 + 0.15 * math.sin(TAU * 3 * t / length) + 0.1 * math.sin(TAU * 11 * t / length + 1.3)
        out[i] = am * (math.sin(ph) + 0.35 * math.sin(2 * ph + 0.5) + 0.12 * math.sin(3 * ph + 1.0))
    rubber = filt_loop(noise(n, rng), "bp", 1600, 0.7)
    rubber = filt_loop(rubber, "hp", 400)
    return [0.7 * a + 0.6 * b for a, b in zip(out, rubber)]


def crash_impact(seed, thump_hz, noise_tau, rings, length, debris):
    """A car hitting something: a thump, a crunch of noise, metal rings and falling debris."""
    rng = random.Random(seed)
    n = int(length * RATE)
    out = [0.0] * n
    mix_into(out, mul(tone(n, lambda t: thump_hz * (1 + 0.6 * math.exp(-t / 0.02))), decay(n, 0.12, 0.001)), 0, 1.0)
    crunch = filt(noise(n, rng), "lp", lambda t: 600 + 3400 * math.exp(-t / 0.08), 0.9)
    mix_into(out, mul(crunch, decay(n, noise_tau, 0.0008)), 0, 1.1)
    for _ in range(rings):
        f = rng.uniform(400, 3200)
        tau = rng.uniform(0.05, 0.25)
        m = int(min(length, tau * 6) * RATE)
        mix_into(out, mul(tone(m, f), decay(m, tau, 0.001)), rng.uniform(0.0, 0.03), rng.uniform(0.08, 0.2))
    for _ in range(debris):
        m = int(0.04 * RATE)
        at = rng.uniform(0.12, length - 0.1)
        tick = mul(filt(noise(m, rng), "bp", rng.uniform(2500, 6000), 2.0), decay(m, 0.008, 0.0005))
        mix_into(out, tick, at, rng.uniform(0.1, 0.3) * math.exp(-at / (length * 0.5)))
    return out


def nitro_boost():
    """A hiss that opens upward, over a low rumble."""
    rng = random.Random(61)
    n = int(1.3 * RATE)
    hiss = filt(noise(n, rng), "bp", lambda t: 400 + 2600 * min(1.0, t / 0.6) ** 0.7, 1.1)
    pssh = mul(filt(noise(n, rng), "hp", 3500), decay(n, 0.06, 0.002))
    rumble = filt(noise(n, rng), "lp", 120, 1.0)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / 0.04) * (1.0 if t < 0.7 else max(0.0, 1 - (t - 0.7) / 0.6) ** 1.5)
        out.append(env * (0.8 * hiss[i] + 1.8 * rumble[i] + 0.35 * math.sin(TAU * 55 * t)) + 0.5 * pssh[i])
    return out


# ---------------------------------------------------------------- the list of files


# ---------------------------------------------------------------- garage sounds

def car_purchased():
    """A bright fanfare: a rising major arpeggio of bells over a soft noise swell."""
    rng = random.Random(91)
    out = seconds(1.8)
    n = int(0.6 * RATE)
    swell = mul(filt(noise(n, rng), "bp", 3000, 0.8), [min(1.0, i / n * 1.5) * (1 - i / n) for i in range(n)])
    mix_into(out, swell, 0.0, 0.25)
    for i, f in enumerate((523.25, 659.25, 783.99, 1046.5)):  # C5 E5 G5 C6
        mix_into(out, bell(1.2 - 0.1 * i, f, 0.45, ((1.0, 1.0), (2.0, 0.35), (3.0, 0.12))), 0.12 * i, 0.5)
    mix_into(out, bell(1.0, 1318.5, 0.5, ((1.0, 1.0), (2.0, 0.3))), 0.5, 0.35)  # E6 on top
    return out


def upgrade_whoosh():
    """A short rising whoosh: band-passed noise swept upwards."""
    rng = random.Random(92)
    n = int(0.45 * RATE)
    x = filt(noise(n, rng), "bp", lambda t: 600 + 5000 * t / 0.45, 1.2)
    return mul(x, [math.sin(math.pi * i / n) ** 1.5 for i in range(n)])


def install_part(seed, clicks, f_ring):
    """A wrench at work: a few ratchet clicks, then a metallic tap."""
    rng = random.Random(seed)
    out = seconds(0.8)
    n = int(0.02 * RATE)
    for k in range(clicks):
        mix_into(out, mul(filt(noise(n, rng), "bp", 3500 + 300 * k, 2.0), decay(n, 0.004, 0.0005)), 0.07 * k, 0.7)
    mix_into(out, bell(0.45, f_ring, 0.08, ((1.0, 1.0), (2.4, 0.5), (4.1, 0.25))), 0.07 * clicks + 0.05, 0.6)
    return out


def paint_spray():
    """A spray can: two short bursts of high, airy hiss."""
    rng = random.Random(96)
    out = seconds(0.7)
    for at, length in ((0.0, 0.22), (0.3, 0.34)):
        n = int(length * RATE)
        hiss = filt(noise(n, rng), "hp", 3800, 0.7)
        mix_into(out, mul(hiss, [min(1.0, i / (0.02 * RATE)) * (1 - i / n) ** 0.6 for i in range(n)]), at, 0.8)
    return out


def selector_tick():
    """The selector stepping: a short, soft tick."""
    rng = random.Random(97)
    n = int(0.05 * RATE)
    x = mul(filt(noise(n, rng), "bp", 2600, 3.0), decay(n, 0.006, 0.0005))
    out = seconds(0.12)
    mix_into(out, x, 0.0, 0.8)
    mix_into(out, bell(0.1, 1400.0, 0.02, ((1.0, 1.0),)), 0.0, 0.3)
    return out


ONE_SHOTS = {
    "GeneralClick": general_click,
    "Three": say_three,
    "Two": say_two,
    "One": say_one,
    "Go": say_go,
    "SpeedCaptured": speed_captured,
    "GravityDown": gravity_down,
    "CrashHuman/0": lambda: crash_human(71, 190, 110, (600, 1100, 2450), 0.34),  # "uh"
    "CrashHuman/1": lambda: crash_human(72, 160, 95, (480, 900, 2400), 0.42),    # "oof"
    "CrashHuman/2": lambda: crash_human(73, 220, 130, (700, 1250, 2550), 0.3),   # "ah"
    "Pickups/Cash": pickup_cash,
    "Pickups/Diamond": pickup_diamond,
    "Crash/Impact0": lambda: crash_impact(81, 62, 0.12, 6, 0.95, 9),
    "Crash/Impact1": lambda: crash_impact(82, 105, 0.07, 8, 0.7, 5),
    # A light knock: a bump, a scraped kerb, a bin.
    "Crash/Small": lambda: crash_impact(83, 150, 0.035, 3, 0.35, 1),
    "Nitro/Boost": nitro_boost,
    "Garage/CarPurchased": car_purchased,
    "Garage/Upgrade": upgrade_whoosh,
    "Garage/InstallPart/0": lambda: install_part(93, 3, 1900.0),
    "Garage/InstallPart/1": lambda: install_part(94, 4, 2300.0),
    "Garage/InstallPart/2": lambda: install_part(95, 2, 1600.0),
    "Garage/Paint": paint_spray,
    "Garage/Selector": selector_tick,
}

LOOPS = {
    "GravityLoopUp": gravity_loop_up,
    "Engine/EngineLoop": engine_loop,
    "Tires/Skid": tires_skid,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "content", "Audios"))
    args = parser.parse_args()
    for name, make in ONE_SHOTS.items():
        print(write(args.out, name, make(), peak=0.85))
    for name, make in LOOPS.items():
        print(write(args.out, name, make(), peak=0.7, loop=True))


if __name__ == "__main__":
    main()
