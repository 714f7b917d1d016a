#!/usr/bin/env bash
# Runs the whole test suite of a build the hard way: CI=true (a missing peer fails), the tests
# in random order, twice as many at once as there are cores, beside a CPU hog that keeps every
# core busy, with HOME and TMPDIR pointing at fresh folders that must be empty afterwards.
# Prints the failed tests, the load the run saw, the wall time and what the run left behind;
# exits non-zero when a test failed or a file was left.
#
#   scripts/stress-tests.sh [-j JOBS] [--hog PROCESSES] [--build DIR] [-R REGEX] [--repeat N]
#
# JOBS defaults to twice the cores, PROCESSES (busy loops) to the cores; --repeat runs the
# suite N times in a row. -R passes a test regex to ctest. The build must be there already.
set -uo pipefail
cd "$(dirname "$0")/.."

cores=$(nproc)
jobs=$((2 * cores))
hog=$cores
build=build
regex=()
repeat=1
while (($#)); do
  case "$1" in
    -j) jobs=$2; shift 2 ;;
    --hog) hog=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    -R) regex=(-R "$2"); shift 2 ;;
    --repeat) repeat=$2; shift 2 ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    *) echo "stress-tests: unknown argument $1" >&2; exit 2 ;;
  esac
done
if [ ! -f "$build/CTestTestfile.cmake" ]; then
  echo "stress-tests: no test build in $build (make build first)" >&2
  exit 2
fi
build=$(cd "$build" && pwd)

# Short names: local sockets live below TMPDIR, and their paths may not exceed 107 bytes.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zvs-XXXXXX")
hogs=()
stop_hogs() {
  for pid in "${hogs[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${hogs[@]}"; do wait "$pid" 2>/dev/null; done
  hogs=()
}
cleanup() { stop_hogs; rm -rf "$scratch"; }
trap cleanup EXIT
trap 'exit 130' INT TERM

for ((i = 0; i < hog; i++)); do
  nice -n 0 sh -c 'while :; do :; done' &
  hogs+=($!)
done

# Samples the load average every ten seconds while the suite runs.
sample_load() {
  while :; do
    cut -d' ' -f1 /proc/loadavg
    sleep 10
  done
}

status=0
for ((round = 1; round <= repeat; round++)); do
  home="$scratch/h$round" tmp="$scratch/t$round"
  mkdir -p "$home" "$tmp"
  sample_load >"$scratch/load.$round" &
  sampler=$!
  start=$(date +%s)
  env HOME="$home" TMPDIR="$tmp" XDG_CONFIG_HOME= XDG_DATA_HOME= XDG_CACHE_HOME= XDG_STATE_HOME= CI=true \
    ctest --test-dir "$build" -j "$jobs" --schedule-random --timeout 1500 --output-on-failure "${regex[@]}" \
    >"$scratch/ctest.$round.log" 2>&1
  rc=$?
  wall=$(($(date +%s) - start))
  kill "$sampler" 2>/dev/null
  wait "$sampler" 2>/dev/null
  load=$(sort -n "$scratch/load.$round" | awk '{ v[NR] = $1; s += $1 } END { if (NR) printf "mean %.1f, max %.1f", s / NR, v[NR] }')
  left=$(cd "$scratch" && find "h$round" "t$round" -mindepth 1 2>/dev/null | head -n 20)

  echo "== round $round of $repeat: ctest -j $jobs --schedule-random, CI=true, $hog busy loops on $cores cores"
  echo "wall time: ${wall} s; load average: $load"
  grep -E '^[0-9]+% tests passed|tests failed out of' "$scratch/ctest.$round.log" | tail -n 1
  if grep -q 'The following tests FAILED' "$scratch/ctest.$round.log"; then
    sed -n '/The following tests FAILED/,$p' "$scratch/ctest.$round.log" | grep -E '^\s+[0-9]+ - '
  fi
  if [ -n "$left" ]; then
    echo "left behind in HOME or TMPDIR:"
    echo "$left"
    status=1
  else
    echo "nothing left in HOME or TMPDIR"
  fi
  if ((rc)); then
    status=1
    cp "$scratch/ctest.$round.log" "$build/stress-tests.$round.log"
    echo "full log: $build/stress-tests.$round.log"
  fi
done
exit "$status"
