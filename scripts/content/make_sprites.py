#!/usr/bin/env python3
"""Writes the sprite sources, assets/sprites/<Atlas>/<sprite>.svg, and the list assets/sprites/sprites.txt.

Flat icons in one palette, drawn from a few shapes so that all ten atlases look alike. The sprite names are the ones
the game looks up: gun icons by GunData.GunName, item icons by EquipData/WeaponEquipData.Name, skill icons by
SkillData.Name and by skill kind, avatars "1".."24", flags "1".."42", digits, rank badges "1".."31", taunts
"sneer1".."sneer6", mode pictures and the shop and stat icons. The build rasterises and packs them.
"""

import csv
import math
import os
import shutil

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "sprites")
DATAS = os.path.join(ROOT, "assets", "Datas")

INK = "#1f2a33"
PANEL = "#2b3741"
LIGHT = "#eef2f5"
STEEL = "#46525c"
STAR = ["#8a939b", "#5fb548", "#3d8fd6", "#9b59d0", "#f08a24", "#f2c230"]
RED, GREEN, BLUE, YELLOW, WHITE = "#d63a3a", "#2f9e55", "#2f62b5", "#f2c230", "#ffffff"

written = []


def save(atlas, name, width, height, body):
    folder = os.path.join(SPRITES, atlas)
    os.makedirs(folder, exist_ok=True)
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'viewBox="0 0 {width} {height}">\n{body}\n</svg>\n')
    with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(svg)
    written.append((atlas, name, width, height))


def rect(x, y, w, h, fill, rx=0, extra=""):
    return f'<rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" rx="{rx:g}" fill="{fill}" {extra}/>'


def circle(cx, cy, r, fill, extra=""):
    return f'<circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" fill="{fill}" {extra}/>'


def poly(points, fill, extra=""):
    pts = " ".join(f"{x:g},{y:g}" for x, y in points)
    return f'<polygon points="{pts}" fill="{fill}" {extra}/>'


def path(d, fill="none", extra=""):
    return f'<path d="{d}" fill="{fill}" {extra}/>'


def stroke(d, color, width, extra=""):
    return (f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{width:g}" stroke-linecap="round" '
            f'stroke-linejoin="round" {extra}/>')


def star_shape(cx, cy, r, fill, extra=""):
    points = []
    for i in range(10):
        radius = r if i % 2 == 0 else r * 0.45
        angle = -math.pi / 2 + i * math.pi / 5
        points.append((round(cx + radius * math.cos(angle), 2), round(cy + radius * math.sin(angle), 2)))
    return poly(points, fill, extra)


def outlined(shape_with_fill):
    return shape_with_fill.replace("/>", f' stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')


def read_table(name):
    with open(os.path.join(DATAS, name + ".csv"), encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f))


# --- Country flags (96 x 64) ----------------------------------------------------------------------------------

FW, FH = 96, 64


def h_bands(*colors):
    h = FH / len(colors)
    return "".join(rect(0, i * h, FW, h + 0.5, c) for i, c in enumerate(colors))


def v_bands(*colors):
    w = FW / len(colors)
    return "".join(rect(i * w, 0, w + 0.5, FH, c) for i, c in enumerate(colors))


def nordic(bg, cross, inner=None):
    body = rect(0, 0, FW, FH, bg) + rect(26, 0, 14, FH, cross) + rect(0, 25, FW, 14, cross)
    if inner:
        body += rect(30, 0, 6, FH, inner) + rect(0, 29, FW, 6, inner)
    return body


def union_flag():
    body = rect(0, 0, FW, FH, "#1f3f8f")
    body += stroke(f"M0 0 L{FW} {FH} M{FW} 0 L0 {FH}", WHITE, 12)
    body += stroke(f"M0 0 L{FW} {FH} M{FW} 0 L0 {FH}", RED, 4)
    body += rect(40, 0, 16, FH, WHITE) + rect(0, 24, FW, 16, WHITE)
    body += rect(43, 0, 10, FH, RED) + rect(0, 27, FW, 10, RED)
    return body


def stars_and_stripes():
    body = "".join(rect(0, i * FH / 13, FW, FH / 13 + 0.3, RED if i % 2 == 0 else WHITE) for i in range(13))
    body += rect(0, 0, 40, FH * 7 / 13, "#2c3f8c")
    for row in range(4):
        for col in range(5):
            body += circle(5 + col * 7.5 + (row % 2) * 3.5, 5 + row * 8, 1.6, WHITE)
    return body


