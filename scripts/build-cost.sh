#!/usr/bin/env bash
# What a clean `make test` costs: a fresh copy of the repository (HEAD, or the revision given) is
# configured, built and tested in a scratch folder with the compiler cache off, and the wall time and
# CPU time (user and system, the compilers' and tests' included) of each phase are printed, with the
# number of build steps and test entries and the machine's mean load average during each phase. CPU
# time hardly depends on how many cores there are, but it does on the load: on a machine whose cores
# are all busy with other work, a core's hyper-threads share it and every process counts more time.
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
# The load average every five seconds while a phase runs.
sample_load() {
  while :; do
    cut -d' ' -f1 /proc/loadavg
    sleep 5
  done
}
phase() {
  local name=$1
  shift
  local out="$scratch/$name.log" t status=0 sampler
  sample_load >"$scratch/$name.load" &
  sampler=$!
  TIMEFORMAT='%R %U %S'
  t=$( { time "$@" >"$out" 2>&1; } 2>&1 ) || status=$?
  kill "$sampler" 2>/dev/null
  wait "$sampler" 2>/dev/null || true
  # `time` reports on the last line even when the command failed.
  t=$(tail -n 1 <<<"$t")
  read -r wall user sys <<<"$t"
  load=$(awk '{ s += $1 } END { printf "%.1f", NR ? s / NR : 0 }' "$scratch/$name.load")
  rows+=("$name $wall $user $sys $status $load")
  if ((status)); then
    failed=1
    echo "build-cost: $name failed (exit $status); the last lines of its log:" >&2
    tail -n 20 "$out" >&2
  fi
}

phase configure cmake -S "$scratch/src" -B "$scratch/build" -G Ninja
phase build cmake --build "$scratch/build" -j "$jobs"
phase test ctest --test-dir "$scratch/build" -j "$jobs" --timeout 1500

cores=$(nproc)
echo "Clean configure, build and test of $(git log -1 --format='%h %cs' "$commit") with $jobs jobs on $cores cores, compiler cache off"
printf '%-10s %10s %10s %10s %12s %8s\n' phase wall_s user_s system_s cpu_minutes load
total_wall=0 total_cpu=0
for r in "${rows[@]}"; do
  read -r name wall user sys status load <<<"$r"
  cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.1f", (u + s) / 60 }')
  printf '%-10s %10.0f %10.0f %10.0f %12s %8s%s\n' "$name" "$wall" "$user" "$sys" "$cpu" "$load" "$( ((status)) && echo '  (failed)')"
  total_wall=$(awk -v a="$total_wall" -v b="$wall" 'BEGIN { print a + b }')
  total_cpu=$(awk -v a="$total_cpu" -v b="$cpu" 'BEGIN { print a + b }')
done
printf '%-10s %10.0f %32s %12.1f\n' total "$total_wall" "" "$total_cpu"
steps=$(grep -oE '^\[[0-9]+/[0-9]+\]' "$scratch/build.log" | tail -n 1 | tr -d '[]' | cut -d/ -f2)
sources=$(git -C "$scratch/src" ls-files 'src/*.cpp' 'tests/*.cpp' | wc -l)
echo "build: ${steps:-?} build steps for $sources C++ source files (unity batches included)"
grep -E 'tests passed|tests failed' "$scratch/test.log" || true
exit "$failed"
