#!/usr/bin/env bash
# Measures the game's peak memory at the largest window the desktop allows, in its real window on
# a private Xvfb display of DESKTOP (default 1920x1200): the game opens at the largest size that
# fits, is asked to grow to 16000 x 12000 (it keeps within the desktop), goes fullscreen (F11),
# and its peak resident memory (VmHWM) is read; once with the renderer SDL chooses and once with
# SDL's software renderer.
#
#   bench/measure-window-memory.sh [path/to/tolva]   (default: build/game/tolva; needs Xvfb, xdotool)
set -euo pipefail

tolva=${1:-build/game/tolva}
desktop=${DESKTOP:-1920x1200}
display=:${DISPLAY_NUMBER:-96}

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "needs $tool (scripts/install-deps)" >&2; exit 1; }
done
[[ -x $tolva ]] || { echo "no program at $tolva (make build first)" >&2; exit 1; }

Xvfb "$display" -screen 0 "${desktop}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
tolva_pid=
cleanup() {
  [[ -n $tolva_pid ]] && kill "$tolva_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

kb() { awk -v key="$1:" '$1 == key {print $2}' "/proc/$tolva_pid/status"; }
size() { xdotool search --name 'Tolva Keruan' getwindowgeometry | awk '/Geometry/ {print $2}'; }

measure() {
  local label=$1
  shift
  env "$@" "$tolva" >/dev/null 2>&1 &
  tolva_pid=$!
  sleep 1.5
  local opened grown
  opened=$(size)
  xdotool search --name 'Tolva Keruan' windowsize 16000 12000
  sleep 1
  grown=$(size)
  xdotool search --name 'Tolva Keruan' windowactivate --sync key F11 2>/dev/null || true
  sleep 1
  printf '%-28s desktop %s: opened %s, asked for 16000x12000 got %s; peak %d MB (now %d MB)\n' \
    "$label" "$desktop" "$opened" "$grown" $(($(kb VmHWM) / 1024)) $(($(kb VmRSS) / 1024))
  kill "$tolva_pid"
  wait "$tolva_pid" 2>/dev/null || true
  tolva_pid=
}

measure "renderer chosen by SDL" TOLVA_UNUSED=0
measure "SDL's software renderer" SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
