#!/usr/bin/env bash
# Start-up and resident memory of the game, through the headless driver of
# the bench preset in a game folder as a launcher prepares it:
#   - start-up to the first presented frame: the wall time of a run of two
#     frames (the second begins by presenting the first), the median of 9;
#   - resident memory: the peak resident set (GNU time) of a run that ends on
#     the title (frame 600, the demo under the start menu), and of one that
#     ends in the heaviest battle (bench/battle_lv7.txt, the island at level 7
#     with the whole roster fighting, frame 3000).
#
#   bench/startup_memory.sh
#
# Goals: start-up below 0.3 s, below 64 MB resident.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
tools/deps.sh
cmake --preset bench >/dev/null
cmake --build --preset bench --target veldrune-headless veldrune-battle-save assets >/dev/null
bin=$root/build/bench
driver=$bin/tools/veldrune-headless

game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
cp "$bin/run/DATA.BIN" "$game/"
cp -r "$bin/run/sound" "$game/"
mkdir -p "$game/save" "$game/replay"
: >"$game/db.log"
for s in 1 2 3 4; do : >"$game/save/save0$s.dat"; done
"$bin/bench/veldrune-battle-save" "$game/save/save00.dat" >/dev/null
cd "$game"

times=()
for _ in 1 2 3 4 5 6 7 8 9; do
  start=$(date +%s%N)
  "$driver" --frames 2
  times+=($((($(date +%s%N) - start) / 1000)))
done
startup=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 5p)
peak() { /usr/bin/time -f %M "$driver" "$@" 2>&1 >/dev/null | tail -n 1; }
title=$(peak --frames 600)
battle=$(peak --frames 3000 --input "$root/bench/battle_lv7.txt")
awk -v s="$startup" -v t="$title" -v b="$battle" 'BEGIN {
  printf "start-up to the first presented frame: %.3f s (median of 9)\n", s / 1e6
  printf "peak resident on the title: %.1f MB; in the level 7 battle: %.1f MB\n", t / 1024, b / 1024
  ok = s / 1e6 < 0.3 && t / 1024 < 64 && b / 1024 < 64
  print ok ? "within the goals (0.3 s, 64 MB)" : "over the goals (0.3 s, 64 MB)"
  exit !ok
}'
