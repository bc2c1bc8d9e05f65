#!/usr/bin/env bash
# Time from starting Tidepost to the transceiver's first answer, measured from outside: the
# optimised program against the simulator on a pseudo-terminal, set up as scripts/run --sim sets
# it up, on the X display in $DISPLAY (start Xvfb and a window manager first). The simulator runs
# under strace, so the end is the moment it writes its first prompt to the program; the start is
# taken in the shell that then execs the program. The disclaimer is taken as accepted before (it
# waits for the operator, which is not the program's time), unless --disclaimer.
#
#   bench/start-to-first-answer.sh [--runs N] [--build DIR] [--callgrind [--profile FILE]]
#                                  [--wrap "CMD"] [--disclaimer]
#
#   --runs N       N starts (default 7); prints each time and the median, in seconds.
#   --callgrind    one start under callgrind instead: the instructions the window thread carried
#                  out from the program's start until the first answer is there to read, the
#                  path the answer waits for (work on other threads is not counted; the count is
#                  insensitive to other load on the machine). Prints "Ir <count>".
#   --profile FILE keeps that run's callgrind profile in FILE (for callgrind_annotate).
#   --wrap "CMD"   run the program under CMD (strace -f -ttt -o FILE, perf record -o FILE, ...)
#                  to see where the time goes; the times then include CMD's own cost.
#   --disclaimer   leave the disclaimer unaccepted; it is accepted with xdotool as soon as it
#                  shows, so the time includes showing it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs=7
build="$root/build-run"
callgrind=0
disclaimer=0
wrap=""
profile=""
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift ;;
    --build) build="$(cd "$2" && pwd)"; shift ;;
    --callgrind) callgrind=1 ;;
    --profile) profile="$2"; shift ;;
    --disclaimer) disclaimer=1 ;;
    --wrap) wrap="$2"; shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
: "${DISPLAY:?set DISPLAY to a running X server}"
for tool in strace "$build/tidepost" "$build/tools/tidepost-sim"; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/tidepost-start.XXXXXX")"
[ -n "$profile" ] || profile="$work/callgrind.out"
sim_pid=""
app_pid=""
stop() {
  # The program and whatever it runs under are a process group of their own.
  if [ -n "$app_pid" ]; then kill -- "-$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; fi
  # The simulator ends by its own control word (strace would wait for it); this shell holds its
  # input open too, so the word never waits for a reader.
  if [ -n "$sim_pid" ]; then echo quit >&3 || true; wait "$sim_pid" 2>/dev/null || true; fi
  app_pid=""
  sim_pid=""
}
trap 'stop; rm -rf "$work"' EXIT

# Seconds since the epoch of the simulator's first write of a prompt to the program.
first_prompt() {
  awk '$2 ~ /^write\([3-9]|^write\([1-9][0-9]/ && /\$ / { print $1; exit }' "$work/sim.trace"
}

# The program's folders, made once: every counted start finds them as an operator's later
# starts do (working folders made, disclaimer accepted, last run ended in order).
setup_folders() {
  local run="$work/run"
  mkdir -p "$run/config/Tidepost" "$run/program" "$run/data"
  printf '[MultiLang]\nLangId=1033\nLangName=English\nShowDialog=0\n' >"$run/config/Tidepost/tidepost.ini"
  cp "$build/tidepost" "$run/program/tidepost"
  cp "$build/alarm.wav" "$run/program/alarm.wav"
  printf '%s' "$run/data" >"$run/program/DataPath.txt"
  local accepted=accepted
  [ "$disclaimer" = 1 ] && accepted=""
  "$root/scripts/sim-data-settings" COM "$run/data" $accepted >"$run/data/Tidepost.ini"
}

one_start() {
  local run="$work/run" t0 t1 i
  [ "$disclaimer" = 1 ] && setup_folders
  rm -f "$work/sim.trace" "$run/sim.in"
  mkfifo "$run/sim.in"
  exec 3<>"$run/sim.in"
  strace -ttt -qq -e trace=write -s 256 -o "$work/sim.trace" \
    "$build/tools/tidepost-sim" <>"$run/sim.in" >"$run/sim.out" 2>&1 &
  sim_pid=$!
  local pty=""
  for i in $(seq 100); do
    pty="$(sed -n 's/^PTY //p' "$run/sim.out" 2>/dev/null | head -n1)"
    [ -n "$pty" ] && break
    sleep 0.05
  done
  [ -n "$pty" ] || { echo "the simulator did not start" >&2; cat "$run/sim.out" >&2; exit 1; }
  printf '[Config]\nCOM1%%20Device=%s\nPC%%20Clock=Log\n' "$pty" >"$run/config/Tidepost/Tidepost.ini"

  local launcher=()
  # The first dump is made as the serial port first has something to read: the first answer.
  [ "$callgrind" = 1 ] && launcher=(valgrind --tool=callgrind --callgrind-out-file="$profile"
                                    --dump-instr=no --combine-dumps=yes --separate-threads=yes
                                    "--dump-before=tidepost::QtSerialControl::OnReadyRead()")
  # shellcheck disable=SC2206
  [ -n "$wrap" ] && launcher=($wrap)
  (
    export XDG_CONFIG_HOME="$run/config" XDG_DATA_HOME="$run/share"
    echo "$EPOCHREALTIME" >"$work/t0"
    exec setsid "${launcher[@]}" "$run/program/tidepost" >"$run/app.out" 2>&1
  ) &
  app_pid=$!
  local accepted=0
  for i in $(seq 4000); do
    t1="$(first_prompt)"
    [ -n "$t1" ] && break
    if [ "$disclaimer" = 1 ] && [ "$accepted" = 0 ]; then
      # Tab leaves the text for "I accept!", which the space bar presses.
      local w
      w="$(xdotool search --onlyvisible --name "IMPORTANT Agreement" 2>/dev/null | head -n1 || true)"
      if [ -n "$w" ]; then xdotool windowactivate --sync "$w" key Tab space 2>/dev/null && accepted=1; fi
    fi
    sleep 0.005
  done
  [ -n "$t1" ] || { echo "no answer reached the program" >&2; cat "$run/app.out" >&2; exit 1; }
  if [ "$callgrind" = 1 ]; then
    # Each dump is the window thread's, made as that thread first reads the serial port.
    for i in $(seq 200); do
      grep -q '^totals:' "$profile" 2>/dev/null && break
      sleep 0.05
    done
    stop
    sed -n 's/^totals: //p' "$profile" | head -n1 | sed 's/^/Ir /'
    return
  fi
  t0="$(cat "$work/t0")"
  stop
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f\n", b - a }'
}

setup_folders
counting="$callgrind"
callgrind=0
one_start >/dev/null  # the working folders made and the page cache warm
callgrind="$counting"
if [ "$callgrind" = 1 ]; then
  one_start
  exit 0
fi
times=()
for _ in $(seq "$runs"); do
  t="$(one_start)"
  echo "$t"
  times+=("$t")
done
printf '%s\n' "${times[@]}" | sort -n | awk '{ v[NR] = $1 } END { printf "median %.3f s over %d starts\n", v[int((NR + 1) / 2)], NR }'
