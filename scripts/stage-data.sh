#!/usr/bin/env bash
# Lays out the program data folder of the build tree: our own files from assets/data and
# the front-end libraries from assets/node_modules, in the folder layout generated sites use.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)/assets
out=${1:?usage: stage-data.sh DATA_DIR}
nm=$src/node_modules
scripts=$out/templates/scripts

mkdir -p "$out"
if [ -d "$src/data" ]; then cp -a --update "$src/data/." "$out/"; fi

if [ ! -d "$nm/jquery" ]; then
  echo "stage-data: front-end packages are missing; run scripts/setup.sh" >&2
  exit 1
fi

put() { # put SOURCE TARGET: copy when newer
  mkdir -p "$(dirname "$2")"
  cp --update --preserve=timestamps "$1" "$2"
}

put "$nm/jquery/dist/jquery.min.js" "$scripts/jquery/jquery.min.js"
# The full jQuery UI build carries the date picker; pages load it under both names.
put "$nm/jquery-ui/dist/jquery-ui.min.js" "$scripts/jquery/ui/jquery.ui.min.js"
put "$nm/jquery-ui/dist/jquery-ui.min.js" "$scripts/jquery/ui/jquery.ui.datepicker.min.js"
put "$nm/jquery-ui/dist/themes/base/jquery-ui.min.css" "$scripts/jquery/ui/jquery.ui.css"
# Date-picker locale scripts under the names the pages load, in the form the program reads
# them by text search: apostrophe-quoted strings and one-line arrays, as in the earlier
# locale scripts ("dateFormat: 'dd.mm.yy'", "dayNames: ['Sonntag','Montag',...]").
for f in "$nm"/jquery-ui/ui/i18n/datepicker-*.js; do
  t="$scripts/jquery/ui/locales/jquery.ui.$(basename "$f")"
  if [ "$t" -nt "$f" ]; then continue; fi
  mkdir -p "$(dirname "$t")"
  perl -0777 -pe '
    s{"((?:[^"\\\n]|\\.)*)"}{ my $v = $1; $v =~ s/\\"/"/g; $v =~ s/(?<!\\)\x27/\\\x27/g; "\x27$v\x27" }ge;
    s{\[\s+\x27}{[\x27}g;
    s{\x27\s+\]}{\x27]}g;
    s{\x27,\s+\x27}{\x27,\x27}g;
  ' "$f" > "$t.tmp"
  mv "$t.tmp" "$t"
done
put "$nm/jquery-colorbox/jquery.colorbox-min.js" "$scripts/colorbox/jquery.colorbox-min.js"
put "$nm/jquery-colorbox/example1/colorbox.css" "$scripts/colorbox/colorbox.css"
for f in "$nm"/jquery-colorbox/example1/images/*; do
  put "$f" "$scripts/colorbox/images/$(basename "$f")"
done
# moment.js with its locales, for the date-range picker and relative default dates of forms
put "$nm/moment/min/moment-with-locales.min.js" "$scripts/jquery/datepicker/moment-with-locales.min.js"
for f in "$nm"/jquery-ui/dist/themes/base/images/*; do
  put "$f" "$scripts/jquery/ui/images/$(basename "$f")"
done
