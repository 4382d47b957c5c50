#!/usr/bin/env bash
# Installs the Debian 12 packages Tavik needs to build, run and test, when
# any of them is missing. Uses sudo when not run as root.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config mold ccache
    qt6-base-dev qt6-base-dev-tools libqt6sql6-ibase qt6-charts-dev qt6-webengine-dev
    qt6-multimedia-dev libqt6opengl6-dev libgl-dev libglu1-mesa-dev libjpeg-dev
    firebird3.0-server-core firebird3.0-utils firebird3.0-server firebird-dev libfbclient2
    libftdi1-dev libxlsxwriter-dev zlib1g-dev qt6-translations-l10n
    libgtest-dev libgmock-dev libbenchmark-dev clang-14 libfuzzer-14-dev
    xvfb xauth fonts-dejavu-core fonts-liberation2 locales iproute2 libxcb-xtest0-dev libxcb-damage0-dev openbox x11-utils
    poppler-utils python3
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -q
    # The server package asks no questions when the front end is not interactive;
    # it must not start a service of its own here.
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
