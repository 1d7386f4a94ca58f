#!/usr/bin/env python3
"""Writes the first-person throwable animator controller into assets/Animators/Throwables.

Clips move the throwable's "Model" child. The throw waits for "Movement" after "TakeUp", so the raise's length is
the delay before a throw; "Throw" swings the hand forward and returns to "Movement"."""
import json
import pathlib

TAKE_UP, THROW, TAKE_DOWN = 0.35, 0.4, 0.25
REST = [0, 0, 0]
LOW = [0, -0.3, 0]


def track(prop, keys):
    return {"path": "Model", "property": prop, "keys": keys}


def clips():
    return [
        {"name": "Movement", "loop": True, "length": 1.0, "interpolation": "smooth", "tracks": [
            track("position", [[0, *REST], [0.5, 0, -0.008, 0], [1.0, *REST]]),
            track("rotation", [[0, *REST], [1.0, *REST]])]},
        {"name": "TakeUp", "loop": False, "length": TAKE_UP, "tracks": [
            track("position", [[0, *LOW], [TAKE_UP, *REST]]),
            track("rotation", [[0, 40, 0, 0], [TAKE_UP, *REST]])]},
        {"name": "Throw", "loop": False, "length": THROW, "tracks": [
            track("position", [[0, *REST], [0.12, 0.05, 0.08, -0.12], [0.22, 0, 0.02, 0.25], [THROW, *LOW]]),
            track("rotation", [[0, *REST], [0.12, -50, 0, 0], [0.22, 60, 0, 0], [THROW, 40, 0, 0]])]},
        {"name": "TakeDown", "loop": False, "length": TAKE_DOWN, "tracks": [
            track("position", [[0, *REST], [TAKE_DOWN, *LOW]]),
            track("rotation", [[0, *REST], [TAKE_DOWN, 40, 0, 0]])]},
    ]


def controller():
    to_walk = [{"to": "Movement", "exitTime": 1, "duration": 0.05}]
    return {
        "name": "Throwable",
        "parameters": [],
        "clips": clips(),
        "layers": [{"name": "Base", "default": "TakeUp", "states": [
            {"name": "TakeUp", "clip": "TakeUp", "transitions": to_walk},
            {"name": "Movement", "clip": "Movement", "transitions": []},
            {"name": "Throw", "clip": "Throw", "transitions": to_walk},
            {"name": "TakeDown", "clip": "TakeDown", "transitions": []},
        ]}],
    }


def main():
    out = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Animators" / "Throwables"
    out.mkdir(parents=True, exist_ok=True)
    (out / "Throwable.controller.json").write_text(json.dumps(controller(), indent=1) + "\n")


if __name__ == "__main__":
    main()
