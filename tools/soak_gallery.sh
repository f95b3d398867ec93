#!/usr/bin/env bash
# Soaks the gallery in a real window: the gallery of the sanitizer build runs
# on a virtual X server of its own and gets random input through the X server
# (xdotool): pointer moves, clicks, double clicks, drags (of windows by their
# title bars, of scroll thumbs, of text), the wheel, typed text and the ctrl
# shortcuts, the window sized, hidden and shown again, and the dialogs opened,
# answered and escaped. The sequence of actions is drawn from SEED (default
# 1), so a run can be repeated action for action; when they land depends on
# the machine's speed.
#
#   tools/soak_gallery.sh SECONDS [SEED]
#
# Every few seconds it checks that the gallery is alive and answers (its
# window is there, and its event loop keeps coming back to its wait: the
# process's voluntary context switches grow) and records its resident size.
# After the first minute the resident size must stay within a margin of what
# it was at the first minute. At the end the close request a window manager
# sends (WM_DELETE_WINDOW) must end the gallery with status 0, no sanitizer
# report and no errors.txt. The record is kept in build/soak/ (memory.csv,
# actions.txt, the gallery's output and quor.log).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]] || { [ $# -ge 2 ] && ! [[ "$2" =~ ^[0-9]+$ ]]; }; then
  echo "usage: tools/soak_gallery.sh SECONDS [SEED]" >&2
  exit 2
fi
seconds=$1
seed=${2:-1}
# The resident size may grow this much past its size at the first minute:
# the sanitizer's quarantine of freed blocks (capped below) fills as it goes.
margin_mb=24
check_every=5

gallery=build/sanitize/hosts/sdl/tests/gallery
if [ ! -x "$gallery" ]; then
  cmake -S . -B build/sanitize -DQUOR_WERROR=ON -DCMAKE_BUILD_TYPE=Debug -DQUOR_SANITIZE=ON -DQUOR_TESTS=ON \
    -DQUOR_BENCH=OFF >/dev/null
  cmake --build build/sanitize -j 2 --target quor_gallery >/dev/null
fi
gallery=$(realpath "$gallery")
for tool in Xvfb xdotool python3; do
  command -v "$tool" >/dev/null || { echo "soak: $tool is missing (tools/setup.sh installs it)" >&2; exit 1; }
done

out=$(pwd)/build/soak
rm -rf "$out"
mkdir -p "$out/run"
work=$(mktemp -d)
server=""
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
server=$!
for _ in $(seq 150); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "soak: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

# Leaks are not checked: SDL and the X libraries keep allocations of modules
# they unload at the end, which cannot be told apart (the window tests leave
# them out for the same reason). A leak shows in the resident size instead,
# which a quarantine of freed blocks larger than this would hide.
export ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=16:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd "$out/run" && exec env SDL_VIDEODRIVER=x11 "$gallery") >"$out/gallery-output.txt" 2>&1 &
app=$!

window=""
for _ in $(seq 200); do
  window=$(xdotool search --name "Quor gallery" 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "soak: the gallery showed no window" >&2
  cat "$out/gallery-output.txt" >&2
  exit 1
fi
sleep 1

fail() {
  echo "soak: $*" >&2
  echo "soak: the gallery's output (build/soak/gallery-output.txt):" >&2
  tail -n 40 "$out/gallery-output.txt" >&2
  exit 1
}

# --- The random actions -------------------------------------------------------------
# Drawn from bash's generator seeded with SEED, never in a subshell (which
# would draw from a generator of its own): pick N leaves 0 .. N-1 in R.
RANDOM=$seed
pick() { R=$((RANDOM % $1)); }
# Places worth aiming at, where the gallery puts them before anything moves:
# window title bars, scroll thumbs and arrows, input boxes, the dialog buttons,
# the drop-down, the tabs, the list and table, the picture viewer; the
# buttons of the dialogs, which open in the middle.
targets=(
  "60 110" "450 110" "60 318" "450 256" "450 414" "450 606" "60 586" "836 110" "836 300" "836 516"
  "480 288" "744 300" "540 346" "150 352" "150 418" "150 476" "420 330" "230 420" "600 650" "780 650"
  "880 430" "830 540" "900 540" "860 600" "880 200" "500 500" "300 360" "880 30" "420 380" "500 380"
  "580 380" "440 392" "520 392" "980 12" "960 12" "500 360"
)
# Leaves a place in X and Y: a target, give or take a few pixels, or anywhere.
aim() {
  pick 3
  if [ "$R" -eq 0 ]; then
    pick 1040; X=$((R - 20))
    pick 760; Y=$((R - 20))
  else
    pick ${#targets[@]}
    local t=${targets[$R]}
    pick 17; X=$((${t% *} + R - 8))
    pick 9; Y=$((${t#* } + R - 4))
  fi
}
texts=("hello" "Ada Lovelace" "12345" "-3.5e2" "déjà vu" "Grüße ½" "€ and ☃" "a b c" "0" "   ")
keys=(Tab shift+Tab Return Escape BackSpace Delete Home End Left Right Up Down Page_Up Page_Down space
      ctrl+a ctrl+c ctrl+x ctrl+v ctrl+Tab ctrl+shift+Tab shift+Left shift+End ctrl+Home)

act() {
  pick 20
  case $R in
    0 | 1 | 2) aim; echo "mousemove $X $Y"; xdotool mousemove --window "$window" "$X" "$Y" ;;
    3 | 4 | 5) aim; echo "click $X $Y"; xdotool mousemove --window "$window" "$X" "$Y" click 1 ;;
    6) aim; echo "double click $X $Y"; xdotool mousemove --window "$window" "$X" "$Y" click --repeat 2 --delay 60 1 ;;
    7) aim; echo "right click $X $Y"; xdotool mousemove --window "$window" "$X" "$Y" click 3 ;;
    8 | 9)
      aim
      local dx dy
      pick 241; dx=$((R - 120))
      pick 161; dy=$((R - 80))
      echo "drag $X $Y by $dx $dy"
      xdotool mousemove --window "$window" "$X" "$Y" mousedown 1 sleep 0.05 \
        mousemove_relative -- $((dx / 2)) $((dy / 2)) sleep 0.05 mousemove_relative -- $((dx - dx / 2)) $((dy - dy / 2)) \
        sleep 0.05 mouseup 1
      ;;
    10)
      aim
      local wheel count
      pick 2; wheel=$((4 + R))
      pick 5; count=$((1 + R))
      echo "wheel $X $Y button $wheel x$count"
      xdotool mousemove --window "$window" "$X" "$Y" click --repeat "$count" "$wheel"
      ;;
    11 | 12) pick ${#texts[@]}; echo "type ${texts[$R]}"; xdotool type --delay 15 -- "${texts[$R]}" ;;
    13 | 14 | 15) pick ${#keys[@]}; echo "key ${keys[$R]}"; xdotool key -- "${keys[$R]}" ;;
    16)
      local w h
      pick 725; w=$((300 + R))
      pick 569; h=$((200 + R))
      echo "size $w $h"
      xdotool windowsize "$window" "$w" "$h"
      ;;
    17) echo "hide and show"; xdotool windowunmap "$window"; sleep 0.2; xdotool windowmap "$window" ;;
    18)
      pick 2; X=$((480 + 180 * R)); Y=628
      echo "dialog button $X $Y"
      xdotool mousemove --window "$window" "$X" "$Y" click 1
      ;;
    19) echo "pause"; sleep 0.3 ;;
  esac
}

