#!/usr/bin/env bash
# The game's load on the machine while it stands on its title: the real build
# on a bare X server (Xvfb), sound through SDL's disk driver into /dev/null,
# its processor time from /proc over 10 seconds and its resident memory.
#
#   bench/idle_load.sh [window|fullscreen] [SCREEN, default 1280x960]
#
# Goals in a window: at most 35% of one core and 96 MB resident.
set -euo pipefail
mode=${1:-window}
screen=${2:-1280x960}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
tools/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target veldrune assets >/dev/null

game_dir=$(mktemp -d)
cleanup() {
  [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$game_dir"
}
trap cleanup EXIT
cp build/default/run/DATA.BIN "$game_dir/"
cp -r build/default/run/sound "$game_dir/"

# Xvfb takes a free display and names it on the descriptor it is given.
mkfifo "$game_dir/display"
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$game_dir/display" 2>/dev/null &
xvfb_pid=$!
read -r display_number <"$game_dir/display"

windowed=()
[ "$mode" = window ] && windowed=(VELDRUNE_WINDOW=1)
(cd "$game_dir" && exec env DISPLAY=":$display_number" SDL_AUDIODRIVER=disk \
  SDL_DISKAUDIOFILE=/dev/null "${windowed[@]}" "$root/build/default/veldrune" >/dev/null 2>&1) &
game_pid=$!

# The title's demo is under way after a few seconds.
sleep 5
ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
before=$(ticks)
sleep 10
after=$(ticks)
hz=$(getconf CLK_TCK)
cpu=$(awk -v t=$((after - before)) -v hz="$hz" 'BEGIN {printf "%.1f", t * 100 / hz / 10}')
rss=$(awk '/^VmRSS/ {printf "%d", $2 / 1024}' "/proc/$game_pid/status")
peak=$(awk '/^VmHWM/ {printf "%d", $2 / 1024}' "/proc/$game_pid/status")
threads=$(awk '/^Threads/ {print $2}' "/proc/$game_pid/status")

echo "$mode on a $screen screen: ${cpu}% of one core over 10 s, ${rss} MB resident (at most ${peak} MB), $threads threads"
if [ "$mode" = window ]; then
  if awk -v c="$cpu" -v r="$rss" 'BEGIN {exit !(c <= 35 && r <= 96)}'; then
    echo "within the goals (35% of one core, 96 MB)"
  else
    echo "over the goals (35% of one core, 96 MB)"
    exit 1
  fi
fi
