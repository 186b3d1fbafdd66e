#!/usr/bin/env bash
# Sets everything up (missing packages, build) and runs the whole test suite.
#   ./test.sh              normal build in build/
#   ./test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export TANKRAID_EXTRA_PACKAGES="mono-mcs ${TANKRAID_EXTRA_PACKAGES:-}"
build="$root/build"
args=()
if [ "${1:-}" = "--sanitize" ]; then
  build="$root/build-asan"
  args=(-DTANKRAID_SANITIZE=ON -DTANKRAID_BENCH=OFF)
fi
# Extra CMake arguments, e.g. the CI's quicker build settings.
read -r -a extra <<< "${TANKRAID_CMAKE_ARGS:-}"
"$root/scripts/setup.sh" "$build" "${args[@]}" "${extra[@]}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The sweep over all levels with the built-in player is left out here: `ctest -L sweep` runs it.
cd "$build" && ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" --timeout 600 -LE sweep
