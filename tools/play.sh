#!/usr/bin/env bash
# Builds the game, prepares its folder and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
tools/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default

game_dir=${XDG_DATA_HOME:-$HOME/.local/share}/veldrune
run_dir="$root/build/default/run"
mkdir -p "$game_dir"

# The generated data is refreshed on every start.
if [ -f "$run_dir/DATA.BIN" ]; then cp "$run_dir/DATA.BIN" "$game_dir/DATA.BIN"; fi
if [ -d "$run_dir/sound" ]; then
  rm -rf "$game_dir/sound"
  cp -r "$run_dir/sound" "$game_dir/sound"
fi

# The player's data is made once and never overwritten: the game itself
# writes only into slot files and a replay folder that already exist.
mkdir -p "$game_dir/save" "$game_dir/replay"
for i in 0 1 2 3 4; do
  slot="$game_dir/save/save0$i.dat"
  [ -e "$slot" ] || head -c 26528 /dev/zero > "$slot"
done

cd "$game_dir"
exec "$root/build/default/veldrune"
