#!/usr/bin/env bash
# Runs the window for a number of frames in a level and prints what it cost, to compare one change with
# the next: fps, CPU a frame on all threads, peak RSS, the heap and the first frame's delay (from the
# window's closing log line), and the most threads the process ran (a driver's workers among them).
# Usage: tools/window-perf.sh PLAY [FRAMES] [WxH] [more tidewell-play options...]
# It runs on Xvfb (installed when missing); WINDOW_PERF_DRIVER=dummy takes SDL's dummy video driver.
set -eu
play=$(realpath "$1") frames=${2:-600} size=${3:-720x1280}
shift 3 2>/dev/null || shift $#
self=$(realpath "$0")
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run; the log on stderr goes to $work/log, the most threads seen to $work/threads.
run() {
  "$play" --frames "$frames" --window "$size" --level Beach --prefs "$work/prefs" "$@" 2> "$work/log" &
  local pid=$! most=0 n
  while kill -0 "$pid" 2>/dev/null; do
    n=$(awk '/^Threads:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$n" ] && [ "$n" -gt "$most" ] && most=$n
    sleep 0.05
  done
  wait "$pid" || { echo "tidewell-play failed:"; cat "$work/log"; exit 1; }
  echo "$most" > "$work/threads"
}

# Under xvfb-run (a plain sh, which passes no shell functions) the script calls itself for the run.
if [ -n "${WINDOW_PERF_WORK:-}" ]; then
  work=$WINDOW_PERF_WORK
  trap - EXIT
  run "$@"
  exit 0
fi

if [ "${WINDOW_PERF_DRIVER:-}" = dummy ]; then
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy run "$@"
else
  if ! command -v xvfb-run > /dev/null; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get install -y -qq --no-install-recommends xvfb xauth > /dev/null
  fi
  w=${size%x*} h=${size#*x}
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 $((w + 64))x$((h + 64))x24" \
    env WINDOW_PERF_WORK="$work" "$self" "$play" "$frames" "$size" "$@"
fi

grep '^\[info\] Window: ' "$work/log" | sed 's/^\[info\] //'
echo "threads at most: $(cat "$work/threads")"
