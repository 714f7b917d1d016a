#!/usr/bin/env bash
# Checks that the C++ lines changed on this branch follow .clang-format: runs
# `git clang-format --diff` against the merge base of HEAD with the main line (the branch
# `main`, else `origin/main`; ZV_FORMAT_BASE names another commit or branch), so only the
# changed lines of changed C++ files are looked at and untouched code is never reformatted.
# usage: check-format.sh SOURCE_DIR
# Exit status: 0 formatted, 1 not formatted (the diff that would fix it is printed), 77 when
# it cannot be told here (no git metadata, no main line or no merge base with it, as in a
# shallow clone; git or clang-format missing). Under CI=true, where the check must run, each
# of those fails instead.
set -uo pipefail
root=${1:?usage: check-format.sh SOURCE_DIR}

skip() {
  echo "format check skipped: $*"
  exit 77
}
# What stops the check: skipped here, a failure under CI=true.
cannot_check() {
  if [ "${CI:-}" = true ]; then
    echo "format check failed: $* (under CI=true the check must run)"
    exit 1
  fi
  skip "$*"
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
top=$(git rev-parse --show-toplevel 2>&1) || cannot_check "$root has no git metadata ($top)"
cd "$top" || exit 1

if [ -n "${ZV_FORMAT_BASE:-}" ]; then
  base=$ZV_FORMAT_BASE
  git rev-parse -q --verify "$base^{commit}" >/dev/null || cannot_check "ZV_FORMAT_BASE ($base) is not a commit of this checkout"
else
  base=
  for ref in refs/heads/main refs/remotes/origin/main; do
    if git rev-parse -q --verify "$ref^{commit}" >/dev/null; then
      base=$ref
      break
    fi
  done
  [ -n "$base" ] || cannot_check "neither main nor origin/main is in this checkout (fetch the main line)"
fi
since=$(git merge-base HEAD "$base" 2>/dev/null) ||
  cannot_check "HEAD and $base share no history here (a shallow clone? fetch more of it)"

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
