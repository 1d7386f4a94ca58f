#!/usr/bin/env python3
"""Writes the first-person gun animator controllers, one per gun class, into assets/Animators/Guns.

Every clip moves the gun's "Model" child, so the gun object itself stays free for the sway. Clip lengths are the
timings the game reads: the reload and the put-away wait for them."""
import json
import pathlib

CLASSES = {
    # class: (take up, take down, reload, knife, shot kick degrees)
    "Pistol": (0.4, 0.3, 1.3, 0.6, 6),
    "SMG": (0.5, 0.4, 1.7, 0.6, 3),
    "Rifle": (0.6, 0.4, 2.0, 0.6, 4),
    "Sniper": (0.7, 0.5, 2.6, 0.6, 9),
    "ShotGun": (0.6, 0.5, 2.4, 0.6, 10),
}
AIM = [-0.16, 0.05, 0.0]


def track(prop, keys):
    return {"path": "Model", "property": prop, "keys": keys}


def clips(take_up, take_down, reload, knife, kick):
    rest = [0, 0, 0]
    return [
        {"name": "Movement", "loop": True, "length": 1.0, "interpolation": "smooth", "tracks": [
            track("position", [[0, *rest], [0.25, 0.006, -0.012, 0], [0.5, *rest], [0.75, -0.006, -0.012, 0],
                               [1.0, *rest]]),
            track("rotation", [[0, *rest], [1.0, *rest]])]},
        {"name": "TakeUp", "loop": False, "length": take_up, "tracks": [
            track("position", [[0, 0, -0.35, 0], [take_up, *rest]]),
            track("rotation", [[0, 45, 0, 0], [take_up, *rest]])]},
        {"name": "TakeDown", "loop": False, "length": take_down, "tracks": [
            track("position", [[0, *rest], [take_down, 0, -0.35, 0]]),
            track("rotation", [[0, *rest], [take_down, 45, 0, 0]])]},
        {"name": "Aim", "loop": False, "length": 0.2, "tracks": [
            track("position", [[0, *rest], [0.2, *AIM]]), track("rotation", [[0, *rest], [0.2, *rest]])]},
        {"name": "Back", "loop": False, "length": 0.2, "tracks": [
            track("position", [[0, *AIM], [0.2, *rest]]), track("rotation", [[0, *rest], [0.2, *rest]])]},
        {"name": "Shoot", "loop": False, "length": 0.12, "tracks": [
            track("position", [[0, *rest], [0.03, 0, 0.01, -0.05], [0.12, *rest]]),
            track("rotation", [[0, *rest], [0.03, -kick, 0, 0], [0.12, *rest]])]},
        {"name": "AimShoot", "loop": False, "length": 0.12, "tracks": [
            track("position", [[0, *AIM], [0.03, AIM[0], AIM[1] + 0.005, -0.03], [0.12, *AIM]]),
            track("rotation", [[0, *rest], [0.03, -kick / 2, 0, 0], [0.12, *rest]])]},
        {"name": "Knife", "loop": False, "length": knife, "tracks": [
            track("position", [[0, *rest], [knife * 0.35, -0.1, 0.02, 0.15], [knife, *rest]]),
            track("rotation", [[0, *rest], [knife * 0.35, 0, -70, 35], [knife, *rest]])]},
        {"name": "Reload", "loop": False, "length": reload, "tracks": [
            track("position", [[0, *rest], [reload * 0.2, 0, -0.08, 0], [reload * 0.8, 0, -0.08, 0],
                               [reload, *rest]]),
            track("rotation", [[0, *rest], [reload * 0.2, 20, 0, -30], [reload * 0.8, 20, 0, -30],
                               [reload, *rest]])]},
    ]


def state(name, transitions, **extra):
    return {"name": name, "clip": name, "transitions": transitions, **extra}


def controller(name, timings):
    back_to_walk = [{"to": "Movement", "exitTime": 1, "duration": 0.05}]
    return {
        "name": name,
        "parameters": [{"name": "MoveSpeed", "type": "float", "default": 0}, {"name": "Aim", "type": "bool"}],
        "clips": clips(*timings),
        "layers": [{"name": "Base", "default": "TakeUp", "states": [
            state("TakeUp", back_to_walk),
            state("Movement", [{"to": "Aim", "when": ["Aim"], "duration": 0}], speedParameter="MoveSpeed"),
            state("Aim", [{"to": "Back", "when": ["!Aim"], "duration": 0}]),
            state("Back", back_to_walk),
            state("Shoot", back_to_walk),
            state("AimShoot", [{"to": "Aim", "when": ["Aim"], "exitTime": 1, "duration": 0},
                               {"to": "Back", "when": ["!Aim"], "exitTime": 1, "duration": 0}]),
            state("Knife", back_to_walk),
            state("Reload", back_to_walk),
            state("TakeDown", []),
        ]}],
    }


def main():
    out = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Animators" / "Guns"
    out.mkdir(parents=True, exist_ok=True)
    for name, timings in CLASSES.items():
        text = json.dumps(controller(name, timings), indent=1)
        (out / f"{name}.controller.json").write_text(text + "\n")


if __name__ == "__main__":
    main()