FLAGS = [
    stars_and_stripes(),
    union_flag(),
    rect(0, 0, FW, FH, "#de2910") + star_shape(18, 18, 11, YELLOW) + "".join(
        star_shape(34 + dx, 8 + dy, 3.5, YELLOW) for dx, dy in ((0, 0), (6, 6), (6, 15), (0, 22))),
    rect(0, 0, FW, FH, WHITE) + circle(48, 32, 19, "#bc002d"),
    rect(0, 0, FW, FH, WHITE) + path("M29 32 A19 19 0 0 1 67 32 A9.5 9.5 0 0 0 48 32 A9.5 9.5 0 0 1 29 32 Z", RED)
    + path("M29 32 A19 19 0 0 0 67 32 A9.5 9.5 0 0 0 48 32 A9.5 9.5 0 0 1 29 32 Z", "#0047a0")
    + stroke("M10 12 L20 6 M76 6 L86 12 M10 52 L20 58 M76 58 L86 52", INK, 3),
    h_bands("#000000", "#dd0000", "#ffce00"),
    v_bands("#0055a4", WHITE, "#ef4135"),
    h_bands(WHITE, "#0039a6", "#d52b1e"),
    rect(0, 0, FW, FH, "#009c3b") + poly([(48, 7), (88, 32), (48, 57), (8, 32)], "#ffdf00")
    + circle(48, 32, 14, "#002776") + stroke("M35 29 Q48 25 61 33", WHITE, 2.5),
    rect(0, 0, FW, FH, "#da291c") + rect(0, 0, 38, FH, "#046a38") + circle(38, 32, 12, "#ffe900")
    + circle(38, 32, 7, "#da291c"),
    rect(0, 0, FW, FH, "#aa151b") + rect(0, 16, FW, 32, "#f1bf00"),
    v_bands("#009246", WHITE, "#ce2b37"),
    h_bands("#ff9933", WHITE, "#138808") + circle(48, 32, 8, "none", 'stroke="#000080" stroke-width="2"'),
    v_bands("#006847", WHITE, "#ce1126") + circle(48, 32, 7, "#8c6d3f"),
    h_bands("#74acdf", WHITE, "#74acdf") + circle(48, 32, 6, "#f6b40e"),
    rect(0, 0, FW, FH, "#e30a17") + circle(38, 32, 15, WHITE) + circle(42, 32, 12, "#e30a17")
    + star_shape(56, 32, 7, WHITE),
    rect(0, 0, FW, FH, "#006c35") + rect(22, 26, 52, 6, WHITE, 2) + rect(26, 40, 44, 3, WHITE, 1.5),
    h_bands("#ce1126", WHITE, "#000000") + circle(48, 32, 6, "#c09300"),
    rect(0, 0, FW, FH, WHITE) + rect(0, 0, FW, FH / 3, "#00732f") + rect(0, FH * 2 / 3, FW, FH / 3, "#000000")
    + rect(0, 0, 26, FH, "#ff0000"),
    h_bands("#ce1126", WHITE),
    rect(0, 0, FW, FH, "#da251d") + star_shape(48, 32, 18, "#ffff00"),
    h_bands("#a51931", WHITE, "#2d2a4a", "#2d2a4a", WHITE, "#a51931"),
    h_bands("#0038a8", "#ce1126") + poly([(0, 0), (46, 32), (0, 64)], WHITE) + circle(15, 32, 6, "#fcd116"),
    h_bands(WHITE, "#dc143c"),
    h_bands("#0057b7", "#ffd700"),
    h_bands("#ae1c28", WHITE, "#21468b"),
    v_bands("#000000", "#fdda24", "#ef3340"),
    nordic("#006aa7", "#fecc00"),
    nordic("#ba0c2f", WHITE, "#00205b"),
    nordic("#c8102e", WHITE),
    nordic(WHITE, "#002f6c"),
    rect(0, 0, FW, FH, "#da291c") + rect(42, 14, 12, 36, WHITE) + rect(30, 26, 36, 12, WHITE),
    h_bands("#ed2939", WHITE, "#ed2939"),
    "".join(rect(0, i * FH / 9, FW, FH / 9 + 0.3, "#0d5eaf" if i % 2 == 0 else WHITE) for i in range(9))
    + rect(0, 0, 36, FH * 5 / 9, "#0d5eaf") + rect(14, 0, 8, FH * 5 / 9, WHITE) + rect(0, 14, 36, 8, WHITE),
    v_bands("#169b62", WHITE, "#ff883e"),
    h_bands(WHITE, "#d7141a") + poly([(0, 0), (46, 32), (0, 64)], "#11457e"),
    v_bands("#008751", WHITE, "#008751"),
    rect(0, 0, FW, FH, "#fcd116") + rect(0, 32, FW, 16, "#003893") + rect(0, 48, FW, 16, "#ce1126"),
    h_bands(WHITE, "#d52b1e") + rect(0, 0, 32, 32, "#0039a6") + star_shape(16, 16, 8, WHITE),
    v_bands("#d91023", WHITE, "#d91023"),
    h_bands("#ce2939", WHITE, "#477050"),
    v_bands("#002b7f", "#fcd116", "#ce1126"),
]


def flags():
    for i, body in enumerate(FLAGS, start=1):
        frame = rect(1, 1, FW - 2, FH - 2, "none", 3, f'stroke="{INK}" stroke-width="2"')
        save("CountryAtlas", str(i), FW, FH, f'<clipPath id="clip"><rect width="{FW}" height="{FH}" rx="4"/></clipPath>'
             f'<g clip-path="url(#clip)">{body}</g>{frame}')


# --- Avatars (128 x 128) --------------------------------------------------------------------------------------

SKIN = ["#f1c8a4", "#d9a27a", "#a86f4c", "#6e4630"]
AVATAR_BG = ["#3d8fd6", "#5fb548", "#d65a3a", "#9b59d0", "#e0a23a", "#3ab0a8"]
GEAR = ["#4b5a3a", "#2e3f55", "#6b5336", "#3b3b3b", "#7a2f2f", "#2f5a5a"]


def avatar(index):
    skin = SKIN[index % 4]
    kind = index // 4  # 0 helmet, 1 cap, 2 beret, 3 beanie, 4 helmet with goggles, 5 bandana
    gear = GEAR[kind]
    bg = AVATAR_BG[(index * 5) % 6]
    body = circle(64, 64, 62, bg)
    body += path("M22 128 Q22 88 64 88 Q106 88 106 128 Z", gear)  # shoulders
    body += rect(54, 76, 20, 16, skin)
    body += circle(64, 60, 24, skin)
    body += circle(55, 62, 3, INK) + circle(73, 62, 3, INK) + stroke("M57 73 Q64 77 71 73", INK, 3)
    if kind in (0, 4):
        body += path("M36 58 Q36 28 64 28 Q92 28 92 58 L98 60 L30 60 Z", gear)
        if kind == 4:
            body += rect(44, 40, 40, 12, "#7fd6e8", 6, f'stroke="{INK}" stroke-width="3"')
    elif kind == 1:
        body += path("M40 52 Q40 30 64 30 Q88 30 88 52 Z", gear) + rect(64, 46, 36, 8, gear, 4)
    elif kind == 2:
        body += path("M36 50 Q40 28 70 30 Q96 34 92 48 Z", gear) + circle(80, 38, 5, YELLOW)
    elif kind == 3:
        body += path("M40 54 Q40 26 64 26 Q88 26 88 54 Z", gear) + rect(38, 48, 52, 10, gear, 5)
    else:
        body += path("M38 52 Q40 32 64 32 Q88 32 90 52 Z", gear) + poly([(88, 46), (104, 40), (100, 56)], gear)
    if index % 3 == 2:
        body += path("M46 70 Q64 96 82 70 Q64 82 46 70 Z", "#4a3426")  # beard
    ring = circle(64, 64, 62, "none", f'stroke="{INK}" stroke-width="4"')
    save("AvatarAtlas", str(index + 1), 128, 128, '<clipPath id="clip"><circle cx="64" cy="64" r="62"/></clipPath>'
         f'<g clip-path="url(#clip)">{body}</g>{ring}')


