#!/usr/bin/env python3
"""Draws one page per sprite atlas, every sprite in a labelled grid, as PNG (through rsvg-convert).

    scripts/content/atlas_page.py OUT_DIR [Atlas ...]

A look at the sources before packing; the pages are not shipped.
"""

import os
import re
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "sprites")
CELL = 160  # every sprite is scaled to fit a CELL-wide box


def read_list():
    atlases = {}
    with open(os.path.join(SPRITES, "sprites.txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            name, w, h = line.split()
            atlas, sprite = name.split("/", 1)
            atlases.setdefault(atlas, []).append((sprite, int(w), int(h)))
    return atlases


def page(atlas, sprites):
    columns = 8
    box_w = CELL
    box_h = max(round(CELL * h / w) for _, w, h in sprites) + 24
    rows = (len(sprites) + columns - 1) // columns
    width, height = columns * (box_w + 16) + 16, rows * (box_h + 16) + 56
    parts = [f'<rect width="{width}" height="{height}" fill="#dfe4e8"/>',
             f'<text x="16" y="36" font-family="sans-serif" font-size="26" fill="#1f2a33">{atlas}</text>']
    for i, (sprite, w, h) in enumerate(sprites):
        x = 16 + (i % columns) * (box_w + 16)
        y = 56 + (i // columns) * (box_h + 16)
        with open(os.path.join(SPRITES, atlas, sprite + ".svg"), encoding="utf-8") as f:
            inner = f.read()
        scaled_h = round(box_w * h / w)
        inner = re.sub(r'<svg ([^>]*)width="\d+" height="\d+"',
                       rf'<svg \1x="{x}" y="{y}" width="{box_w}" height="{scaled_h}"', inner, count=1)
        inner = inner.replace('id="clip"', f'id="clip{i}"').replace("url(#clip)", f"url(#clip{i})")
        parts.append(inner)
        parts.append(f'<text x="{x}" y="{y + box_h - 4}" font-family="sans-serif" font-size="15" '
                     f'fill="#1f2a33">{sprite}</text>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">' + "".join(parts)
            + "</svg>")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    atlases = read_list()
    for atlas in sys.argv[2:] or sorted(atlases):
        svg_path = os.path.join(out, atlas + ".svg")
        with open(svg_path, "w", encoding="utf-8") as f:
            f.write(page(atlas, atlases[atlas]))
        subprocess.run(["rsvg-convert", "-o", os.path.join(out, atlas + ".png"), svg_path], check=True)


if __name__ == "__main__":
    main()
