#!/usr/bin/env bash
# The real game's heaviest frame: the headless driver (bench preset) loads the
# slot that veldrune-battle-save writes, plays the island at level 7 with the
# whole roster dispatched and fighting (bench/battle_lv7.txt) and keeps the
# trace of the busiest frame of the fight (--busiest); veldrune-frame-replay
# draws it again and again, pinned with taskset: the median per frame on one
# thread on CPU, and with the device's workers on WORKER_CPUS; then the
# instructions per frame on one thread under callgrind, the stable figure
# (the difference of 12 and 2 frames, over 10).
#
#   bench/battle_frame.sh [CPU, default 2] [WORKER_CPUS, default 2-9] [KEEP_DIR]
#
# Goals: at most 8 ms on one core and 3 ms with the workers. KEEP_DIR keeps
# the trace, its textures and a picture of the frame.
set -euo pipefail
cpu=${1:-2}
worker_cpus=${2:-2-9}
keep=${3:-}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
tools/deps.sh
cmake --preset bench >/dev/null
cmake --build --preset bench --target veldrune-headless veldrune-battle-save \
  veldrune-frame-replay assets >/dev/null
bin=$root/build/bench

game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
cp "$bin/run/DATA.BIN" "$game/"
cp -r "$bin/run/sound" "$game/"
mkdir -p "$game/save" "$game/replay" "$game/trace"
: >"$game/db.log"
for s in 1 2 3 4; do : >"$game/save/save0$s.dat"; done
"$bin/bench/veldrune-battle-save" "$game/save/save00.dat"
# The fight, once the enchanter has raised its barrier in the camp.
first=2620
last=3000
busiest=$(cd "$game" && "$bin/tools/veldrune-headless" --frames "$last" \
  --input "$root/bench/battle_lv7.txt" --busiest "$first-$last:trace")
echo "$busiest"
frame=$(echo "$busiest" | sed -n 's/^busiest frame \([0-9]*\):.*/\1/p')
if [ -n "$keep" ]; then
  mkdir -p "$keep"
  cp -r "$game/trace/." "$keep/"
  (cd "$game" && "$bin/tools/veldrune-headless" --frames $((frame + 1)) \
    --input "$root/bench/battle_lv7.txt" --shot "$((frame + 1)):$keep/frame.png" >/dev/null)
fi

replay=$bin/bench/veldrune-frame-replay
echo "one thread on CPU $cpu:"
taskset -c "$cpu" "$replay" "$game/trace" 300 1
echo "the workers on CPUs $worker_cpus:"
taskset -c "$worker_cpus" "$replay" "$game/trace" 300
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$replay" "$game/trace" "$1" 1 2>&1 |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
few=$(instructions 2)
more=$(instructions 12)
echo "instructions per frame on one thread (callgrind): $(((more - few) / 10))"
