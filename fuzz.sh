#!/usr/bin/env bash
# Runs one fuzz target for a number of seconds: ./fuzz.sh TARGET SECONDS [libFuzzer flags...]
# Targets: script evaluator language asset font save. Builds build-fuzz/ with clang first.
# New inputs stay in build-fuzz/corpus/TARGET; a crash leaves its input in the current folder.
# SPDX-License-Identifier: GPL-2.0-or-later
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh

if [ $# -lt 2 ]; then
  echo "usage: ./fuzz.sh TARGET SECONDS [libFuzzer flags...]" >&2
  echo "targets: $FUZZ_TARGETS" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
case " $FUZZ_TARGETS " in
  *" $target "*) ;;
  *) echo "fuzz.sh: no target '$target' (targets: $FUZZ_TARGETS)" >&2; exit 2 ;;
esac

ensure_packages $BUILD_PACKAGES $FUZZ_PACKAGES
build_fuzz_tree
exec bash fuzz/run.sh "build-fuzz/fuzz/fuzz_$target" "$target" "$seconds" fuzz "build-fuzz/corpus/$target" "$@"
