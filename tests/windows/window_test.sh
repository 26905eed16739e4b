#!/usr/bin/env bash
# The Windows program's window under Wine, on a virtual X display with a window manager: keys
# typed and clicks, wheel turns and drags made with xdotool reach the game as the keyboard's and
# the mouse's, the window shows, pixel for pixel, the screen that the headless display writes
# for the same keys, in the window and full screen (Alt+Enter), the table file is the same, and
# closing the window or Ctrl+Break ends the game with 255.
#   window_test.sh WINDOWS_GAME_DIR WINEPREFIX
# The prefix is the window test's own: Wine's desktop belongs to the display of the first program
# of a prefix's server, and the other tests' programs have none.
set -euo pipefail
windows=$1
export WINEPREFIX=$2 WINEDEBUG=-all
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=()
# The games and Wine's server first, then the window manager, then the display.
cleanup() {
  wineserver -k 2>/dev/null || true
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own, whichever number is free, and the window manager on it. Full screen on
# it is the zoom 2 picture, black above and below it.
exec {ready}<> <(:)
Xvfb -displayfd "$ready" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 30 number <&"$ready"
export DISPLAY=:$number
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  # Without Wine's .NET and HTML engines, which nothing here needs and which it would offer to fetch.
  WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i 2>/dev/null || true
  wineserver -w
fi

# A game folder with the shipped files and the driver given.
lay_out() {
  mkdir -p "$work/$1"
  cp -r "$windows/lng" "$windows/drv" "$work/$1/"
  cp "$here/../../data/zelvara.ini" "$work/$1/"
  printf '%s\nclock = 12:00:00 +1\n' "$2" >"$work/$1/drv/svga256.drv"
}

# What the headless display shows after the keys on standard input: $1/screen.png.
headless() {
  lay_out "$1" "output = headless"$'\n'"keys = keys.bin"$'\n'"screenshot = screen.png"
  cat >"$work/$1/keys.bin"
  (cd "$work/$1" && wine "$windows/zelvara.exe" >/dev/null) || true
}

# Starts the game in a window, zoom 1, and waits for the window to be there: $window.
start_window() {
  lay_out "$1" "output = window"$'\n'"scale = 1"
  (cd "$work/$1" && { code=0; wine "$windows/zelvara.exe" >output || code=$?; echo $code >exit-code; }) &
  pids+=($!)
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Zelvara$' | head -n 1) || true
  [ -n "$window" ] || { echo "$1: no window: $(cat "$work/$1/output")"; exit 1; }
  xdotool windowactivate --sync "$window"
}

# Waits until the window shows the screenshot, at most 30 s.
await_picture() {
  for _ in $(seq 300); do
    xwd -id "$window" -silent >"$work/window.xwd"
    if python3 "$here/same_picture.py" "$work/window.xwd" "$1" >"$work/compared"; then
      echo "$2: the window shows the headless screen ($(cat "$work/compared"))"
      return
    fi
    sleep 0.1
  done
  echo "$2: the window does not show the headless screen: $(cat "$work/compared")"
  exit 1
}

# Waits for the game in the window to end, at most 30 s, and checks its exit code.
await_end() {
  for _ in $(seq 300); do
    if [ -f "$work/$1/exit-code" ]; then
      [ "$(cat "$work/$1/exit-code")" = "$2" ] && return
      echo "$1: the game ended with $(cat "$work/$1/exit-code"), not $2"
      exit 1
    fi
    sleep 0.1
  done
  echo "$1: the game did not end"
  exit 1
}

# The two-peg game by keys, the name, and the table.
game_keys=$(cat "$here/../support/two-peg-game.keys")
{ printf '\r%skAnn\r' "$game_keys"; } | headless keys-headless
start_window keys-window
names=(Return)
for ((i = 0; i < ${#game_keys}; i++)); do
  case ${game_keys:i:1} in
    $'\r') names+=(Return) ;;
    *) names+=("${game_keys:i:1}") ;;
  esac
done
xdotool key --delay 5 "${names[@]}" k A n n Return
await_picture "$work/keys-headless/screen.png" "the two-peg game by keys"
cmp "$work/keys-headless/hiscore.dat" "$work/keys-window/hiscore.dat"
echo "the two-peg game by keys: the same hiscore.dat"
xdotool key alt+F4
await_end keys-window 255
echo "closing the window: exit code 255"

# The help text scrolled by three notches of the wheel and a drag; full screen and back.
printf '\0P\0P\0P\0P\r\0\377W3;\0\377P320,400;\0\377M320,250;' | headless help-headless
start_window help-window
xdotool key Down Down Down Down Return
xdotool mousemove --window "$window" 320 400 click 5 click 5 click 5 \
  mousedown 1 mousemove --window "$window" 320 250 mouseup 1
await_picture "$work/help-headless/screen.png" "the help text by the wheel and a drag"
xdotool key alt+Return
await_picture "$work/help-headless/screen.png" "full screen"
xdotool key alt+Return
await_picture "$work/help-headless/screen.png" "back in the window"
xdotool key alt+F4
await_end help-window 255

# A click on the first menu item starts a game, as Enter does; Ctrl+Break ends it.
printf '\0\377P250,50;' | headless click-headless
start_window click-window
xdotool mousemove --window "$window" 250 50 click 1
await_picture "$work/click-headless/screen.png" "a click on the first menu item"
xdotool key ctrl+Pause
await_end click-window 255
echo "Ctrl+Break: exit code 255"
