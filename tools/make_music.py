#!/usr/bin/env python3
"""Writes the game's music as 16-bit mono WAV files: the garage's menu music (an intro and a
loop) and the map's driving loop.

A simple synth: a four-chord progression of soft saw pads, a plucked bass and a kick, so the
loop joins without a click; the map's loop is faster, with a bass on every half beat.
Run from the repository root: tools/make_music.py
"""
import math
import struct
import wave

RATE = 22050
BPM = 104
BEAT = 60.0 / BPM


def note(n):
    return 440.0 * 2 ** ((n - 69) / 12.0)


def saw(phase):
    return 2.0 * (phase - math.floor(phase + 0.5))


def render(seconds, chords, with_drums, beat=BEAT, bass_steps=1):
    out = [0.0] * int(seconds * RATE)
    BEAT = beat
    bar = 4 * BEAT
    for i in range(len(out)):
        t = i / RATE
        chord = chords[int(t / bar) % len(chords)]
        tb = t % bar
        pad = sum(saw(note(n) * t) for n in chord) / len(chord)
        env = min(1.0, tb / 0.08) * (0.55 + 0.45 * math.cos(2 * math.pi * tb / bar) ** 2)
        v = 0.18 * pad * env
        beat_t = t % BEAT
        bass = note(chord[0] - 12)
        step_t = t % (BEAT / bass_steps)
        v += 0.22 * math.sin(2 * math.pi * bass * t) * math.exp(-step_t * 5.0 * bass_steps)
        if with_drums:
            kick_f = 50 + 90 * math.exp(-beat_t * 30)
            v += 0.35 * math.sin(2 * math.pi * kick_f * beat_t) * math.exp(-beat_t * 9)
            half = (t + BEAT / 2) % BEAT
            v += 0.05 * math.sin(12345.678 * t * t) * math.exp(-half * 40)
        out[i] = v
    return out


def write(path, samples, fade_in=0.0):
    peak = max(1e-6, max(abs(s) for s in samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        frames = bytearray()
        for i, s in enumerate(samples):
            g = min(1.0, i / (fade_in * RATE)) if fade_in > 0 else 1.0
            frames += struct.pack("<h", int(max(-1, min(1, s / peak * 0.8 * g)) * 32767))
        w.writeframes(bytes(frames))


if __name__ == "__main__":
    chords = [[57, 60, 64], [53, 57, 60], [48, 52, 55], [55, 59, 62]]  # Am F C G
    bar = 4 * BEAT
    write("content/Audios/Music/GarageIntro.wav", render(2 * bar, chords[:2], False), fade_in=1.5)
    write("content/Audios/Music/GarageLoop.wav", render(4 * bar, chords, True))
    map_beat = 60.0 / 128
    map_chords = [[52, 55, 59], [48, 52, 55], [50, 54, 57], [47, 50, 54]]  # Em C D Bm
    write("content/Audios/Music/MapLoop.wav", render(2 * 4 * 4 * map_beat, map_chords * 2, True, map_beat, 2))
