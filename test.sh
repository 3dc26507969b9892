#!/usr/bin/env bash
# Builds Vantorra and runs every test: unit tests with and without sanitizers, the fuzz targets
# briefly, then the whole suite (units, script cases, a game-hour soak, the real game under
# Xvfb). Ends with ctest's summary.
# SPDX-License-Identifier: GPL-2.0-or-later
set -uo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh

ensure_packages $BUILD_PACKAGES $TEST_PACKAGES $FUZZ_PACKAGES || exit 1

# Memory faults are caught on every run: the unit tests also run under ASan and UBSan.
build_tree build-asan -DVANTORRA_SANITIZE=ON -DVANTORRA_BENCH=OFF || exit 1
build_tree build || exit 1

echo "== unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
ctest --test-dir build-asan -L unit --output-on-failure -j "$(nproc)"
asan=$?

# Every fuzz target for 15 seconds, after replaying the inputs that once found a fault.
echo "== fuzz targets (regression inputs, then 15 s each)"
build_fuzz_tree && ctest --test-dir build-fuzz -L fuzz --output-on-failure
fuzz=$?

echo "== all tests"
ctest --test-dir build --output-on-failure -j "$(nproc)"
all=$?

if [ $asan -ne 0 ]; then
  echo "test.sh: the sanitizer run failed (see above)." >&2
fi
if [ $fuzz -ne 0 ]; then
  cat build-fuzz/fuzz/corpus/*-failure.txt 2>/dev/null
  echo "test.sh: a fuzz target failed (see above)." >&2
fi
[ $asan -eq 0 ] && [ $fuzz -eq 0 ] && [ $all -eq 0 ]
