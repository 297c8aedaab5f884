#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them.
#   fuzz.sh --smoke            every target over its seed corpus, 12 s each (used by the tests)
#   fuzz.sh NAME [SECONDS]     one target (e.g. config_reader_fuzz) for SECONDS (default 600)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"

bash tools/scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DLUMENFALL_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
jobs="${LUMENFALL_JOBS:-$(nproc)}"

run_one() {
  local name="$1" seconds="$2"
  local corpus="tests/fuzz/corpus/$name"
  local work
  work="$(mktemp -d)"
  mkdir -p "$corpus"
  echo "fuzz: $name for ${seconds}s"
  # New inputs go to a scratch folder so the committed corpus stays small.
  "build-fuzz/tests/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/" "$work" "$corpus" 2>"$work/log" || {
    tail -n 60 "$work/log"
    echo "fuzz: $name FAILED (artifacts in $work)"
    return 1
  }
  grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units)' "$work/log" | tail -n 2
  rm -rf "$work"
}

if [ "${1:-}" = "--smoke" ]; then
  cmake --build build-fuzz --target fuzzers -j "$jobs"
  status=0
  for source in tests/fuzz/*_fuzz.cpp; do
    [ -e "$source" ] || continue
    run_one "$(basename "$source" .cpp)" "${LUMENFALL_FUZZ_SECONDS:-12}" || status=1
  done
  exit $status
fi

name="${1:?usage: fuzz.sh --smoke | NAME [SECONDS]}"
cmake --build build-fuzz --target "$name" -j "$jobs"
run_one "$name" "${2:-600}"
