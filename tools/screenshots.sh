#!/usr/bin/env bash
# Renders the README's pictures: the start menu, a level page, and the first level of each
# theme, headless, after a short scripted drive. Usage: tools/screenshots.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/drive.txt" <<'SCRIPT'
30 key down d
30 key down w
120 key up d
SCRIPT
for level in 1 11 21 31 41; do
  SDL_VIDEODRIVER=dummy "$build/tankraid" --headless --level "$level" --frames 150 --size 960x540 \
    --data-dir "$work/data" --cache-dir "$work/cache" --input "$work/drive.txt" \
    --screenshot "$root/docs/screenshots/level-$level.png" > /dev/null 2>&1
done
# The start menu, then its levels button and twice the next page (canvas units from the
# centre, scaled by 540 / 1080).
shot() { SDL_VIDEODRIVER=dummy "$build/tankraid" --headless --frames "$1" --size 960x540 \
  --data-dir "$work/menu-data" --cache-dir "$work/cache" --input "$2" --screenshot "$root/docs/screenshots/$3.png" \
  > /dev/null 2>&1; }
: > "$work/none.txt"
shot 90 "$work/none.txt" start-menu
cat > "$work/pages.txt" <<'SCRIPT'
60 touch down 0 480 385
63 touch up 0 480 385
120 touch down 0 715 429
123 touch up 0 715 429
170 touch down 0 715 429
173 touch up 0 715 429
SCRIPT
shot 240 "$work/pages.txt" level-page
