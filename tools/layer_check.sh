#!/usr/bin/env bash
# Checks that every include of the game's sources points down the layers:
#   platform <- engine <- world <- replay <- battle <- game <- debug
# A layer includes its own headers and those of the layers before it, never a
# later layer's, nor tools/, tests/, bench/ or fuzz/, which stand above all of them.
# Optional argument: the source tree to check (default: this repository).
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
layers=(platform engine world replay battle game debug)
above=(tools tests bench fuzz)
status=0
for i in "${!layers[@]}"; do
  layer=${layers[$i]}
  [ -d "$layer" ] || continue
  higher=("${layers[@]:$((i + 1))}" "${above[@]}")
  pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($(IFS='|'; echo "${higher[*]}"))/"
  if grep -rnE --include='*.cpp' --include='*.h' "$pattern" "$layer"; then
    status=1
  fi
done
if [ "$status" -ne 0 ]; then
  echo "layers: the includes above point up a layer" >&2
  exit 1
fi
echo "layers: every include points down"
