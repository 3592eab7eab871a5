#!/usr/bin/env bash
# Checks the Debian package as a distribution would, then unpacks it into a scratch root and runs
# the program from there:
#   tests/package/package_test.sh <tolva_*.deb>          (make package-test)
set -euo pipefail

deb=$1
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

echo "== lintian"
check "lintian reports no error and no warning" \
  lintian --fail-on error,warning --display-info --pedantic "$deb"

dpkg-deb -x "$deb" "$root"
app=io.github.tolvakeruan.tolva
echo "== validators"
check "AppStream metainfo validates (pedantic, no network)" \
  appstreamcli validate --pedantic --no-net "$root/usr/share/metainfo/$app.metainfo.xml"
check "desktop entry validates" \
  desktop-file-validate "$root/usr/share/applications/$app.desktop"
check "manual page has no mandoc warning" mandoc -Tlint -W warning "$root/usr/share/man/man6/tolva.6.gz"

echo "== the unpacked program"
tolva=$root/usr/games/tolva
version_is_printed() { [[ $("$tolva" --version) == "tolva 4.0.0" ]]; }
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
