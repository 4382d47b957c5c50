#!/bin/sh
# shared-base-script.sh BASE.sql OUTPUT.sql
# The shared client base holds one table, TABLE1, with the columns of CLIENTS
# in the same order and with the same types, and the index through which new
# client codes are reserved; both are cut from the program's schema so the two
# can never drift apart.
set -eu
exec > "$2"
printf -- '-- The shared client base, made from the CLIENTS table of the program schema.\n\n'
sed -n '/^CREATE TABLE "CLIENTS" (/,/^);/p' "$1" | sed 's/"CLIENTS"/"TABLE1"/; s/"PK_CLIENTS"/"PK_TABLE1"/'
# The index a new client's code is reserved through.
grep '^CREATE DESCENDING INDEX "IX_CLIENTS_CODE_NUMBER"' "$1" | sed 's/"IX_CLIENTS_/"IX_TABLE1_/; s/ON "CLIENTS"/ON "TABLE1"/'
printf '\nCOMMIT;\n'