# --- Gun icons (256 x 128) ------------------------------------------------------------------------------------

def gun_body(cls, variant, accent):
    s = STEEL
    parts = []
    if cls == "Psitol":
        parts += [rect(70, 40, 110, 26, s, 5), rect(176, 46, 14, 10, INK, 2),
                  poly([(86, 64), (118, 64), (110, 104), (80, 104)], s), stroke("M118 66 Q128 84 112 86", INK, 5)]
        if variant % 2:
            parts.append(rect(70, 36, 110, 6, accent, 3))
    elif cls == "Submachine":
        parts += [rect(74, 44, 104, 28, s, 5), rect(176, 52, 36, 9, s, 3), rect(114, 70, 16, 44 + variant % 3 * 4, s, 3),
                  poly([(86, 70), (104, 70), (98, 98), (82, 98)], s), rect(26, 50, 50, 8, s, 3), rect(24, 50, 8, 30, s, 3)]
    elif cls == "Rifle":
        parts += [rect(70, 44, 96, 26, s, 5), rect(164, 50, 62, 9, s, 3), rect(150, 46, 30, 18, INK, 4),
                  path("M112 68 L130 68 Q128 96 140 110 L120 112 Q108 94 112 68 Z", s),
                  poly([(80, 68), (98, 68), (92, 96), (76, 96)], s), poly([(20, 48), (72, 46), (72, 70), (24, 84)], s)]
        if variant % 2 == 0:
            parts.append(rect(92, 34, 40, 10, INK, 3))
    elif cls == "Sniper":
        parts += [rect(70, 50, 90, 22, s, 5), rect(158, 55, 88, 8, s, 3), rect(86, 26, 60, 14, INK, 7),
                  rect(100, 38, 8, 12, INK), rect(126, 38, 8, 12, INK), poly([(80, 70), (96, 70), (90, 96), (74, 96)], s),
                  poly([(12, 52), (72, 50), (72, 72), (18, 90)], s), rect(116, 70, 12, 22, s, 3)]
    elif cls == "ShotGun":
        parts += [rect(78, 46, 70, 24, s, 5), rect(146, 48, 92, 10, s, 4), rect(146, 60, 80, 8, INK, 4),
                  rect(166, 58, 36, 14, accent, 5), poly([(86, 68), (104, 68), (98, 96), (80, 96)], s),
                  poly([(16, 50), (80, 46), (80, 70), (22, 86)], s)]
    else:  # RPG
        parts += [rect(40, 50, 170, 24, s, 10), poly([(206, 46), (246, 62), (206, 78)], accent),
                  rect(98, 72, 14, 30, s, 3), rect(136, 72, 12, 24, s, 3), rect(70, 38, 26, 12, INK, 3)]
    return "".join(parts)


def gun_icons():
    for row in read_table("GunData"):
        cls = "RPG" if row["GunName"] == "RPG" else row["WeaponTypeEnum"]
        star = int(row["Star"])
        digits = "".join(c for c in row["GunName"] if c.isdigit())
        variant = int(digits) if digits else 0
        accent = STAR[star]
        body = f'<g stroke="{INK}" stroke-width="4" stroke-linejoin="round">{gun_body(cls, variant, accent)}</g>'
        body += rect(72, 72 if cls != "Psitol" else 64, 40, 5, accent, 2)
        save("WeaponAtlas", row["GunName"], 256, 128, body)


# --- Equipment and attachment icons (128 x 128) ---------------------------------------------------------------

ITEM_ART = {
    "Helmet": path("M28 76 Q28 32 64 32 Q100 32 100 76 L108 80 L20 80 Z", LIGHT) + rect(40, 56, 48, 6, "#9aa6b0", 3),
    "Shoe": path("M36 30 L62 30 L64 70 Q90 72 100 84 L100 96 L30 96 L30 84 Z", LIGHT) + rect(30, 90, 70, 6, "#9aa6b0"),
    "BodyArmor": path("M40 28 L54 28 Q64 40 74 28 L88 28 L98 44 L92 100 L36 100 L30 44 Z", LIGHT)
    + rect(46, 60, 36, 8, "#9aa6b0", 3) + rect(46, 74, 36, 8, "#9aa6b0", 3),
    "Glass": rect(22, 46, 36, 28, "#7fd6e8", 10, f'stroke="{LIGHT}" stroke-width="6"')
    + rect(70, 46, 36, 28, "#7fd6e8", 10, f'stroke="{LIGHT}" stroke-width="6"') + rect(56, 54, 16, 8, LIGHT),
    "Medicine": rect(28, 40, 72, 56, LIGHT, 8) + rect(48, 30, 32, 14, "none", 5, f'stroke="{LIGHT}" stroke-width="6"')
    + rect(58, 52, 12, 32, RED) + rect(48, 62, 32, 12, RED),
    "Glove": rect(40, 56, 48, 46, LIGHT, 10) + "".join(rect(40 + i * 12, 26 + abs(i - 1.5) * 4, 11, 38, LIGHT, 5)
                                                        for i in range(4)) + rect(24, 60, 22, 12, LIGHT, 6),
    "Bullet": rect(50, 56, 28, 46, "#d9a54a", 3) + path("M50 58 L50 44 Q64 14 78 44 L78 58 Z", "#c0743a")
    + rect(46, 98, 36, 8, "#d9a54a", 2),
    "Clip": path("M46 34 L84 34 L88 100 Q70 108 50 100 Z", LIGHT) + rect(52, 24, 26, 12, "#d9a54a", 4),
    "Barrel": rect(14, 52, 100, 24, LIGHT, 8) + "".join(rect(34 + i * 18, 48, 6, 32, "#9aa6b0", 2) for i in range(4)),
    "Mirror": rect(30, 50, 68, 24, LIGHT, 12) + circle(34, 62, 15, "#7fd6e8", f'stroke="{LIGHT}" stroke-width="6"')
    + circle(96, 62, 11, "#7fd6e8", f'stroke="{LIGHT}" stroke-width="6"') + rect(56, 74, 16, 16, LIGHT, 3),
}


