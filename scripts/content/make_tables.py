#!/usr/bin/env python3
"""Writes the game's static tables, assets/Datas/<RecordType>.csv.

The tables are shipped as data; this script is how they are authored, so that the balance curves live in one
readable place and every file comes out in the table format the game reads: "\n" line ends, "," between cells,
no quoting, first line = property names, first cell = row key, enum cells = member names, numbers with a "."
decimal point. Run it from anywhere; it rewrites every table. With --check it writes nothing and fails, naming
them, when the shipped tables differ from what it would write. The design notes are in assets/Datas/README.md.
"""

import os
import sys

from language_texts import LANGUAGES, TEXTS

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Datas")
CHECK = "--check" in sys.argv[1:]
stale = []  # tables whose shipped file differs, in --check mode


def num(value):
    """Invariant number text: whole values without a fraction, others with at most four decimals."""
    if isinstance(value, int):
        return str(value)
    rounded = round(float(value), 4)
    if rounded == int(rounded):
        return str(int(rounded))
    return f"{rounded:.4f}".rstrip("0")


def cell(value):
    text = num(value) if isinstance(value, (int, float)) and not isinstance(value, bool) else str(value)
    if "," in text or "\n" in text or "\r" in text:
        sys.exit(f"cell {text!r} holds a separator")
    if text != text.strip():
        sys.exit(f"cell {text!r} has blanks at its ends; the reader does not trim")
    return text


def write(name, header, rows):
    keys = set()
    lines = [",".join(header)]
    for row in rows:
        if len(row) != len(header):
            sys.exit(f"{name}: row {row!r} has {len(row)} cells, the header {len(header)}")
        cells = [cell(v) for v in row]
        if cells[0] in keys:
            sys.exit(f"{name}: duplicate key {cells[0]}")
        keys.add(cells[0])
        lines.append(",".join(cells))
    text = "\n".join(lines) + "\n"
    path = os.path.join(OUT, name + ".csv")
    if CHECK:
        try:
            with open(path, encoding="utf-8", newline="") as f:
                shipped = f.read()
        except FileNotFoundError:
            shipped = None
        if shipped != text:
            stale.append(name)
        return
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(text)


# --- Guns -----------------------------------------------------------------------------------------------------

# Base numbers of a star-0 gun of each class. Firepower is damage per second (a bullet carries ShotSpeed seconds of
# it), ShotSpeed the seconds between shots, Recoil the largest upward kick in degrees.
GUN_CLASS = {
    #            Firepower Ammo Crit Acc  Reload ShotSpeed Recoil
    "Psitol":     (140,    12,  20,  32,  1.4,   0.30,     1.0),
    "Submachine": (180,    30,   8,  24,  1.8,   0.075,    0.5),
    "Rifle":      (220,    30,  14,  30,  2.2,   0.11,     0.7),
    "Sniper":     (240,     5,  30,  42,  3.0,   1.3,      2.5),
    "ShotGun":    (230,     6,   6,  16,  2.8,   0.9,      1.8),
}
AMMO_PER_STAR = {"Psitol": 1, "Submachine": 2, "Rifle": 2, "Sniper": 0.5, "ShotGun": 0.4}

