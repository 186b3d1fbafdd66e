#!/usr/bin/env bash
# Renders the README's pictures: the first level of each theme, headless, after a short
# scripted drive. Usage: tools/screenshots.sh [BUILD_DIR]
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
