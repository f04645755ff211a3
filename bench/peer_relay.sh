#!/usr/bin/env bash
# A relay's reader commands through the web service's relay page to the real listening program,
# under a virtual display: each must be asked about in turn and reach the reader, in order.
#   bench/peer_relay.sh [COMMANDS]        (default: 20)
# Needs the built programs (build/bin/Quendrix, reader, webservice), Xvfb, xdotool and curl.
# Two rounds on one listening Quendrix:
#   - in turn: each command relayed once the one before has reached the reader (its prompt
#     answered Yes);
#   - while a prompt is open: five commands relayed one after the other (each once the relay
#     has answered the one before) while the first one's prompt stays open, then Yes to every
#     prompt.
# It prints, for each round, how many commands reached the reader in the order they were sent,
# how many prompts came up and how long the round took.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${BIN_DIR:-$root/build/bin}"
count="${1:-20}"
port=$((44000 + RANDOM % 2000))
# shellcheck source=bench/lib/listening.sh
. "$root/bench/lib/listening.sh"
trap listening_cleanup EXIT
start_display
start_listening "$listening_work/relay" "$port" || exit 1

"$bin/webservice" --relay-timeout 120000 >"$listening_work/web" 2>/dev/null < <(sleep infinity) &
listening_pids+=($!)
for _ in $(seq 50); do [[ -s "$listening_work/web" ]] && break; sleep 0.1; done
web="http://127.0.0.1:$(head -1 "$listening_work/web")"

# Relays one reader command; the relay's answer (OK once the listening program has it).
relay() {
  curl -s "$web/BRP/brp.asp?Action=SEND_COMMAND&Remote=127.0.0.1:$port&Command=$1" | grep -o 'OK\|KO' || echo none
}
# Answers the next prompt Yes (Alt+Y); false when none comes.
yes_to_prompt() {
  local id
  id=$(window "Attention") || return 1
  xdotool key --window "$id" alt+y 2>/dev/null || true
  # Until it has gone (the next may be up already).
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "Attention" 2>/dev/null | grep -qx "$id" || return 0
    sleep 0.1
  done
}
# The commands named $1 that reached the reader, in the order it got them.
reached() { grep -ao "$1[0-9]*" "$reader_log" 2>/dev/null | tr '\n' ' ' || true; }
# Waits until the reader has command $1 (10 s at most).
reader_has() {
  for _ in $(seq 100); do
    grep -aq "$1"$'\r' "$reader_log" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# In turn.
start=$(date +%s.%N)
prompts=0
expected=""
for ((i = 0; i < count; ++i)); do
  answer=$(relay "TURN$i")
  [[ "$answer" == OK ]] || echo "relay answered $answer for TURN$i" >&2
  yes_to_prompt && prompts=$((prompts + 1))
  reader_has "TURN$i" || echo "TURN$i did not reach the reader" >&2
  expected+="TURN$i "
done
took=$(echo "$(date +%s.%N) - $start" | bc)
got=$(reached TURN)
in_order=$([[ "$got" == "$expected" ]] && echo "in order" || echo "NOT in order: $got")
printf 'in turn: %d of %d commands reached the reader, %s; %d prompts; %.1f s\n' \
  "$(wc -w <<<"$got")" "$count" "$in_order" "$prompts" "$took"

# While a prompt is open.
start=$(date +%s.%N)
answers=""
expected=""
for ((i = 0; i < 5; ++i)); do
  answers+="$(relay "OPEN$i") "
  expected+="OPEN$i "
  # The first one's prompt is up before the next is relayed.
  ((i == 0)) && { window "Attention" >/dev/null || echo "no prompt" >&2; }
done
prompts=0
while ! grep -aq $'OPEN4\r' "$reader_log" 2>/dev/null && yes_to_prompt; do
  prompts=$((prompts + 1))
  ((prompts > 10)) && break
done
reader_has "OPEN4" || true
took=$(echo "$(date +%s.%N) - $start" | bc)
# Any prompt beyond them.
while id=$(xdotool search --onlyvisible --name "Attention" 2>/dev/null | head -1) && [[ -n "$id" ]]; do
  prompts=$((prompts + 1))
  xdotool key --window "$id" Escape 2>/dev/null || true
  sleep 0.5
done
got=$(reached OPEN)
in_order=$([[ "$got" == "$expected" ]] && echo "in order" || echo "NOT in order: $got")
printf 'while a prompt is open: relay answered %s; %d of 5 reached the reader, %s; %d prompts; %.1f s\n' \
  "$answers" "$(wc -w <<<"$got")" "$in_order" "$prompts" "$took"