def item_icons():
    names = [r["Name"] for r in read_table("EquipData")] + [r["Name"] for r in read_table("WeaponEquipData")]
    for name in names:
        slot, star = name[:-1], int(name[-1])
        color = STAR[star]
        body = rect(4, 4, 120, 120, color, 18) + rect(12, 12, 104, 104, PANEL, 12)
        body += f'<g stroke="{INK}" stroke-width="3" stroke-linejoin="round">{ITEM_ART[slot]}</g>'
        width = star * 16
        body += "".join(star_shape(64 - width / 2 + 8 + i * 16, 112, 7, color, f'stroke="{INK}" stroke-width="1.5"')
                        for i in range(star))
        save("EquipIconAtlas", name, 128, 128, body)


# --- Skill icons (128 x 128) ----------------------------------------------------------------------------------

def snowflake():
    arms = "".join(f'<g transform="rotate({a} 64 64)">' + stroke("M64 26 L64 102 M64 40 L54 30 M64 40 L74 30 "
                                                                 "M64 88 L54 98 M64 88 L74 98", LIGHT, 7) + "</g>"
                   for a in (0, 60, 120))
    return arms


SKILL_ART = {
    "Grenade": (
        "#5d7a3a",
        outlined(path("M40 70 Q40 44 64 44 Q88 44 88 70 Q88 100 64 100 Q40 100 40 70 Z", "#6f8f45"))
        + outlined(rect(54, 30, 22, 16, STEEL, 3)) + stroke("M76 36 Q96 30 92 56", INK, 6)
        + circle(48, 34, 8, "none", f'stroke="{LIGHT}" stroke-width="4"')
        + stroke("M46 64 L82 64 M46 78 L82 78", "#4d6530", 4)),
    "Freeze": ("#2f7fb8", snowflake()),
    "Smoke": ("#5b6670", outlined(path("M30 84 Q18 84 22 70 Q24 58 38 60 Q40 40 60 42 Q74 30 86 46 Q106 46 104 64 "
                                       "Q112 80 96 84 Z", "#c9d1d7"))),
    "FireBomb": ("#b5461f", outlined(path("M64 104 Q34 102 36 74 Q38 56 52 44 Q52 60 60 62 Q56 40 72 24 Q74 46 88 "
                                          "58 Q98 70 92 86 Q86 104 64 104 Z", "#f08a24"))
                 + path("M64 98 Q48 96 50 80 Q52 70 60 66 Q62 78 70 76 Q80 84 76 92 Q72 98 64 98 Z", YELLOW)),
    "Platform": ("#7a5a34", outlined(poly([(24, 100), (24, 82), (46, 82), (46, 64), (68, 64), (68, 46), (90, 46),
                                           (90, 28), (106, 28), (106, 100)], "#d9b27a"))),
    "Shield": ("#2f5fa8", outlined(path("M64 22 L100 34 Q100 82 64 106 Q28 82 28 34 Z", "#9cc3ea"))
               + path("M64 34 L88 42 Q88 78 64 94 Z", "#6f9fd3")),
    "NightVision": ("#2d6b3a", outlined(rect(22, 50, 84, 30, STEEL, 12)) + circle(44, 65, 12, "#7fff7a")
                    + circle(84, 65, 12, "#7fff7a") + stroke("M22 58 Q10 50 14 40 M106 58 Q118 50 114 40", INK, 5)),
    "Needle": ("#a83a5a", '<g transform="rotate(-45 64 64)">' + outlined(rect(48, 40, 32, 56, "#e8f4f8", 4))
               + rect(52, 60, 24, 32, RED) + outlined(rect(44, 32, 40, 10, STEEL, 3)) + outlined(rect(58, 14, 12, 20, STEEL))
               + stroke("M64 96 L64 120", INK, 4) + "</g>"),
}


def skill_icons():
    kinds = {r["SkillTypeEnum"] for r in read_table("SkillData")}
    names = {r["Name"] for r in read_table("SkillData")}
    for name in sorted(kinds | names):
        bg, art = SKILL_ART[name]
        body = circle(64, 64, 60, bg) + circle(64, 64, 60, "none", f'stroke="{INK}" stroke-width="5"')
        body += circle(64, 64, 52, "none", f'stroke="{LIGHT}" stroke-width="2" opacity="0.35"') + art
        save("SkillAtlas", name, 128, 128, body)


# --- Digits (64 x 96) -----------------------------------------------------------------------------------------

DIGITS = {
    "0": "M32 14 Q12 14 12 48 Q12 82 32 82 Q52 82 52 48 Q52 14 32 14 Z",
    "1": "M22 26 L36 14 L36 82 M22 82 L50 82",
    "2": "M14 30 Q16 14 32 14 Q50 14 50 32 Q50 46 14 82 L52 82",
    "3": "M14 22 Q22 14 32 14 Q50 14 50 30 Q50 46 30 46 Q52 46 52 64 Q52 82 32 82 Q20 82 12 72",
    "4": "M42 82 L42 14 L12 62 L54 62",
    "5": "M50 14 L18 14 L16 44 Q22 40 32 40 Q52 40 52 60 Q52 82 30 82 Q18 82 12 74",
    "6": "M48 18 Q40 14 32 14 Q12 14 12 50 Q12 82 32 82 Q52 82 52 62 Q52 44 32 44 Q18 44 12 56",
    "7": "M12 14 L52 14 L26 82",
    "8": "M32 46 Q14 46 14 30 Q14 14 32 14 Q50 14 50 30 Q50 46 32 46 Q12 46 12 64 Q12 82 32 82 Q52 82 52 64 "
         "Q52 46 32 46 Z",
    "9": "M52 40 Q46 52 32 52 Q12 52 12 33 Q12 14 32 14 Q52 14 52 46 Q52 82 30 82 Q20 82 14 78",
}


