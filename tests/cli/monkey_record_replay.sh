#!/usr/bin/env bash
# A short monkey soak under the build's sanitizers, recorded: it ends cleanly with its
# summary, and the recording replays to the same last frame and records the same again.
set -u
tankraid=$1
out="$2/monkey"
seconds=${3:-60}
rm -rf "$out" && mkdir -p "$out"
status=0
"$tankraid" --headless --monkey "$seconds" --seed 11 --data-dir "$out/d1" --cache-dir "$out/c1" \
  --record "$out/first.txt" --screenshot "$out/first.png" >"$out/summary.txt" 2>"$out/first.log" ||
  { echo "monkey run failed with status $?"; tail -20 "$out/first.log"; status=1; }
grep -q "^scenes visited: .*0" "$out/summary.txt" || { echo "no summary:"; cat "$out/summary.txt"; status=1; }
grep -q "^seed 11$" "$out/first.txt" || { echo "the recording has no seed"; status=1; }
frames=$((seconds * 60))
"$tankraid" --headless --input "$out/first.txt" --frames "$frames" --data-dir "$out/d2" --cache-dir "$out/c2" \
  --record "$out/again.txt" --screenshot "$out/again.png" 2>"$out/again.log" ||
  { echo "replay failed with status $?"; tail -20 "$out/again.log"; status=1; }
cmp -s "$out/first.png" "$out/again.png" || { echo "the replay ended in another state"; status=1; }
cmp -s "$out/first.txt" "$out/again.txt" || { echo "the replay recorded other input"; status=1; }
exit $status
