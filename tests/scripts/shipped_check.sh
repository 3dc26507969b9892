#!/bin/bash
# The opponents' scripts that ship with the game (the packed one, gentle and hard) load without a
# single diagnostic: no mistake (the checker's exit status) and no warning either (a line beyond
# the checker's "no mistakes found" summary, or a summary that counts warnings).
# Usage: shipped_check.sh SIM DATA_DIR
# SPDX-License-Identifier: GPL-2.0-or-later
set -u
sim=$1
data=$2
work=$(mktemp -d /tmp/vantorra-check-XXXXXX)
trap 'rm -rf "$work"' EXIT
cp -r "$data" "$work/data" || exit 2
bad=0
for script in "" data/Scripts/gentle.ki data/Scripts/hard.ki; do
  args=(--data "$work" --check)
  [ -n "$script" ] && args+=(--script "$work/$script")
  out=$("$sim" "${args[@]}" 2>&1)
  status=$?
  echo "$out"
  if [ $status -ne 0 ] || [ "$(printf '%s\n' "$out" | wc -l)" -ne 1 ] || ! [[ $out == *": no mistakes found" ]]; then
    echo "shipped_check: ${script:-the packed script} is not free of diagnostics" >&2
    bad=1
  fi
done
exit $bad
