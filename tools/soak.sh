#!/usr/bin/env bash
# The soak: the sanitizer build's headless driver plays random but legal input
# (tools/headless/soak.cpp) for FRAMES frames, split over SEEDS players (default
# 4) who play side by side, each in a game folder of its own with the five
# save slots made as a launcher makes them. A player whose game quits (the
# title's "Exit") starts again in the same folder with the next seed until its
# share of frames is played. Fails on any sanitizer report, any crash, and on
# the driver's own checks: a task pool or arena not back at its level after a
# scene change, a save slot changed other than by a save.
#
#   tools/soak.sh FRAMES [SEEDS]
set -euo pipefail
frames=${1:?usage: tools/soak.sh FRAMES [SEEDS]}
seeds=${2:-4}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
tools/deps.sh
cmake --preset debug-asan >/dev/null
cmake --build --preset debug-asan --target veldrune-headless assets >/dev/null
driver=$root/build/debug-asan/tools/veldrune-headless
run_dir=$root/build/debug-asan/run
fail_dir=$root/build/debug-asan/soak-failed

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The players' own copy, so that a rebuild meanwhile does not change the run.
cp "$driver" "$work/veldrune-headless"
driver=$work/veldrune-headless
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# One player: plays its share, run after run, and sums up its runs in one
# line. A failing player's folder is kept for a look and a rerun.
play() {
  local seed=$1 dir=$work/player$1 run=0 left=$2 code played summary
  local scenes=0 saves=0
  mkdir -p "$dir/save" "$dir/replay"
  cp "$run_dir/DATA.BIN" "$dir/"
  cp -r "$run_dir/sound" "$dir/"
  : >"$dir/db.log"
  # The slots a launcher provides: empty ones, and one of a few odd bytes.
  for s in 0 1 2 3 4; do : >"$dir/save/save0$s.dat"; done
  printf 'not a slot' >"$dir/save/save03.dat"
  while [ "$left" -gt 0 ]; do
    code=0
    (cd "$dir" && "$driver" --frames "$left" --soak $((seed * 1000 + run)) \
      >"$dir/out.txt" 2>"$dir/err.txt") || code=$?
    summary=$(sed -n 's/^soak: //p' "$dir/out.txt")
    played=${summary%% frames*}
    if [ "$code" -ne 0 ] || grep -qE 'Sanitizer|runtime error' "$dir/err.txt" ||
      [ -z "$played" ] || [ "$played" -eq 0 ]; then
      rm -rf "$fail_dir/player$seed"
      mkdir -p "$fail_dir"
      cp -r "$dir" "$fail_dir/player$seed"
      echo "failed (exit $code) in the run of seed $((seed * 1000 + run)), after $(($2 - left)) frames;"
      echo "its folder, as it ended: $fail_dir/player$seed"
      tail -n 40 "$dir/err.txt"
      return 1
    fi
    scenes=$((scenes + $(echo "$summary" | sed 's/.* frames, \([0-9]*\) scenes.*/\1/')))
    saves=$((saves + $(echo "$summary" | sed 's/.* scenes, \([0-9]*\) saves.*/\1/')))
    left=$((left - played))
    run=$((run + 1))
  done
  echo "$2 frames in $run runs, $scenes scenes, $saves saves"
}

start=$(date +%s)
share=$(((frames + seeds - 1) / seeds))
pids=()
for seed in $(seq 1 "$seeds"); do
  play "$seed" "$share" >"$work/player$seed.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || failed=1
  sed "s/^/player $((i + 1)): /" "$work/player$((i + 1)).log"
done
echo "soak of $((share * seeds)) frames over $seeds players: $(($(date +%s) - start)) s"
[ "$failed" -eq 0 ] || { echo "soak failed"; exit 1; }
echo "soak passed"
