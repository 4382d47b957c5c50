#!/usr/bin/env bash
# Installs what is missing, builds Tavik and runs every test under a virtual
# display, with a Firebird server on loopback for the server connection test.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/install-deps.sh"
# Without the locales the foreign-locale tests skip: a warning here, a failure
# in CI (CI=true), where every case must run.
if ! "$root/tools/locales.sh"; then
    if [ "${CI:-}" = true ]; then
        echo "test.sh: the German and Russian locales could not be generated" >&2
        exit 1
    fi
    echo "Locales could not be generated; the foreign-locale tests will skip."
fi
# No circle of includes crosses the folders: the build keeps each folder
# from including the folders above it, and this names a circle if one comes.
python3 "$root/tools/include_cycles.py" "$root"
"$root/tools/build.sh"

set +e
# Each folder library stands on the folders it links: no folder uses what a
# folder above or beside it defines, and only shell/ and app/ know the main
# window. The whole program links every folder, so only this sees it; the
# tests still run, and a finding fails the run at the end.
python3 "$root/tools/check-layers.py" "$root" "$root/build"
layers_status=$?
# The readers of outside input over their fuzz corpora first, so that CTest's
# summary closes the output.
"$root/tools/fuzz.sh" regress
fuzz_status=$?
"$root/tools/run-suite.sh" "$root/build"
status=$?
set -e
[ $fuzz_status -eq 0 ] || status=1
[ $layers_status -eq 0 ] || status=1
exit $status
