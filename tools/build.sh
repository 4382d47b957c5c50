#!/usr/bin/env bash
# Configures and builds Tavik into ./build (the program folder layout).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/compiler-cache.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${compiler_cache[@]}" > /dev/null
cmake --build "$root/build" --parallel "$(nproc)"
