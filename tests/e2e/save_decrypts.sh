#!/usr/bin/env bash
# A save written by a short headless run decrypts with the standard tool and the key from the settings.
set -euo pipefail
game=$1 assets=$2 data=$3
rm -rf "$data"
SH_ASSETS_DIR="$assets" "$game" --headless --frames 5 --data-dir "$data" > /dev/null 2>&1
key=$(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['SaveKey']['value'].encode().hex())" \
    "$assets/settings.json")
json=$(openssl enc -d -aes-256-ecb -K "$key" -a -A -in "$data/Data/Save")
for key in HaveSendDeep SystemData PlayerData GameEnum SaveGunDataDic totalRank RankLevelCount StreakCount \
    MatchPlayerCountIndex; do
    grep -q "\"$key\":" <<< "$json" || { echo "missing key $key"; exit 1; }
done
echo "save decrypts"
