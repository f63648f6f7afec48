#!/usr/bin/env bash
# Start-up against a bare Qt window, run in turn in one session: process start to exit of the client
# with QV_STARTUP_PROBE=exit (which also prints the time to the splash's first frame, the resident
# memory and the libraries mapped then, and the peak memory at exit) and of bare_window. Then the
# one-time cost moved to first use: the first camera listing and the first recognition of a process
# with their modules loaded on the call, against the same with the modules preloaded at start (as
# when they were linked in). Usage: bench/startup_time.sh BUILD_DIR [ROUNDS]
set -euo pipefail
build=${1:?build directory, e.g. build/release}
rounds=${2:-10}
app=$build/src/app/quarvel_app
bare=$build/bench/bare_window
probe=$build/bench/first_use_probe
modules=$build/src/app
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config

ms() { echo $(( $(date +%s%N) / 1000000 )); }
median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
field() { sed -n "s/.*$1.*/\\1/p"; }

app_times=() bare_times=() frames=() rss=() libs=() peak=()
for _ in $(seq "$rounds"); do
  t0=$(ms); out=$(QV_STARTUP_PROBE=exit "$app" 2>/dev/null); t1=$(ms)
  app_times+=($((t1 - t0)))
  frames+=("$(field 'first splash frame \([0-9]*\) ms' <<<"$out")")
  rss+=("$(field 'VmRSS \([0-9]*\) kB' <<<"$out")")
  libs+=("$(field ', \([0-9]*\) libraries' <<<"$out")")
  peak+=("$(field 'VmHWM \([0-9]*\) kB' <<<"$out")")
  t0=$(ms); "$bare" 2>/dev/null; t1=$(ms)
  bare_times+=($((t1 - t0)))
done
# The bare window's peak memory, outside the timed runs.
/usr/bin/time -f '%M' -o "$home/bare_peak" "$bare" 2>/dev/null
bare_peak=$(cat "$home/bare_peak")
a=$(printf '%s\n' "${app_times[@]}" | median)
b=$(printf '%s\n' "${bare_times[@]}" | median)
echo "client: start to first splash frame $(printf '%s\n' "${frames[@]}" | median) ms," \
     "resident $(($(printf '%s\n' "${rss[@]}" | median) / 1024)) MB and" \
     "$(printf '%s\n' "${libs[@]}" | median) libraries at the splash," \
     "peak $(($(printf '%s\n' "${peak[@]}" | median) / 1024)) MB, start to exit $a ms"
echo "bare window: start to exit $b ms, peak $((bare_peak / 1024)) MB"
awk -v a="$a" -v b="$b" 'BEGIN {printf "ratio (start to exit): %.2f\n", a / b}'

if [ -x "$probe" ]; then
  preload="$modules/libquarvel_camera.so:$modules/libquarvel_text_recognizer.so"
  cam_first=() cam_pre=() ocr_first=() ocr_pre=()
  for _ in $(seq "$rounds"); do
    out=$("$probe" "$modules" 2>/dev/null)
    cam_first+=("$(field 'camera listing \([0-9]*\)' <<<"$out")")
    ocr_first+=("$(field 'recognition \([0-9]*\)' <<<"$out")")
    out=$(LD_PRELOAD=$preload "$probe" "$modules" 2>/dev/null)
    cam_pre+=("$(field 'camera listing \([0-9]*\)' <<<"$out")")
    ocr_pre+=("$(field 'recognition \([0-9]*\)' <<<"$out")")
  done
  c1=$(printf '%s\n' "${cam_first[@]}" | median) c0=$(printf '%s\n' "${cam_pre[@]}" | median)
  o1=$(printf '%s\n' "${ocr_first[@]}" | median) o0=$(printf '%s\n' "${ocr_pre[@]}" | median)
  echo "first camera listing: $c1 ms with the module loaded then, $c0 ms preloaded: $((c1 - c0)) ms extra"
  echo "first recognition: $o1 ms with the module loaded then, $o0 ms preloaded: $((o1 - o0)) ms extra"
fi
