#!/usr/bin/env bash
# Builds Vantorra (installing what a fresh Debian 12 lacks) and starts the game.
# SPDX-License-Identifier: GPL-2.0-or-later
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh

if [ -z "${DISPLAY:-}" ]; then
  echo "play.sh: no display: \$DISPLAY is not set. Vantorra opens an 800 x 600 window; run it inside an X session." >&2
  exit 1
fi

ensure_packages $BUILD_PACKAGES
build_tree build -DVANTORRA_BENCH=OFF
# The game reads and writes its data/ folder relative to where it runs.
cd build
exec ./vantorra
