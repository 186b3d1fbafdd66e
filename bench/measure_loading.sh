#!/usr/bin/env bash
# "Total loading time" per level, as the game logs it: the best of RUNS headless starts
# of each level (the best, because a shared machine only ever adds time). Prints the
# slowest levels first.
#   bench/measure_loading.sh [GAME] [FIRST] [LAST] [RUNS] [SHOWN]
# e.g. bench/measure_loading.sh build/tankraid 1 100 3 5
set -euo pipefail
game=${1:-build/tankraid}
first=${2:-1}
last=${3:-100}
runs=${4:-3}
shown=${5:-5}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for ((level = first; level <= last; ++level)); do
  best=
  for ((run = 0; run < runs; ++run)); do
    ms=$("$game" --headless --level "$level" --frames 1 --data-dir "$scratch/d" --cache-dir "$scratch/c" 2>&1 |
      sed -n 's/.*Total loading time: \([0-9]*\) ms.*/\1/p')
    [ -n "$ms" ] || { echo "level $level: no loading time logged" >&2; exit 1; }
    if [ -z "$best" ] || ((ms < best)); then best=$ms; fi
  done
  echo "$best $level"
done | sort -rn | head -n "$shown" | awk '{ printf "level %3d: %4d ms\n", $2, $1 }'
