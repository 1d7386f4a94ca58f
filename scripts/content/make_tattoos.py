#!/usr/bin/env python3
"""Writes the 43 gun tattoos, assets/Prefabs/UI/Tatto/Tatto<n>.png (128 x 128 RGBA).

A tattoo is a skin laid over a gun's body by its alpha and repeated across it, so every pattern tiles: the noise
behind them is drawn on a torus (wrapped coordinates) from a seeded random source. The families: blotched and
digital camouflage in woodland, desert, urban, arctic, navy and bright palettes, tiger stripes, carbon weave,
flames rising from the lower edge (clear above them), staggered plates, lightning and blossoms. Run it from anywhere; it rewrites every file.
"""

import math
import os
import random
import struct
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Prefabs", "UI", "Tatto")
SIZE = 128


def hexcolour(text, alpha=255):
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16), alpha)


def write_png(path, pixels):
    rows = bytearray()
    for y in range(SIZE):
        rows.append(0)
        for x in range(SIZE):
            rows.extend(pixels[y][x])
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def wrapped(dx):
    """The shortest offset on the torus."""
    return (dx + SIZE / 2) % SIZE - SIZE / 2


def value_noise(rng, cells):
    """Smooth tiling noise in 0..1 from a grid of `cells` x `cells` random values."""
    grid = [[rng.random() for _ in range(cells)] for _ in range(cells)]
    def at(x, y):
        gx, gy = x * cells / SIZE, y * cells / SIZE
        x0, y0 = int(gx) % cells, int(gy) % cells
        x1, y1 = (x0 + 1) % cells, (y0 + 1) % cells
        fx, fy = gx - int(gx), gy - int(gy)
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        top = grid[y0][x0] * (1 - fx) + grid[y0][x1] * fx
        bottom = grid[y1][x0] * (1 - fx) + grid[y1][x1] * fx
        return top * (1 - fy) + bottom * fy
    return at


def fractal(rng, octaves=(4, 8, 16)):
    layers = [value_noise(rng, cells) for cells in octaves]
    def at(x, y):
        total, weight, scale = 0.0, 0.0, 1.0
        for layer in layers:
            total += layer(x, y) * scale
            weight += scale
            scale *= 0.5
        return total / weight
    return at


def camouflage(rng, palette):
    """Blots of the palette's colours, one noise field deciding which colour shows."""
    noise = fractal(rng)
    bands = len(palette)
    return [[hexcolour(palette[min(bands - 1, int(noise(x, y) * bands * 1.15 - 0.07 * bands))])
             if noise(x, y) * bands * 1.15 - 0.07 * bands > 0 else hexcolour(palette[0])
             for x in range(SIZE)] for y in range(SIZE)]


