#!/usr/bin/env bash
# What a clean `make test` costs: a fresh copy of the repository (HEAD, or the revision given) is
# configured, built and tested in a scratch folder with the compiler cache off, and the wall time and
# CPU time (user and system, the compilers' and tests' included) of each phase are printed. CPU time is
# the figure to compare between runs and machines: it hardly depends on how many cores there are.
#
#   scripts/build-cost.sh [REVISION] [-j JOBS] [--keep]
set -euo pipefail
cd "$(dirname "$0")/.."

rev=HEAD
jobs=$(nproc)
keep=0
while (($#)); do
  case "$1" in
    -j) jobs=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    -h|--help) sed -n '2,8p' "$0"; exit 0 ;;
    *) rev=$1; shift ;;
  esac
done

commit=$(git rev-parse --verify "$rev^{commit}")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zarvo-build-cost.XXXXXX")
cleanup() { if ((keep)); then echo "kept: $scratch"; else rm -rf "$scratch"; fi; }
trap cleanup EXIT

# The packages are the machine's; installing them is not part of the figure.
scripts/setup.sh >/dev/null

git clone -q --no-checkout . "$scratch/src"
git -C "$scratch/src" checkout -q "$commit"
# The front-end libraries come from the npm registry's cache here as on any machine that ran setup.
(cd "$scratch/src" && scripts/setup.sh >/dev/null)

export CCACHE_DISABLE=1
rows=()
failed=0
phase() {
  local name=$1
  shift
  local out="$scratch/$name.log" t status=0
  TIMEFORMAT='%R %U %S'
  t=$( { time "$@" >"$out" 2>&1; } 2>&1 ) || status=$?
  # `time` reports on the last line even when the command failed.
  t=$(tail -n 1 <<<"$t")
  read -r wall user sys <<<"$t"
  rows+=("$name $wall $user $sys $status")
  if ((status)); then
    failed=1
    echo "build-cost: $name failed (exit $status); the last lines of its log:" >&2
    tail -n 20 "$out" >&2
  fi
}

phase configure cmake -S "$scratch/src" -B "$scratch/build" -G Ninja
phase build cmake --build "$scratch/build" -j "$jobs"
phase test ctest --test-dir "$scratch/build" -j "$jobs" --timeout 600

cores=$(nproc)
echo "Clean configure, build and test of $(git log -1 --format='%h %cs' "$commit") with $jobs jobs on $cores cores, compiler cache off"
printf '%-10s %10s %10s %10s %12s\n' phase wall_s user_s system_s cpu_minutes
total_wall=0 total_cpu=0
for r in "${rows[@]}"; do
  read -r name wall user sys status <<<"$r"
  cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.1f", (u + s) / 60 }')
  printf '%-10s %10.0f %10.0f %10.0f %12s%s\n' "$name" "$wall" "$user" "$sys" "$cpu" "$( ((status)) && echo '  (failed)')"
  total_wall=$(awk -v a="$total_wall" -v b="$wall" 'BEGIN { print a + b }')
  total_cpu=$(awk -v a="$total_cpu" -v b="$cpu" 'BEGIN { print a + b }')
done
printf '%-10s %10.0f %32s %12.1f\n' total "$total_wall" "" "$total_cpu"
grep -E 'tests passed|tests failed' "$scratch/test.log" || true
exit "$failed"
