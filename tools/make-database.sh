#!/bin/sh
# make-database.sh OUTPUT.fdb SCRIPT.sql [MORE.sql ...]
# Builds a Firebird database file with the embedded engine from a schema
# script and the scripts that fill it, run in the order given; the build uses
# it for the seed databases shipped with the program.
set -eu
out=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export FIREBIRD_LOCK="$work/lock" FIREBIRD_TMP="$work/tmp"
mkdir -p "$FIREBIRD_LOCK" "$FIREBIRD_TMP"
tmp="$work/new.fdb"
{
    printf "CREATE DATABASE '%s' PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8;\n" "$tmp"
    cat "$@"
} > "$work/all.sql"
isql-fb -q -bail -ch UTF8 -i "$work/all.sql" > "$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
if [ -s "$work/log" ]; then cat "$work/log" >&2; exit 1; fi
mkdir -p "$(dirname "$out")"
mv "$tmp" "$out"
