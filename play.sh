#!/usr/bin/env bash
# Sets everything up (missing packages, the game's build: no tests, benchmarks or fuzz
# targets, ./test.sh builds those) and starts the game.
# Arguments are passed to the game, e.g. ./play.sh --level 5
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
TANKRAID_BUILD_TARGETS=tankraid "$root/scripts/setup.sh" "$root/build"
exec "$root/build/tankraid" "$@"
