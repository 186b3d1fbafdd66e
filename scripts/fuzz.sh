#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# into build-fuzz/ (libraries instrumented too) and runs each target on its seed corpus.
#   scripts/fuzz.sh [--quick] [--time SECONDS | --runs N] [--jobs J] [-LIBFUZZER_FLAG=VALUE...] [TARGET...]
# --quick builds without optimisation or debug information, for a short run such as CI's: it
# compiles in little more than half the time, and a finding's input is kept all the same.
# Default: every target for 30 seconds, two at a time. New inputs collect in
# build-fuzz/corpus/<target>/ beside the committed seeds in fuzz/corpus/<target>/; a finding
# leaves its input in build-fuzz/findings/<target>/ and the script ends non-zero.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${TANKRAID_FUZZ_BUILD:-$root/build-fuzz}
limit=(-max_total_time=30)
jobs=2
targets=()
flags=()
build_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTANKRAID_SANITIZE_OPTIMIZE=-O1 -DTANKRAID_LINE_TABLES_ONLY=ON)
while (($#)); do
  case $1 in
    --quick) build_args=(-DCMAKE_BUILD_TYPE=Release -DTANKRAID_SANITIZE_OPTIMIZE=-O0 -DTANKRAID_LINE_TABLES_ONLY=OFF); shift ;;
    --time) limit=(-max_total_time="$2"); shift 2 ;;
    --runs) limit=(-runs="$2"); shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    -*=*) flags+=("$1"); shift ;;
    *) targets+=("$1"); shift ;;
  esac
done
command -v clang++ >/dev/null || { echo "fuzz.sh: needs clang (Debian package clang)" >&2; exit 2; }
CC=clang CXX=clang++ cmake -S "$root" -B "$build" "${build_args[@]}" -DTANKRAID_FUZZ_LIBFUZZER=ON \
  -DTANKRAID_SANITIZE=ON -DTANKRAID_TESTS=OFF -DTANKRAID_BENCH=OFF >/dev/null
cmake --build "$build" -j "${TANKRAID_BUILD_JOBS:-$(nproc)}" --target fuzz_targets >/dev/null
if ((${#targets[@]} == 0)); then
  for source in "$root"/fuzz/fuzz_*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The targets for files of the data folder write every input into a scratch folder: in
# memory where there is room for it.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1
run() {
  local target=$1 work="$build/corpus/$1" findings="$build/findings/$1/"
  mkdir -p "$work" "$findings"
  local dict=()
  [ -f "$root/fuzz/dict/$target.dict" ] && dict=(-dict="$root/fuzz/dict/$target.dict")
  if "$build/fuzz/$target" "${limit[@]}" "${dict[@]}" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 "${flags[@]}" \
      -artifact_prefix="$findings" "$work" "$root/fuzz/corpus/$target" >"$build/$target.log" 2>&1; then
    echo "$target: $(grep -E '^#[0-9]+.*(DONE|pulse|NEW|REDUCE|INITED)' "$build/$target.log" | tail -1)"
  else
    echo "$target: FINDING, see $build/$target.log and $findings"
    return 1
  fi
}
status=0
for target in "${targets[@]}"; do
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || status=1; done
  run "$target" &
done
while (($(jobs -rp | wc -l))); do wait -n || status=1; done
exit $status
