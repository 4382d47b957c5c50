#!/bin/sh
# make-firebird-root.sh OUTPUT_DIR
# Lays out a Firebird root folder for the embedded engine: the system's files,
# linked, with a firebird.conf that runs the engine in SuperClassic mode so
# that two copies of the program (or the program and a tool) can open the same
# database file at once. The program points FIREBIRD at this folder.
set -eu
out=$1
arch=$(gcc -print-multiarch 2>/dev/null || dpkg-architecture -qDEB_HOST_MULTIARCH)
system=/usr/lib/$arch/firebird/3.0
[ -d "$system" ] || { echo "no Firebird 3 under $system" >&2; exit 1; }
rm -rf "$out"
mkdir -p "$out"
for entry in "$system"/*; do
    name=$(basename "$entry")
    case "$name" in
    firebird.conf) ;;
    # The engine loads its character sets only from a real folder below the root.
    intl) cp -r "$entry" "$out/$name" ;;
    *) ln -s "$entry" "$out/$name" ;;
    esac
done
{
    cat "$system/firebird.conf"
    printf '\n# One engine per process, sharing files with the other processes.\nServerMode = SuperClassic\n'
    printf '# A server that does not answer is given up after a few seconds, so a\n# start-up with a server prefix never waits minutes.\nConnectionTimeout = 3\n'
    printf '# A file path goes to the engine in this process first: the network\n# client, asked first by default, works out its login keys before it\n# declines a path without a host. A path with a host still goes to the server.\nProviders = Engine12, Remote, Loopback\n'
} > "$out/firebird.conf"
