#!/usr/bin/env python3
"""Makes the first level's short sound effects as mono 16-bit WAVs (standard library only).

Usage: make_sounds.py [OUTPUT_FOLDER]   (content/Assets/MyGame/Sounds next to this script by default)
The noise is seeded, so running it again writes the same files.
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def envelope(t, length, attack=0.005):
    """Quick rise, then a smooth fall to silence at the end."""
    if t < attack:
        return t / attack
    return max(0.0, 1.0 - (t - attack) / (length - attack)) ** 2


def cluck(t, length, noise):
    # Two quick beak knocks: a falling pitch with a little throat noise.
    knock = t % (length / 2)
    pitch = 900 - 2500 * knock
    return envelope(knock, length / 2) * (0.7 * math.sin(2 * math.pi * pitch * t) + 0.2 * noise)


def step(t, length, noise):
    return envelope(t, length, 0.002) * (0.6 * noise + 0.3 * math.sin(2 * math.pi * 140 * t))


def jump(t, length, noise):
    pitch = 300 + 1400 * t / length
    # A rising square wave: a springy "boing".
    return envelope(t, length) * 0.3 * math.copysign(1, math.sin(2 * math.pi * pitch * t))


def bang(t, length, noise):
    return envelope(t, length, 0.002) * (0.9 * noise + 0.4 * math.sin(2 * math.pi * 60 * t))


def dismay(t, length, noise):
    pitch = 700 - 400 * t / length + 30 * math.sin(2 * math.pi * 7 * t)
    return envelope(t, length, 0.02) * 0.6 * math.sin(2 * math.pi * pitch * t)


SOUNDS = {"cluck": (cluck, 0.3), "step": (step, 0.08), "jump": (jump, 0.25),
          "bang": (bang, 0.6), "dismay": (dismay, 0.7)}


def write(folder, name, shape, length):
    noise = random.Random(name)
    frames = bytearray()
    for i in range(int(RATE * length)):
        value = shape(i / RATE, length, noise.uniform(-1, 1))
        frames += struct.pack("<h", int(max(-1.0, min(1.0, value)) * 32000))
    with wave.open(os.path.join(folder, name + ".wav"), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "Assets", "MyGame", "Sounds")
    os.makedirs(folder, exist_ok=True)
    for name, (shape, length) in SOUNDS.items():
        write(folder, name, shape, length)


if __name__ == "__main__":
    main()
