#!/usr/bin/env bash
# Callers that come and go while a prompt of the listening program is open: descriptors, CPU and
# prompts of the real program, under a virtual display and a lowered limit of open files.
#   bench/peer_callers.sh [CALLERS...]        (default: 400 2000)
# Needs the built programs (build/bin/Quendrix, peer, reader), Xvfb and xdotool. For each count
# it starts Quendrix listening (soft limit 256 open files), lets one caller leave a reader command
# whose prompt stays open, then has CALLERS callers each connect, send one reader command and
# close at once, a few at a time. It prints the program's open descriptors before, at most during
# and after the callers, the CPU time it used meanwhile, and how many prompts then come up
# (each answered No with Escape).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${BIN_DIR:-$root/build/bin}"
counts=("$@")
((${#counts[@]})) || counts=(400 2000)
display=":$((90 + RANDOM % 100))"
port=$((42000 + RANDOM % 2000))
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY="$display"
sleep 1

# Ticks of CPU (user + system) a process has used.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
descriptors() { ls "/proc/$1/fd" 2>/dev/null | wc -l; }
# Waits until a window named $1 shows (10 s at most); its id.
window() {
  for _ in $(seq 100); do
    if id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [[ -n "$id" ]]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}
call() { "$bin/peer" --call "127.0.0.1:$port" --flood-commands 1 --command "$1" --close-after-send >/dev/null 2>&1 || true; }

for callers in "${counts[@]}"; do
  run="$work/$callers"
  mkdir -p "$run/data" "$run/config"
  cp "$root/data/Devices.cfg" "$run/data/"
  printf '[REMOTING]\nEnabled=1\nPort=%s\n\n[MAILING]\nEnabled=0\n' "$port" >"$run/data/Remoting.cfg"
  "$bin/reader" --kind talvor >"$run/reader" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 50); do [[ -s "$run/reader" ]] && break; sleep 0.1; done
  printf '[Ports]\nCOM1=%s\n' "$(head -1 "$run/reader")" >"$run/config/ports.ini"

  QUENDRIX_DATA_DIR="$run/data/" QUENDRIX_CONFIG_DIR="$run/config/" \
    prlimit --nofile=256:4096 "$bin/Quendrix" >"$run/out" 2>&1 &
  app=$!
  pids+=($app)
  # The connection wizard: listening mode (its fourth choice), then Next until the program
  # listens (the reader found, its trigger page, the summary).
  wizard=$(window "wizard") || { echo "no wizard" >&2; exit 1; }
  xdotool mousemove --window "$wizard" 108 222 click 1
  for _ in $(seq 20); do
    ss -ltn 2>/dev/null | grep -q ":$port " && break
    if id=$(xdotool search --onlyvisible --name "wizard" 2>/dev/null | head -1) && [[ -n "$id" ]]; then
      xdotool mousemove --window "$id" 432 333 click 1
    fi
    sleep 2
  done
  ss -ltn | grep -q ":$port " || { echo "Quendrix does not listen" >&2; exit 1; }
  sleep 1

  # The prompt that stays open.
  call "RX0"
  window "Attention" >/dev/null || { echo "no prompt" >&2; exit 1; }
  before=$(descriptors "$app")
  cpu0=$(ticks "$app")
  most=$before
  start=$(date +%s.%N)
  for ((i = 1; i <= callers; i += 8)); do
    batch=()
    for ((j = i; j < i + 8 && j <= callers; ++j)); do
      call "RX$j" &
      batch+=($!)
    done
    wait "${batch[@]}"
    now=$(descriptors "$app")
    ((now > most)) && most=$now
  done
  took=$(echo "$(date +%s.%N) - $start" | bc)
  cpu1=$(ticks "$app")
  sleep 1
  after=$(descriptors "$app")
  # Every prompt that comes up now, answered No.
  prompts=0
  while id=$(window "Attention"); do
    prompts=$((prompts + 1))
    xdotool key --window "$id" Escape
    sleep 0.2
    ((prompts > callers + 5)) && break
  done
  cpu=$(echo "scale=2; ($cpu1 - $cpu0) / $(getconf CLK_TCK)" | bc)
  printf '%5d callers in %.1f s: descriptors %d before, %d at most, %d after; CPU %s s; prompts %d (the open one included)\n' \
    "$callers" "$took" "$before" "$most" "$after" "$cpu" "$prompts"
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
done
