#!/usr/bin/env bash
# Runs once more the tests of the last ctest run that failed where LeakSanitizer's
# stop-the-world tracer crashed at the exit of a process (the test's own or a program it
# ran) and no sanitizer reported a real fault. That crash is a known intermittent fault of
# the sanitizer runtime, not of the code under test; any other failure stands and fails
# this script without a second run.
#   rerun-tracer-crashes.sh BUILD_DIR
set -euo pipefail
build="$1"
failed="$build/Testing/Temporary/LastTestsFailed.log"
log="$build/Testing/Temporary/LastTest.log"
[ -s "$failed" ] && [ -s "$log" ] || { echo "no record of the failed tests" >&2; exit 1; }

flakes=()
while IFS= read -r line; do
  name="${line#*:}"
  # The test's section of the log: from its "Testing:" line to its "end time" line.
  output="$(awk -v name="$name" '
    $0 ~ /^[0-9]+\/[0-9]+ Testing: / && substr($0, index($0, "Testing: ") + 9) == name { inside = 1 }
    inside { print }
    inside && index($0, "\"" name "\" end time") == 1 { exit }' "$log")"
  # A test whose child program's tracer crashed fails its own check too, so a failed check
  # alone does not rule the test out; its second run shows whether the failure is its own.
  if ! grep -q "Tracer caught signal" <<<"$output" ||
     ! grep -q "LeakSanitizer has encountered a fatal error" <<<"$output" ||
     grep -q -e "ERROR: AddressSanitizer" -e "detected memory leaks" -e "runtime error:" \
       <<<"$output"; then
    echo "$name failed for a reason of its own" >&2
    exit 1
  fi
  flakes+=("$name")
done <"$failed"

echo "The leak checker's tracer crashed in these tests; running them again:"
printf '  %s\n' "${flakes[@]}"

ctest --test-dir "$build" --rerun-failed --output-on-failure