# id, GunName (model, icon and holder child name), class, star, price step, shown name. Ids 1-3 are the starting
# guns, 4 is the first row a new player does not own (the first-charge gift), 5-9 are the free star-0 offers,
# 33/35/36 the sign-in guns of days 1/2/3.
GUNS = [
    (1, "Rifle1", "Rifle", 1, 0, "Ranger AR"),
    (2, "Pistol1", "Psitol", 1, 0, "Sidearm P9"),
    (3, "SMG1", "Submachine", 1, 0, "Viper SMG"),
    (4, "Rifle6", "Rifle", 3, 2, "Warden AR"),
    (5, "Pistol2", "Psitol", 0, 0, "Scout P7"),
    (6, "SMG2", "Submachine", 0, 0, "Wasp SMG"),
    (7, "ShotGun1", "ShotGun", 0, 0, "Breacher"),
    (8, "Rifle2", "Rifle", 0, 0, "Patrol AR"),
    (9, "SR1", "Sniper", 0, 0, "Longshot"),
    (10, "Pistol3", "Psitol", 1, 1, "Marshal 45"),
    (11, "SMG3", "Submachine", 1, 2, "Hornet SMG"),
    (12, "Rifle3", "Rifle", 1, 3, "Sentinel AR"),
    (13, "ShotGun2", "ShotGun", 1, 3, "Pump 12"),
    (14, "SR2", "Sniper", 1, 4, "Hawkeye"),
    (15, "Pistol4", "Psitol", 2, 0, "Falcon Magnum"),
    (16, "SMG4", "Submachine", 2, 1, "Stinger SMG"),
    (17, "Rifle4", "Rifle", 2, 2, "Vanguard AR"),
    (18, "ShotGun3", "ShotGun", 2, 2, "Riot 12"),
    (19, "SR3", "Sniper", 2, 3, "Nightjar"),
    (20, "Rifle5", "Rifle", 2, 3, "Outrider AR"),
    (21, "SMG5", "Submachine", 3, 0, "Mamba SMG"),
    (22, "Pistol5", "Psitol", 3, 0, "Cobra Revolver"),
    (23, "ShotGun4", "ShotGun", 3, 1, "Thunder 12"),
    (24, "SR4", "Sniper", 3, 2, "Kestrel"),
    (25, "Rifle7", "Rifle", 3, 3, "Tempest AR"),
    (26, "SMG6", "Submachine", 4, 0, "Cyclone SMG"),
    (27, "Pistol6", "Psitol", 4, 0, "Judge Revolver"),
    (28, "Rifle8", "Rifle", 4, 2, "Havoc AR"),
    (29, "ShotGun5", "ShotGun", 4, 2, "Juggernaut"),
    (30, "SR5", "Sniper", 4, 3, "Peregrine"),
    (31, "SMG7", "Submachine", 4, 1, "Typhoon SMG"),
    (32, "Rifle9", "Rifle", 5, 1, "Spectre AR"),
    (33, "SR6", "Sniper", 3, 4, "Harrier"),
    (34, "Pistol7", "Psitol", 5, 0, "Dragon Hand"),
    (35, "Rifle10", "Rifle", 4, 4, "Valkyrie AR"),
    (36, "ShotGun6", "ShotGun", 5, 2, "Devastator"),
    (37, "SMG8", "Submachine", 5, 2, "Phantom SMG"),
    (38, "Rifle11", "Rifle", 5, 3, "Titan AR"),
    (39, "SR7", "Sniper", 5, 4, "Reaper"),
    (40, "RPG", "Rifle", 5, 4, "Inferno RPG"),
]

# Star 1 is paid in money, every other star in gold bars, star 0 by a rewarded video (price 0).
PRICE = {0: (0, 0), 1: (1500, 500), 2: (120, 15), 3: (280, 25), 4: (600, 50), 5: (1200, 100)}


def gun_row(gun_id, name, cls, star, step, show):
    fire, ammo, crit, acc, reload, shot, recoil = GUN_CLASS[cls]
    fire = fire * (1 + 0.28 * star)
    ammo = ammo + AMMO_PER_STAR[cls] * star
    crit = min(50.0, crit * (1 + 0.2 * star))
    acc = min(50.0, acc * (1 + 0.08 * star))
    reload = reload * (1 - 0.04 * star)
    shot = shot * (1 - 0.03 * star)
    # Guns of one class and star differ by their price step: dearer ones hit harder but fire a little slower.
    fire = min(600.0, fire * (1 + 0.03 * step))  # 600 fills the new-gun panel's firepower bar
    shot = shot * (1 + 0.02 * step)
    acc = min(50.0, acc + step)
    if name == "RPG":
        # One heavy round at a time: the highest damage per shot, slow, strong kick.
        fire, ammo, crit, acc, reload, shot, recoil = 600, 3, 10, 40, 3.5, 2.5, 3.0
    base, per_step = PRICE[star]
    price = base + per_step * step
    return [gun_id, name, round(fire), int(round(ammo)), round(crit, 1), round(acc, 1), round(reload, 2), cls,
            round(shot, 4), star, price, recoil, show]


