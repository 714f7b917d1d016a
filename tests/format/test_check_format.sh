#!/usr/bin/env bash
# The format check (scripts/check-format.sh) on a git repository of its own: a well formatted
# change passes, a badly formatted one fails, badly formatted lines that nobody touched since
# the base are left alone, and a checkout it cannot judge is skipped.
# usage: test_check_format.sh SOURCE_DIR
set -uo pipefail
root=${1:?usage: test_check_format.sh SOURCE_DIR}
check=$root/scripts/check-format.sh

for peer in git clang-format git-clang-format; do
  if ! command -v "$peer" >/dev/null 2>&1; then
    if [ "${CI:-}" = true ]; then
      echo "$peer is missing; under CI=true every peer must be installed (scripts/setup.sh)"
      exit 1
    fi
    echo "skipped: $peer is missing (scripts/setup.sh installs it)"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
repo=$work/repo
failures=0

in_repo() { git -C "$repo" -c user.name=Tester -c user.email=tester@localhost "$@"; }
commit_all() {
  in_repo add -A && in_repo commit -q -m "$1"
}
# expect STATUS WHAT [ENV=VALUE...]: runs the check on the fixture repository.
expect() {
  local want=$1 what=$2
  shift 2
  local out status
  out=$(env -u ZV_FORMAT_BASE "$@" "$check" "$repo" 2>&1)
  status=$?
  if [ "$status" -ne "$want" ]; then
    echo "FAIL: $what: status $status, expected $want"
    echo "$out" | sed 's/^/  | /'
    failures=$((failures + 1))
  else
    echo "ok: $what"
  fi
  LAST_OUT=$out
}

mkdir -p "$repo/src" "$repo/.ci"
git -C "$repo" init -q
cp "$root/.clang-format" "$repo/"
# The base: one file that already breaks the house style (long line, cramped braces).
cat >"$repo/src/old.cpp" <<'EOF'
int Old(int a){return a+1;}
EOF
cat >"$repo/src/shapes.h" <<'EOF'
#pragma once

int Area(int width, int height);
EOF
commit_all "base"
base=$(in_repo rev-parse HEAD)
echo "$base" >"$repo/.ci/format-base"
commit_all "record the format base"

# A well formatted change in a new file and in the header; the old file's lines stay as they
# were, although clang-format would change them.
cat >"$repo/src/shapes.cpp" <<'EOF'
#include "shapes.h"

int Area(int width, int height) {
  if (width < 0 || height < 0) return 0;
  return width * height;
}
EOF
cat >>"$repo/src/shapes.h" <<'EOF'
int Perimeter(int width, int height);
EOF
commit_all "well formatted"
expect 0 "a well formatted change passes; untouched lines are not judged"

# Other files than C++ are not judged.
printf 'Some   text\tthat {clang-format} would not like\n' >"$repo/notes.md"
commit_all "notes"
expect 0 "a change outside C++ files is not judged"

# A badly formatted change, first uncommitted, then committed on top.
cat >>"$repo/src/shapes.cpp" <<'EOF'

int Perimeter(int width,int height){return 2*(width+height);}
EOF
expect 1 "an uncommitted badly formatted change fails"
grep -q 'src/shapes.cpp' <<<"$LAST_OUT" || {
  echo "FAIL: the failure does not name the file"
  failures=$((failures + 1))
}
commit_all "badly formatted"
bad=$(in_repo rev-parse HEAD)
expect 1 "a committed badly formatted change fails"

# A base given in the environment overrides the recorded one.
expect 0 "ZV_FORMAT_BASE after the bad change passes" ZV_FORMAT_BASE="$bad"

# The recorded base may lie on another line of history than HEAD: the merge base of the two
# is what counts. Here the base is a later commit that tidied the old file; a branch made
# before it still holds the old file's untidy lines, which the branch never touched.
cat >"$repo/src/old.cpp" <<'EOF'
int Old(int a) { return a + 1; }
EOF
commit_all "tidy the old file"
tidied=$(in_repo rev-parse HEAD)
in_repo checkout -q -b topic "$base"
mkdir -p "$repo/.ci"
echo "$tidied" >"$repo/.ci/format-base"
cat >"$repo/src/branch.cpp" <<'EOF'
int Branch() { return 1; }
EOF
commit_all "branch work"
expect 0 "a branch made before the recorded base is judged from their merge base"
in_repo checkout -q -

# What cannot be judged is skipped, never passed or failed.
expect 77 "a base commit not in the history is skipped" ZV_FORMAT_BASE=0123456789abcdef0123456789abcdef01234567
rm -rf "$work/copy" && mkdir "$work/copy" && cp -r "$repo/src" "$repo/.ci" "$work/copy/"
out=$(env -u ZV_FORMAT_BASE GIT_CEILING_DIRECTORIES="$work" "$check" "$work/copy" 2>&1)
status=$?
if [ "$status" -ne 77 ] || ! grep -qi 'git' <<<"$out"; then
  echo "FAIL: a copy without git metadata: status $status, expected 77 with the reason"
  echo "$out" | sed 's/^/  | /'
  failures=$((failures + 1))
else
  echo "ok: a copy without git metadata is skipped with the reason"
fi

[ "$failures" -eq 0 ] || {
  echo "$failures case(s) failed"
  exit 1
}
echo "all cases passed"
