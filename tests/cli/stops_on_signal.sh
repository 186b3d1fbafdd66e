#!/usr/bin/env bash
# A headless run without a frame limit stops cleanly on SIGTERM and SIGINT: exit status
# 128 + the signal, a word in the log, and no half-written file in the data folder.
set -u
tankraid=$1
out=$2
status=0
for signal in TERM INT; do
  dir="$out/signal-$signal"
  rm -rf "$dir" && mkdir -p "$dir"
  "$tankraid" --headless --data-dir "$dir/data" --cache-dir "$dir/cache" 2>"$dir/log" &
  pid=$!
  # Stop it once the start scene has saved, mid-run.
  for _ in $(seq 600); do
    grep -q "saved on the disk" "$dir/log" && break
    sleep 0.1
  done
  kill "-$signal" "$pid"
  wait "$pid"
  rc=$?
  expected=$((128 + $(kill -l "$signal")))
  if [ "$rc" -ne "$expected" ]; then
    echo "SIG$signal: exit status $rc, expected $expected"; status=1
  fi
  grep -q "Stopped by signal $(kill -l "$signal")" "$dir/log" || { echo "SIG$signal: no word in the log"; status=1; }
  if ls "$dir/data" | grep -q '\.tmp$'; then
    echo "SIG$signal: a half-written file was left"; status=1
  fi
done
exit $status
