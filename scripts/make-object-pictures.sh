#!/usr/bin/env bash
# Draws the object pictures of the add-paragraph wizard into DATA_DIR/ui/parag/ from the
# list assets/data/ui/parag/pictures.txt: a paragraph sketch (room for the caption at the
# top, the object's icon from @mdi/svg, two text lines), written as SVG and rendered with
# rsvg-convert. Redrawn only when the list or this script changes.
# usage: make-object-pictures.sh DATA_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
list=$root/assets/data/ui/parag/pictures.txt
icons=$root/assets/node_modules/@mdi/svg/svg
out=${1:?usage: make-object-pictures.sh DATA_DIR}/ui/parag
stamp=$out/.drawn
if [ -f "$stamp" ] && [ ! "$0" -nt "$stamp" ] && [ ! "$list" -nt "$stamp" ]; then exit 0; fi
if ! command -v rsvg-convert > /dev/null; then
  echo "make-object-pictures: rsvg-convert is missing (librsvg2-bin); the chooser shows no pictures" >&2
  exit 0
fi
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
n=0
while IFS='|' read -r name icon colour; do
  case $name in '' | '#'*) continue ;; esac
  # The icon's outline: the d attribute of its one path.
  path=$(sed -n 's/.*<path d="\([^"]*\)".*/\1/p' "$icons/$icon.svg")
  if [ -z "$path" ]; then
    echo "make-object-pictures: icon $icon has no path" >&2
    exit 1
  fi
  n=$((n + 1))
  svg=$work/p$n.svg
  {
    echo '<svg xmlns="http://www.w3.org/2000/svg" width="120" height="90" viewBox="0 0 120 90">'
    echo '<rect x="0.5" y="0.5" width="119" height="89" rx="5" fill="#ffffff" stroke="#c8c8c8"/>'
    echo "<g transform=\"translate(42 24) scale(1.5)\"><path d=\"$path\" fill=\"$colour\"/></g>"
    echo '<rect x="14" y="66" width="92" height="3" rx="1" fill="#d4d4d4"/>'
    echo '<rect x="14" y="74" width="62" height="3" rx="1" fill="#d4d4d4"/>'
    echo '</svg>'
  } > "$svg"
  rsvg-convert -o "$out/$name" "$svg"
done < "$list"
touch "$stamp"
