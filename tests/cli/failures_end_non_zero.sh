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
  timeout 60 "$tankraid" --headless --frames 3 --data-dir "$out/failure-data" --cache-dir "$out/failure-cache" "$@" 2>"$log"
  local rc=$?
  if [ "$rc" -ne "$expected" ]; then echo "$*: exit status $rc, expected $expected"; status=1; fi
  grep -qE -e "$pattern" "$log" || { echo "$*: no message matching '$pattern'"; cat "$log" | tail -5; status=1; }
}
check 1 "Screenshot not written to .*missing.*" --screenshot "$out/missing/folder/shot.png"
if [ -w /dev/full ]; then
  check 1 "Screenshot not written to /dev/full: .*No space" --screenshot /dev/full
fi
check 1 "There is no level 101: this build has levels 1 to 100" --level 101
# A recording that cannot be made stops the run at its start, and never replaces what the
# run reads: the player's save, the script it replays.
if [ -w /dev/full ]; then
  check 2 "Cannot record into /dev/full: No space left on device" --record /dev/full
fi
save="$out/failure-data/GameData.dat"
before=$(sha256sum "$save")
check 2 "Cannot record into .*GameData.dat: it is in the game's data folder" --record "$save"
[ "$before" = "$(sha256sum "$save")" ] || { echo "--record replaced the save file"; status=1; }
printf '# seed 1\n' >"$out/replayed.txt"
check 2 "Cannot record into .*replayed.txt: it is the --input file" --input "$out/replayed.txt" --record "$out/replayed.txt"
[ "$(cat "$out/replayed.txt")" = "# seed 1" ] || { echo "--record replaced the --input file"; status=1; }
# What drives the game by more than its input cannot be replayed from a recording of it.
check 2 "--record cannot record a run of --autoplay" --autoplay --level 1 --record "$out/autoplay.txt"
check 2 "--record cannot record a run of --selftest" --selftest build --record "$out/selftest.txt"
rm -f "$out/unread.fifo" && mkfifo "$out/unread.fifo"
check 2 "Cannot record into .*unread.fifo: no process reads that FIFO" --record "$out/unread.fifo"
exit $status