def digits():
    for digit, d in DIGITS.items():
        save("NumberAtlas", digit, 64, 96, stroke(d, INK, 16) + stroke(d, LIGHT, 8))


# --- Rank badges (128 x 128) ----------------------------------------------------------------------------------

RANK_COLORS = [("#b07a4a", "#7a4f2c"), ("#c0c8d0", "#7d8a96"), ("#f2c230", "#b58a12"), ("#7fd6d0", "#3a9a94"),
               ("#8fb8ff", "#4a6fd6"), ("#e07adf", "#9b3a9a"), ("#ff6b5a", "#b52a2a")]


def rank_badge(rank):
    group, count = (rank - 1) // 5, (rank - 1) % 5 + 1
    face, edge = RANK_COLORS[group]
    body = outlined(poly([(64, 6), (116, 30), (116, 84), (64, 122), (12, 84), (12, 30)], edge))
    body += poly([(64, 16), (106, 36), (106, 80), (64, 112), (22, 80), (22, 36)], face)
    if group < 3:  # chevrons
        for i in range(min(count, 3)):
            y = 78 - i * 16 if count <= 3 else 94 - i * 14  # room for the stars above
            body += stroke(f"M34 {y} L64 {y - 16} L94 {y}", INK, 12) + stroke(f"M34 {y} L64 {y - 16} L94 {y}", LIGHT, 6)
        if count > 3:
            body += "".join(star_shape(52 + i * 24, 30, 8, LIGHT, f'stroke="{INK}" stroke-width="2"')
                            for i in range(count - 3))
    else:
        positions = {1: [(64, 62 if group < 6 else 76)], 2: [(48, 62), (80, 62)], 3: [(40, 66), (64, 52), (88, 66)],
                     4: [(44, 48), (84, 48), (44, 78), (84, 78)], 5: [(64, 40), (40, 58), (88, 58), (50, 84), (78, 84)]}
        size = 16 if count <= 2 else 12
        body += "".join(star_shape(x, y, size, LIGHT, f'stroke="{INK}" stroke-width="2.5"')
                        for x, y in positions[count])
        if group == 6:
            body += outlined(poly([(40, 46), (46, 28), (64, 38), (82, 28), (88, 46)], YELLOW))
    save("RankIconAtlas", str(rank), 128, 128, body)


# --- Taunts (128 x 128) ---------------------------------------------------------------------------------------

def face(features):
    return outlined(circle(64, 64, 54, YELLOW)) + features


SNEERS = [
    # laughing
    stroke("M38 50 Q46 42 54 50 M74 50 Q82 42 90 50", INK, 6) + path("M36 68 Q64 108 92 68 Z", INK)
    + path("M46 86 Q64 100 82 86 Q64 92 46 86 Z", RED),
    # tongue out with a wink
    stroke("M38 52 Q46 46 54 52", INK, 6) + circle(82, 50, 7, INK) + stroke("M40 76 Q64 90 88 76", INK, 6)
    + outlined(path("M56 80 L78 80 Q78 104 67 104 Q56 104 56 80 Z", "#e8657a")),
    # sunglasses
    path("M28 44 L100 44 L96 62 Q84 70 72 60 L64 52 L56 60 Q44 70 32 62 Z", INK) + stroke("M46 84 Q64 96 84 80", INK, 6),
    # angry
    stroke("M34 38 L56 50 M94 38 L72 50", INK, 7) + circle(48, 58, 6, INK) + circle(80, 58, 6, INK)
    + stroke("M44 92 Q64 76 84 92", INK, 6),
    # crying with laughter
    stroke("M38 54 Q46 46 54 54 M74 54 Q82 46 90 54", INK, 6) + path("M40 70 Q64 104 88 70 Z", INK)
    + path("M30 58 Q20 76 30 84 Q40 76 30 58 Z", "#5fb5f0") + path("M98 58 Q88 76 98 84 Q108 76 98 58 Z", "#5fb5f0"),
    # smirk with a raised brow
    stroke("M36 44 L54 40 M74 46 L92 46", INK, 6) + circle(46, 56, 6, INK) + circle(82, 58, 6, INK)
    + stroke("M50 86 Q74 90 88 74", INK, 6),
]


def taunts():
    for i, features in enumerate(SNEERS, start=1):
        save("PhizAtlas", f"sneer{i}", 128, 128, face(features))


# --- Mode pictures (512 x 256) --------------------------------------------------------------------------------

def skyline(seed, color, base, height, opacity=1.0):
    x, parts, k = 0, [], seed
    while x < 512:
        k = (k * 1103515245 + 12345) % 2147483648
        w = 30 + k % 40
        h = height * (0.4 + (k >> 8) % 60 / 100)
        parts.append(rect(x, base - h, w - 4, h + 4, color, 0, f'opacity="{opacity:g}"'))
        x += w
    return "".join(parts)


def hills(color, base, amp, phase):
    pts = [(0, 256)]
    for i in range(0, 513, 32):
        pts.append((i, base - amp * (0.5 + 0.5 * math.sin(i / 60 + phase))))
    pts.append((512, 256))
    return poly([(round(x, 1), round(y, 1)) for x, y in pts], color)


STAGE_SCENES = [
    ("#8fc4e8", "#e8d7a8", "desert"), ("#7fb0d8", "#5f8f4a", "forest"), ("#b8c8d8", "#e8eef2", "snow"),
    ("#f0a868", "#6a4a3a", "dusk"), ("#2a3a5a", "#1a2230", "night"), ("#9ad0e0", "#4a7a8a", "port"),
    ("#c8b090", "#7a6a50", "ruins"), ("#6a8fb0", "#3a4a5a", "storm"), ("#e8c070", "#9a6a3a", "canyon"),
    ("#d06a5a", "#3a2020", "inferno"),
]