# --- The checks -----------------------------------------------------------------------
resident_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$app/status"; }
switches() { awk '/^voluntary_ctxt_switches:/ { print $2 }' "/proc/$app/status"; }

echo "seconds,resident_kb" >"$out/memory.csv"
start=$(date +%s)
next_check=$((start + check_every))
baseline=""
last_switches=$(switches)
count=0
while [ $(($(date +%s) - start)) -lt "$seconds" ]; do
  kill -0 "$app" 2>/dev/null || { wait "$app" || true; fail "the gallery ended by itself after $count actions"; }
  act >>"$out/actions.txt" 2>&1 || true
  count=$((count + 1))
  pick 9
  sleep "0.0$((1 + R))"
  now=$(date +%s)
  if [ "$now" -ge "$next_check" ]; then
    next_check=$((now + check_every))
    kill -0 "$app" 2>/dev/null || { wait "$app" || true; fail "the gallery ended by itself after $count actions"; }
    xdotool search --name "Quor gallery" >/dev/null 2>&1 || fail "the gallery's window is gone"
    current=$(switches)
    [ "$current" -gt "$last_switches" ] || fail "the gallery's event loop stopped coming back to its wait"
    last_switches=$current
    resident=$(resident_kb)
    elapsed=$((now - start))
    echo "$elapsed,$resident" >>"$out/memory.csv"
    if [ "$elapsed" -ge 60 ]; then
      [ -n "$baseline" ] || baseline=$resident
      [ "$resident" -le $((baseline + margin_mb * 1024)) ] ||
        fail "the resident size grew from $((baseline / 1024)) MB at the first minute to $((resident / 1024)) MB"
    fi
  fi
done

# --- The end: the window manager's close request --------------------------------------
# The mouse buttons are let go first: a drag still held would keep a window
# moving, as a hand on the mouse would.
xdotool mouseup 1 mouseup 3 >/dev/null 2>&1 || true
python3 - "$window" <<'EOF'
# Sends the window the WM_DELETE_WINDOW message a window manager sends when its
# close button is pressed.
import ctypes, ctypes.util, sys

x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

class Event(ctypes.Union):
    _fields_ = [("message", ClientMessage), ("pad", ctypes.c_long * 24)]

display = x.XOpenDisplay(None)
if not display:
    sys.exit("soak: no display for the close request")
event = Event()
event.message.type = 33  # ClientMessage
event.message.window = int(sys.argv[1])
event.message.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.message.format = 32
event.message.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
event.message.data[1] = 0  # CurrentTime
x.XSendEvent(display, int(sys.argv[1]), 0, 0, ctypes.byref(event))
x.XFlush(display)
x.XCloseDisplay(display)
EOF
status=0
for _ in $(seq 300); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$app" 2>/dev/null; then
  fail "the gallery did not end within 30 seconds of the close request"
fi
wait "$app" || status=$?
app=""
[ "$status" -eq 0 ] || fail "the gallery ended with status $status"
if grep -a -q -E "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (Address|UndefinedBehavior)Sanitizer" \
  "$out/gallery-output.txt"; then
  fail "a sanitizer report"
fi
[ ! -e "$out/run/errors.txt" ] || fail "errors.txt: $(cat "$out/run/errors.txt")"
cp "$out/run/quor.log" "$out/quor.log" 2>/dev/null || true
first=$(sed -n 2p "$out/memory.csv" | cut -d, -f2)
last=$(tail -n 1 "$out/memory.csv" | cut -d, -f2)
echo "soak: $count actions in ${seconds}s (seed $seed); resident size ${first:-?} KB at first, ${baseline:-?} KB at the first minute, ${last:-?} KB at the end; closed with status 0"
