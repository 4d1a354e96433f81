#!/usr/bin/env python3
"""Writes each fuzz target's seeds into FUZZ_DIR/<target>/seeds:
    make_seeds.py FUZZ_DIR TARVELON_MAP
small sound and damaged maps made field by field; the JSON the map tool's dump
writes of each; recovery entries of those maps; names in every encoding."""
import subprocess
import struct
import sys
from pathlib import Path

root = Path(sys.argv[1])
tool = sys.argv[2]


def seed_dir(target: str) -> Path:
    path = root / target / "seeds"
    path.mkdir(parents=True, exist_ok=True)
    return path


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


# Names in the three forms dump writes: UTF-8, CP1251, and bytes neither is.
names = {
    "ascii": b"planet01.png",
    "utf8": "звезда.png".encode(),
    "cp1251": "Планета.png".encode("cp1251"),
    "raw": b"\x98\xcf\x00.png",
    "escapes": b'q"b\\s/\x7f\x01\n\t',
    "emoji": "😀.png".encode(),
    # Every escape dump writes (\b \f \n \r \t, \u00XX), in a text the fast reader
    # takes whole: mutations alone seldom make a sound level with one.
    "controls": bytes(range(0x20)) + b'/"\\\x7f',
}

maps = {
    "empty": count(0) * 3,
    "one_of_each": count(1) + sprite(b"planet01.png") + count(1) + generator() + count(1) + gun(),
    "two_sprites": count(2) + sprite(b"a.jpg") + sprite(b"", 9999.5) + count(0) + count(1) + gun(2),
    "every_name": count(len(names)) + b"".join(sprite(n) for n in names.values())
    + count(0) + count(0),
    "negative_counts": count(-5) + count(-1) + count(-7),
    "count_too_big": count(3) + sprite(b"x.png") + count(0) + count(0),
    "name_too_long": count(1) + sprite(b"abc")[:56] + struct.pack("<i", 1000) + b"abc",
    "cut_generator": count(0) + count(1) + generator()[:20],
    "huge_gun_count": count(0) + count(0) + count(0x7FFFFFFF) + gun(),
    "short": b"\x01\x00",
    "nan_y": count(1) + sprite(b"n.png", float("nan")) + count(0) + count(0),
    "payload_nan_y": count(1) + sprite(b"n.png", struct.unpack("<f", b"\x01\x00\x80\xff")[0])
    + count(0) + count(0),
}
for name, data in maps.items():
    (seed_dir("map_fuzzer") / name).write_bytes(data)

# What dump writes, also of damaged maps (their complete records).
json_dir = seed_dir("level_json_fuzzer")
for name, data in maps.items():
    path = seed_dir("map_fuzzer") / name
    dump = subprocess.run([tool, "dump", str(path)], capture_output=True, check=False)
    if dump.stdout:
        (json_dir / (name + ".json")).write_bytes(dump.stdout)
(json_dir / "compact.json").write_bytes(
    b'{"sprites":[],"generators":[{"X":0,"Y":1e2,"Z":-0.0,"RandomX":true,"Kind":0,'
    b'"Variant":1,"Frequency":2,"Quantity":3,"Slot":0,"Row":5}],"guns":[]}')


def provided_string(data: bytes) -> bytes:
    """A string as FuzzedDataProvider's ConsumeRandomLengthString reads it."""
    return data.replace(b"\\", b"\\\\") + b"\\;"


# FuzzedDataProvider takes the flags byte from the end: map, sidecar, lock.
sidecar = (b'{\n    "generators": 1,\n    "guns": 1,\n    "level": "/home/u/levels/l1.map",\n'
           b'    "saved": "2026-12-16T07:48:58.123Z",\n    "sprites": 1\n}\n')
lock = b"4242\ntarvelon-editor\nhost\n"
entries = {
    "whole": (sidecar, lock, maps["one_of_each"], 7),
    "no_lock": (sidecar, b"", maps["every_name"], 3),
    "copy_only": (b"", b"", maps["two_sprites"], 1),
    "sidecar_only": (sidecar, lock, b"", 6),
    "damaged": (sidecar[:40], lock, maps["cut_generator"], 3),
}
for name, (text, held, level, present) in entries.items():
    (seed_dir("recovery_fuzzer") / name).write_bytes(
        provided_string(text) + provided_string(held) + level + bytes([present]))

for name, data in names.items():
    (seed_dir("cp1251_fuzzer") / name).write_bytes(data)
(seed_dir("cp1251_fuzzer") / "every_byte").write_bytes(bytes(range(256)))
