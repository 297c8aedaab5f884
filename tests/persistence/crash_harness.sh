#!/usr/bin/env bash
# Crash safety of the save files, measured: starts the engine on a game that saves its
# running game and profile list in every step, kills it with SIGKILL at a random moment,
# and checks that both files still load and hold the state of the last save that finished
# or of the one in progress. Repeats KILLS times (default 200) with one state folder and
# prints how many kills left a file that does not load or holds a wrong state.
#   crash_harness.sh BUILD-DIR [KILLS]
set -euo pipefail
build="${1:?usage: crash_harness.sh BUILD-DIR [KILLS]}"
kills="${2:-200}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
engine="$build/src/lumenfall"
checker="$build/tests/persistence/save_check"
game="$root/tests/fixtures/games/persistence_crash"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
state="$work/state"
export ASAN_OPTIONS=detect_leaks=0  # a killed process has no exit to check

# What each file held after the previous kill (0: none yet). A run loads the game, so its
# first save is the game's value + 1; the list may lag the game by the save in progress.
last_game=0
last_list=0
unloadable=0
wrong=0
# Whether $1 is one of the values that follow.
one_of() {
  local value="$1"
  shift
  for allowed in "$@"; do [ "$value" -eq "$allowed" ] && return 0; done
  return 1
}
for ((i = 1; i <= kills; i++)); do
  "$engine" --headless --no-splash --steps 100000000 --console --state "$state" --data "$game" \
    >"$work/stdout" 2>/dev/null &
  pid=$!
  sleep "$(printf '0.%03d' $((RANDOM % 250 + 50)))"
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true
  # The last save this run finished; the one after it may have been in progress.
  finished=$(grep -a '^saved [0-9]*$' "$work/stdout" | tail -n 1 | cut -d ' ' -f 2 || true)
  if ! result=$("$checker" "$game" "$state/CE"); then
    echo "kill $i: $result"
    unloadable=$((unloadable + 1))
    break
  fi
  [ -n "${HARNESS_VERBOSE:-}" ] && echo "kill $i: finished ${finished:-none}, $result"
  read -r _ game_value _ list_value <<<"$result"
  [ "$game_value" = none ] && game_value=0
  [ "$list_value" = none ] && list_value=0
  if [ -n "$finished" ]; then
    one_of "$game_value" "$finished" $((finished + 1)) && one_of "$list_value" "$finished" $((finished + 1)) ||
      { echo "kill $i: $result, but the last save finished was $finished"; wrong=$((wrong + 1)); }
  else
    one_of "$game_value" "$last_game" $((last_game + 1)) && one_of "$list_value" "$last_list" $((last_game + 1)) ||
      { echo "kill $i: $result, but no save finished after game $last_game list $last_list"; wrong=$((wrong + 1)); }
  fi
  last_game="$game_value"
  last_list="$list_value"
done
echo "crash harness: $kills kills, $unloadable unloadable, $wrong wrong state"
[ "$unloadable" -eq 0 ] && [ "$wrong" -eq 0 ]