def stage_picture(index):
    sky, ground, kind = STAGE_SCENES[index]
    body = rect(0, 0, 512, 256, sky)
    if kind in ("night", "storm", "inferno"):
        body += circle(420, 60, 26, "#f4f0d8", 'opacity="0.9"')
    else:
        body += circle(420, 60, 30, "#fff2b0")
    if kind in ("snow", "canyon", "storm"):
        body += poly([(0, 200), (90, 80), (170, 190), (260, 60), (360, 190), (440, 100), (512, 180), (512, 256),
                      (0, 256)], "#7a8a9a" if kind != "canyon" else "#b0703a")
        if kind == "snow":
            body += poly([(72, 104), (90, 80), (108, 104)], WHITE) + poly([(240, 86), (260, 60), (280, 86)], WHITE)
    else:
        body += skyline(index * 7 + 3, "#2f5a2f" if kind == "forest" else "#000000", 190, 110,
                        1.0 if kind == "forest" else 0.2)
    body += hills(ground, 220, 30, index)
    body += rect(0, 226, 512, 30, INK, 0, 'opacity="0.35"')
    body += rect(20, 20, 84, 44, INK, 10, 'opacity="0.75"')
    text_d = DIGITS[str(index + 1)] if index < 9 else None
    if text_d:
        body += f'<g transform="translate(46 24) scale(0.4)">{stroke(text_d, LIGHT, 12)}</g>'
    else:
        body += f'<g transform="translate(34 24) scale(0.4)">{stroke(DIGITS["1"], LIGHT, 12)}</g>'
        body += f'<g transform="translate(58 24) scale(0.4)">{stroke(DIGITS["0"], LIGHT, 12)}</g>'
    save("ModeAtlas", f"Stage{index + 1}", 512, 256, body)


def zombie_figure(x, base, scale, color):
    s = scale
    return (f'<g transform="translate({x} {base}) scale({s})">'
            + circle(0, -96, 14, color) + path("M-14 -82 L14 -82 L18 -34 L-18 -34 Z", color)
            + stroke("M-12 -76 L-44 -70 M12 -76 L44 -66", color, 10) + stroke("M-10 -36 L-16 0 M10 -36 L18 0", color, 11)
            + "</g>")


ZOMBIE_SCENES = [("#3a5a3a", "#1a2a1a"), ("#4a3a5a", "#201a2a"), ("#5a3a2a", "#2a1a12"),
                 ("#2a4a5a", "#121f2a"), ("#5a5a3a", "#2a2a1a"), ("#5a2a2a", "#2a1010")]


def zombie_picture(index):
    sky, ground = ZOMBIE_SCENES[index]
    body = rect(0, 0, 512, 256, sky) + circle(390, 70, 40, "#e8e4c8", 'opacity="0.85"')
    body += skyline(index * 11 + 5, "#000000", 200, 120, 0.33) + hills(ground, 222, 20, index * 2)
    for k in range(index % 3 + 3):
        body += zombie_figure(60 + k * 90 + (index * 17) % 40, 236, 0.8 + (k % 2) * 0.25, "#0c120c")
    body += circle(470, 36, 16, "#7fdf4f", f'stroke="{INK}" stroke-width="4"') + circle(470, 36, 5, INK)
    save("ModeAtlas", f"Zombie{index + 1}", 512, 256, body)


# --- Shop, currency and stat icons (128 x 128) ----------------------------------------------------------------

def coin(cx, cy, r=18):
    return (outlined(f'<ellipse cx="{cx}" cy="{cy}" rx="{r}" ry="{r * 0.55:g}" fill="#f2c230"/>')
            + f'<ellipse cx="{cx}" cy="{cy - 2}" rx="{r * 0.6:g}" ry="{r * 0.3:g}" fill="#f8dc70"/>')


def bar(cx, cy):
    return outlined(poly([(cx - 22, cy + 10), (cx + 22, cy + 10), (cx + 14, cy - 10), (cx - 14, cy - 10)], "#f2b417")) \
        + poly([(cx - 10, cy - 6), (cx + 10, cy - 6), (cx + 12, cy - 2), (cx - 12, cy - 2)], "#fae08a")


def money_pile(level):
    spots = [(64, 90), (44, 96), (84, 96), (64, 76), (40, 80), (88, 80), (64, 62), (52, 48), (76, 48)]
    count = [2, 4, 6, 9][level - 1]
    return "".join(coin(x, y) for x, y in spots[:count])


def gold_stack(level):
    spots = [(64, 96), (40, 96), (88, 96), (52, 76), (76, 76), (64, 56), (40, 56), (88, 56)]
    count = [1, 3, 5, 8][level - 1]
    return "".join(bar(x, y) for x, y in spots[:count])


def crate(level):
    color = [STAR[2], STAR[3], STAR[5]][level - 1]
    body = outlined(rect(20, 44, 88, 64, color, 6)) + outlined(rect(14, 30, 100, 22, color, 5))
    body += rect(56, 30, 16, 78, INK, 0, 'opacity="0.35"') + outlined(rect(54, 52, 20, 18, LIGHT, 4))
    return body + "".join(star_shape(44 + i * 20, 88, 6, LIGHT) for i in range(level))


