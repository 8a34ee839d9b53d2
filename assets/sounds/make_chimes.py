#!/usr/bin/env python3
"""Writes chimes.wav, Tarnwick's own alert sound: a two-note bell ("ding-dong"), 22050 Hz,
16-bit mono PCM, a little over one second. Run from this folder to regenerate the file."""
import math
import struct
import wave

RATE = 22050
# (start second, fundamental in Hz): E6 then C6, the usual door-chime interval of a major third.
NOTES = [(0.0, 1318.5), (0.42, 1046.5)]
LENGTH = 1.15
# A bell: partials above the fundamental that die away faster than it does.
PARTIALS = [(1.0, 1.0, 4.0), (2.0, 0.35, 7.0), (3.0, 0.15, 11.0), (4.2, 0.08, 15.0)]


def sample(t):
    value = 0.0
    for start, frequency in NOTES:
        local = t - start
        if local < 0:
            continue
        attack = min(1.0, local / 0.004)  # 4 ms rise, so the note starts without a click
        for ratio, gain, decay in PARTIALS:
            value += attack * gain * math.exp(-decay * local) * math.sin(2 * math.pi * frequency * ratio * local)
    fade = min(1.0, (LENGTH - t) / 0.05)  # the last 50 ms fade to silence
    return value * fade


def main():
    frames = [sample(i / RATE) for i in range(int(LENGTH * RATE))]
    peak = max(abs(v) for v in frames)
    scale = 0.6 * 32767 / peak
    with wave.open("chimes.wav", "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(round(v * scale))) for v in frames))


if __name__ == "__main__":
    main()
