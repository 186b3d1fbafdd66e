#!/usr/bin/env bash
# Frame times of a scripted session in a window drawn by the software renderer, on a
# virtual X display of the window's size: the start menu, its level page, level 1 entered
# from there; level 1 played to its result by the built-in player; level 18 driven about.
# Prints per run and over all runs the 50th and 99th percentile and the worst frame after
# the first drawn one (work time of a frame: wall and CPU milliseconds, frame_times.c), and
# the run's peak memory. Usage: bench/window_session.sh [BUILD_DIR] [WxH...]
# TASKSET="taskset -c N" pins the game.
source "$(dirname "${BASH_SOURCE[0]}")/window_display.sh"
cc -shared -fPIC -O2 -o "$work/frame_times.so" "$root/bench/frame_times.c" -ldl

# A tap at a point of the 1280x720 layout, placed for a window of W x H: the interface
# scales with the height about the centre.
tap() {
  local frame=$1 x=$2 y=$3
  awk -v f="$frame" -v x="$x" -v y="$y" -v w="$width" -v h="$height" 'BEGIN {
    px = int(w / 2 + (x - 640) * h / 720); py = int(h / 2 + (y - 360) * h / 720)
    printf "%d touch down 0 %d %d\n%d touch up 0 %d %d\n", f, px, py, f + 3, px, py }'
}

run() {
  local name=$1
  shift
  rm -rf "$work/d" "$work/c"
  FRAME_TIMES_FILE="$work/$name.times" LD_PRELOAD="$work/frame_times.so" DISPLAY=":$display" \
    SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
    /usr/bin/time -f "%M" -o "$work/$name.mem" ${TASKSET:-} "$game" --size "${width}x$height" \
    --data-dir "$work/d" --cache-dir "$work/c" "$@" > "$work/$name.log" 2>&1 || true
}

for size in "${sizes[@]}"; do
  width=${size%x*}
  height=${size#*x}
  start_display "$size"
  { tap 120 640 513; tap 240 326 274; echo "420 key down d"; echo "420 key down w"; echo "520 key up d"; } > "$work/menu.txt"
  printf '60 key down w\n60 key down d\n150 key up d\n300 key down a\n360 key up a\n' > "$work/drive.txt"
  run menu --frames 600 --input "$work/menu.txt"
  run level1 --autoplay --level 1
  run level18 --level 18 --frames 600 --input "$work/drive.txt"
  stop_display
  python3 - "$size" "$work" <<'PY'
import sys
size, work = sys.argv[1], sys.argv[2]
def pct(values, p):
    values = sorted(values)
    return values[min(len(values) - 1, int(p / 100.0 * len(values)))]
everything = []
for name in ("menu", "level1", "level18"):
    rows = [tuple(map(float, line.split())) for line in open(f"{work}/{name}.times") if line.strip()]
    mem = int(open(f"{work}/{name}.mem").read().split()[-1]) // 1024
    everything += rows
    wall = [r[0] for r in rows]; cpu = [r[1] for r in rows]
    over = sum(1 for w in wall if w > 16.7)
    print(f"{size} {name:8s} {len(rows):5d} frames  wall p50 {pct(wall, 50):6.2f} p99 {pct(wall, 99):6.2f} worst {max(wall):7.2f} ms"
          f" ({over} over 16.7)  cpu p50 {pct(cpu, 50):6.2f} p99 {pct(cpu, 99):6.2f} worst {max(cpu):7.2f} ms  peak {mem} MB")
wall = [r[0] for r in everything]; cpu = [r[1] for r in everything]
print(f"{size} all      {len(wall):5d} frames  wall p50 {pct(wall, 50):6.2f} p99 {pct(wall, 99):6.2f} worst {max(wall):7.2f} ms"
      f" ({sum(1 for w in wall if w > 16.7)} over 16.7)  cpu p50 {pct(cpu, 50):6.2f} p99 {pct(cpu, 99):6.2f} worst {max(cpu):7.2f} ms")
PY
done
