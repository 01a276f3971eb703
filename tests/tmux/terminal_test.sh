#!/bin/sh
# The programs in a real terminal (tmux): the screen after resizing, signals
# while vlm runs clc and while vlm runs alone, Esc during a print job, and a
# stop and continue.
# Usage: terminal_test.sh BIN_DIR [case ...]; cases: resize signals child
# printer stop (all by default).  Exit 77 (skipped) without tmux.
set -u
BIN=$1
shift
command -v tmux >/dev/null 2>&1 || { echo "tmux not found: skipped"; exit 77; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/vlmterm.XXXXXX")
# A tmux server of our own: its sessions are ours alone, and ending it at
# the end ends only them.
SOCK="vlmterm-$$"
T() { tmux -L "$SOCK" -f /dev/null "$@"; }
cleanup() {
  T kill-server 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" | tee -a "$WORK/fails"; }

# A copy of the programs' folder for one session.
folder() {
  d="$WORK/$1"
  mkdir -p "$d"
  cp -p "$BIN"/vlm "$BIN"/clc "$BIN"/preview "$BIN"/datafile.vlm "$BIN"/vl_new.txt "$d"/
  cp -p "$BIN"/*.etc "$d"/ 2>/dev/null
  echo "$d"
}

# start NAME DIR PROGRAM: runs PROGRAM in DIR at 80 x 25.  The program's
# pid goes to DIR/pid, its exit status to DIR/status, and the terminal
# settings before and after it to DIR/before and DIR/after.
start() {
  T new-session -d -s "$1" -x 80 -y 25 \
    "cd '$2' && stty -g > before; sh -c 'echo \$\$ > pid; exec $3'; echo \$? > status; stty -g > after; sleep 600"
  T set-option -t "$1" window-size manual
}

screen_of() { T capture-pane -p -e -t "$1"; }

# wait_for NAME TEXT [SECONDS]: until the pane shows TEXT.
wait_for() {
  n=0
  limit=$((${3:-10} * 10))
  while [ $n -lt $limit ]; do
    T capture-pane -p -t "$1" 2>/dev/null | grep -qF -- "$2" && return 0
    sleep 0.1
    n=$((n + 1))
  done
  return 1
}

# wait_file FILE [SECONDS]: until FILE exists.
wait_file() {
  n=0
  limit=$((${2:-10} * 10))
  while [ $n -lt $limit ]; do
    [ -s "$1" ] && return 0
    sleep 0.1
    n=$((n + 1))
  done
  return 1
}

alive() { kill -0 "$1" 2>/dev/null; }

# start_vlm NAME DIR: vlm at 80 x 25, until its table shows and its pid is
# known; false (with the failure noted) otherwise.
start_vlm() {
  start "$1" "$2" ./vlm
  wait_for "$1" "THE ELEMENTS" || { fail "$1: vlm did not start"; return 1; }
  wait_file "$2/pid" || { fail "$1: no pid"; return 1; }
}

# open_clc NAME: F9 F4 from the table, until clc's weight calculator shows.
open_clc() {
  T send-keys -t "$1" F9
  sleep 0.5
  T send-keys -t "$1" F4
  wait_for "$1" "MOLECULAR WEIGHT" || { fail "$1: clc did not start"; screen_of "$1" | head -5; return 1; }
}

# restored NAME DIR LABEL: vlm has ended and left the terminal as it was.
restored() {
  wait_file "$2/after" 5 || { fail "$3: vlm did not end"; return 1; }
  [ "$(T display -p -t "$1" '#{alternate_on}')" = 0 ] || fail "$3: left in the alternate screen"
  cmp -s "$2/before" "$2/after" || fail "$3: terminal settings not restored"
}

# The screen after growing and shrinking the terminal is the screen before.
resize_case() {
  name=$1 prog=$2 ready=$3
  shift 3
  d=$(folder "$name")
  start "$name" "$d" "$prog"
  wait_for "$name" "$ready" || { fail "$name: '$ready' never showed"; return; }
  for k in "$@"; do
    T send-keys -t "$name" "$k"
    sleep 0.3
  done
  [ $# -gt 0 ] && { wait_for "$name" "${LAST_READY}" || { fail "$name: '${LAST_READY}' never showed"; return; }; }
  sleep 0.5
  screen_of "$name" > "$d/shown"
  sed 's/\x1b\[[0-9;]*m//g' "$d/shown" | cut -c1-80 > "$d/text-shown"
  for size in "100 30" "80 26" "120 40" "80 25"; do
    set -- $size
    T resize-window -t "$name" -x "$1" -y "$2"
    # At 80 x 25 the screen is the one before, attributes and all; in a
    # larger terminal its text stands in the top left corner.
    n=0 same=no
    while [ $n -lt 50 ] && [ $same = no ]; do
      sleep 0.1
      n=$((n + 1))
      if [ "$1" = 80 ] && [ "$2" = 25 ]; then
        screen_of "$name" > "$d/now"
        cmp -s "$d/shown" "$d/now" && same=yes
      else
        T capture-pane -p -t "$name" | head -n 25 | cut -c1-80 > "$d/now"
        cmp -s "$d/text-shown" "$d/now" && same=yes
      fi
    done
    [ $same = yes ] || { fail "$name: the screen differs after resizing to $size"; diff "$d/shown" "$d/now" | head -8; }
  done
  T kill-session -t "$name"
}

# Every signal that ends vlm leaves the terminal as it found it.
signal_case() {
  sig=$1
  name="sig$sig"
  d=$(folder "$name")
  start_vlm "$name" "$d" || return
  kill -s "$sig" "$(cat "$d/pid")"
  restored "$name" "$d" "SIG$sig" || return
  [ "$(cat "$d/status")" -gt 128 ] || fail "SIG$sig: exit status $(cat "$d/status"), not the signal's"
  T kill-session -t "$name"
}

# A signal to vlm while clc runs as its child ends clc first.
child_case() {
  sig=$1
  name="child$sig"
  d=$(folder "$name")
  start_vlm "$name" "$d" || return
  open_clc "$name" || return
  pid=$(cat "$d/pid")
  child=$(cat "/proc/$pid/task/$pid/children" 2>/dev/null | awk '{print $1}')
  [ -n "$child" ] || { fail "$name: no child of vlm"; return; }
  kill -s "$sig" "$pid"
  restored "$name" "$d" "SIG$sig with clc" || return
  alive "$child" && { fail "SIG$sig: clc ($child) runs on without vlm"; kill -KILL "$child"; }
  T kill-session -t "$name"
}

# Esc while the report goes to a printer command that never ends stops the
# command and asks about the printer.
printer_case() {
  name=printer
  d=$(folder "$name")
  printf '#!/bin/sh\necho $$ > "%s/printer.pid"\nexec sleep 600\n' "$d" > "$d/hang.sh"
  chmod +x "$d/hang.sh"
  T new-session -d -s "$name" -x 80 -y 25 "cd '$d' && VLM_PRINTER='$d/hang.sh' ./vlm; sleep 600"
  wait_for "$name" "THE ELEMENTS" || { fail "printer: vlm did not start"; return; }
  T send-keys -t "$name" M-F5
  wait_for "$name" "DATA EXPORT" || { fail "printer: no export dialog"; return; }
  T send-keys -t "$name" Enter
  wait_file "$d/printer.pid" || { fail "printer: the command did not start"; return; }
  sleep 0.3
  T send-keys -t "$name" Escape
  wait_for "$name" "IS PRINTER TURNED ON?" 5 || fail "printer: Esc did not bring the printer question"
  sleep 0.3
  alive "$(cat "$d/printer.pid")" && { fail "printer: the command still runs"; kill -KILL "$(cat "$d/printer.pid")"; }
  T send-keys -t "$name" n
  T kill-session -t "$name"
}

# kill -TSTP from an interactive shell with job control: the shell gets the
# terminal back as it was, fg brings the same screen back and keys work.
# With clc as vlm's child, clc stops too.  Without job control (an
# orphaned process group) nothing stops and the screen stays.
stop_case() {
  name=$1 with_clc=$2
  d=$(folder "$name")
  T new-session -d -s "$name" -x 80 -y 25 "cd '$d' && env PS1='P> ' bash --norc --noprofile -i"
  T set-option -t "$name" window-size manual
  wait_for "$name" "P>" || { fail "$name: no shell"; return; }
  T send-keys -t "$name" "stty -g > before; sh -c 'echo \$\$ > pid; exec ./vlm'" Enter
  wait_for "$name" "THE ELEMENTS" || { fail "$name: vlm did not start"; return; }
  wait_file "$d/pid" || { fail "$name: no pid"; return; }
  pid=$(cat "$d/pid")
  if [ "$with_clc" = yes ]; then
    open_clc "$name" || return
  fi
  sleep 0.5
  screen_of "$name" > "$d/shown"
  kill -s TSTP "$pid"
  wait_for "$name" "Stopped" 5 || {
    fail "$name: the shell did not report the stop"
    grep State "/proc/$pid/status"
    T capture-pane -p -t "$name" | grep -v '^$' | tail -3
    return
  }
  [ "$(T display -p -t "$name" '#{alternate_on}')" = 0 ] || fail "$name: stopped in the alternate screen"
  grep -q '^State:.*T' "/proc/$pid/status" || fail "$name: vlm is not stopped"
  if [ "$with_clc" = yes ]; then
    child=$(awk '{print $1}' "/proc/$pid/task/$pid/children" 2>/dev/null)
    [ -n "$child" ] && ! grep -q '^State:.*T' "/proc/$child/status" && fail "$name: clc runs on"
  fi
  T send-keys -t "$name" "stty -g > stopped" Enter
  wait_file "$d/stopped" || { fail "$name: the shell did not answer"; return; }
  cmp -s "$d/before" "$d/stopped" || fail "$name: terminal settings not restored at the stop"
  T send-keys -t "$name" "fg" Enter
  n=0 same=no
  while [ $n -lt 50 ] && [ $same = no ]; do
    sleep 0.1
    n=$((n + 1))
    screen_of "$name" > "$d/now"
    cmp -s "$d/shown" "$d/now" && same=yes
  done
  [ $same = yes ] || { fail "$name: another screen after fg"; diff "$d/shown" "$d/now" | head -8; }
  if [ "$with_clc" = no ]; then
    T send-keys -t "$name" Right
    wait_for "$name" "HELIUM" || fail "$name: keys do nothing after fg"
  fi
  T kill-session -t "$name"
}

orphan_stop_case() {
  name=ostop
  d=$(folder "$name")
  start_vlm "$name" "$d" || return
  sleep 0.5
  screen_of "$name" > "$d/shown"
  kill -s TSTP "$(cat "$d/pid")"
  sleep 0.5
  screen_of "$name" > "$d/now"
  cmp -s "$d/shown" "$d/now" || fail "$name: the screen changed"
  [ "$(T display -p -t "$name" '#{alternate_on}')" = 1 ] || fail "$name: left the alternate screen"
  T send-keys -t "$name" Right
  wait_for "$name" "HELIUM" || fail "$name: keys do nothing after the stop"
  T kill-session -t "$name"
}

[ $# -gt 0 ] || set -- resize signals child printer stop
for c in "$@"; do
  case $c in
    resize)
      resize_case rvlm ./vlm "THE ELEMENTS" &
      resize_case rprev ./preview "Select a subject to preview" &
      LAST_READY="MOLECULAR WEIGHT" resize_case rclc ./vlm "THE ELEMENTS" F9 F4 &
      wait
      ;;
    signals)
      for s in TERM HUP INT QUIT USR1 USR2 ALRM XCPU XFSZ PIPE VTALRM PROF; do signal_case $s & done
      wait
      ;;
    child)
      for s in TERM HUP INT; do child_case $s & done
      wait
      ;;
    printer) printer_case ;;
    stop)
      orphan_stop_case &
      if command -v bash >/dev/null 2>&1; then
        stop_case stop no &
        stop_case stopclc yes &
      else
        echo "bash not found: stops under job control not tried"
      fi
      wait
      ;;
  esac
done
[ -s "$WORK/fails" ] && exit 1
echo "all terminal cases passed"
