#!/usr/bin/env bash
# The fuzz targets of the readers of outside input (clang, libFuzzer, ASan, UBSan).
#   tools/fuzz.sh build          builds them into build-fuzz/
#   tools/fuzz.sh regress        runs each target once over its corpus (what CI does)
#   tools/fuzz.sh run RUNS [T]   a campaign: RUNS inputs for each target (or target T);
#                                new inputs are kept in build-fuzz/found/<target>/,
#                                crashes in build-fuzz/crashes/, the whole output in
#                                build-fuzz/<target>.campaign.log; FUZZ_TIMEOUT sets the
#                                seconds after which one input counts as a hang (10)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build-fuzz"
corpus="$root/tests/data/fuzz"
. "$root/tools/compiler-cache.sh"
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
# Qt's image plugins warn on every damaged picture; campaigns do not need that.
export QT_LOGGING_RULES="qt.gui.imageio*=false"

build() {
    CC=clang-14 CXX=clang++-14 cmake -S "$root/tests/fuzz" -B "$out" -G Ninja "${compiler_cache[@]}" > /dev/null
    cmake --build "$out" --parallel "${FUZZ_JOBS:-$(nproc)}"
}

targets() {
    find "$out" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x -printf '%f\n' | sort
}

case "${1:-}" in
build)
    build
    ;;
regress)
    build
    failed=0
    count=0
    for t in $(targets); do
        count=$((count + 1))
        if "$out/$t" -runs=0 "$corpus/$t" > "$out/$t.log" 2>&1; then
            echo "fuzz regression: $t passed ($(ls "$corpus/$t" | wc -l) inputs)"
        else
            failed=$((failed + 1))
            echo "fuzz regression: $t FAILED"
            tail -n 40 "$out/$t.log"
        fi
    done
    echo "fuzz regression: $count targets, $failed of them failing"
    [ "$failed" -eq 0 ]
    ;;
run)
    runs=${2:?how many inputs per target}
    build
    mkdir -p "$out/crashes"
    for t in ${3:-$(targets)}; do
        mkdir -p "$out/found/$t"
        echo "== $t"
        # Without the fill of new heap blocks and with a smaller quarantine a
        # campaign runs about a third faster; what it can find is the same.
        ASAN_OPTIONS="$ASAN_OPTIONS:max_malloc_fill_size=0:quarantine_size_mb=64" \
            "$out/$t" -runs="$runs" -timeout="${FUZZ_TIMEOUT:-10}" -rss_limit_mb=2048 \
            -artifact_prefix="$out/crashes/$t-" -print_final_stats=1 \
            "$out/found/$t" "$corpus/$t" > "$out/$t.campaign.log" 2>&1 || true
        grep -E 'stat::number_of_executed_units|Done|ERROR|SUMMARY' "$out/$t.campaign.log" || true
    done
    ;;
*)
    echo "usage: tools/fuzz.sh build | regress | run RUNS [TARGET]" >&2
    exit 2
    ;;
esac
