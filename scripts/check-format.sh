#!/usr/bin/env bash
# Checks that the C++ lines changed since the format base follow .clang-format: runs
# `git clang-format --diff` against the merge base of HEAD with the base commit, so only the
# changed lines of changed C++ files are looked at and untouched code is never reformatted.
# The base commit is the full hash in .ci/format-base, or ZV_FORMAT_BASE when set.
# usage: check-format.sh SOURCE_DIR
# Exit status: 0 formatted, 1 not formatted (the diff that would fix it is printed), 77 when
# it cannot be told here (no git metadata, the base commit not in the history; git or
# clang-format missing, which fails instead under CI=true like any missing peer).
set -uo pipefail
root=${1:?usage: check-format.sh SOURCE_DIR}

skip() {
  echo "format check skipped: $*"
  exit 77
}
missing_peer() {
  if [ "${CI:-}" = true ]; then
    echo "format check failed: $* (under CI=true every peer must be installed: scripts/setup.sh)"
    exit 1
  fi
  skip "$* (scripts/setup.sh installs it)"
}

command -v git >/dev/null 2>&1 || missing_peer "git is not installed"
command -v clang-format >/dev/null 2>&1 || missing_peer "clang-format is not installed"
command -v git-clang-format >/dev/null 2>&1 || missing_peer "git-clang-format (package clang-format) is not installed"

cd "$root" || {
  echo "format check failed: no folder $root"
  exit 1
}
top=$(git rev-parse --show-toplevel 2>&1) || skip "$root has no git metadata ($top)"
cd "$top" || exit 1

base=${ZV_FORMAT_BASE:-}
if [ -z "$base" ]; then
  [ -f .ci/format-base ] || skip "no base commit recorded (.ci/format-base) and ZV_FORMAT_BASE is not set"
  base=$(tr -d '[:space:]' < .ci/format-base)
fi
[ -n "$base" ] || skip "the base commit is empty"
git cat-file -e "$base^{commit}" 2>/dev/null || skip "the base commit $base is not in this checkout's history"
since=$(git merge-base HEAD "$base" 2>/dev/null) || skip "HEAD and the base commit $base share no history"

# The working tree against the merge base: commits since then and changes not yet committed.
out=$(git clang-format --diff --extensions h,hh,hpp,hxx,c,cc,cpp,cxx "$since" -- 2>&1)
status=$?
if [ $status -ne 0 ] && ! grep -q '^diff --git' <<<"$out"; then
  echo "format check failed: git clang-format ended with status $status"
  echo "$out"
  exit 1
fi
if grep -q '^diff --git' <<<"$out"; then
  echo "Changed lines that do not follow .clang-format (since $since); 'git clang-format $since' fixes them:"
  echo "$out"
  exit 1
fi
echo "Changed C++ lines since $since follow .clang-format."
exit 0
