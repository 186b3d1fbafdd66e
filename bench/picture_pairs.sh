#!/usr/bin/env bash
# The start menu and the first level of each theme (and the busiest, 18) drawn by two
# builds, headless with a short scripted drive, side by side, with their differences
# (compare_pictures.py). Usage: bench/picture_pairs.sh BEFORE_BUILD AFTER_BUILD OUT_DIR [WxH]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
before=$(cd "$1" && pwd)
after=$(cd "$2" && pwd)
out=$3
size=${4:-1280x720}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
printf '30 key down d\n30 key down w\n120 key up d\n' > "$work/drive.txt"
shot() {
  local build=$1 name=$2
  shift 2
  rm -rf "$work/d" "$work/c"
  "$build/tankraid" --headless --seed 7 --size "$size" --data-dir "$work/d" --cache-dir "$work/c" "$@" \
    --screenshot "$out/$name.png" > /dev/null 2>&1
}
for side in before after; do
  build=$before
  [ "$side" = after ] && build=$after
  shot "$build" "menu-$size-$side" --frames 90
  for level in 1 18 21 41 61 81; do
    shot "$build" "level-$level-$size-$side" --level "$level" --frames 150 --input "$work/drive.txt"
  done
done
for name in menu level-1 level-18 level-21 level-41 level-61 level-81; do
  echo "$name $size: $(python3 "$root/bench/compare_pictures.py" "$out/$name-$size-before.png" "$out/$name-$size-after.png")"
done
