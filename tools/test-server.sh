#!/usr/bin/env bash
# test-server.sh start WORKDIR
# Starts Debian's Firebird server on loopback for one test run, when it can,
# and prints the shell assignments that tell the tests how to reach it:
# server_pid, TAVIK_TEST_SERVER_PREFIX, TAVIK_TEST_SERVER_PASSWORD and
# TAVIK_TEST_SERVER_FOLDER. Prints nothing (and the server test skips) when
# no server can be started.
#
# It listens on a port of its own, 127.0.0.1:3051: the program's default
# prefix "localhost:" then finds no server in the other tests, as on most
# desktops, instead of piling up refused logins that the server slows down.
set -uo pipefail
work=$2
server=/usr/sbin/firebird
password_file=/etc/firebird/3.0/SYSDBA.password
[ -x "$server" ] && [ -r "$password_file" ] || exit 0
port=3051
if ss -ltn 2>/dev/null | grep -q ":$port "; then
    exit 0 # somebody else's server: leave it alone
fi
# shellcheck disable=SC1090
password=$(. "$password_file"; printf '%s' "${ISC_PASSWORD:-}")
[ -n "$password" ] || exit 0
folder="$work/server"
mkdir -p "$folder"
chmod 777 "$folder"
root="$work/server-root"
"$(dirname "$0")/make-firebird-root.sh" "$root" "RemoteServicePort=$port" "RemoteBindAddress=127.0.0.1" || exit 0
env -u FIREBIRD_LOCK -u FIREBIRD_TMP FIREBIRD="$root" "$server" > "$work/server.log" 2>&1 &
pid=$!
for _ in $(seq 50); do
    if ss -ltn 2>/dev/null | grep -q "127.0.0.1:$port "; then
        printf 'server_pid=%q\nexport TAVIK_TEST_SERVER_PREFIX=%q TAVIK_TEST_SERVER_PASSWORD=%q TAVIK_TEST_SERVER_FOLDER=%q\n' \
            "$pid" "localhost/$port:" "$password" "$folder"
        exit 0
    fi
    sleep 0.1
done
kill "$pid" 2>/dev/null
exit 0
