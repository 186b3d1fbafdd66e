#!/usr/bin/env bash
# Peak resident memory (the kernel's high-water mark) of the game in a window drawn by the
# software renderer, on a virtual X display of the window's size, sound on SDL's dummy
# device (decoded and mixed as on a phone, not heard): the start menu and levels, 600
# frames each. Usage: bench/window_memory.sh [BUILD_DIR] [WxH...]
# LEVELS="0 81 88 95" picks the scenes (0 is the start menu); TASKSET="taskset -c N" pins.
source "$(dirname "${BASH_SOURCE[0]}")/window_display.sh"

for size in "${sizes[@]}"; do
  start_display "$size"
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
  stop_display
done
