#!/usr/bin/env bash
# The README's screenshot: the built program on a virtual 1366x768 screen, a site made from the
# Bakery template open in the topics step with its second topic in the design preview, saved as
# docs/images/main-window.png. Runs in a throw-away home folder, so the user's own sites and
# settings are not touched.
#   scripts/screenshot.sh [program]   (default: build/bin/zarvo; run `make build` first)
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-build/bin/zarvo}"
out="docs/images/main-window.png"
[ -x "$program" ] || { echo "No program at $program: run 'make build' first." >&2; exit 1; }
for tool in xvfb-run xdotool import; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/setup.sh." >&2; exit 1; }
done
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
export XDG_CACHE_HOME="$home/.cache" QTWEBENGINE_DISABLE_SANDBOX=1 QT_QPA_PLATFORM=xcb
mkdir -p "$(dirname "$out")"
xvfb-run -a -s "-screen 0 1366x768x24" bash -c '
  "$1" >"$HOME/zarvo.log" 2>&1 &
  pid=$!
  # Wait for the window, make a site from the Bakery template as a user would, then click the
  # topics step (the pencil of the step bar) and choose the second topic in the topic list. Positions are those of a 1366x768 screen; there
  # is no window manager, so the keyboard goes where the mouse clicked.
  for _ in $(seq 60); do
    win=$(xdotool search --onlyvisible --name "Zarvo" 2>/dev/null | head -1 || true)
    [ -n "$win" ] && break
    sleep 1
  done
  [ -n "$win" ] || { echo "The program showed no window." >&2; kill $pid; exit 1; }
  sleep 8
  xdotool mousemove 198 150 click 1
  sleep 3
  xdotool mousemove 338 719 click 1 type "Bakery"
  xdotool mousemove 1280 747 click 1
  sleep 20
  xdotool mousemove 26 75 click 1
  sleep 5
  xdotool mousemove 650 13 click 1
  sleep 2
  xdotool key Down Return
  sleep 20
  import -window root "$2"
  kill $pid; wait $pid 2>/dev/null || true
' _ "$program" "$out"
echo "Saved $out"
