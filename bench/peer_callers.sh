#!/usr/bin/env bash
# Callers that come and go while a prompt of the listening program is open: descriptors, CPU and
# prompts of the real program, under a virtual display and a lowered limit of open files.
#   bench/peer_callers.sh [CALLERS...]        (default: 400 2000)
# Needs the built programs (build/bin/Quendrix, peer, reader), Xvfb and xdotool. For each count
# it starts Quendrix listening (soft limit 256 open files), lets one caller leave a reader command
# whose prompt stays open, then has CALLERS callers each connect, send PER_CALLER (default 1)
# reader commands and close at once, a few at a time. It prints the program's open descriptors
# before, at most during and after the callers, the CPU time it used meanwhile, how many prompts
# then come up (each answered No with Escape) and how many of the commands reached the reader.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${BIN_DIR:-$root/build/bin}"
counts=("$@")
((${#counts[@]})) || counts=(400 2000)
port=$((42000 + RANDOM % 2000))
per_caller="${PER_CALLER:-1}"
# shellcheck source=bench/lib/listening.sh
. "$root/bench/lib/listening.sh"
trap listening_cleanup EXIT
start_display

call() {
  "$bin/peer" --call "127.0.0.1:$port" --flood-commands "$per_caller" --command "$1" --close-after-send \
    >/dev/null 2>&1 || true
}

for callers in "${counts[@]}"; do
  run="$listening_work/$callers"
  start_listening "$run" "$port" 256 || exit 1

  # The prompt that stays open.
  call "BURST0"
  window "Attention" >/dev/null || { echo "no prompt" >&2; exit 1; }
  before=$(descriptors "$app")
  cpu0=$(ticks "$app")
  most=$before
  start=$(date +%s.%N)
  for ((i = 1; i <= callers; i += 8)); do
    batch=()
    for ((j = i; j < i + 8 && j <= callers; ++j)); do
      call "BURST$j" &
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
  # Every prompt that comes up now, answered No (each counted once, however long it takes to go).
  prompts=0
  seen=" "
  while id=$(window "Attention"); do
    if [[ "$seen" != *" $id "* ]]; then
      prompts=$((prompts + 1))
      seen+="$id "
    fi
    xdotool key --window "$id" Escape 2>/dev/null || true
    sleep 0.2
    ((prompts > callers + 5)) && break
  done
  cpu=$(echo "scale=2; ($cpu1 - $cpu0) / $(getconf CLK_TCK)" | bc)
  printf '%5d callers in %.1f s: descriptors %d before, %d at most, %d after; CPU %s s; prompts %d (the open one included)\n' \
    "$callers" "$took" "$before" "$most" "$after" "$cpu" "$prompts"
  # Nothing the callers sent reached the reader: every prompt was refused.
  reached=$( (grep -ao 'BURST[0-9]*' "$reader_log" 2>/dev/null || true) | wc -l)
  printf '      reader commands that reached the reader: %d\n' "$reached"
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
done