STAT_ART = {
    "defense": outlined(path("M64 18 L104 32 Q104 84 64 110 Q24 84 24 32 Z", "#5f9fe0")),
    "health": outlined(path("M64 108 Q18 76 18 46 Q18 22 42 22 Q56 22 64 36 Q72 22 86 22 Q110 22 110 46 Q110 76 64 108 Z",
                            "#e04a4a")),
    "agile": outlined(path("M26 84 L72 84 L72 100 L104 64 L72 28 L72 44 L26 44 Z", "#5fc56a")),
    "damage": outlined(star_shape(64, 64, 50, "#f08a24")) + circle(64, 64, 14, YELLOW),
    "firepower": outlined(path("M64 110 Q30 108 32 78 Q34 58 50 44 Q50 62 58 64 Q54 40 72 20 Q74 46 90 60 Q102 74 96 90 "
                               "Q90 110 64 110 Z", "#f06a24")),
    "ammunition": "".join(outlined(rect(30 + i * 26, 50, 18, 56, "#d9a54a", 3))
                          + outlined(path(f"M{30 + i * 26} 52 L{30 + i * 26} 40 Q{39 + i * 26} 18 {48 + i * 26} 40 "
                                          f"L{48 + i * 26} 52 Z", "#c0743a")) for i in range(3)),
    "criticalstrike": circle(64, 64, 40, "none", f'stroke="{INK}" stroke-width="12"')
    + circle(64, 64, 40, "none", 'stroke="#e04a4a" stroke-width="6"')
    + stroke("M64 12 L64 40 M64 88 L64 116 M12 64 L40 64 M88 64 L116 64", INK, 10)
    + stroke("M64 12 L64 40 M64 88 L64 116 M12 64 L40 64 M88 64 L116 64", "#e04a4a", 5) + circle(64, 64, 7, "#e04a4a"),
    "accuracy": outlined(circle(64, 64, 48, WHITE)) + circle(64, 64, 34, "#e04a4a") + circle(64, 64, 20, WHITE)
    + circle(64, 64, 8, "#e04a4a"),
}


def other_icons():
    for level in range(1, 5):
        save("OtherAtlas", f"Money{level}", 128, 128, money_pile(level))
        save("OtherAtlas", f"Gold{level}", 128, 128, gold_stack(level))
    save("OtherAtlas", "Icon_money", 128, 128, coin(64, 64, 44))
    save("OtherAtlas", "Icon_Money1", 128, 128, coin(64, 64, 44))
    save("OtherAtlas", "Icon_Money2", 128, 128, circle(64, 64, 60, "#9b59d0", 'opacity="0.5"') + coin(64, 64, 44))
    save("OtherAtlas", "Icon_Gold1", 128, 128, f'<g transform="translate(-64 -64) scale(2)">{bar(64, 64)}</g>')
    save("OtherAtlas", "Icon_Gold2", 128, 128, circle(64, 64, 60, "#9b59d0", 'opacity="0.5"')
         + f'<g transform="translate(-64 -64) scale(2)">{bar(64, 64)}</g>')
    save("OtherAtlas", "RewardLock", 128, 128,
         stroke("M42 58 L42 40 Q42 18 64 18 Q86 18 86 40 L86 58", INK, 16) + stroke("M42 58 L42 40 Q42 18 64 18 Q86 18 "
                                                                                    "86 40 L86 58", "#9aa6b0", 8)
         + outlined(rect(28, 56, 72, 56, "#c9d1d7", 10)) + circle(64, 80, 8, INK) + rect(60, 82, 8, 16, INK, 3))
    ad = (stroke("M30 92 L46 40 L62 92 M36 74 L56 74", LIGHT, 10) + stroke("M72 40 L72 92 Q100 92 100 66 Q100 40 72 40 Z",
                                                                            LIGHT, 10))
    save("OtherAtlas", "RemoveAd", 128, 128, outlined(rect(10, 22, 108, 88, "#3d8fd6", 16)) + ad
         + stroke("M18 108 L110 24", INK, 14) + stroke("M18 108 L110 24", RED, 8))
    wifi = (stroke("M16 52 Q64 8 112 52", LIGHT, 12) + stroke("M34 72 Q64 44 94 72", LIGHT, 12)
            + stroke("M52 90 Q64 80 76 90", LIGHT, 12) + circle(64, 106, 9, LIGHT))
    save("OtherAtlas", "Internet", 128, 128, wifi + stroke("M20 112 L108 20", INK, 14) + stroke("M20 112 L108 20", RED, 8))
    for level in range(1, 4):
        save("OtherAtlas", f"Box{level}", 128, 128, crate(level))
    for name, art in STAT_ART.items():
        save("OtherAtlas", name, 128, 128, art)


HUD_ART = {
    # Touch-control faces, drawn white so that the layout tints them.
    "HudRound": circle(64, 64, 60, WHITE, 'opacity="0.35"') + circle(64, 64, 60, "none", f'stroke="{WHITE}" stroke-width="6"'),
    "HudThumb": circle(64, 64, 54, WHITE, 'opacity="0.8"'),
    "HudFire": circle(64, 64, 34, "none", f'stroke="{WHITE}" stroke-width="9"') + circle(64, 64, 9, WHITE)
    + stroke("M64 10 L64 34 M64 94 L64 118 M10 64 L34 64 M94 64 L118 64", WHITE, 9),
    "HudAim": circle(64, 64, 44, "none", f'stroke="{WHITE}" stroke-width="8"')
    + stroke("M64 28 L64 100 M28 64 L100 64", WHITE, 5) + circle(64, 64, 7, WHITE),
    "HudReload": stroke("M100 64 A36 36 0 1 1 84 34", WHITE, 11) + poly([(74, 14), (108, 30), (80, 52)], WHITE),
    "HudJump": stroke("M28 78 L64 42 L100 78", WHITE, 13) + stroke("M40 104 L88 104", WHITE, 10),
    "HudKnife": path("M24 104 L84 30 Q100 16 108 20 Q112 28 98 44 L38 118 Z", WHITE)
    + rect(14, 96, 30, 12, WHITE, 4, 'transform="rotate(-50 29 102)"'),
    "HudSwitch": stroke("M24 46 L96 46", WHITE, 10) + poly([(90, 26), (114, 46), (90, 66)], WHITE)
    + stroke("M104 86 L32 86", WHITE, 10) + poly([(38, 66), (14, 86), (38, 106)], WHITE),
    "HudPause": rect(36, 28, 20, 72, WHITE, 5) + rect(72, 28, 20, 72, WHITE, 5),
    "HudHand": path("M44 112 L44 60 Q44 50 52 50 Q60 50 60 60 L60 26 Q60 16 68 16 Q76 16 76 26 L76 56 Q84 50 92 56 "
                    "L92 60 Q100 56 106 64 L106 88 Q106 112 84 112 Z", WHITE),
    "HudRing": "".join(rect(60, 6, 8, 26, WHITE, 4, f'transform="rotate({a} 64 64)" opacity="{0.25 + 0.75 * i / 11:.2f}"')
                       for i, a in enumerate(range(0, 360, 30))),
    "HudBar": rect(4, 4, 120, 120, WHITE, 22),
    "HudHeart": path("M64 108 Q18 76 18 46 Q18 22 42 22 Q56 22 64 36 Q72 22 86 22 Q110 22 110 46 Q110 76 64 108 Z", WHITE),
    "HudSkull": path("M64 14 Q106 14 106 56 Q106 78 90 86 L90 106 L38 106 L38 86 Q22 78 22 56 Q22 14 64 14 Z", WHITE)
    + circle(46, 58, 12, INK) + circle(82, 58, 12, INK) + poly([(64, 70), (56, 84), (72, 84)], INK),
    "HudTrophy": path("M36 18 L92 18 L92 50 Q92 78 64 82 Q36 78 36 50 Z", WHITE)
    + stroke("M36 28 Q14 28 18 48 Q22 60 38 62 M92 28 Q114 28 110 48 Q106 60 90 62", WHITE, 8)
    + rect(56, 80, 16, 18, WHITE) + rect(38, 98, 52, 14, WHITE, 4),
}


