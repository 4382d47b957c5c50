#!/usr/bin/env bash
# Generates the German and Russian UTF-8 locales the number-format tests use.
set -euo pipefail
have() { locale -a 2>/dev/null | grep -qi "^$1"; }
if have de_DE.utf8 && have ru_RU.utf8; then
    exit 0
fi
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
for l in de_DE.UTF-8 ru_RU.UTF-8; do
    "${sudo_cmd[@]}" sed -i "s/^# *\($l UTF-8\)/\1/" /etc/locale.gen
    grep -q "^$l UTF-8" /etc/locale.gen || echo "$l UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen > /dev/null
done
"${sudo_cmd[@]}" locale-gen > /dev/null
