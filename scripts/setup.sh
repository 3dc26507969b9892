# Shared by play.sh, test.sh and package.sh: install missing Debian packages, then configure and build.
# SPDX-License-Identifier: GPL-2.0-or-later

# Packages the game needs to build and run.
BUILD_PACKAGES="build-essential cmake pkg-config liballegro4-dev zlib1g-dev libfreetype-dev fonts-comic-neue x11-utils"
# Packages cpack needs to make the Debian package (package.sh, and its test).
PACKAGE_PACKAGES="dpkg-dev file"
# Packages the tests need on top (the package test checks with lintian, appstreamcli and
# desktop-file-validate what a distribution and a software centre check).
TEST_PACKAGES="libgtest-dev libbenchmark-dev xvfb xauth xdotool imagemagick strace $PACKAGE_PACKAGES lintian appstream desktop-file-utils"
# Packages of the fuzz targets (clang with its libFuzzer runtime); test.sh runs each briefly.
FUZZ_PACKAGES="clang libclang-rt-14-dev libgtest-dev"
FUZZ_TARGETS="script evaluator language asset font save sound"

# Installs whichever of the given packages are missing (apt-get, with sudo when not root).
ensure_packages() {
  local missing=""
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing="$missing $p"
    fi
  done
  [ -z "$missing" ] && return 0
  echo "Installing Debian packages:$missing"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
  # shellcheck disable=SC2086
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing
}

# Configures (once) and builds the folder $1 with the extra CMake arguments that follow.
build_tree() {
  local dir="$1"
  shift
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  fi
  cmake --build "$dir" -j "$(nproc)"
}

# Configures (once, with clang) and builds the fuzz targets into build-fuzz/. The build runs our
# tools under AddressSanitizer; what they leave allocated at exit is not a fault of theirs.
build_fuzz_tree() {
  if [ ! -f build-fuzz/CMakeCache.txt ]; then
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DVANTORRA_FUZZ=ON -DVANTORRA_TESTS=OFF -DVANTORRA_BENCH=OFF
  fi
  ASAN_OPTIONS=detect_leaks=0 cmake --build build-fuzz -j "$(nproc)"
}