def guns():
    header = ["ID", "GunName", "Firepower", "Ammunition", "CriticalStrike", "Accuracy", "ReloadTime",
              "WeaponTypeEnum", "ShotSpeed", "Star", "Price", "Recoil", "ShowName"]
    write("GunData", header, [gun_row(*g) for g in GUNS])


# --- Player skills --------------------------------------------------------------------------------------------

# Names equal the skill type, so one SkillAtlas sprite serves the skill bar (by type) and the menus (by name).
# Ids 1/3/5/7 are the bots' throwables, 2 the needle, 4 and 8 the build skills; the id is also the rank level whose
# level-up gift grants the skill, hence LevelLimit = id. Grade is the damage gained per level (Grenade, FireBomb,
# Needle) or the percent of cooldown lost per level (the others).
SKILLS = [
    # ID Name           Duration Damage CD  Range LevelLimit Star Type           Upgrade Grade
    (1, "Grenade",      0,       300,   10, 2.5,  1,         1,   "Grenade",     500,    20),
    (2, "Needle",       0,       30,    20, 0,    2,         1,   "Needle",      500,    1),
    (3, "Smoke",        8,       0,     15, 3,    3,         1,   "Smoke",       500,    2),
    (4, "Platform",     10,      0,     20, 0,    4,         2,   "Platform",    800,    2),
    (5, "FireBomb",     5,       20,    16, 2,    5,         2,   "FireBomb",    800,    2),
    (6, "NightVision",  10,      0,     30, 0,    6,         2,   "NightVision", 800,    2),
    (7, "Freeze",       4,       0,     18, 2.2,  7,         3,   "Freeze",      1200,   2),
    (8, "Shield",       12,      0,     25, 0,    8,         3,   "Shield",      1200,   2),
]


def skills():
    header = ["ID", "Name", "Duration", "Damage", "CD", "Range", "LevelLimit", "Star", "SkillTypeEnum",
              "UpgradeMoney", "Grade"]
    write("SkillData", header, [list(s) for s in SKILLS])


# --- Equipment and attachments --------------------------------------------------------------------------------

EQUIP_SLOTS = ["Helmet", "Shoe", "BodyArmor", "Glass", "Medicine", "Glove"]
# The stat each slot carries and the range a roll of 1..50 maps onto (the reward maker's own ranges).
EQUIP_STAT = {
    "Helmet": ("Defence", 1, 35), "Glass": ("Defence", 1, 35),
    "Shoe": ("MoveSpeed", 10, 100),
    "BodyArmor": ("Health", 10, 800), "Medicine": ("Health", 10, 800),
    "Glove": ("Damage", 50, 1500),
}


def tier_roll(star):
    """The middle roll of a star's tier (1-10 is star 1, ..., 41-50 star 5)."""
    return 10 * star - 5


def equipment():
    header = ["ID", "Name", "Defence", "Health", "MoveSpeed", "Damage", "EquipSkillEnum", "Star", "EquipEnum",
              "Level", "Strengthen", "RadioValue"]
    rows = []
    for slot_index, slot in enumerate(EQUIP_SLOTS):
        stat, low, high = EQUIP_STAT[slot]
        for star in range(1, 6):
            x = tier_roll(star)
            values = {"Defence": 0, "Health": 0, "MoveSpeed": 0, "Damage": 0}
            values[stat] = round(low + (high - low) * x / 50, 1)
            rows.append([slot_index * 5 + star, f"{slot}{star}", values["Defence"], values["Health"],
                         values["MoveSpeed"], values["Damage"], "None", star, slot, 0, 0, x])
    write("EquipData", header, rows)


ATTACHMENT_SLOTS = ["Bullet", "Clip", "Barrel", "Mirror"]
ATTACHMENT_STAT = {"Bullet": "Damage", "Clip": "Bullet", "Barrel": "Critc", "Mirror": "Accurate"}


