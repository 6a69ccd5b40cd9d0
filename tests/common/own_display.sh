#!/usr/bin/env bash
# Runs one GL test executable on an X server of its own. The GL test executables run in parallel,
# and on a shared server without a window manager every window that a test activates takes the
# input focus from the windows of the others, so a test waiting for its window to become active
# could time out. Xvfb picks the free display number itself (-displayfd), so parallel starts do
# not race for one. Without Xvfb the test runs on the display it was given.
set -u
if ! command -v Xvfb >/dev/null 2>&1; then
  exec "$@"
fi
fifo_dir=$(mktemp -d)
mkfifo "$fifo_dir/fd"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fifo_dir/fd" >/dev/null 2>&1 &
xvfb_pid=$!
display=""
read -r -t 30 display <"$fifo_dir/fd" || true
rm -rf "$fifo_dir"
if [ -z "$display" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
  echo "own_display.sh: Xvfb did not start; running on DISPLAY=${DISPLAY:-}" >&2
  kill "$xvfb_pid" 2>/dev/null || true
  exec "$@"
fi
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null' EXIT
trap 'exit 143' TERM INT
DISPLAY=":$display" "$@"
