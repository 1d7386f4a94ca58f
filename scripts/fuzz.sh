#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (16 or later) under ASan and UBSan, writes their seed
# corpora from assets/ and a generated save, and runs each target for SECONDS seconds (default 60).
# A finding fails the run: its reproducer is printed (path, rerun command and the input as Base64) and kept in
# build/fuzz/findings/. Targets can be named after the seconds: scripts/fuzz.sh 600 tables settings
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(save_file save_json tables settings prefs)

cxx=""
for candidate in clang++-19 clang++-18 clang++-17 clang++-16 clang++; do
    command -v "$candidate" > /dev/null || continue
    major=$("$candidate" -dumpversion | cut -d. -f1)
    if [ "$major" -ge 16 ]; then cxx=$candidate; break; fi
done
if [ -z "$cxx" ]; then
    echo "fuzz: no clang 16 or later (scripts/deps/fuzz.txt installs one); nothing was fuzzed" >&2
    exit 1
fi
cc=${cxx/clang++/clang}

build=build/fuzz
if [ ! -f $build/build.ninja ]; then
    cmake --preset fuzz -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" > /dev/null
fi
cmake --build $build --target fuzz -j "${JOBS:-$(nproc)}"

seeds=$build/seeds
rm -rf $seeds
$build/tests/fuzz/fuzz_seeds $seeds assets
mkdir -p $build/findings

failed=()
for target in "${targets[@]}"; do
    corpus=$build/corpus/$target
    mkdir -p "$corpus"
    echo "fuzz: $target for ${seconds} s"
    log=$build/findings/$target.log
    set +e
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        $build/tests/fuzz/fuzz_$target "$corpus" "$seeds/$target" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/findings/$target-" > "$log" 2>&1
    status=$?
    set -e
    grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$log" | sed "s/^/fuzz: $target /" || true
    if [ $status -ne 0 ]; then
        failed+=("$target")
        echo "fuzz: $target FOUND A FAULT (exit $status); the end of its log:"
        tail -n 60 "$log"
        for artifact in $(grep -oE "$build/findings/$target-[a-z]+-[0-9a-f]+" "$log" | sort -u); do
            echo "fuzz: reproducer $artifact; rerun: $build/tests/fuzz/fuzz_$target $artifact"
            echo "fuzz: the input as Base64:"
            base64 -w 0 "$artifact"
            echo
        done
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: findings in ${failed[*]}"
    exit 1
fi
echo "fuzz: ${#targets[@]} targets ran ${seconds} s each without a finding"
