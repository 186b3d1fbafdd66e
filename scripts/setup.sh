#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only those missing),
# then configures and builds into the given build folder.
# Usage: [TANKRAID_BUILD_TARGETS="a b"] scripts/setup.sh BUILD_DIR [extra cmake arguments...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${1:?build folder}
shift

packages=(build-essential cmake pkg-config python3
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libbox2d-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev lld
  fonts-dejavu-core libcurl4-openssl-dev clang libclang-rt-dev ${TANKRAID_EXTRA_PACKAGES:-})

"$root/scripts/install-missing.sh" "${packages[@]}"

jobs=${TANKRAID_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
# TANKRAID_BUILD_TARGETS: only these targets (and what they need), e.g. the game alone.
targets=()
for target in ${TANKRAID_BUILD_TARGETS:-}; do targets+=(--target "$target"); done
cmake --build "$build_dir" -j "$jobs" ${targets[@]+"${targets[@]}"}
