#!/bin/sh
# make-firebird-root.sh OUTPUT_DIR [KEY=VALUE ...]
# Lays out a Firebird root folder for the embedded engine: the system's files,
# linked, with a firebird.conf that runs the engine in SuperClassic mode so
# that two copies of the program (or the program and a tool) can open the same
# database file at once. The program points FIREBIRD at this folder.
# Each KEY=VALUE is one more setting (the test server's port and address);
# it wins over the program's own setting of that key.
# Firebird takes the first line that sets a key, so every key set here is
# commented out in the copied system file: the system's own value would win.
# The program always points FIREBIRD at this folder, whatever the user set, so
# that no configuration file of the user's own decides where a file or a login
# goes; its databases.conf is its own and names no database but the engine's
# security database, as the system's does.
# TAVIK_FIREBIRD_SYSTEM names another system folder to copy from.
set -eu
out=$1
shift
arch=$(gcc -print-multiarch 2>/dev/null || dpkg-architecture -qDEB_HOST_MULTIARCH)
system=${TAVIK_FIREBIRD_SYSTEM:-/usr/lib/$arch/firebird/3.0}
[ -d "$system" ] || { echo "no Firebird 3 under $system" >&2; exit 1; }
rm -rf "$out"
mkdir -p "$out"
for entry in "$system"/*; do
    name=$(basename "$entry")
    case "$name" in
    firebird.conf | databases.conf) ;;
    # The engine loads its character sets only from a real folder below the root.
    intl) cp -r "$entry" "$out/$name" ;;
    *) ln -s "$entry" "$out/$name" ;;
    esac
done
keys="ServerMode ConnectionTimeout Providers AuthClient"
for setting in "$@"; do
    keys="$keys ${setting%%=*}"
done
{
    if [ -f "$system/firebird.conf" ]; then
        awk -v keys="$keys" '
            BEGIN { n = split(tolower(keys), list, " "); for (i = 1; i <= n; i++) ours[list[i]] = 1 }
            {
                line = $0
                sub(/#.*/, "", line)
                at = index(line, "=")
                if (at > 0) {
                    key = tolower(substr(line, 1, at - 1))
                    gsub(/[ \t\r]/, "", key)
                    if (key in ours) { print "# set by Tavik below: " $0; next }
                }
                print
            }' "$system/firebird.conf"
    fi
    # The settings given here come first and so win over the ones below.
    printf '\n'
    for setting in "$@"; do
        printf '%s = %s\n' "${setting%%=*}" "${setting#*=}"
    done
    printf '# One engine per process, sharing files with the other processes.\nServerMode = SuperClassic\n'
    printf '# A server that does not answer is given up after a few seconds, so a\n# start-up with a server prefix never waits minutes.\nConnectionTimeout = 3\n'
    printf '# A file path goes to the engine in this process alone: the network\n# client, asked first by default, works out its login keys before it\n# declines a path without a host, and the loopback client would hand a file\n# the engine cannot open to whatever listens on the server port. A path\n# with a host still goes to the server.\nProviders = Engine12, Remote\n'
    printf '# Only the login that never sends the password: whoever listens on the\n# server port when no server runs learns nothing to log in with.\nAuthClient = Srp\n'
} > "$out/firebird.conf"
{
    printf '# Written by Tavik: no database but the security database has settings of\n# its own here, and no other file is read.\n'
    printf 'security.db = $(dir_secDb)/security3.fdb\n{\n\tRemoteAccess = false\n\tDefaultDbCachePages = 50\n}\n'
} > "$out/databases.conf"
