#!/usr/bin/env bash
# The auto-player plays two team matches from a new data folder, or with "advanced" from a save at rank level 3
# whose first two star boxes wait to open and which is one won match short of the level-up and its gift; then the
# save must hold the level-up and all three boxes of level 3 opened.
set -euo pipefail
game=$1 assets=$2 data=$3 start=${4:-new} frames=${5:-60000}
key=$(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['SaveKey']['value'].encode().hex())" \
    "$assets/settings.json")
save() { openssl enc -d -aes-256-ecb -K "$key" -a -A -in "$data/Data/Save"; }
rm -rf "$data"
if [ "$start" = advanced ]; then
    SH_ASSETS_DIR="$assets" "$game" --headless --frames 5 --data-dir "$data" > /dev/null 2>&1
    save | python3 -c '
import json, sys
save = json.load(sys.stdin)
save.update(RankLevel=3, RankBestLevel=3, RankPoint=60, RankBestPoint=60,
            MissionReceivedCountList=[[True] * 3, [True] * 3, [False] * 3])
json.dump(save, sys.stdout)' | openssl enc -e -aes-256-ecb -K "$key" -a -A -out "$data/Data/Save.new"
    mv "$data/Data/Save.new" "$data/Data/Save"
    rm -f "$data/Data/Save.bak"
fi
SH_ASSETS_DIR="$assets" "$game" --headless --frames "$frames" --data-dir "$data" --seed 7 --autoplay --battles 2
if [ "$start" = advanced ]; then
    save | python3 -c '
import json, sys
save = json.load(sys.stdin)
boxes = save["MissionReceivedCountList"]
if save["RankLevel"] < 4 or len(boxes) < 3 or not all(boxes[2]):
    sys.exit("not collected: rank level %d, star boxes %s" % (save["RankLevel"], boxes))
print("level-up and star boxes collected")'
fi