def attachments():
    header = ["ID", "Name", "Damage", "Bullet", "Accurate", "Critc", "Star", "WeaponEquipEnum", "RadioValue"]
    rows = []
    for slot_index, slot in enumerate(ATTACHMENT_SLOTS):
        for star in range(1, 6):
            x = tier_roll(star)
            values = {"Damage": 0, "Bullet": 0, "Accurate": 0, "Critc": 0}
            values[ATTACHMENT_STAT[slot]] = x  # the roll is the percent bonus itself
            rows.append([slot_index * 5 + star, f"{slot}{star}", values["Damage"], values["Bullet"],
                         values["Accurate"], values["Critc"], star, slot, x])
    write("WeaponEquipData", header, rows)


# --- Zombies, bots and their skills ---------------------------------------------------------------------------

# AtkType: 0 gun (bots), 1 melee strike, 2 leap, 3 thrown missile. Zombies chase at their Run speed, which sits near
# the player's walk so that even the slow kinds close in on a player who backs away. Level 0 keeps a row out of the zombie waves:
# bots and the summoned spider are made by their own code, never drawn by tier.
ZOMBIES = [
    # Id  Name            Hp    Move Run  AtkDmg AtkSpan AtkType AtkRange Skill  Level JumpHight
    (1, "Walker",         300,  1.6, 4.2, 10,    1.5,    1,      1.5,     "",    1,    0.5),
    (2, "Crawler",        220,  2.2, 4.4, 8,     1.2,    1,      1.2,     "",    1,    0.3),
    (3, "Runner",         380,  3.2, 5.5, 12,    1.2,    1,      1.5,     "",    2,    1.0),
    (4, "Spitter",        320,  1.8, 4.0, 14,    3.0,    3,      12,      "",    2,    0.5),
    (5, "Leaper",         450,  2.6, 5.0, 18,    3.0,    2,      6,       "",    3,    2.0),
    (6, "Bloater",        600,  1.4, 3.8, 40,    2.0,    1,      1.8,     "3",   3,    0.3),
    (7, "Brute",          1100, 1.8, 4.0, 25,    2.0,    1,      2.0,     "",    4,    0.8),
    (8, "Medic",          700,  2.0, 4.2, 15,    1.5,    1,      1.5,     "1",   4,    0.8),
    (9, "Broodmother",    1300, 1.6, 3.8, 20,    3.0,    3,      14,      "2",   5,    0.5),
    (10, "Stalker",       1000, 3.4, 6.0, 28,    2.5,    2,      8,       "",    5,    2.5),
    (11, "Tank",          3000, 1.5, 3.8, 45,    2.5,    1,      2.5,     "",    6,    1.0),
    (12, "Abomination",   2500, 2.0, 4.0, 35,    2.0,    3,      15,      "1&2", 6,    1.0),
    (20, "小蜘蛛",         80,   3.5, 5.0, 5,     1.0,    1,      1.0,     "",    0,    0.5),
    # Bots, one row per gun class; the ids sit above 2000 where the zombie test scene expects bots. The health of
    # a record-less bot comes from its template; a shot deals AtkDmg x AtkSpan.
    (2001, "PistolBot",   200,  3.0, 4.5, 12,    0.5,    0,      80,      "",    0,    1.0),
    (2002, "SMGBot",      200,  3.2, 4.8, 16,    0.15,   0,      70,      "",    0,    1.0),
    (2003, "RifleBot",    220,  3.0, 4.5, 18,    0.2,    0,      90,      "",    0,    1.0),
    (2004, "SRBot",       180,  2.8, 4.2, 30,    1.5,    0,      120,     "",    0,    1.0),
    (2005, "ShotGunBot",  240,  3.0, 4.5, 25,    1.0,    0,      75,      "",    0,    1.0),
]

# Trees read "Can" + Name and Name + "CD": CanHeal/HealCD, CanSummon/SummonCD, CanExplode (no cooldown).
ZOMBIE_SKILLS = [
    (1, "Heal", 12, "30&1.5", "Restores 30 percent of health over 1.5 seconds"),
    (2, "Summon", 15, "1", "Calls one small spider to fight beside it"),
    (3, "Explode", 0, "0", "Bursts when it reaches its target and hurts everything close by"),
]


def zombies():
    header = ["Id", "Name", "Hp", "MoveSpeed", "RunSpeed", "AtkDmg", "AtkSpan", "AtkType", "AtkRange", "Skill",
              "Level", "JumpHight"]
    write("ZombieData", header, [list(z) for z in ZOMBIES])
    write("ZombieSkillData", ["Id", "Name", "Cd", "Args", "Desc"], [list(s) for s in ZOMBIE_SKILLS])