def result_background(top, bottom, ray):
    rays = "".join(poly([(256, 128), (256 + 400 * math.cos(math.radians(a)), 128 + 400 * math.sin(math.radians(a))),
                         (256 + 400 * math.cos(math.radians(a + 10)), 128 + 400 * math.sin(math.radians(a + 10)))],
                        ray, 'opacity="0.1"') for a in range(0, 360, 30))
    gradient = (f'<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
                f'<stop offset="1" stop-color="{bottom}"/></linearGradient>'
                f'<clipPath id="c">{rect(0, 0, 512, 256, "#000", 24)}</clipPath></defs>')
    return gradient + rect(0, 0, 512, 256, "url(#g)", 24) + f'<g clip-path="url(#c)">{rays}</g>'


def hud_icons():
    for name, art in HUD_ART.items():
        save("OtherAtlas", name, 128, 128, art)
    save("OtherAtlas", "HudWinBg", 512, 256, result_background("#2b4f7a", "#16263a", YELLOW))
    save("OtherAtlas", "HudFailBg", 512, 256, result_background("#5a2430", "#23141a", "#9aa6b0"))
    # The damage overlay: clear in the middle, so the fight stays in sight under a hit, solid at the screen's edges.
    edge = ('<defs><radialGradient id="v" cx="0.5" cy="0.5" r="0.71"><stop offset="0.35" stop-color="#fff" '
            'stop-opacity="0"/><stop offset="1" stop-color="#fff" stop-opacity="1"/></radialGradient></defs>')
    save("OtherAtlas", "HudBloodEdge", 256, 256, edge + rect(0, 0, 256, 256, "url(#v)"))


# --- Battle instruments: the mini-map and the floating damage numbers --------------------------------------------

def mini_map():
    ticks = "".join(stroke(f"M{128 + 104 * math.sin(math.radians(a)):g} {128 - 104 * math.cos(math.radians(a)):g} "
                           f"L{128 + 118 * math.sin(math.radians(a)):g} {128 - 118 * math.cos(math.radians(a)):g}",
                           LIGHT, 4, 'opacity="0.6"') for a in range(0, 360, 30))
    rings = "".join(circle(128, 128, r, "none", f'stroke="{LIGHT}" stroke-width="2" opacity="0.25"')
                    for r in (40, 80))
    cross = stroke("M128 10 L128 246 M10 128 L246 128", LIGHT, 2, 'opacity="0.2"')
    north = poly([(128, 2), (116, 26), (140, 26)], RED)
    save("OtherAtlas", "MiniMap", 256, 256, circle(128, 128, 124, INK, 'opacity="0.7"') + rings + cross + ticks + north)
    save("OtherAtlas", "MapDot", 32, 32, circle(16, 16, 13, WHITE, f'stroke="{INK}" stroke-width="3"'))
    save("OtherAtlas", "MapPlayer", 48, 48, poly([(24, 4), (42, 42), (24, 32), (6, 42)], YELLOW,
                                                  f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"'))


# White faces with a dark rim, so the text colour tints the face: the plain look and the bolder, slanted burst.
NUMBER_LOOKS = {"Normal": (12, 6, ""), "Burst": (18, 10, 'transform="skewX(-10) translate(8 0)"')}
SIGNS = {"operator_plus": "M14 48 L50 48 M32 30 L32 66", "operator_minus": "M14 48 L50 48"}


def damage_numbers():
    for look, (rim, face, slant) in NUMBER_LOOKS.items():
        shapes = dict(DIGITS)
        shapes.update(SIGNS)
        for name, d in shapes.items():
            key = f"{look}_{name}" if name.startswith("operator") else f"{look}_NumberImage_{name}"
            save("NumberAtlas", key, 64, 96, f'<g {slant}>' + stroke(d, INK, rim) + stroke(d, WHITE, face) + "</g>")


def main():
    if os.path.isdir(SPRITES):
        for entry in os.listdir(SPRITES):
            full = os.path.join(SPRITES, entry)
            if os.path.isdir(full):
                shutil.rmtree(full)
    flags()
    for i in range(24):
        avatar(i)
    gun_icons()
    item_icons()
    skill_icons()
    digits()
    for rank in range(1, 32):
        rank_badge(rank)
    taunts()
    for i in range(10):
        stage_picture(i)
    for i in range(6):
        zombie_picture(i)
    other_icons()
    hud_icons()
    mini_map()
    damage_numbers()
    with open(os.path.join(SPRITES, "sprites.txt"), "w", encoding="utf-8", newline="") as f:
        f.write("# atlas/sprite width height, one sprite a line; the sources are <atlas>/<sprite>.svg\n")
        for atlas, name, w, h in sorted(written):
            f.write(f"{atlas}/{name} {w} {h}\n")


if __name__ == "__main__":
    main()
