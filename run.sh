#!/usr/bin/env bash
# Installs what is missing, builds Tavik and starts it on its embedded
# database; under a virtual display when there is no display.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/install-deps.sh"
"$root/tools/build.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: starting Tavik under Xvfb."
    exec xvfb-run -a -s "-screen 0 1600x1000x24" "$root/build/Tavik" "$@"
fi
exec "$root/build/Tavik" "$@"
