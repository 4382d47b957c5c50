#!/usr/bin/env bash
# test-server.sh start WORKDIR
# Starts Debian's Firebird server on loopback for one test run, when it can,
# and prints the shell assignments that tell the tests how to reach it:
# server_pid, TAVIK_TEST_SERVER_PASSWORD and TAVIK_TEST_SERVER_FOLDER.
# Prints nothing (and the server test skips) when no server can be started.
set -uo pipefail
work=$2
server=/usr/sbin/firebird
password_file=/etc/firebird/3.0/SYSDBA.password
[ -x "$server" ] && [ -r "$password_file" ] || exit 0
if ss -ltn 2>/dev/null | grep -q '127.0.0.1:3050 '; then
    exit 0 # somebody else's server: leave it alone
fi
# shellcheck disable=SC1090
password=$(. "$password_file"; printf '%s' "${ISC_PASSWORD:-}")
[ -n "$password" ] || exit 0
folder="$work/server"
mkdir -p "$folder"
chmod 777 "$folder"
env -u FIREBIRD_LOCK -u FIREBIRD_TMP "$server" > "$work/server.log" 2>&1 &
pid=$!
for _ in $(seq 50); do
    if ss -ltn 2>/dev/null | grep -q '127.0.0.1:3050 '; then
        printf 'server_pid=%q\nexport TAVIK_TEST_SERVER_PASSWORD=%q TAVIK_TEST_SERVER_FOLDER=%q\n' \
            "$pid" "$password" "$folder"
        exit 0
    fi
    sleep 0.1
done
kill "$pid" 2>/dev/null
exit 0
