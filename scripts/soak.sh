#!/usr/bin/env bash
# Plays N auto-played battles across the eight modes, one process per battle on one data folder per build, in the
# Release build and (when built) the ASan+UBSan build, and reports battles finished, crashes, sanitizer reports,
# error lines and the save's final counters.   usage: scripts/soak.sh N [build/release build/asan ...]
set -uo pipefail
n=${1:?usage: scripts/soak.sh N [build dirs...]}
shift
root=$(cd "$(dirname "$0")/.." && pwd)
builds=("$@")
[ ${#builds[@]} -eq 0 ] && builds=(build/release build/asan)
modes=(MULTIPLAY_MODE ZOMBIE_MODE SINGLE_MODE SURVIVAL_MODE DEATH_MODE SPDEFENCE_MODE MATCH_MODE CHICKEN_MODE)
frames=$((60 * 60 * 20))  # a battle not back in the menu after 20 simulated minutes counts as stuck
export SH_ASSETS_DIR="$root/assets" ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1

save_counters() {
    local key json
    key=$(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['SaveKey']['value'].encode().hex())" \
        "$root/assets/settings.json")
    json=$(openssl enc -d -aes-256-ecb -K "$key" -a -A -in "$1/Data/Save" 2>/dev/null) || { echo "no save"; return; }
    python3 -c 'import json,sys; d=json.loads(sys.argv[1]); d["PlayerMoney"]=d.get("PlayerData",{}).get("PlayerMoney")
print(" ".join(f"{k}={d.get(k)}" for k in ("GamePlayTotal","KillCount","HeadShotCount","DeathCount","PlayerMoney")))' \
        "$json"
}

for build in "${builds[@]}"; do
    game="$root/$build/app/steelhorde"
    [ -x "$game" ] || { echo "$build: no steelhorde built, skipped"; continue; }
    out=$(mktemp -d /tmp/soak.XXXXXX)
    finished=0 crashes=0 stuck=0 sanitizer=0 errors=0
    start=$(date +%s)
    for ((i = 0; i < n; i++)); do
        mode=${modes[i % ${#modes[@]}]}
        log="$out/battle-$i-$mode.log"
        "$game" --headless --data-dir "$out/data" --seed $((i + 1)) --frames $frames --autoplay --battle "$mode" \
            --battles 1 > "$log" 2>&1
        rc=$?
        if [ $rc -ge 128 ] || grep -q "AddressSanitizer\|LeakSanitizer" "$log"; then
            crashes=$((crashes + 1)); echo "$build: battle $i ($mode) crashed, rc $rc: $log"
        elif grep -q "Auto-player: 1 battles played" "$log"; then
            finished=$((finished + 1))
        else
            stuck=$((stuck + 1)); echo "$build: battle $i ($mode) did not come back to the menu: $log"
        fi
        sanitizer=$((sanitizer + $(grep -c "runtime error:\|ERROR: AddressSanitizer\|ERROR: LeakSanitizer" "$log")))
        errors=$((errors + $(grep -c "^\[error\]" "$log")))
    done
    echo "== $build: $n battles in $(($(date +%s) - start)) s: $finished finished, $stuck stuck, $crashes crashes," \
        "$sanitizer sanitizer reports, $errors error lines"
    echo "   error lines by kind:"
    cat "$out"/*.log | grep "^\[error\]" | sed -E 's/ \(.*:[0-9]+\)$//; s/[0-9]+/N/g' | sort | uniq -c | sort -rn |
        head -12 | sed 's/^/   /'
    echo "   save: $(save_counters "$out/data")"
    echo "   logs: $out"
done
