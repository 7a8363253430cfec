#!/usr/bin/env bash
# Builds the fuzz targets (preset fuzz: clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each one for a bounded time, default 30
# seconds, from its seed corpus in fuzz/corpus/<name>. A crash, a leak, a
# sanitizer report or a broken check fails the run and leaves the input that
# caused it in build/fuzz/artifacts/. Optional arguments: the seconds per
# target, then the names of the targets to run (default all). Installs what is
# missing first, as tools/test.sh does.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
all=(save_slot archive texture sound_file)
usage="usage: tools/fuzz.sh [SECONDS] [TARGET...], targets: ${all[*]}"
seconds=${1:-30}
[[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "$usage" >&2; exit 2; }
[ $# -eq 0 ] || shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")
for t in "${targets[@]}"; do
  [ -d "fuzz/corpus/$t" ] || { echo "no fuzz target $t; $usage" >&2; exit 2; }
done

tools/deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# Crash reports with file and line: the symbolizer of the clang that built the
# targets, when it is installed.
symbolizer=$(clang -print-prog-name=llvm-symbolizer)
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ] && [ -x "$symbolizer" ]; then
  export ASAN_SYMBOLIZER_PATH=$symbolizer
fi

# The scratch corpora and the targets' own folders (the targets that read
# files write each input to one) go into one folder, removed at the end: in
# memory when the system has room there, as rewriting a file on disk over and
# over is many times slower.
scratch_in=${TMPDIR:-/tmp}
if [ -d /dev/shm ] && [ -w /dev/shm ] &&
  [ "$(df -Pk /dev/shm | awk 'NR == 2 { print $4 }')" -ge $((256 * 1024)) ]; then
  scratch_in=/dev/shm
fi
scratch=$(mktemp -d -p "$scratch_in" veldrune-fuzz.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
trap 'exit 130' INT TERM
export TMPDIR=$scratch

artifacts="$root/build/fuzz/artifacts"
mkdir -p "$artifacts"
for t in "${targets[@]}"; do
  # New inputs go into a scratch corpus; the seeds in the tree stay as they are.
  work=$(mktemp -d)
  echo "fuzz_$t: ${seconds} s"
  if ! "$root/build/fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$artifacts/$t-" -print_final_stats=1 \
    "$work" "$root/fuzz/corpus/$t" 2>"$work.log"; then
    # The report without libFuzzer's progress lines.
    { grep -vE '^#[0-9]+' "$work.log" || true; } | tail -n 200 >&2
    echo "fuzz_$t failed; the input is in $artifacts/" >&2
    exit 1
  fi
  grep -E '^stat::number_of_executed_units' "$work.log" || true
  rm -rf "$work" "$work.log"
done
