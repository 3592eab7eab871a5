#!/usr/bin/env bash
# Measures the game's peak memory at the largest window the desktop allows, in its real window on
# a private Xvfb display of DESKTOP (default 1920x1200): the game opens at the largest size that
# fits, is asked to grow to 16000 x 12000 (it keeps within the desktop), goes fullscreen (F11),
# and its peak resident memory (VmHWM) is read; once with the renderer SDL chooses and once with
# SDL's software renderer. The X server is the script's own (Xvfb picks a free display); when the
# window is not found or the program has ended, the script fails with status 1.
#
#   bench/measure-window-memory.sh [path/to/tolva]   (default: build/game/tolva; needs Xvfb, xdotool)
set -euo pipefail
shopt -s inherit_errexit
source "$(dirname "$0")/private_display.sh"

tolva=${1:-build/game/tolva}
desktop=${DESKTOP:-1920x1200}

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "needs $tool (scripts/install-deps)" >&2; exit 1; }
done
[[ -x $tolva ]] || { echo "no program at $tolva (make build first)" >&2; exit 1; }

xvfb_pid=
tolva_pid=
cleanup() {
  [[ -n $tolva_pid ]] && kill "$tolva_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
start_private_display "${desktop}x24"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

kb() {
  kill -0 "$tolva_pid" 2>/dev/null || measurement_failed "$tolva ended during the measurement"
  awk -v key="$1:" '$1 == key {print $2}' "/proc/$tolva_pid/status"
}
# The window's size, as W x H; the window must be there.
size() {
  local geometry
  geometry=$(xdotool search --name 'Tolva Keruan' getwindowgeometry 2>/dev/null |
    awk '/Geometry/ {print $2; exit}') || true
  [[ -n $geometry ]] || measurement_failed "no window named Tolva Keruan on $DISPLAY"
  echo "$geometry"
}

measure() {
  local label=$1
  shift
  env "$@" "$tolva" >/dev/null 2>&1 &
  tolva_pid=$!
  timeout 10 xdotool search --sync --name 'Tolva Keruan' >/dev/null ||
    measurement_failed "no window named Tolva Keruan on $DISPLAY within 10 s ($label)"
  sleep 1.5
  local opened grown peak now
  opened=$(size)
  xdotool search --name 'Tolva Keruan' windowsize 16000 12000
  sleep 1
  grown=$(size)
  xdotool search --name 'Tolva Keruan' windowactivate --sync key F11 2>/dev/null || true
  sleep 1
  peak=$(kb VmHWM)
  now=$(kb VmRSS)
  printf '%-28s desktop %s: opened %s, asked for 16000x12000 got %s; peak %d MB (now %d MB)\n' \
    "$label" "$desktop" "$opened" "$grown" $((peak / 1024)) $((now / 1024))
  kill "$tolva_pid"
  wait "$tolva_pid" 2>/dev/null || true
  tolva_pid=
}

measure "renderer chosen by SDL" TOLVA_UNUSED=0
measure "SDL's software renderer" SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
