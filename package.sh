#!/usr/bin/env bash
# Builds the Debian package of Vantorra (installing what a fresh Debian 12 lacks) into build-package/.
# SPDX-License-Identifier: GPL-2.0-or-later
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh

ensure_packages $BUILD_PACKAGES $PACKAGE_PACKAGES
# Its own build folder: installed to /usr, without tests and benchmarks.
build_tree build-package -DCMAKE_INSTALL_PREFIX=/usr -DVANTORRA_TESTS=OFF -DVANTORRA_BENCH=OFF
(cd build-package && cpack -G DEB)
echo "package.sh: $(ls build-package/vantorra_*.deb)"
