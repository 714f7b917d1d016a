#!/usr/bin/env bash
# Runs a command on an X display of its own and ends with the command's exit status.
#
#   with-display.sh [-s "Xvfb screen arguments"] command [argument...]
#
# The X server picks a free display number itself (-displayfd), so that any number of these
# may start at once: `xvfb-run -a` guesses a number from the lock files, and tests starting
# together take the same one, run out of tries, or have their clean-up fail, which turned a
# test's own result into xvfb-run's exit status. The display has a cookie of its own, in a
# folder removed at the end; what the clean-up meets never changes the status returned.
set -u

server_args="-screen 0 1280x1024x24"
if [ "${1-}" = "-s" ]; then
  server_args=$2
  shift 2
fi
if [ $# -eq 0 ]; then
  echo "usage: with-display.sh [-s \"Xvfb screen arguments\"] command [argument...]" >&2
  exit 2
fi
for program in Xvfb xauth mcookie; do
  if ! command -v "$program" >/dev/null; then
    echo "with-display.sh: $program is missing (Debian packages xvfb, xauth, util-linux)" >&2
    exit 1
  fi
done

folder=$(mktemp -d "${TMPDIR:-/tmp}/zv-display.XXXXXX") || exit 1
server=
clean_up() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$folder"
}
trap clean_up EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# The server reads every cookie of its file whatever display it names; the display's own entry
# for the clients is added once the number is known.
export XAUTHORITY=$folder/Xauthority
cookie=$(mcookie)
xauth -q add :0 . "$cookie" 2>/dev/null

# shellcheck disable=SC2086  # the screen arguments are words for Xvfb
Xvfb -displayfd 3 $server_args -nolisten tcp -auth "$XAUTHORITY" 3>"$folder/display" \
  >"$folder/server.log" 2>&1 &
server=$!

# The server writes its number once it accepts connections; a busy machine may take a while.
number=
for _ in $(seq 1 1200); do
  number=$(tr -dc 0-9 <"$folder/display")
  if [ -n "$number" ] && grep -q $'\n' "$folder/display"; then break; fi
  number=
  if ! kill -0 "$server" 2>/dev/null; then break; fi
  sleep 0.05
done
if [ -z "$number" ]; then
  echo "with-display.sh: the X server did not start:" >&2
  cat "$folder/server.log" >&2
  exit 1
fi
xauth -q add ":$number" . "$cookie" 2>/dev/null

DISPLAY=:$number "$@"
status=$?
exit $status
