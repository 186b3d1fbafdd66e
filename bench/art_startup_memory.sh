#!/usr/bin/env bash
# Start-up to the first drawn frame of the start menu, peak resident memory, and the look of
# the start menu and one level per theme: drawn from the sprite atlases, and side by side
# the baseline of every sprite rasterised from its SVG at run time (the atlas manifest set
# aside for the run). Usage: bench/art_startup_memory.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-5}
game="$build/tankraid"
manifest="$build/atlas/atlas.txt"
work=$(mktemp -d)
restore() { if [ -f "$work/atlas.txt" ]; then mv "$work/atlas.txt" "$manifest"; fi; rm -rf "$work"; }
trap restore EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
[ -f "$manifest" ] || { echo "no atlas in $build: build the sprite_atlas target" >&2; exit 1; }
cc -shared -fPIC -O2 -o "$work/first_present.so" "$root/bench/first_present.c" -ldl

run() { rm -rf "$work/d" "$work/c"; "$game" --data-dir "$work/d" --cache-dir "$work/c" "$@" > /dev/null 2>&1; }
# Median over the runs of wall seconds and CPU (user + system) seconds of one command.
timed() {
  for _ in $(seq "$runs"); do
    rm -rf "$work/d" "$work/c"
    /usr/bin/time -f "%e %U %S" -o "$work/t" "$game" --data-dir "$work/d" --cache-dir "$work/c" "$@" > /dev/null 2>&1
    awk '{printf "%.3f %.3f\n", $1, $2 + $3}' "$work/t"
  done | sort -n | awk '{w[NR] = $1; c[NR] = $2} END {m = int((NR + 1) / 2); printf "%.0f ms wall, %.0f ms CPU", w[m] * 1000, c[m] * 1000}'
}
# Median over the runs of the wall time from the start of the program to its first frame
# presented in a window (SDL's dummy video driver), through the preloaded first_present.c.
first_frame() {
  for _ in $(seq "$runs"); do
    rm -rf "$work/d" "$work/c"
    local start
    start=$(date +%s%N)
    LD_PRELOAD="$work/first_present.so" "$game" --data-dir "$work/d" --cache-dir "$work/c" --frames 1 2>&1 >/dev/null |
      awk -v s="$start" '/^first-present/ {printf "%.0f\n", ($2 - s) / 1e6}'
  done | sort -n | awk '{v[NR] = $1} END {printf "%d ms", v[int((NR + 1) / 2)]}'
}
peak() {
  rm -rf "$work/d" "$work/c"
  /usr/bin/time -f "%M" -o "$work/m" "$game" --data-dir "$work/d" --cache-dir "$work/c" "$@" > /dev/null 2>&1
  awk '{printf "%.0f MB", $1 / 1024}' "$work/m"
}
cat > "$work/drive.txt" <<'SCRIPT'
30 key down d
30 key down w
120 key up d
SCRIPT
measure() {
  local mode=$1
  echo "[$mode] start to the first drawn frame of the start menu, windowed: $(first_frame)"
  echo "[$mode] the same run to its end:                                   $(timed --frames 1)"
  echo "[$mode] the same, headless with a screenshot:                  $(timed --headless --frames 1 --screenshot "$work/x.png")"
  echo "[$mode] peak memory, start menu windowed:            $(peak --frames 60)"
  echo "[$mode] peak memory, level 95 headless (120 frames): $(peak --headless --level 95 --frames 120)"
  echo "[$mode] peak memory, level 95 windowed (600 frames): $(peak --level 95 --frames 600)"
  mkdir -p "$work/$mode"
  run --headless --seed 7 --frames 90 --screenshot "$work/$mode/menu.png"
  for level in 1 21 41 61 81; do
    run --headless --seed 7 --level "$level" --frames 150 --input "$work/drive.txt" --screenshot "$work/$mode/level-$level.png"
  done
}

mv "$manifest" "$work/atlas.txt"
measure svg
mv "$work/atlas.txt" "$manifest"
measure atlas
for picture in menu level-1 level-21 level-41 level-61 level-81; do
  echo "difference $picture: $(python3 "$root/bench/compare_pictures.py" "$work/svg/$picture.png" "$work/atlas/$picture.png")"
done
if [ -n "${KEEP_PICTURES:-}" ]; then
  mkdir -p "$KEEP_PICTURES" && cp -r "$work/svg" "$work/atlas" "$KEEP_PICTURES/"
  echo "pictures kept in $KEEP_PICTURES"
fi
