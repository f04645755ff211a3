# Sourced by the peer-link measurements: a virtual display, the simulated reader and the real
# Quendrix put in listening mode through its connection wizard, each in a folder of its own.
# Needs Xvfb and xdotool; the caller sets root and bin, and calls listening_cleanup on exit.

listening_pids=()
listening_work="$(mktemp -d)"

listening_cleanup() {
  for pid in "${listening_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$listening_work"
}

# Starts the virtual display and exports DISPLAY.
start_display() {
  local display=":$((90 + RANDOM % 100))"
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  listening_pids+=($!)
  export DISPLAY="$display"
  sleep 1
}

# Ticks of CPU (user + system) a process has used, and its open descriptors.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
descriptors() { ls "/proc/$1/fd" 2>/dev/null | wc -l; }

# Waits until a window named $1 shows (10 s at most); its id.
window() {
  local id
  for _ in $(seq 100); do
    if id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [[ -n "$id" ]]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Starts the reader and Quendrix listening on port $2 in folder $1 (soft limit of open files
# $3, default 1024). Sets app (the program's pid) and reader_log (every byte the reader got).
start_listening() {
  local run="$1" port="$2" limit="${3:-1024}"
  mkdir -p "$run/data" "$run/config"
  cp "$root/data/Devices.cfg" "$run/data/"
  printf '[REMOTING]\nEnabled=1\nPort=%s\n\n[MAILING]\nEnabled=0\n' "$port" >"$run/data/Remoting.cfg"
  reader_log="$run/reader-log"
  "$bin/reader" --kind talvor --log "$reader_log" >"$run/reader" 2>/dev/null &
  listening_pids+=($!)
  for _ in $(seq 50); do [[ -s "$run/reader" ]] && break; sleep 0.1; done
  printf '[Ports]\nCOM1=%s\n' "$(head -1 "$run/reader")" >"$run/config/ports.ini"

  QUENDRIX_DATA_DIR="$run/data/" QUENDRIX_CONFIG_DIR="$run/config/" \
    prlimit --nofile="$limit":4096 "$bin/Quendrix" >"$run/out" 2>&1 &
  app=$!
  listening_pids+=($app)
  # The connection wizard: listening mode (its fourth choice), then Next until the program
  # listens (the reader found, its trigger page, the summary).
  local wizard id
  wizard=$(window "wizard") || { echo "no wizard" >&2; return 1; }
  xdotool mousemove --window "$wizard" 108 222 click 1
  for _ in $(seq 20); do
    ss -ltn 2>/dev/null | grep -q ":$port " && break
    if id=$(xdotool search --onlyvisible --name "wizard" 2>/dev/null | head -1) && [[ -n "$id" ]]; then
      xdotool mousemove --window "$id" 432 333 click 1
    fi
    sleep 2
  done
  ss -ltn | grep -q ":$port " || { echo "Quendrix does not listen" >&2; return 1; }
  sleep 1
}
