#!/usr/bin/env bash
# Runs that cannot do what was asked say so and end with a non-zero exit status.
set -u
tankraid=$1
out=$2
status=0
check() { # expected-status message-pattern arguments...
  local expected=$1 pattern=$2
  shift 2
  local log="$out/failure.log"
  "$tankraid" --headless --frames 3 --data-dir "$out/failure-data" --cache-dir "$out/failure-cache" "$@" 2>"$log"
  local rc=$?
  if [ "$rc" -ne "$expected" ]; then echo "$*: exit status $rc, expected $expected"; status=1; fi
  grep -qE "$pattern" "$log" || { echo "$*: no message matching '$pattern'"; cat "$log" | tail -5; status=1; }
}
check 1 "Screenshot not written to .*missing.*" --screenshot "$out/missing/folder/shot.png"
if [ -w /dev/full ]; then
  check 1 "Screenshot not written to /dev/full: .*No space" --screenshot /dev/full
fi
check 1 "There is no level 101: this build has levels 1 to 100" --level 101
exit $status
