#!/usr/bin/env bash
# The README's screenshot: the journey test (tests/journey) walks a new user's path through the
# built program on a virtual 1366x768 screen, in a throw-away home folder of its own, and keeps
# a picture of the window after each step. The one after its second step (a site made from the
# Bakery template, the first paragraph of its home page just edited in the design preview)
# becomes docs/images/main-window.png.
#   scripts/screenshot.sh [build folder]   (default: build; run `make build` first)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
shot="$build/tests/journey/journey/02-edit-paragraph.png"
out="docs/images/main-window.png"
[ -x "$build/bin/test_journey" ] || { echo "No journey test in $build: run 'make build' first." >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing: run scripts/setup.sh." >&2; exit 1; }
rm -f "$shot"
# The later steps need the loopback servers; the picture only needs the first two.
(cd "$build" && ctest -R '^Journey$' --output-on-failure) || true
[ -f "$shot" ] || { echo "The journey did not get past its second step; see the output above." >&2; exit 1; }
mkdir -p "$(dirname "$out")"
cp "$shot" "$out"
echo "Saved $out"
