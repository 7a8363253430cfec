#!/usr/bin/env bash
# Builds the fuzz targets (preset fuzz: clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each one for a bounded time, default 30
# seconds, from its seed corpus in fuzz/corpus/<name>. A crash, a leak, a
# sanitizer report or a broken check fails the run and leaves the input that
# caused it in build/fuzz/artifacts/. Optional arguments: the seconds per
# target, then the names of the targets to run (default all).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-30}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(save_slot archive texture sound_file)

tools/deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# Scratch corpora and the targets' own folders (the targets that read files
# write one per input) go into one folder, in memory when the system has it.
shm=/dev/shm
[ -d "$shm" ] && [ -w "$shm" ] || shm=${TMPDIR:-/tmp}
scratch=$(mktemp -d -p "$shm" veldrune-fuzz.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch

artifacts="$root/build/fuzz/artifacts"
mkdir -p "$artifacts"
for t in "${targets[@]}"; do
  # New inputs go into a scratch corpus; the seeds in the tree stay as they are.
  work=$(mktemp -d)
  echo "fuzz_$t: ${seconds} s"
  "$root/build/fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts/$t-" -print_final_stats=1 "$work" "$root/fuzz/corpus/$t" \
    2>"$work.log" || { tail -n 60 "$work.log"; exit 1; }
  grep -E '^stat::number_of_executed_units' "$work.log" || true
  rm -rf "$work" "$work.log"
done