# --- Waves ----------------------------------------------------------------------------------------------------

MISSIONS = 1000  # 100 stages of 10 missions; the endless modes read one row per level from 1 up
TOP_TIER = max(z[10] for z in ZOMBIES)


def zombie_wave(n):
    stage, mission = (n - 1) // 10 + 1, (n - 1) % 10 + 1
    top = min(TOP_TIER, 1 + (n - 1) // 25)
    tiers = list(range(max(1, top - 2), top + 1))
    if mission == 10 and top < TOP_TIER:
        tiers.append(top + 1)  # the last mission of a stage previews the next tier
    return [n, "&".join(str(t) for t in tiers), round(1 + 0.015 * (n - 1), 3), round(1 + 0.008 * (n - 1), 3),
            min(60, 6 + 2 * mission + stage // 2), round(max(1.0, 3.0 - 0.002 * (n - 1)), 3)]


def waves():
    write("ZombieModeData", ["Id", "Type", "HpRadio", "DmgRadio", "Number", "InitSpan"],
          [zombie_wave(n) for n in range(1, MISSIONS + 1)])
    rows = []
    for i in range(1, 11):
        rows.append([i, 100 + 20 * (i - 1), 6 + 2 * i, round(max(1.0, 3.0 - 0.2 * i), 2), i, 10 + 5 * (i - 1)])
    write("SingleModeData", ["Id", "Hp", "Number", "InitSpan", "Level", "Damage"], rows)


# --- Small tables ---------------------------------------------------------------------------------------------

def small_tables():
    # One row per way into a battle.
    modes = ["ZOMBIE_MODE", "DEATH_MODE", "SPDEFENCE_MODE", "SURVIVAL_MODE", "MULTIPLAY_MODE", "MATCH_MODE",
             "CHICKEN_MODE", "SINGLE_MODE"]
    write("StageMissionData", ["Id", "StageType"], [[i + 1, m] for i, m in enumerate(modes)])

    # Rank levels 1-8 give the skill of that id (as the level-up gift does); later levels alternate guns and
    # boxes of rising level.
    gifts, next_gun = [], 15
    for level in range(1, 32):
        if level <= 8:
            gifts.append([level, "SKILL", level])
        elif level % 3 == 0:
            gifts.append([level, "BOX", 1 if level < 16 else 2 if level < 24 else 3])
        else:
            gifts.append([level, "WEAPON", next_gun])
            next_gun += 1
    write("LevelGiftData", ["Level", "GiftType", "GiftID"], gifts)

    # Team-match scenes are build indexes 4 to 14, one per row.
    write("MatchSceneData", ["Id", "SceneID"], [[i, i + 3] for i in range(1, 12)])

    # Tokens are issued by the analytics service; these are placeholders until the app is registered there.
    events = [
        ("open", "App opened"),
        ("set_player_id", "Advertising id of the device arrived"),
        ("stage_start", "A stage or mission or match started"),
        ("match_start", "A team match started from the match lobby"),
        ("stage_end", "A battle ended or was quit"),
        ("ad", "A rewarded video paid out or an interstitial is shown"),
        ("deeplink", "The app was opened from a link"),
    ]
    for table, prefix in (("EventData", "an"), ("IOSEventData", "io")):
        rows = [[f"{prefix}{i + 1:04d}", name, des] for i, (name, des) in enumerate(events)]
        write(table, ["ToKen", "EventName", "Des"], rows)


def language():
    write("LanguageData", ["Id"] + LANGUAGES, [[key] + [texts[lang] for lang in LANGUAGES] for key, texts in TEXTS])


def main():
    if not CHECK:
        os.makedirs(OUT, exist_ok=True)
    guns()
    skills()
    equipment()
    attachments()
    zombies()
    waves()
    small_tables()
    language()
    if stale:
        sys.exit("tables that differ from this script (edit the script, then run it): " + ", ".join(stale))
    if CHECK:
        print("every table matches the script")


if __name__ == "__main__":
    main()
