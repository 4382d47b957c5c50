#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and UBSan into
# build-asan/ and runs the whole suite there, under a virtual display and with
# a Firebird server on loopback, as test.sh does. Any sanitizer report fails
# the test it happens in. SANITIZE_JOBS sets the build's parallelism.
#   tools/sanitize.sh            build and test
#   tools/sanitize.sh build      build only
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build-asan"
jobs=${SANITIZE_JOBS:-$(nproc)}
. "$root/tools/compiler-cache.sh"

# What the embedded database engine and Qt are known to report, and nothing of
# ours: see the comments in the suppression files.
# intercept_tls_get_addr=0: GCC 12's runtime takes some thread-local blocks of
# libraries opened at run time for an old glibc layout and reads a bogus range
# from them; its leak check then dies at exit ("Tracer caught signal 11") after
# every case has passed, now and then (seen in the database tests).
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$root/tools/sanitize-leaks.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# No session bus: without an address libdbus tries to start one for every
# Qt process and keeps the buffer of that failed attempt until exit, which
# the leak check reports inside libdbus. The tests talk to no bus.
export DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent"

# -O1 and line tables only: the sanitizers find the same faults and name the
# same file and line, and the build takes much less time than at -O2 -g.
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIK_SANITIZE=ON \
    -DTAVIK_BUILD_BENCH=OFF "${compiler_cache[@]}" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" > /dev/null
cmake --build "$out" --parallel "$jobs"
[ "${1:-}" = build ] && exit 0

"$root/tools/run-suite.sh" "$out"
