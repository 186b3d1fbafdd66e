# Sourced by the window benchmarks: their arguments [BUILD_DIR] [WxH...] (sizes default
# 1280x720 1920x1080) as $build, $game and $sizes; a scratch folder $work; and a virtual X
# display of a given size (Xvfb): start_display WxH sets $display, stop_display ends it.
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

start_display() {
  exec 3> "$work/display"
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp > /dev/null 2>&1 &
  xpid=$!
  exec 3>&-
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  display=$(cat "$work/display")
}

stop_display() {
  kill "$xpid" 2>/dev/null || true
  wait "$xpid" 2>/dev/null || true
  xpid=
}
