# Sourced by the scripts that do on an empty display, with the keyboard, what a user would do with
# the real program. No window manager hands the focus over, and nothing tells when the program is
# ready, so each step is tried again until it shows. A script that needs more tools than the
# display and xdotool names them with `needs` at its start.

# needs tool...: ends the script at once when one of the tools is missing, and names it, instead of
# leaving it to a step that never succeeds.
needs() {
  local tool missing=()
  for tool; do
    command -v "$tool" >/dev/null || missing+=("$tool")
  done
  ((${#missing[@]} == 0)) && return
  echo "$(basename "$0") cannot run without ${missing[*]}: not installed" >&2
  exit 127
}
needs Xvfb xdotool

# A display of its own, on a number that the server finds free: two scripts that run at once
# would otherwise take the same. The server is not to start anew when its last client leaves: it
# would drop a client that connects meanwhile, as the program does right after the check that the
# display answers. A script may set `screen` to another size before it sources this.
display_number=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${screen:-1280x1024}x24" -nolisten tcp -noreset 3>"$display_number" \
  2>/dev/null &
server=$!
program=
manager=
# A plain kill would ask the program to end, and it may ask back.
trap 'kill -KILL $program $manager $server 2>/dev/null || true; rm -f "$display_number"' EXIT

# start program arguments...: starts it on that display as $program.
start() {
  wait_for grep -q . "$display_number"
  DISPLAY=:$(<"$display_number")
  export DISPLAY
  wait_for answers
  # No session bus, or Qt would start one.
  DBUS_SESSION_BUS_ADDRESS=disabled: "$@" &
  program=$!
}

# with_manager: starts openbox on the display, which then frames and places the windows and hands
# the focus over as a desktop does. Before `start`.
with_manager() {
  wait_for grep -q . "$display_number"
  DISPLAY=:$(<"$display_number") openbox >/dev/null 2>&1 &
  manager=$!
  # A window that is shown while the manager starts up may never be framed, nor shown at all.
  wait_for manages
}

# Only a server that answers is one that the program can reach.
answers() { xdotool getdisplaygeometry >/dev/null 2>&1; }
# The manager takes the windows once it tells how many desktops there are.
manages() { DISPLAY=:$(<"$display_number") xdotool get_num_desktops >/dev/null 2>&1; }
shows() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
hidden() { ! shows "$1"; }
has_ended() { ! kill -0 $program 2>/dev/null; }

# wait_for command...: until the command succeeds.
wait_for() {
  for _ in {1..200}; do
    "$@" && return
    sleep 0.3
  done
  echo "never: $*" >&2
  tell_state
  exit 1
}

# tell_state: whether the program still runs, and the windows that the display shows, for the
# message of a step that failed.
tell_state() {
  if [[ -n $program ]] && has_ended; then
    echo "the program has ended" >&2
  elif [[ -n $program ]]; then
    echo "the program still runs; the windows shown:" >&2
    local window
    for window in $(xdotool search --onlyvisible --name . 2>/dev/null); do
      echo "  $(xdotool getwindowname "$window" 2>/dev/null)" >&2
    done
  fi
}

# press_until title keys command...: types into the window of that title, again and again, until
# the command succeeds.
press_until() {
  local title=$1 keys=$2 window
  for _ in {1..200}; do
    "${@:3}" && return
    if window=$(xdotool search --onlyvisible --name "^$title\$"); then
      # shellcheck disable=SC2086
      xdotool windowfocus "$window" key --delay 50 $keys 2>/dev/null || true
    fi
    sleep 0.3
  done
  echo "$keys had no effect in the window $title" >&2
  exit 1
}

# quit_saying_no: Alt+F, Q, to whatever window has the keys, and No to the question whether to
# save; exits with the program's exit code.
quit_saying_no() {
  for _ in {1..20}; do
    xdotool key --delay 50 alt+f q 2>/dev/null || true
    sleep 0.5
    if shows ZOL; then press_until ZOL alt+n has_ended; fi
    if has_ended; then
      wait $program
      exit
    fi
  done
  echo "Alt+F, Q did not reach the program" >&2
  exit 1
}

# offer text: puts the text on the clipboard. Needs xclip.
offer() {
  # It stays to hand out the text, and must not hold the output of the caller open meanwhile.
  printf %s "$1" | xclip -selection clipboard >/dev/null 2>&1
  sleep 0.2
}

# copied [keys]: what Ctrl+C, or the keys given, copy where the keys are; "none" where they copy
# nothing. Needs xclip.
copied() {
  offer none
  # shellcheck disable=SC2086
  xdotool key --delay 150 ${1:-ctrl+c}
  sleep 0.4
  timeout 5 xclip -o -selection clipboard || true
}

# expect keys text [copy]: types the keys, then Ctrl+C, or the keys `copy`, must copy a text that
# holds `text`.
expect() {
  local now
  # shellcheck disable=SC2086
  [[ -z $1 ]] || xdotool key --delay 100 $1
  sleep 0.5
  now=$(copied "${3:-}")
  if [[ $now != *"$2"* ]]; then
    echo "after ${1:-nothing} ${3:-Ctrl+C} copied \"$now\", not \"$2\"" >&2
    exit 1
  fi
}

# shot file: what the screen shows, as a picture.
shot() { import -window root "$1"; }

# settled_shot file: what the screen shows once it has stopped changing.
settled_shot() {
  local next=${1%.*}.next.png
  shot "$1"
  for _ in {1..60}; do
    sleep 0.5
    shot "$next"
    if [[ -z $(changed_box "$1" "$next") ]]; then
      rm "$next"
      return
    fi
    mv "$next" "$1"
  done
  echo "the screen never stopped changing" >&2
  exit 1
}

# changed_box before after: "WxH+X+Y" around the pixels that differ between two pictures; empty
# when none do.
changed_box() {
  local box
  box=$(convert "$1" "$2" -compose difference -composite -format '%@' info: 2>/dev/null)
  [[ $box == 0x0+* ]] || echo "$box"
}

# differ_in box first second: whether two pictures differ within that box, or cannot be compared.
differ_in() {
  local most
  most=$(convert "$2" "$3" -crop "$1" +repage -compose difference -composite -format '%[max]' info:)
  [[ $most != 0 ]]
}
