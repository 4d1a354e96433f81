#!/usr/bin/env python3
"""Writes the sample level data/levels/demo.json: every kind of object the editor
knows, laid out along the first ten units of the strip so the opening view shows
most of it. `tarvelon-map pack demo.json demo.map` turns it into the map file."""
import json
import math
import struct
import sys
from collections import defaultdict
from pathlib import Path

# Pixel sizes of the bundled sprite images (height / width gives the aspect).
IMAGES = {
    "asteroid_large.png": (128, 128), "asteroid_medium.png": (96, 96),
    "asteroid_small.png": (64, 64), "nebula_amber.png": (192, 192),
    "nebula_green.png": (256, 256), "nebula_violet.png": (256, 256),
    "planet_blue.png": (192, 192), "planet_red.png": (256, 256),
    "planet_sand.png": (128, 128), "station_arm.png": (192, 64),
    "station_hub.png": (128, 128), "station_panel.jpg": (128, 128),
}
GUN_WIDTH, GUN_HEIGHT = 0.05125, 0.1375


def single(x: float) -> float:
    """The value as the file stores it (a single), in its shortest form."""
    s = struct.unpack("<f", struct.pack("<f", x))[0]
    for digits in range(1, 18):
        text = f"{s:.{digits}g}"
        if struct.unpack("<f", struct.pack("<f", float(text)))[0] == s:
            return float(text)
    return s


rows = defaultdict(int)


def file_under(y: float):
    row = min(max(int(y), 0), 9999)
    slot = rows[row]
    rows[row] += 1
    return row, slot


def sprite(name, x, y, width, angle=0.0, spin=0.0, target=None, speed=0.0):
    w, h = IMAGES[name]
    aspect = single(h / w)
    tx, ty = target if target else (0.0, 0.0)
    row, slot = file_under(y)
    return {"X": single(x), "Y": single(y), "Z": 0.0, "TargetX": single(tx), "TargetY": single(ty),
            "TargetZ": 0.0, "Speed": single(speed), "Angle": single(angle), "Spin": single(spin),
            "Aspect": aspect, "Width": single(width), "Height": single(aspect * single(width)),
            "Row": row, "Slot": slot, "FileName": name}


sprites = [
    sprite("nebula_violet.png", -0.35, 1.2, 1.4, angle=20),
    sprite("nebula_green.png", 0.45, 3.1, 1.2, angle=200),
    sprite("nebula_amber.png", -0.2, 5.6, 1.6, angle=75),
    sprite("planet_red.png", 0.55, 0.9, 0.6),
    sprite("planet_blue.png", -0.55, 2.4, 0.45, spin=4),
    sprite("planet_sand.png", 0.3, 4.4, 0.3, angle=30, spin=8),
    sprite("station_hub.png", 0.0, 1.7, 0.25, spin=20),
    sprite("station_arm.png", 0.2, 1.7, 0.3, angle=0),
    sprite("station_arm.png", -0.2, 1.7, 0.3, angle=180),
    sprite("station_panel.jpg", 0.0, 1.95, 0.12, angle=45),
]
# Asteroid belt: spinning rocks of three sizes, a few drifting across the strip.
for k in range(14):
    y = 2.0 + 0.35 * k
    x = 0.7 * math.sin(k * 1.7)
    name = ("asteroid_small.png", "asteroid_medium.png", "asteroid_large.png")[k % 3]
    drifting = k % 4 == 0
    sprites.append(sprite(name, x, y, 0.06 + 0.03 * (k % 3), angle=(37 * k) % 360,
                          spin=15 + 10 * (k % 5),
                          target=(-x, y + 0.6) if drifting else None,
                          speed=0.05 if drifting else 0.0))

rows.clear()


def generator(x, y, random_x, kind, variant, frequency, quantity):
    row, slot = file_under(y)
    return {"X": single(x), "Y": single(y), "Z": 0.0, "RandomX": random_x, "Kind": kind,
            "Variant": variant, "Frequency": frequency, "Quantity": quantity,
            "Row": row, "Slot": slot}


generators = [
    generator(-0.4, 1.3, False, 0, 0, 2, 5),
    generator(0.4, 1.5, True, 1, 2, 1, 12),
    generator(0.0, 3.8, True, 0, 4, 3, 8),
    generator(-0.5, 6.2, False, 1, 9, 5, 20),
]

rows.clear()


def gun(x, y, version, width=0.0, height=0.0):
    row, slot = file_under(y)
    if version == 1:
        width, height = GUN_WIDTH, GUN_HEIGHT
    return {"X": single(x), "Y": single(y), "Z": 0.0, "Version": version,
            "Width": single(width), "Height": single(height), "Row": row, "Slot": slot}


guns = [
    gun(-0.25, 1.05, 1), gun(0.25, 1.05, 1), gun(0.0, 2.2, 1),
    gun(-0.3, 4.0, 2, 0.08, 0.16), gun(0.3, 4.0, 2, 0.08, 0.16),
]

out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "data/levels/demo.json"
out.write_text(json.dumps({"sprites": sprites, "generators": generators, "guns": guns}, indent=1) + "\n")
