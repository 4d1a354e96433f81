#!/usr/bin/env python3
"""Writes the fuzzer's seed corpus: small sound and damaged maps, field by field."""
import struct
import sys
from pathlib import Path

out = Path(sys.argv[1])
out.mkdir(parents=True, exist_ok=True)


def sprite(name: bytes, y=1.5) -> bytes:
    # X Y Z TargetX TargetY TargetZ Speed Angle Spin Aspect Width Height, Row Slot L, name
    floats = struct.pack("<12f", 0.1, y, 0, 0, 3, 0, 1, 30, 90, 0.5, 1, 0.5)
    return floats + struct.pack("<3i", 1, 0, len(name)) + name


def generator(y=2.5) -> bytes:
    # X Y Z, RandomX, Kind Variant Frequency Quantity Row Slot
    return struct.pack("<3f", -0.2, y, 0) + b"\x01" + struct.pack("<6i", 1, 4, 3, 10, 2, 0)


def gun(version=1, y=3.25) -> bytes:
    # X Y Z Version Width Height Row Slot
    return struct.pack("<3fi2f2i", 0.3, y, 0, version, 0.05, 0.1, 3, 0)


def count(n: int) -> bytes:
    return struct.pack("<i", n)


seeds = {
    "empty": count(0) * 3,
    "one_of_each": count(1) + sprite(b"planet01.png") + count(1) + generator() + count(1) + gun(),
    "two_sprites": count(2) + sprite(b"a.jpg") + sprite(b"", 9999.5) + count(0) + count(1) + gun(2),
    "negative_counts": count(-5) + count(-1) + count(-7),
    "count_too_big": count(3) + sprite(b"x.png") + count(0) + count(0),
    "name_too_long": count(1) + sprite(b"abc")[:56] + struct.pack("<i", 1000) + b"abc",
    "cut_generator": count(0) + count(1) + generator()[:20],
    "huge_gun_count": count(0) + count(0) + count(0x7FFFFFFF) + gun(),
    "short": b"\x01\x00",
    "nan_y": count(1) + sprite(b"n.png", float("nan")) + count(0) + count(0),
}
for name, data in seeds.items():
    (out / name).write_bytes(data)
