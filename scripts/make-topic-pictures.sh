#!/usr/bin/env bash
# Draws the thumbnails of the new-topic page's starting templates into DATA_DIR/ui/topic/ from
# the list assets/data/ui/topic/pictures.txt: a page sketch of the template's layout (room for
# the caption at the top) with the template's icon from @mdi/svg, written as SVG and rendered
# with rsvg-convert. Also packs the blog template's group package DATA_DIR/templates/topics/
# Blog.zvt (a group of six pages) with fixed file times, so that it comes out the same on
# every build. Redone only when the list or this script changes.
# usage: make-topic-pictures.sh DATA_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
list=$root/assets/data/ui/topic/pictures.txt
icons=$root/assets/node_modules/@mdi/svg/svg
data=${1:?usage: make-topic-pictures.sh DATA_DIR}
out=$data/ui/topic
stamp=$out/.drawn
if [ -f "$stamp" ] && [ ! "$0" -nt "$stamp" ] && [ ! "$list" -nt "$stamp" ]; then exit 0; fi
mkdir -p "$out" "$data/templates/topics"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- the blog template's package ---
blog=$work/blog
mkdir -p "$blog/parts"
topic_zip() { # NAME TYPE TITLE: a topic package holding topic-NAME.xml
  local dir=$work/t-$1
  mkdir -p "$dir"
  printf '<topic type="%s" uid=""><general><name>%s</name></general><items><item></item></items></topic>' "$2" "$3" \
    > "$dir/topic-$1.xml"
  touch -d '2024-01-01 00:00:00 UTC' "$dir/topic-$1.xml"
  (cd "$dir" && zip -q -X "$blog/parts/$1.zvt" "topic-$1.xml")
}
topic_zip zvt-group group Blog
for k in 1 2 3 4 5 6; do topic_zip "zvt-topic-$k" page "Blog post $k"; done
touch -d '2024-01-01 00:00:00 UTC' "$blog"/parts/*.zvt
rm -f "$work/Blog.zvt"
(cd "$blog/parts" && zip -q -X "$work/Blog.zvt" zvt-group.zvt zvt-topic-[1-6].zvt)
echo 'Zarvo tt-group(6)' | zip -q -z "$work/Blog.zvt"
cp "$work/Blog.zvt" "$data/templates/topics/Blog.zvt"

# --- the thumbnails ---
if ! command -v rsvg-convert > /dev/null; then
  echo "make-topic-pictures: rsvg-convert is missing (librsvg2-bin); the new-topic page shows no templates" >&2
  exit 0
fi
pic='fill="#dfe7ee"'
line='fill="#d4d4d4"'
rect() { echo "<rect x=\"$1\" y=\"$2\" width=\"$3\" height=\"$4\" rx=\"1\" $5/>"; }
sketch() { # KIND: the layout below the caption band (y 18 to 86)
  case $1 in
  columns) for x in 8 45 82; do rect $x 24 30 22 "$pic"; rect $x 70 30 3 "$line"; rect $x 76 20 3 "$line"; done ;;
  sidebar) rect 8 24 72 40 "$pic"; rect 8 70 72 3 "$line"; rect 8 76 50 3 "$line"; rect 86 24 26 56 "$line" ;;
  header) rect 8 22 104 34 "$pic"; rect 8 62 104 3 "$line"; rect 8 69 104 3 "$line"; rect 8 76 70 3 "$line" ;;
  parallax) rect 4 20 112 30 "$pic"; rect 4 54 112 30 "$line" ;;
  grid) for y in 24 55; do for x in 8 45 82; do rect $x $y 30 26 "$pic"; done; done ;;
  list) for y in 24 44 64; do rect 8 $y 22 16 "$pic"; rect 36 $((y + 3)) 76 3 "$line"; rect 36 $((y + 10)) 50 3 "$line"; done ;;
  esac
}
n=0
while IFS='|' read -r name icon colour kind; do
  case $name in '' | '#'*) continue ;; esac
  path=$(sed -n 's/.*<path d="\([^"]*\)".*/\1/p' "$icons/$icon.svg")
  if [ -z "$path" ]; then
    echo "make-topic-pictures: icon $icon has no path" >&2
    exit 1
  fi
  n=$((n + 1))
  svg=$work/p$n.svg
  {
    echo '<svg xmlns="http://www.w3.org/2000/svg" width="120" height="90" viewBox="0 0 120 90">'
    echo '<rect x="0.5" y="0.5" width="119" height="89" rx="5" fill="#ffffff" stroke="#c8c8c8"/>'
    sketch "$kind"
    echo "<circle cx=\"60\" cy=\"50\" r=\"17\" fill=\"#ffffff\" opacity=\"0.9\"/>"
    echo "<g transform=\"translate(47 37) scale(1.08)\"><path d=\"$path\" fill=\"$colour\"/></g>"
    echo '</svg>'
  } > "$svg"
  rsvg-convert -o "$out/$name" "$svg"
done < "$list"
touch "$stamp"
