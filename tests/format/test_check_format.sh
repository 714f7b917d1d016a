#!/usr/bin/env bash
# The format check (scripts/check-format.sh) on a git repository of its own: a well formatted
# change passes, a badly formatted one fails, badly formatted lines that nobody touched since
# the branch left main (or origin/main) are left alone, and a checkout it cannot judge is
# skipped, or fails under CI=true.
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
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# expect STATUS WHAT [ENV=VALUE...]: runs the check on the fixture repository, with neither
# ZV_FORMAT_BASE nor CI set unless given.
expect() {
  local want=$1 what=$2
  shift 2
  local out status
  out=$(env -u ZV_FORMAT_BASE -u CI "$@" "$check" "$repo" 2>&1)
  status=$?
  if [ "$status" -ne "$want" ]; then
    fail "$what: status $status, expected $want"
    echo "$out" | sed 's/^/  | /'
  else
    echo "ok: $what"
  fi
  LAST_OUT=$out
}
# expect_cannot_check WHAT [ENV=VALUE...]: skipped with the reason; a failure under CI=true.
expect_cannot_check() {
  local what=$1
  shift
  expect 77 "$what: skipped" "$@"
  expect 1 "$what: a failure under CI=true" "$@" CI=true
  grep -q 'under CI=true' <<<"$LAST_OUT" || fail "$what: the failure under CI=true does not say why"
}

mkdir -p "$repo/src"
git -C "$repo" init -q -b main
cp "$root/.clang-format" "$repo/"
# The main line: one file that already breaks the house style (long line, cramped braces).
cat >"$repo/src/old.cpp" <<'CODE'
int Old(int a){return a+1;}
CODE
cat >"$repo/src/shapes.h" <<'CODE'
#pragma once

int Area(int width, int height);
CODE
commit_all "base"
base=$(in_repo rev-parse HEAD)
in_repo checkout -q -b topic

# A well formatted change in a new file and in the header; the old file's lines stay as they
# were, although clang-format would change them.
cat >"$repo/src/shapes.cpp" <<'CODE'
#include "shapes.h"

int Area(int width, int height) {
  if (width < 0 || height < 0) return 0;
  return width * height;
}
CODE
cat >>"$repo/src/shapes.h" <<'CODE'
int Perimeter(int width, int height);
CODE
commit_all "well formatted"
expect 0 "a well formatted change passes; untouched lines are not judged"

# Other files than C++ are not judged.
printf 'Some   text\tthat {clang-format} would not like\n' >"$repo/notes.md"
commit_all "notes"
expect 0 "a change outside C++ files is not judged"

# A badly formatted change, first uncommitted, then committed on top.
cat >>"$repo/src/shapes.cpp" <<'CODE'

int Perimeter(int width,int height){return 2*(width+height);}
CODE
expect 1 "an uncommitted badly formatted change fails"
grep -q 'src/shapes.cpp' <<<"$LAST_OUT" || fail "the failure does not name the file"
commit_all "badly formatted"
bad=$(in_repo rev-parse HEAD)
expect 1 "a committed badly formatted change fails"
expect 1 "a committed badly formatted change fails under CI=true" CI=true

# A base given in the environment overrides the main line.
expect 0 "ZV_FORMAT_BASE after the bad change passes" ZV_FORMAT_BASE="$bad"

# The main line moves on after a branch was made (here it tidies the old file and adds a
# file of its own): the branch is judged from where it left the main line.
in_repo checkout -q main
cat >"$repo/src/old.cpp" <<'CODE'
int Old(int a) { return a + 1; }
CODE
cat >"$repo/src/later.cpp" <<'CODE'
int Later(){return 2;}
CODE
commit_all "tidy the old file; a later file of the main line"
in_repo checkout -q -b clean "$base"
cat >"$repo/src/branch.cpp" <<'CODE'
int Branch() { return 1; }
CODE
commit_all "branch work"
expect 0 "a branch is judged from its merge base with main"

# Without a local main, origin/main is the main line (a clone that fetched only that).
in_repo update-ref refs/remotes/origin/main "$(in_repo rev-parse main)"
in_repo branch -q -D main
expect 0 "origin/main stands in for a missing main"
in_repo checkout -q topic
expect 1 "judged from origin/main, the bad change still fails"
in_repo update-ref refs/remotes/origin/main "$bad"
expect 0 "with origin/main at the bad change, nothing after it is judged"

# What cannot be judged: skipped here, a failure under CI=true.
in_repo update-ref -d refs/remotes/origin/main
expect_cannot_check "neither main nor origin/main"
in_repo checkout -q --orphan main
commit_all "unrelated history"
in_repo checkout -q topic
expect_cannot_check "a main line that shares no history with HEAD"
expect_cannot_check "a ZV_FORMAT_BASE that is not a commit" ZV_FORMAT_BASE=0123456789abcdef0123456789abcdef01234567
mkdir "$work/copy" && cp -r "$repo/src" "$work/copy/"
for ci in unset true; do
  if [ "$ci" = true ]; then want=1; else want=77; fi
  out=$(env -u ZV_FORMAT_BASE -u CI $([ "$ci" = true ] && echo CI=true) GIT_CEILING_DIRECTORIES="$work" \
    "$check" "$work/copy" 2>&1)
  status=$?
  if [ "$status" -ne "$want" ] || ! grep -q 'git metadata' <<<"$out"; then
    fail "a copy without git metadata (CI $ci): status $status, expected $want with the reason"
    echo "$out" | sed 's/^/  | /'
  else
    echo "ok: a copy without git metadata (CI $ci) ends with $want and says why"
  fi
done

[ "$failures" -eq 0 ] || {
  echo "$failures case(s) failed"
  exit 1
}
echo "all cases passed"
