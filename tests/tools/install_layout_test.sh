#!/usr/bin/env bash
# cmake --install puts the engine, the tools, their man pages, the docs and the skeleton game in
# the standard folders, and the installed tree still works after it is moved: nothing in it
# names the prefix, and lumenfall-dist finds the engine and its helper relative to itself.
# Usage: install_layout_test.sh SOURCE-DIR BUILD-DIR
set -euo pipefail
source_dir=$1 build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

complain() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
prefix="$work/moved"

expected=(bin/lumenfall bin/lumenfall-pak bin/lumenfall-font bin/lumenfall-theora bin/lumenfall-dist
  libexec/lumenfall/lumenfall-dist-icon share/doc/lumenfall/README.md share/doc/lumenfall/LICENSE
  share/doc/lumenfall/docs/authoring_guide.md)
for program in lumenfall lumenfall-pak lumenfall-font lumenfall-theora lumenfall-dist; do
  expected+=("share/man/man1/$program.1")
done
[ ! -d "$source_dir/games/skeleton" ] || expected+=(share/lumenfall/games/skeleton/data)
for path in "${expected[@]}"; do
  [ -e "$prefix/$path" ] || complain "the install lacks $path"
done

# Text files never name the prefix they were installed to, the build or the sources.
found=$(grep -rlIF -e "$work/first" -e "$build" -e "$source_dir/" "$prefix" || true)
[ -z "$found" ] || complain "installed files name build or install folders: $found"

for program in "$prefix"/bin/*; do
  "$program" --version >/dev/null || complain "$program --version fails after the move"
done
grep -qF '\fB\-\-pak\-password\-file FILE\fR' "$prefix/share/man/man1/lumenfall.1" ||
  complain "the man page of lumenfall does not show the engine's options"

# The moved lumenfall-dist uses the engine beside it (a sanitizer build here, which it refuses
# by name: proof that it looked there) after finding its icon helper.
mkdir -p "$work/game/data"
cp "$source_dir/games/demo/icon.png" "$work/game/icon.png"
"$prefix/bin/lumenfall-dist" "$work/game" "$work/out" --name tiny --icon "$work/game/icon.png" >"$work/dist.log" 2>&1 || true
grep -qF "$prefix/bin/lumenfall is a sanitizer build" "$work/dist.log" ||
  grep -qF "lumenfall-dist: checking" "$work/dist.log" ||
  complain "the moved lumenfall-dist did not find the engine beside it: $(cat "$work/dist.log")"

echo "install layout: ${#expected[@]} paths checked, $failures failures"
[ "$failures" -eq 0 ]
