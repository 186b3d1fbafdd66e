#!/usr/bin/env bash
# Sets everything up (missing packages, build) and starts the game.
# Arguments are passed to the game, e.g. ./play.sh --level 5
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$root/scripts/setup.sh" "$root/build"
exec "$root/build/tankraid" "$@"
