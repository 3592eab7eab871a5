#!/usr/bin/env bash
# Measures the game in its real window on a private Xvfb display: the time from launch to the
# first presented frame (median of several starts), the CPU used while the dealt table waits for
# the player, the CPU used during autoplay, and the peak resident memory; once with the renderer
# SDL chooses and once with SDL's software renderer.
#
#   bench/measure-desktop.sh [path/to/tolva]      (default: build/game/tolva)
#
# Needs Xvfb, xdotool and bc: scripts/install-deps measure brings them (on Debian) first.
#
# The window opens at 640 x 350 (--scale 1 --no-aspect), so the pointer positions below are the
# program's own pixel coordinates.
set -euo pipefail

tolva=${1:-build/game/tolva}
starts=${STARTS:-7}
seconds=${SECONDS_MEASURED:-10}
display=:${DISPLAY_NUMBER:-97}

"$(dirname "$0")/../scripts/install-deps" measure
[[ -x $tolva ]] || { echo "no program at $tolva (make build first)" >&2; exit 1; }

work=$(mktemp -d)
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
tolva_pid=
cleanup() {
  [[ -n $tolva_pid ]] && kill "$tolva_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

now_us() { date +%s%6N; }

# Starts the program; waits until its first frame is reported.
launch() {
  : >"$work/stderr"
  TOLVA_REPORT_FIRST_FRAME=1 "$tolva" --scale 1 --no-aspect >/dev/null 2>"$work/stderr" &
  tolva_pid=$!
  for _ in $(seq 100); do grep -q "first frame" "$work/stderr" && return; sleep 0.05; done
  echo "no first frame reported" >&2
  exit 1
}

stop() {
  kill "$tolva_pid"
  wait "$tolva_pid" || true
  tolva_pid=
}

# CPU time of the program in clock ticks: user plus system.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$tolva_pid/stat"; }

# Percent of one core used over the next $seconds seconds.
cpu_percent() {
  local before after
  before=$(cpu_ticks)
  sleep "$seconds"
  after=$(cpu_ticks)
  echo "scale=1; 100 * ($after - $before) / ($(getconf CLK_TCK) * $seconds)" | bc
}

# The pointer to (x, y) of the picture, then an optional click.
point() { xdotool mousemove --window "$window" "$1" "$2"; }
click() { point "$1" "$2"; sleep 0.2; xdotool click 1; }

# Every figure, with the renderer SDL picks (under Xvfb: OpenGL drawn by Mesa's software
# rasteriser) or with SDL's own software renderer.
measure() {
  local setup=$1 startups=() startup idle autoplay peak launched shown
  for _ in $(seq "$starts"); do
    launched=$(now_us)
    launch
    shown=$(sed -n 's/^tolva: first frame at \([0-9]*\) us$/\1/p' "$work/stderr")
    startups+=($(((shown - launched) / 1000)))
    stop
  done
  startup=$(printf '%s\n' "${startups[@]}" | sort -n | sed -n "$(((starts + 1) / 2))p")

  launch
  window=$(xdotool search --sync --name "Tolva Keruan" | head -1)
  sleep 1
  click 395 189 # the title box's OK: the first deal
  sleep 3
  idle=$(cpu_percent)

  point 190 8 # rest on "Options"
  sleep 0.3
  point 191 8
  sleep 1
  click 290 22 # "Autoplay"
  sleep 1
  click 360 201 # the notice's OK
  sleep 1
  autoplay=$(cpu_percent)
  peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$tolva_pid/status")
  stop

  echo "== $setup"
  echo "start-up to the first frame: ${startup} ms (median of $starts: ${startups[*]})"
  echo "idle CPU, table waiting for the player: ${idle}% of one core over ${seconds} s"
  echo "CPU during autoplay: ${autoplay}% of one core over ${seconds} s"
  echo "peak memory (VmHWM): $((peak / 1024)) MB"
}

measure "renderer chosen by SDL"
SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 measure "SDL's software renderer"
