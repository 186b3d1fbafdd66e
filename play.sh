#!/usr/bin/env bash
# Sets everything up (missing packages, the game's build: no tests, benchmarks or fuzz
# targets, ./test.sh builds those) and starts the game.
# Arguments are passed to the game, e.g. ./play.sh --level 5
# ./play.sh --web [--port N] builds the browser version and serves it on the loopback host.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ "${1:-}" = "--web" ]; then
  shift
  exec "$root/scripts/web.sh" --serve "$@"
fi
TANKRAID_BUILD_TARGETS=tankraid "$root/scripts/setup.sh" "$root/build"
exec "$root/build/tankraid" "$@"
