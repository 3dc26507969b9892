#!/bin/bash
# The opponent's script that ships with the game loads without a single diagnostic.
# Usage: shipped_check.sh SIM DATA_DIR
# SPDX-License-Identifier: GPL-2.0-or-later
set -eu
sim=$1
data=$2
work=$(mktemp -d /tmp/vantorra-check-XXXXXX)
trap 'rm -rf "$work"' EXIT
cp -r "$data" "$work/data"
"$sim" --data "$work" --check
