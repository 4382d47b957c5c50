#!/usr/bin/env bash
# figures.sh BUILD [EARLIER]
# Every figure screen_bench takes from outside the program, first on two of
# the machine's cores and then on all of them: start-ups and memory at
# 100,000 clients, the first visit of every panel, the tick of "3D" and the
# register's searches and save. EARLIER, a program folder of an earlier
# build, is timed run for run beside BUILD where the bench can (start-ups,
# "3D", the register). Read the ratios: both sides run in the same minutes.
set -euo pipefail
build=$(cd "$1" && pwd)
before=()
if [ $# -ge 2 ]; then
    before=(--before "$(cd "$2" && pwd)")
fi
runs=${RUNS:-5}
# The display server, the programs and the bench all run on the chosen cores.
bench() {
    taskset -c "0-$((cores - 1))" xvfb-run -a -s "-screen 0 1280x800x24 +extension GLX" \
        "$build/bench/screen_bench" --runs "$runs" "$@"
}
for cores in 2 "$(nproc)"; do
    echo "=== on $cores cores"
    bench --start-ups --clients 100000 "${before[@]}"
    bench --pages
    bench --view "${before[@]}"
    bench --register --clients 100000 "${before[@]}"
done
