#!/usr/bin/env bash
# Peak resident memory (the kernel's high-water mark) of the game in a window drawn by the
# software renderer, on a virtual X display of the window's size, sound on SDL's dummy
# device (decoded and mixed as on a phone, not heard): the start menu and levels, 600
# frames each. Usage: bench/window_memory.sh [BUILD_DIR] [WxH...]
# LEVELS="0 81 88 95" picks the scenes (0 is the start menu); TASKSET="taskset -c N" pins.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1280x720 1920x1080)
game="$build/tankraid"
work=$(mktemp -d)
xpid=
cleanup() { if [ -n "$xpid" ]; then kill "$xpid" 2>/dev/null || true; fi; rm -rf "$work"; }
trap cleanup EXIT
command -v Xvfb > /dev/null || { echo "needs Xvfb (Debian package xvfb)" >&2; exit 1; }

for size in "${sizes[@]}"; do
  exec 3> "$work/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp > /dev/null 2>&1 &
  xpid=$!
  exec 3>&-
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  display=$(cat "$work/display")
  line="$size"
  for level in ${LEVELS:-0 81 88 95}; do
    rm -rf "$work/d" "$work/c"
    DISPLAY=":$display" SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
      /usr/bin/time -f "%M" -o "$work/mem" ${TASKSET:-} "$game" --size "$size" --level "$level" --frames 600 \
      --data-dir "$work/d" --cache-dir "$work/c" > "$work/log" 2>&1 || { echo "level $level failed:" >&2; tail -5 "$work/log" >&2; }
    name=$([ "$level" = 0 ] && echo menu || echo "$level")
    line+="  $name $(( $(tail -1 "$work/mem") / 1024 )) MB"
  done
  echo "$line"
  kill "$xpid" 2>/dev/null || true
  wait "$xpid" 2>/dev/null || true
  xpid=
done
