#!/bin/bash
# The rooms of src/ depend one way: no file includes a header of a room above its own.
# Usage: rooms.sh [SOURCE_DIR]   (the repository; default: the one this script is in)
# SPDX-License-Identifier: GPL-2.0-or-later
set -u
cd "${1:-$(dirname "$0")/..}/src" || exit 2
declare -A level=([frame]=0 [gfx]=1 [world]=2 [population]=3 [island]=4 [sound]=1 [ki]=5 [saves]=5 [gui]=6 [app]=7)
bad=0
for file in */*.h */*.cpp; do
  from=${file%%/*}
  [ -n "${level[$from]:-}" ] || { echo "$file: a room of no known level"; bad=1; continue; }
  while read -r to; do
    [ -n "${level[$to]:-}" ] || continue
    if [ "${level[$to]}" -gt "${level[$from]}" ]; then
      echo "src/$file includes a header of $to, a room above $from"
      bad=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([a-z]*\)\/.*/\1/p' "$file")
done
[ $bad = 0 ] && echo "rooms: every include runs to the same room or one below"
exit $bad
