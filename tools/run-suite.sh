#!/usr/bin/env bash
# run-suite.sh BUILD_DIR [ctest options ...]
# Runs a build's whole suite under a virtual display, with a Firebird server
# on a free loopback port for the server connection tests (test.sh and
# sanitize.sh). A test case that has not ended after the build's default
# time (300 s; 600 s in the sanitizer build, where everything runs slower)
# fails as timed out; the cases that need longer carry their own TIMEOUT
# (tavik_add_test), and a --timeout among the options replaces the default.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
shift
timeout=300
if grep -q '^TAVIK_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt" 2>/dev/null; then
    timeout=600
fi

# The tests' homes and databases and the engine's lock and temporary files
# stay inside this run, in memory where the machine offers it: there a commit
# of the embedded engine does not wait for the disk, which on a busy machine
# took most of a test's time.
scratch=/tmp
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    scratch=/dev/shm
fi
work=$(mktemp -d "$scratch/tavik-test-XXXXXX")
server_pid=""
cleanup() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        for _ in $(seq 50); do kill -0 "$server_pid" 2>/dev/null || break; sleep 0.1; done
        # A server still waiting on an attachment ignores the request: it
        # must not hold the port for the next run (the other half's).
        kill -KILL "$server_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# TMPDIR is open to every user as /tmp is: tests that act as another user
# reach their own folders below it.
chmod 0755 "$work"
export TMPDIR="$work/tmp" FIREBIRD_LOCK="$work/fb-lock" FIREBIRD_TMP="$work/fb-tmp"
mkdir -p -m 1777 "$TMPDIR"
mkdir -p "$FIREBIRD_LOCK" "$FIREBIRD_TMP"

# Where the server package is installed, a server that cannot be started
# fails the run (its log is on stderr): the server tests must run.
if ! server_settings=$("$root/tools/test-server.sh" start "$work"); then
    echo "run-suite.sh: the Firebird test server could not be started" >&2
    exit 1
fi
eval "$server_settings"

# -noreset: the display would otherwise reset whenever its last client left,
# and a test starting at that moment could not connect.
set +e
xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" \
    ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout "$timeout" "$@" |
    tee "$work/ctest.out"
status=${PIPESTATUS[0]}
set -e

# A case skips (GTEST_SKIP) where what it needs is missing: not root, no
# mount, a locale not generated. CI runs as root with every component
# installed, so there a skipped case is a case that did not test what it
# claims, and the run fails naming it and why it skipped.
if [ "${CI:-}" = true ]; then
    skipped=$(sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) .*\*\*\*Skipped.*/\1/p' "$work/ctest.out")
    if [ -n "$skipped" ]; then
        echo "run-suite.sh: in CI every case must run; these skipped:" >&2
        log="$build/Testing/Temporary/LastTest.log"
        for name in $skipped; do
            # GoogleTest writes the reason on the line after "Skipped". A
            # parameterised case's name is followed by its parameter.
            reason=$(awk -v head="Testing: $name" '
                index($0, head) && (substr($0, index($0, head) + length(head), 1) ~ /^( |)$/) { inside = 1 }
                inside && after { print; exit }
                inside && /: Skipped$/ { after = 1 }' "$log" 2>/dev/null)
            echo "  $name${reason:+: $reason}" >&2
        done
        status=1
    fi
fi
exit "$status"
