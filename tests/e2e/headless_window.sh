#!/usr/bin/env bash
# A headless run draws its screenshot at the --window size's aspect (a phone's, here), not the default 16:9.
set -euo pipefail
game=$1 assets=$2 data=$3
rm -rf "$data"
mkdir -p "$data"
SH_ASSETS_DIR="$assets" "$game" --headless --frames 5 --window 2340x1080 --data-dir "$data" \
    --screenshot "$data/shot.png" > /dev/null 2>&1
python3 - "$data/shot.png" <<'PY'
import struct, sys
with open(sys.argv[1], "rb") as f:
    head = f.read(24)
width, height = struct.unpack(">II", head[16:24])
aspect = width / height
if abs(aspect - 2340 / 1080) > 0.01:
    sys.exit(f"screenshot is {width}x{height}, not the window's aspect")
print(f"screenshot {width}x{height} keeps the window's aspect")
PY
