#!/usr/bin/env bash
# Start-up against a bare Qt window, run in turn in one session: process start to exit of the client
# with QV_STARTUP_PROBE=exit (which also prints the time to the splash's first frame and the resident
# memory then) and of bare_window. Usage: bench/startup_time.sh BUILD_DIR [ROUNDS]
set -euo pipefail
build=${1:?build directory, e.g. build/release}
rounds=${2:-10}
app=$build/src/app/quarvel_app
bare=$build/bench/bare_window
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config

ms() { echo $(( $(date +%s%N) / 1000000 )); }
median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

app_times=() bare_times=() frames=() rss=()
for _ in $(seq "$rounds"); do
  t0=$(ms); out=$(QV_STARTUP_PROBE=exit "$app" 2>/dev/null); t1=$(ms)
  app_times+=($((t1 - t0)))
  frames+=("$(sed -n 's/.*first splash frame \([0-9]*\) ms.*/\1/p' <<<"$out")")
  rss+=("$(sed -n 's/.*VmRSS \([0-9]*\) kB.*/\1/p' <<<"$out")")
  t0=$(ms); "$bare" 2>/dev/null; t1=$(ms)
  bare_times+=($((t1 - t0)))
done
a=$(printf '%s\n' "${app_times[@]}" | median)
b=$(printf '%s\n' "${bare_times[@]}" | median)
echo "client: start to first splash frame $(printf '%s\n' "${frames[@]}" | median) ms," \
     "resident $(($(printf '%s\n' "${rss[@]}" | median) / 1024)) MB at the splash, start to exit $a ms"
echo "bare window: start to exit $b ms"
awk -v a="$a" -v b="$b" 'BEGIN {printf "ratio (start to exit): %.2f\n", a / b}'
