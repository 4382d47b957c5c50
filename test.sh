#!/usr/bin/env bash
# Installs what is missing, builds Tavik and runs every test under a virtual
# display, with a Firebird server on loopback for the server connection test.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/install-deps.sh"
"$root/tools/locales.sh" || echo "Locales could not be generated; the foreign-locale tests will skip."
"$root/tools/build.sh"

work=$(mktemp -d /tmp/tavik-test-XXXXXX)
server_pid=""
cleanup() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        for _ in $(seq 50); do kill -0 "$server_pid" 2>/dev/null || break; sleep 0.1; done
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# The embedded engine's lock and temporary files stay inside this run.
export FIREBIRD_LOCK="$work/fb-lock" FIREBIRD_TMP="$work/fb-tmp"
mkdir -p "$FIREBIRD_LOCK" "$FIREBIRD_TMP"

eval "$("$root/tools/test-server.sh" start "$work")" || true

set +e
# The readers of outside input over their fuzz corpora first, so that CTest's
# summary closes the output.
"$root/tools/fuzz.sh" regress
fuzz_status=$?
# -noreset: the display would otherwise reset whenever its last client left,
# and a test starting at that moment could not connect.
xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" \
    ctest --test-dir "$root/build" --output-on-failure --parallel "$(nproc)" --timeout 300
status=$?
set -e
[ $fuzz_status -eq 0 ] || status=1
exit $status
