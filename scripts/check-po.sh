#!/usr/bin/env bash
# Checks the interface catalogues po/<lang>.po: each one passes `msgfmt -c --check-format`,
# every text that the sources pass through ZvTr or ZvTrNoop has a translation (neither
# missing, empty nor fuzzy) in each of them, and no source translates a text another way
# (QCoreApplication::translate, whose texts no catalogue holds).
# usage: check-po.sh SOURCE_DIR [LANG...]
set -euo pipefail
root=${1:?usage: check-po.sh SOURCE_DIR [LANG...]}
shift
langs=("$@")
((${#langs[@]})) || langs=(es fr pt it de)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
for lang in "${langs[@]}"; do
  po=$root/po/$lang.po
  if [ ! -f "$po" ]; then
    echo "missing catalogue: $po"
    status=1
    continue
  fi
  if ! msgfmt -c --check-format -o /dev/null "$po"; then
    echo "$po: msgfmt -c --check-format failed"
    status=1
  fi
done

(cd "$root" && find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort) > "$work/files"
(cd "$root" && xargs grep -n -F 'QCoreApplication::translate' < "$work/files") > "$work/bypass" || true
if [ -s "$work/bypass" ]; then
  echo "texts translated outside the catalogues (use ZvTr):"
  cat "$work/bypass"
  status=1
fi
# The header names UTF-8, so that texts beyond ASCII compare as they are written.
(cd "$root" && xgettext --from-code=UTF-8 --language=C++ --keyword=ZvTr --keyword=ZvTrNoop \
  --add-location=file -o "$work/Zarvo.pot" -f "$work/files")
[ ! -s "$work/Zarvo.pot" ] || sed -i 's/charset=CHARSET/charset=UTF-8/' "$work/Zarvo.pot"
if [ ! -s "$work/Zarvo.pot" ]; then
  echo "no texts found in the sources"
  exit $status
fi
for lang in "${langs[@]}"; do
  po=$root/po/$lang.po
  [ -f "$po" ] || continue
  # msgcmp counts empty and fuzzy entries as missing.
  if ! msgcmp "$po" "$work/Zarvo.pot" 2> "$work/err"; then
    echo "$po lacks translations:"
    grep -v "this message is not used" "$work/err" || true
    status=1
  fi
done
exit $status
