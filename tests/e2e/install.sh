#!/usr/bin/env bash
# cmake --install of the built tree: the three programs in bin/, a man page
# for each in share/man/man1/, reelpak unchanged even when stripping is
# asked for (its length tells converter from player), and the installed
# programs answer as the built ones do.
set -euo pipefail
: "${CELLSMITH:?path of the built cellsmith}" "${REELPAK:?path of the built reelpak}"
fail() { echo "FAIL: $*" >&2; exit 1; }

build="$(dirname "$CELLSMITH")/.."
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
# Through the default component by name, so the manifest goes to a file of
# its own: a user's install_manifest.txt in that build folder stays.
cmake --install "$build" --prefix "$prefix" --strip --component Unspecified > "$prefix/log.txt" ||
  fail "cmake --install failed: $(cat "$prefix/log.txt")"

for program in cellsmith memberform reelpak; do
  [ -x "$prefix/bin/$program" ] || fail "no bin/$program"
  page="$prefix/share/man/man1/$program.1"
  [ -f "$page" ] || fail "no share/man/man1/$program.1"
  head -n 1 "$page" | grep -qi "^\.TH $program 1" || fail "$program.1 is not a section 1 page"
  if command -v groff > /dev/null; then
    warnings=$(groff -man -ww -z -Tutf8 "$page" 2>&1)
    [ -z "$warnings" ] || fail "$program.1: $warnings"
    groff -man -Tutf8 "$page" 2> /dev/null | grep -q "$program" || fail "$program.1 renders empty"
  fi
done
cmp "$REELPAK" "$prefix/bin/reelpak" || fail "the installed reelpak differs from the built one"

# Each installed program runs: reelpak from its own folder, as it must be.
"$prefix/bin/cellsmith" --version | grep -q '^cellsmith ' || fail "installed cellsmith --version"
"$prefix/bin/memberform" --version | grep -q '^memberform ' || fail "installed memberform --version"
(cd "$prefix/bin" && ./reelpak --version) | grep -q '^reelpak ' ||
  fail "the installed reelpak is no converter"

manifest="$build/install_manifest_Unspecified.txt"
for program in cellsmith memberform reelpak; do
  grep -qx "$prefix/bin/$program" "$manifest" ||
    fail "the install manifest (the README's uninstall) does not list bin/$program"
done
rm -f "$manifest"
echo "install: ok"
