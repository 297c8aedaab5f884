#!/usr/bin/env bash
# The demo game packaged for players and played from the packages: builds the engine and the
# packer in Release (only what lumenfall-dist needs), runs lumenfall-dist, checks the .deb's
# fields and files, installs it with dpkg -i, plays it headless from its menu entry's command
# with a fresh home folder, compares the menu with the loose game folder's, removes it with
# dpkg -r and checks that nothing is left; then unpacks the tarball and does the same.
# Usage: dist_package_test.sh [BUILD-DIR]   (run as root: it installs the package)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
build=$(readlink -f "${1:-build-dist}")
export LIBGL_ALWAYS_SOFTWARE=1
steps=300
menu_frame=250
failures=0

complain() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

seconds_since() { echo $(($(date +%s) - $1)); }

started=$(date +%s)
# With ccache, paths under the checkout are hashed relative to it, so a clone elsewhere on the
# same machine reuses what an earlier build compiled.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$root"
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMENFALL_TESTS=OFF -DLUMENFALL_BENCH=OFF \
  "${launcher[@]}" >/dev/null
cmake --build "$build" -j "${LUMENFALL_JOBS:-$(nproc)}" --target lumenfall_dist
echo "dist test: Release build ${build##*/} in $(seconds_since "$started")s"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out="$work/out"

# A game that fails the check is refused before anything is made.
cp -R tests/fixtures/games/dist_broken "$work/broken"
if "$build/tools/dist/lumenfall-dist" "$work/broken" "$work/broken-out" --icon games/demo/icon.png >"$work/broken.log" 2>&1; then
  complain "lumenfall-dist packaged a game that fails the check"
fi
grep -q 'does not pass lumenfall --check' "$work/broken.log" || complain "no word about the failed check: $(cat "$work/broken.log")"
[ ! -e "$work/broken-out" ] || [ -z "$(ls -A "$work/broken-out")" ] || complain "a failed check left files in the output folder"

packaging=$(date +%s)
"$build/tools/dist/lumenfall-dist" games/demo "$out"
echo "dist test: packaging took $(seconds_since "$packaging")s"
name=keepers-light
version=$(sed -n 's/^game.version=//p' games/demo/data/game.cfg)
app_id=$(sed -n 's/^game.id=//p' games/demo/data/game.cfg)
deb=$(ls "$out"/${name}_"$version"_*.deb)
tarball="$out/$name-$version.tar.gz"
ls -l "$deb" "$tarball"

# --- the package's fields and files ----------------------------------------------------------

info=$(dpkg-deb --info "$deb")
for field in "Package: $name" "Version: $version" "Section: games" "Depends: .*libsdl2" "Depends: .*libc6 (>="; do
  grep -q "^ $field" <<<"$info" || complain "the package's control has no '$field'"
done
contents=$(dpkg-deb --contents "$deb" | awk '{ print $6 }' | sed 's|^\./|/|')
for file in /usr/games/$name /usr/lib/games/$name/lumenfall /usr/share/games/$name/data.pak \
  /usr/share/games/$name/cursors/pointer_00.cur /usr/share/games/$name/CE/soundtrack/ \
  /usr/share/applications/$app_id.desktop /usr/share/metainfo/$app_id.metainfo.xml \
  /usr/share/icons/hicolor/48x48/apps/$name.png /usr/share/icons/hicolor/256x256/apps/$name.png \
  /usr/share/doc/$name/copyright /usr/share/doc/$name/changelog.gz /usr/share/man/man6/$name.6.gz; do
  grep -qxF "$file" <<<"$contents" || complain "the package lacks $file"
done
grep -q '/data/' <<<"$contents" && complain "the package holds loose data files"

# No file of either package names the folders it was built in.
mkdir -p "$work/deb-files" "$work/tar-files"
dpkg-deb -x "$deb" "$work/deb-files"
tar -xzf "$tarball" -C "$work/tar-files"
for folder in "$root" "$build"; do
  found=$(grep -rlF "$folder" "$work/deb-files" "$work/tar-files" || true)
  [ -z "$found" ] || complain "files name the build folder $folder: $found"
done

if command -v lintian >/dev/null; then
  # Errors and warnings fail; the informational tags that stay are shown (the README's
  # lumenfall-dist section says why they stay).
  lintian --display-info --fail-on error,warning "$deb" || complain "lintian finds errors or warnings"
else
  echo "dist test: lintian is not installed; skipped"
fi

# --- playing: the loose folder's menu is the reference ---------------------------------------

play() {  # label, then the command to run
  local label=$1
  shift
  rm -rf "$work/home"
  mkdir -p "$work/home"
  HOME="$work/home" XDG_DATA_HOME="" "$@" --headless --no-splash --seed 1 --steps $steps \
    --screenshot "$menu_frame:$work/$label.png" >"$work/$label.log" 2>&1 ||
    { complain "the $label run failed: $(tail -n 5 "$work/$label.log")"; return; }
  [ -f "$work/home/.local/share/Orvane/Lumenfall/CE/options.cfg" ] ||
    complain "the $label run left no options.cfg in the player's usual state folder"
  cmp -s "$work/loose.png" "$work/$label.png" || [ "$label" = loose ] ||
    complain "the $label run's menu differs from the loose folder's"
}

run_started=$(date +%s)
play loose "$build/src/lumenfall" --data games/demo
[ -f "$work/loose.png" ] || complain "the loose run wrote no screenshot"

# The command of a desktop entry, with %k as the entry's own file, unescaped as the format says.
entry_command() {
  local entry=$1
  sed -n 's/^Exec=//p' "$entry" | sed 's/\\\\/\\/g' | sed "s|%k|'$entry'|g"
}

dpkg -i "$deb" >/dev/null
listed=$(dpkg -L "$name")
exec_line=$(entry_command "/usr/share/applications/$app_id.desktop")
eval "play deb $exec_line"
dpkg -r "$name" >/dev/null
status=$(dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = not-installed ] || complain "dpkg says $name is '$status' after dpkg -r"
# Every file is gone, and so is every folder that only the package used.
while read -r path; do
  case "$path" in
    /usr/lib/games/$name* | /usr/share/games/$name* | /usr/share/doc/$name*) [ ! -e "$path" ] ;;
    *) [ -d "$path" ] || [ ! -e "$path" ] ;;
  esac || complain "dpkg -r left $path"
done <<<"$listed"

unpacked="$work/unpacked here"
mkdir -p "$unpacked"
tar -xzf "$tarball" -C "$unpacked"
exec_line=$(entry_command "$unpacked/$name-$version/$name.desktop")
eval "play tarball $exec_line"
for licence in lumenfall.txt libsdl2-2.0-0.txt libc6.txt; do
  [ -f "$unpacked/$name-$version/licences/$licence" ] || complain "the tarball lacks licences/$licence"
done
echo "dist test: three headless runs took $(seconds_since "$run_started")s"

echo "dist test: $(du -h "$deb" | cut -f1) .deb, $(du -h "$tarball" | cut -f1) .tar.gz, $(seconds_since "$started")s in all"
if [ "$failures" -ne 0 ]; then
  echo "dist test: $failures failures"
  exit 1
fi
echo "dist test: passed"
