#!/usr/bin/env bash
# Draws the pictures of the topic options' index layouts into OUT_DIR/layout (cl<n>.png, a
# sketch of how a group or catalogue lists its entries; the link button styles come from
# make-button-pictures.js), those of the paragraph layouts the catalogue import offers
# (nl<20 + layout>.png: the picture before, right of, left of or after the text), and the
# PayPal button styles of the payment options into OUT_DIR/btn (btn-pp-<colour>-<pill|rect>.png:
# a button of PayPal's colour with the word "PayPal", no brand mark). Our own artwork, written
# as SVG and rendered with rsvg-convert; redrawn only when this script changes.
# usage: make-ui-pictures.sh OUT_DIR
set -euo pipefail
root=${1:?usage: make-ui-pictures.sh OUT_DIR}
out=$root/layout
stamp=$root/.ui-pictures-drawn
if [ -f "$stamp" ] && [ ! "$0" -nt "$stamp" ]; then exit 0; fi
if ! command -v rsvg-convert > /dev/null; then
  echo "make-ui-pictures: rsvg-convert is missing (librsvg2-bin); the lists show no pictures" >&2
  exit 0
fi
mkdir -p "$out" "$root/btn"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# PayPal's button styles: colour name, button colour, text colour.
for style in "gold #ffc439 #111111" "blue #0070ba #ffffff" "silver #eeeeee #111111" "black #2c2e2f #ffffff" \
  "white #ffffff #2c2e2f"; do
  read -r colour fill ink <<< "$style"
  for shape in pill rect; do
    radius=4
    [ "$shape" = pill ] && radius=25
    {
      echo '<svg xmlns="http://www.w3.org/2000/svg" width="240" height="52" viewBox="0 0 240 52">'
      echo "<rect x=\"1\" y=\"1\" width=\"238\" height=\"50\" rx=\"$radius\" fill=\"$fill\" stroke=\"#9aa0a6\"/>"
      echo "<text x=\"120\" y=\"34\" text-anchor=\"middle\" fill=\"$ink\" font-family=\"DejaVu Sans, sans-serif\"" \
        'font-size="22" font-weight="bold" font-style="italic">PayPal</text>'
      echo '</svg>'
    } > "$work/pp.svg"
    rsvg-convert -o "$root/btn/btn-pp-$colour-$shape.png" "$work/pp.svg"
  done
done

pic='fill="#9db4c8"'
line='fill="#c4c4c4"'
price='fill="#5bb75b"'
# rect X Y W H STYLE
rect() { echo "<rect x=\"$1\" y=\"$2\" width=\"$3\" height=\"$4\" rx=\"1\" $5/>"; }
# entry X Y W H: a picture above two text lines
entry() {
  local x=$1 y=$2 w=$3 h=$4 ph=$(($4 * 55 / 100))
  rect "$x" "$y" "$w" "$ph" "$pic"
  rect "$x" $((y + ph + 2)) "$w" 2 "$line"
  rect "$x" $((y + ph + 6)) $((w * 2 / 3)) 2 "$line"
}
# row Y PICTURE_LEFT: a picture beside three text lines
row() {
  local y=$1 px=3 tx=22
  if [ "$2" = right ]; then px=45; tx=3; fi
  rect $px "$y" 16 14 "$pic"
  rect $tx "$y" 39 2 "$line"
  rect $tx $((y + 5)) 39 2 "$line"
  rect $tx $((y + 10)) 26 2 "$line"
}
layout() { # layout N: the shapes of index layout N
  case $1 in
  0) row 4 left; row 22 left ;;
  1) row 4 right; row 22 right ;;
  2) entry 3 3 27 34; entry 34 3 27 34 ;;
  3) entry 3 3 17 34; entry 23 3 17 34; entry 43 3 17 34 ;;
  4) entry 3 3 58 34 ;;
  5) entry 3 3 36 34; entry 42 3 19 15; entry 42 21 19 15 ;;
  6) for y in 4 10 16 22 28 34; do rect 3 $y 58 2 "$line"; done ;;
  7) entry 3 3 17 20; entry 23 3 17 30; entry 43 3 17 24 ;;
  8) entry 3 3 27 28; entry 34 3 27 28; rect 3 34 12 3 "$price"; rect 34 34 12 3 "$price" ;;
  9) row 4 left; row 22 left; rect 50 10 11 3 "$price"; rect 50 28 11 3 "$price" ;;
  10) for x in 3 18 33 48; do rect $x 4 13 14 "$pic"; rect $x 22 13 14 "$pic"; done ;;
  esac
}
for n in $(seq 0 10); do
  {
    echo '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="40" viewBox="0 0 64 40">'
    echo '<rect width="64" height="40" fill="#ffffff" stroke="#d0d0d0"/>'
    layout "$n"
    echo '</svg>'
  } > "$work/cl$n.svg"
  rsvg-convert -o "$out/cl$n.png" "$work/cl$n.svg"
done

# Catalogue import: paragraph layouts 0 (picture before the text), 2 (floating right),
# 4 (floating left) and 5 (picture after the text).
text() { for y in "$@"; do rect "$TX" "$y" "$TW" 2 "$line"; done; }
for n in 0 2 4 5; do
  {
    echo '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="40" viewBox="0 0 64 40">'
    echo '<rect width="64" height="40" fill="#ffffff" stroke="#d0d0d0"/>'
    case $n in
    0) rect 3 3 58 18 "$pic"; TX=3 TW=58 text 25 30 35 ;;
    2) rect 37 3 24 18 "$pic"; TX=3 TW=31 text 5 10 15 20; TX=3 TW=58 text 26 31 ;;
    4) rect 3 3 24 18 "$pic"; TX=30 TW=31 text 5 10 15 20; TX=3 TW=58 text 26 31 ;;
    5) TX=3 TW=58 text 4 9 14; rect 3 19 58 18 "$pic" ;;
    esac
    echo '</svg>'
  } > "$work/nl$n.svg"
  rsvg-convert -o "$out/nl$((n + 20)).png" "$work/nl$n.svg"
done

touch "$stamp"
