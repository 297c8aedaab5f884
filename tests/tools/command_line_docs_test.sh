#!/usr/bin/env bash
# The README's command-line section, the programs' --help and --version, and the options
# their parsers know all agree: every option a parser accepts is documented, every documented
# option is accepted, --help prints the README's text and --version the project's version.
# Usage: command_line_docs_test.sh SOURCE-DIR BUILD-DIR VERSION
set -euo pipefail
source_dir=$1 build=$2 version=$3
docgen="$build/tools/docgen/lumenfall-docgen"
readme="$source_dir/README.md"
failures=0 checked=0

complain() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# program, its executable, and the files whose option literals make its parser.
programs=(
  "lumenfall|$build/src/lumenfall|src/shell/command_line.cpp"
  "lumenfall-pak|$build/tools/pak/lumenfall-pak|tools/pak/pak_main.cpp tools/common/program_info.h"
  "lumenfall-font|$build/tools/font/lumenfall-font|tools/font/font_main.cpp tools/common/program_info.h"
  "lumenfall-theora|$build/tools/theora/lumenfall-theora|tools/theora/theora_main.cpp tools/common/program_info.h"
  "lumenfall-demo-assets|$build/tools/demo/lumenfall-demo-assets|tools/demo/demo_assets_main.cpp tools/common/program_info.h"
  "lumenfall-dist|$build/tools/dist/lumenfall-dist|tools/dist/lumenfall-dist.in"
)

documented_programs=$("$docgen" "$readme" --list | sort)
listed_programs=$(printf '%s\n' "${programs[@]}" | cut -d'|' -f1 | sort)
[ "$documented_programs" = "$listed_programs" ] ||
  complain "the README documents [$(echo $documented_programs)], this test knows [$(echo $listed_programs)]"

# Option literals: "--name" in C++ sources, "--name)" or "--name |" case labels in the script.
source_options() {
  local file
  for file in "$@"; do
    case "$file" in
      *.in) grep -E '^\s*--[a-z-]+( \| -?-?[a-z-]+)*\)' "$source_dir/$file" | grep -oE -- '--[a-z][a-z-]*' ;;
      *) grep -oE '"--[a-z][a-z-]*' "$source_dir/$file" | tr -d '"' ;;
    esac
  done | sort -u
}

for entry in "${programs[@]}"; do
  IFS='|' read -r program executable sources <<<"$entry"
  checked=$((checked + 1))
  # shellcheck disable=SC2086
  accepted=$(source_options $sources)
  documented=$("$docgen" "$readme" "$program" options)
  missing=$(comm -23 <(echo "$accepted") <(echo "$documented"))
  unknown=$(comm -13 <(echo "$accepted") <(echo "$documented"))
  [ -z "$missing" ] || complain "$program accepts options the README does not show: $(echo $missing)"
  [ -z "$unknown" ] || complain "$program's README synopsis shows options it does not accept: $(echo $unknown)"

  expected_help=$(mktemp)
  "$docgen" "$readme" "$program" text "$expected_help"
  if ! "$executable" --help | cmp -s - "$expected_help"; then
    complain "$program --help differs from the README:"
    "$executable" --help | diff - "$expected_help" | head -n 20 || true
  fi
  rm -f "$expected_help"
  answer=$("$executable" --version) || complain "$program --version exits with $?"
  [ "$answer" = "$program $version" ] || complain "$program --version says '$answer', not '$program $version'"
done

echo "$checked programs checked, $failures failures"
[ "$failures" -eq 0 ]
