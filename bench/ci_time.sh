#!/usr/bin/env bash
# The CI figure: scripts/test from a fresh clone on two cores, first with an empty compiler cache
# (cold), then from another fresh clone with the cache the first run filled (warm). Each clone is
# removed after its run, so the disk holds one build at a time.
# Usage: bench/ci_time.sh [CORES]   (default "0,1"; the clones and the cache go to a temporary folder)
set -euo pipefail
cores=${1:-0,1}
repo=$(cd "$(dirname "$0")/.." && pwd)
rev=$(git -C "$repo" rev-parse HEAD) # both runs build this commit, whatever lands meanwhile
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export CCACHE_DIR=$work/ccache

run() {
  local name=$1
  git clone -q --no-hardlinks "$repo" "$work/$name"
  git -C "$work/$name" checkout -q "$rev"
  local t0=$(date +%s)
  (cd "$work/$name" && taskset -c "$cores" scripts/test >"$work/$name.log" 2>&1) || echo "$name: scripts/test failed (see $work/$name.log)"
  local t1=$(date +%s)
  echo "$name: $(( (t1 - t0) / 60 )) min $(( (t1 - t0) % 60 )) s on cores $cores"
  grep -E 'tests passed|tests failed' "$work/$name.log" || true
  ccache -s 2>/dev/null | grep -E 'Hits|Misses' | head -3 || true
  mv "$work/$name.log" "$work/$name.done.log"; rm -rf "${work:?}/$name"; mv "$work/$name.done.log" "$work/$name.log"
}
run cold
run warm
