# Sourced by the measuring scripts: an X server of their own, so that a measurement never lands on
# another server that happens to hold a display number.
#
#   start_private_display <width>x<height>x<depth>
#
# starts Xvfb on a display number it picks itself (-displayfd), waits until it accepts clients,
# exports DISPLAY and sets xvfb_pid; it fails with a clear line when the server does not start.
start_private_display() {
  local screen=$1 ready number=
  ready=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    # The server writes its number and a newline once it is ready.
    read -r number <"$ready" && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$ready"
  if [[ ! $number =~ ^[0-9]+$ ]]; then
    echo "$(basename "$0"): FAILED: Xvfb did not start (no display number within 10 s)" >&2
    return 1
  fi
  export DISPLAY=:$number
}

# Fails the measurement with a clear line: what was measured saw nothing.
measurement_failed() {
  echo "$(basename "$0"): FAILED: $*" >&2
  exit 1
}
