#!/usr/bin/env bash
# Measures the game in its real window on a private Xvfb display: the time from launch to the
# first presented frame (median of several starts), the CPU used and the wake-ups while the dealt
# table waits for the player, the CPU used during autoplay, the peak resident memory, and the
# step of the card slides and box effects (asked as 18 ms); for each program given, once with the
# renderer SDL chooses and once with SDL's software renderer, so that two builds can be compared
# in the same run.
#
#   bench/measure-desktop.sh [path/to/tolva ...]   (default: build/game/tolva)
#
# Needs Xvfb, xdotool and bc: scripts/install-deps measure brings them (on Debian) first. The X
# server is the script's own (Xvfb picks a free display); a measurement that sees nothing (no
# window, no first frame, no effect's step, no CPU during autoplay) fails with status 1.
#
# The desktop is 1536 x 1200, so the window opens at its default size of 1536 x 1152; the pointer
# positions below are the program's own pixel coordinates, scaled to the window.
set -euo pipefail
shopt -s inherit_errexit
source "$(dirname "$0")/private_display.sh"

programs=("${@:-build/game/tolva}")
starts=${STARTS:-7}
seconds=${SECONDS_MEASURED:-10}

"$(dirname "$0")/../scripts/install-deps" measure
for tolva in "${programs[@]}"; do
  [[ -x $tolva ]] || { echo "no program at $tolva (make build first)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
tolva_pid=
cleanup() {
  [[ -n $tolva_pid ]] && kill "$tolva_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
start_private_display 1536x1200x24
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

now_us() { date +%s%6N; }

# Starts the program on the same deals every time (the seed), so that runs and builds compare;
# waits until its first frame is reported.
launch() {
  : >"$work/stderr"
  TOLVA_REPORT_FIRST_FRAME=1 TOLVA_REPORT_DELAYS=1 "$tolva" --seed 1989 >/dev/null 2>"$work/stderr" &
  tolva_pid=$!
  for _ in $(seq 100); do grep -q "first frame" "$work/stderr" && return; sleep 0.05; done
  measurement_failed "$tolva reported no first frame within 5 s"
}

# The program must still run when its figures are read.
running() { kill -0 "$tolva_pid" 2>/dev/null || measurement_failed "$tolva ended during the measurement"; }

stop() {
  kill "$tolva_pid"
  wait "$tolva_pid" || true
  tolva_pid=
}

# CPU time of the program in clock ticks: user plus system.
cpu_ticks() {
  running
  awk '{ print $14 + $15 }' "/proc/$tolva_pid/stat"
}

# Percent of one core used over the next $seconds seconds.
cpu_percent() {
  local before after
  before=$(cpu_ticks)
  sleep "$seconds"
  after=$(cpu_ticks)
  echo "scale=1; 100 * ($after - $before) / ($(getconf CLK_TCK) * $seconds)" | bc
}

# Wake-ups of all the program's threads so far: voluntary and involuntary context switches.
wakeups() {
  running
  cat /proc/"$tolva_pid"/task/*/status | awk '/ctxt_switches/ { n += $2 } END { print n }'
}

# The pointer to (x, y) of the picture (640 x 350 in a 1536 x 1152 window), then an optional click.
point() { xdotool mousemove --window "$window" $(($1 * 1536 / 640)) $(($2 * 1152 / 350)); }
click() { point "$1" "$2"; sleep 0.2; xdotool click 1; }

# Every figure, with the renderer SDL picks (under Xvfb: OpenGL drawn by Mesa's software
# rasteriser) or with SDL's own software renderer.
measure() {
  local setup=$1 startups=() startup idle wakes autoplay peak launched shown step
  for _ in $(seq "$starts"); do
    launched=$(now_us)
    launch
    shown=$(sed -n 's/^tolva: first frame at \([0-9]*\) us$/\1/p' "$work/stderr")
    startups+=($(((shown - launched) / 1000)))
    stop
  done
  startup=$(printf '%s\n' "${startups[@]}" | sort -n | sed -n "$(((starts + 1) / 2))p")

  launch
  window=$(timeout 10 xdotool search --sync --name "Tolva Keruan" | head -1) || true
  [[ -n $window ]] || measurement_failed "no window named Tolva Keruan on $DISPLAY within 10 s"
  sleep 1
  click 395 189 # the title box's OK: the first deal
  sleep 6
  local wakes_before wakes_after
  wakes_before=$(wakeups)
  idle=$(cpu_percent)
  wakes_after=$(wakeups)
  wakes=$(echo "scale=1; ($wakes_after - $wakes_before) / $seconds" | bc)

  point 190 8 # rest on "Options"
  sleep 0.3
  point 191 8
  sleep 1
  click 290 22 # "Autoplay"
  sleep 1
  click 360 201 # the notice's OK
  sleep 1
  autoplay=$(cpu_percent)
  running
  peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$tolva_pid/status")
  stop
  # Autoplay deals and slides cards without a pause: no CPU means it never started.
  [[ $(echo "$autoplay > 0" | bc) == 1 ]] ||
    measurement_failed "no CPU during autoplay ($setup): autoplay did not start"
  # The 18 ms pauses of the deal's slides and of autoplay: the time from one pause's start to the
  # next one's, when that is an 18 ms pause of the same effect (no other pause, such as a beep's,
  # between them; gaps of 100 ms or more are between two effects) is a step.
  step=$(awk '/^tolva: delay / { t = $6; if ($3 == 18 && last == 18 && t - at < 100000) print t - at; last = $3; at = t }' \
           "$work/stderr" | sort -n | awk '{ d[n++] = $1; sum += $1 }
           END { if (n) printf "%.1f ms (mean of %d; median %.1f ms)", sum / n / 1000, n, d[int(n / 2)] / 1000 }')
  [[ -n $step ]] || measurement_failed "no step of an 18 ms effect reported ($setup)"

  echo "== $setup"
  echo "start-up to the first frame: ${startup} ms (median of $starts: ${startups[*]})"
  echo "idle CPU, table waiting for the player: ${idle}% of one core over ${seconds} s, ${wakes} wake-ups a second"
  echo "CPU during autoplay: ${autoplay}% of one core over ${seconds} s"
  echo "peak memory (VmHWM): $((peak / 1024)) MB"
  echo "step of an 18 ms effect: $step"
}

for tolva in "${programs[@]}"; do
  measure "$tolva, renderer chosen by SDL"
  SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 measure "$tolva, SDL's software renderer"
done
