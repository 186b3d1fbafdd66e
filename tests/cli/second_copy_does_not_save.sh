#!/usr/bin/env bash
# Two copies of the game on one data folder: while the first runs, the second finishes a
# level, says that it does not save and names the first; the save file stays the first
# one's. Once the first has closed, a copy saves again.
set -u
tankraid=$1
out=$2/second-copy
rm -rf "$out" && mkdir -p "$out"
status=0
"$tankraid" --headless --data-dir "$out/data" --cache-dir "$out/cache-a" 2>"$out/first.log" &
first=$!
for _ in $(seq 600); do
  grep -q "saved on the disk" "$out/first.log" && break
  sleep 0.1
done
before=$(sha256sum "$out/data/GameData.dat")
"$tankraid" --headless --autoplay --harmless-enemies --level 1 --seed 1 --data-dir "$out/data" \
  --cache-dir "$out/cache-b" 2>"$out/second.log"
rc=$?
[ "$rc" -eq 0 ] || { echo "the second copy ended with $rc"; status=1; }
grep -q "Another copy of the game (process $first) is using the data folder" "$out/second.log" ||
  { echo "the second copy did not name the first"; status=1; }
[ "$(grep -c "Another copy of the game" "$out/second.log")" -eq 1 ] || { echo "told more than once"; status=1; }
grep -q "sucesfully saved" "$out/second.log" && { echo "the second copy saved"; status=1; }
[ "$before" = "$(sha256sum "$out/data/GameData.dat")" ] || { echo "the save file changed"; status=1; }
kill -TERM "$first"
wait "$first"
"$tankraid" --headless --frames 3 --data-dir "$out/data" --cache-dir "$out/cache-b" 2>"$out/third.log"
grep -q "sucesfully saved" "$out/third.log" || { echo "no save after the first copy closed"; status=1; }
exit $status
