#!/usr/bin/env bash
# Checks the Debian packages as a distribution would, then unpacks the game into a scratch root and
# runs the program from there. Given a second build's folder, the packages of both builds (made
# from the same tree, with the same SOURCE_DATE_EPOCH) must be the same bytes.
#   tests/package/package_test.sh <folder> [<second build's folder>]     (make package-test)
set -euo pipefail

build=$1
again=${2:-}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0
passes=0
check() {
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"
    passes=$((passes + 1))
  else
    echo "FAILED: $what"
    failures=$((failures + 1))
  fi
}

changes=$(ls "$build"/tolva_*.changes)
deb=$(ls "$build"/tolva_*.deb)

echo "== the build"
has_debug_symbols() { ls "$build"/tolva-dbgsym_*.deb >/dev/null 2>&1; }
check "the debug symbols come as tolva-dbgsym" has_debug_symbols
if [[ -n $again ]]; then
  same_bytes() {
    local name first second
    for first in "$build"/*.deb; do
      name=$(basename "$first")
      second=$again/$name
      [[ -f $second ]] || { echo "   no $name in $again"; return 1; }
      echo "   $(sha256sum "$first" | cut -d' ' -f1)  $name (first build)"
      echo "   $(sha256sum "$second" | cut -d' ' -f1)  $name (second build)"
      cmp -s "$first" "$second" || return 1
    done
  }
  check "two builds of the same tree give the same packages, byte for byte" same_bytes
fi

echo "== lintian"
check "lintian reports no error and no warning" \
  lintian --fail-on error,warning --display-info --pedantic "$changes"

dpkg-deb -x "$deb" "$root"
app=io.github.tolvakeruan.tolva
echo "== validators"
check "AppStream metainfo validates (pedantic, no network)" \
  appstreamcli validate --pedantic --no-net "$root/usr/share/metainfo/$app.metainfo.xml"
check "desktop entry validates" \
  desktop-file-validate "$root/usr/share/applications/$app.desktop"
check "manual page has no mandoc style message" \
  mandoc -Tlint -W style "$root/usr/share/man/man6/tolva.6.gz"

echo "== the unpacked program"
tolva=$root/usr/games/tolva
launcher_commands_are_taken() {
  local lines line words
  lines=$(grep '^Exec=' "$root/usr/share/applications/$app.desktop") || return 1
  while IFS= read -r line; do
    read -ra words <<<"${line#Exec=}"
    "$root/usr/games/${words[0]}" "${words[@]:1}" --version >/dev/null ||
      { echo "   not taken: $line"; return 1; }
  done <<<"$lines"
}
check "the program takes the command line of the desktop entry and of each of its actions" \
  launcher_commands_are_taken
version_is_printed() { [[ $("$tolva" --version) == "tolva $(dpkg-deb -f "$deb" Version | cut -d- -f1)" ]]; }
check "tolva --version prints its version" version_is_printed
plays_a_game() { "$tolva" --simulate --games 1 | grep -q '^games: 1,'; }
check "tolva --simulate --games 1 plays a game" plays_a_game
links_sdl_and_runtime_only() {
  local needed
  needed=$(readelf -d "$tolva" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort | tr '\n' ' ')
  echo "   needs: $needed"
  # Xlib: the program watches its X connection itself, to end at once when the display is lost
  # (SDL loads the same library in any case).
  [[ $needed == "libSDL2-2.0.so.0 libX11.so.6 libc.so.6 libgcc_s.so.1 libm.so.6 libstdc++.so.6 " ]]
}
check "the program links SDL2, Xlib and the C and C++ runtimes only" links_sdl_and_runtime_only
hardened() {
  local dynamic
  dynamic=$(readelf -d "$tolva")
  [[ $(readelf -h "$tolva") == *"DYN (Position-Independent Executable file)"* &&
     $dynamic == *BIND_NOW* && $(readelf -lW "$tolva") == *GNU_RELRO* &&
     $(readelf -sW --dyn-syms "$tolva") == *__stack_chk_fail* ]]
}
check "the program is position-independent, with full RELRO and a stack protector" hardened

icons_have_their_sizes() {
  local size file
  for size in 16 32 48 64 128 256; do
    file=$root/usr/share/icons/hicolor/${size}x${size}/apps/tolva.png
    [[ $(file -b "$file") == "PNG image data, $size x $size, 8-bit colormap, non-interlaced" ]] ||
      { echo "   $file: $(file -b "$file")"; return 1; }
  done
}
check "the hicolor icons have their sizes" icons_have_their_sizes

echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