def digital(rng, palette):
    """Camouflage drawn in square pixels of 8."""
    noise = fractal(rng, (4, 8))
    block = 8
    out = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            value = noise(x // block * block, y // block * block) + rng.random() * 0.0
            row.append(hexcolour(palette[min(len(palette) - 1, int(value * len(palette)))]))
        out.append(row)
    return out


def tiger(rng, base, stripe):
    """Dark wavy stripes across a base colour."""
    noise = fractal(rng, (4, 8))
    return [[hexcolour(stripe) if math.sin((x + noise(x, y) * 60) * 2 * math.pi * 4 / SIZE) > 0.35
             else hexcolour(base) for x in range(SIZE)] for y in range(SIZE)]


def carbon(rng, dark, light):
    """A two-over-two weave of fibres."""
    cell = 16
    out = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            cx, cy = x // cell, y // cell
            across = (cx + cy) % 2 == 0
            t = (y % cell) / cell if across else (x % cell) / cell
            shade = 0.5 + 0.5 * math.sin(t * math.pi)
            d, l = hexcolour(dark), hexcolour(light)
            row.append(tuple(int(d[i] + (l[i] - d[i]) * shade) for i in range(3)) + (255,))
        out.append(row)
    return out


def flames(rng, colours):
    """Tongues of fire rising from the bottom edge, clear above them."""
    noise = fractal(rng, (4, 8, 16))
    out = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            height = y / SIZE  # rows run top to bottom: 1 at the bottom row
            heat = height * 1.3 + (noise(x, y * 0.5) - 0.5) * 1.1 + 0.15 * math.sin(x * 2 * math.pi * 3 / SIZE)
            if heat < 0.45:
                row.append((0, 0, 0, 0))
                continue
            t = min(1.0, (heat - 0.45) / 0.6)
            index = min(len(colours) - 1, int(t * len(colours)))
            row.append(hexcolour(colours[index]))
        out.append(row)
    return out


def dots(rng, line, fill):
    """Round plates set in a staggered grid over a bright ground."""
    radius = SIZE / 8
    width = math.sqrt(3) * radius
    out = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            # Distance to the nearest cell centre on a tiling lattice of 4 x 4 cells.
            best = 1e9
            for j in range(-1, 6):
                for i in range(-1, 6):
                    cx = i * SIZE / 4 + (SIZE / 8 if j % 2 else 0)
                    cy = j * SIZE / 4
                    d = math.hypot(wrapped(x - cx), wrapped(y - cy))
                    best = min(best, d)
            edge = best > radius * 0.92
            row.append(hexcolour(line) if edge else hexcolour(fill, 230))
        out.append(row)
    return out


def lightning(rng, base, bolt):
    """Jagged bolts over a dark ground."""
    out = [[hexcolour(base) for _ in range(SIZE)] for _ in range(SIZE)]
    for _ in range(5):
        x, y = rng.uniform(0, SIZE), 0.0
        while y < SIZE:
            nx, ny = x + rng.uniform(-10, 10), y + rng.uniform(4, 10)
            steps = int(max(abs(nx - x), abs(ny - y))) + 1
            for s in range(steps):
                px, py = x + (nx - x) * s / steps, y + (ny - y) * s / steps
                for ox in range(-1, 2):
                    out[int(py) % SIZE][int(px + ox) % SIZE] = hexcolour(bolt)
            x, y = nx, ny
    return out


def blossoms(rng, base, star):
    """Five-petalled blossoms scattered over a flat ground."""
    out = [[hexcolour(base) for _ in range(SIZE)] for _ in range(SIZE)]
    for _ in range(14):
        cx, cy, r = rng.uniform(0, SIZE), rng.uniform(0, SIZE), rng.uniform(5, 11)
        turn = rng.uniform(0, 2 * math.pi)
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                dx, dy = x - cx, y - cy
                angle = math.atan2(dy, dx) - turn
                reach = r * (0.55 + 0.45 * abs(math.cos(2.5 * angle))) ** 2
                if math.hypot(dx, dy) <= reach:
                    out[y % SIZE][x % SIZE] = hexcolour(star)
    return out


DESIGNS = [
    (camouflage, ["3b4a2a", "5b6b3a", "2a2a1e", "7a7048"]),
    (camouflage, ["4a5a30", "6f7d45", "303826", "9a8f60"]),
    (camouflage, ["c2a878", "a8875a", "7d6440", "d8c49a"]),
    (camouflage, ["b89a6a", "8e7048", "d6c090", "6a5034"]),
    (camouflage, ["5a5e62", "8a8e92", "2e3134", "b4b8bb"]),
    (camouflage, ["dfe6ea", "b0bcc4", "8a96a0", "f6f9fa"]),
    (camouflage, ["283a5a", "3e5680", "1a2438", "6680a8"]),
    (camouflage, ["5a2a2a", "8a3a34", "2e1616", "b06050"]),
    (digital, ["3e4a30", "5e6c44", "2a3020", "8a8a60"]),
    (digital, ["bca27a", "9a7e56", "d8c69c", "705a3c"]),
    (digital, ["4c545c", "7a848c", "2a2f34", "a8b0b6"]),
    (digital, ["2c3e66", "4a6294", "1a2440", "7c98c8"]),
    (digital, ["dfe7ec", "aebcc6", "f7fafb", "8a98a4"]),
    (digital, ["4a2c5e", "7a4c98", "2a1838", "b080d0"]),
    (tiger, "e08a20", "1e1a16"),
    (tiger, "d8d0c0", "202020"),
    (tiger, "5a6a3a", "1e2414"),
    (tiger, "2a6ad0", "0e1a30"),
    (tiger, "c02828", "1a0a0a"),
    (carbon, "141618", "3a3e44"),
    (carbon, "1a1410", "4a3a2a"),
    (carbon, "101822", "2e4a66"),
    (carbon, "1a1a1a", "6a6a6a"),
    (flames, ["b01e0e", "e8501a", "f6a020", "fde070"]),
    (flames, ["1c3ab0", "2c7ae8", "50c0f6", "c8f0ff"]),
    (flames, ["2a8a1e", "58c82c", "a8f040", "eaffa0"]),
    (flames, ["6a1ea0", "a83ae0", "e070f6", "fcd0ff"]),
    (dots, "f0c030", "1e1e22"),
    (dots, "30d0f0", "121a22"),
    (dots, "e03030", "1e1414"),
    (dots, "d8d8d8", "3a3e44"),
    (lightning, "121826", "6ad0ff"),
    (lightning, "1e1226", "e070ff"),
    (lightning, "201a0e", "ffd040"),
    (lightning, "0e2014", "70ff90"),
    (blossoms, "1a2a5a", "f6f0e0"),
    (blossoms, "5a1a1a", "f6d040"),
    (blossoms, "1e1e1e", "e0e0e0"),
    (blossoms, "2a4a2a", "f0e0a0"),
    (camouflage, ["e07a1e", "202020", "f0a040", "603010"]),
    (digital, ["d02a6a", "20202a", "f06aa0", "601030"]),
    (tiger, "e8d020", "141414"),
    (carbon, "201010", "8a2020"),
]


def main():
    assert len(DESIGNS) == 43
    os.makedirs(OUT, exist_ok=True)
    for number, (draw, *colours) in enumerate(DESIGNS, start=1):
        rng = random.Random(number * 7919)
        args = colours if len(colours) > 1 else [colours[0]]
        pixels = draw(rng, *args)
        write_png(os.path.join(OUT, "Tatto%d.png" % number), pixels)


if __name__ == "__main__":
    main()
