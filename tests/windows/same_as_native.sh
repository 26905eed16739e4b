#!/usr/bin/env bash
# The Windows program under Wine and the native program play the same keys in two game folders
# laid out alike, and must leave the same files, byte for byte: every frame (one at each key
# wait), the screenshot, hiscore.dat and zelvara.ini, and end with the same exit code. Then an
# interrupt ends the Windows program's wait for keys from a pipe with 255, as it ends the native
# one's.
#   same_as_native.sh NATIVE_GAME_DIR WINDOWS_GAME_DIR WINEPREFIX
set -euo pipefail
native=$1 windows=$2
export WINEPREFIX=$3 WINEDEBUG=-all
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
keys=$(dirname "$0")/../support/two-peg-game.keys

# A game folder with the shipped files, a headless driver and the keys; $1 names it.
lay_out() {
  mkdir -p "$work/$1"
  cp -r "$native/lng" "$native/drv" "$work/$1/"
  cp "$(dirname "$0")/../../data/zelvara.ini" "$work/$1/"
  printf 'output = headless\nkeys = keys.bin\nscreenshot = screen.png\nframes = frames\nclock = 12:00:00 +1\n' \
    >"$work/$1/drv/svga256.drv"
  cat >"$work/$1/keys.bin"
}

# Plays the keys on standard input in both programs (with the parameters given) and compares.
play() {
  local what=$1
  shift
  local keys_now
  keys_now=$(mktemp)
  cat >"$keys_now"
  lay_out "$what-native" <"$keys_now"
  lay_out "$what-windows" <"$keys_now"
  rm "$keys_now"
  # With `stdin` set, the keys come through standard input instead of the key file.
  local keys_file=/dev/null
  if [ -n "${stdin-}" ]; then
    sed -i 's/^keys = keys.bin$/keys = -/' "$work/$what-native/drv/svga256.drv" \
      "$work/$what-windows/drv/svga256.drv"
    keys_file=keys.bin
  fi
  local native_code=0 windows_code=0
  (cd "$work/$what-native" && "$native/zelvara" "$@" <"$keys_file" >output) || native_code=$?
  (cd "$work/$what-windows" && wine "$windows/zelvara.exe" "$@" <"$keys_file" >output) ||
    windows_code=$?
  if [ "$native_code" != "$windows_code" ]; then
    echo "$what: the native program ended with $native_code, the Windows one with $windows_code"
    exit 1
  fi
  if ! diff -r "$work/$what-native" "$work/$what-windows" >/dev/null; then
    echo "$what: the files differ:"
    diff -rq "$work/$what-native" "$work/$what-windows" || true
    exit 1
  fi
  echo "$what: exit code $native_code, $(find "$work/$what-native" -type f | wc -l) files the same" \
    "($(ls "$work/$what-native/frames" | wc -l) frames)"
}

# The two-peg game, the name, the table, then the keys end (255), from the key file and from
# standard input; practice mode with the coach's hints; the language list to German and the key
# assignment looked at.
{ printf '\r'; cat "$keys"; printf 'kAnn\rk'; } | play two-peg-game
{ printf '\r'; cat "$keys"; printf 'kAnn\rk'; } | stdin=yes play two-peg-game-from-standard-input
printf '\r\0;\0;ww\r\0;x\0;\033k' | play practice vexil
printf '\0P\0P\0P\r\0P\r\0P\0P\0P\0P\rk' | play menus

# Ctrl+C, which Wine gives the program as the console's Ctrl+C event for SIGINT, while the game
# waits for keys from a pipe that stays open: it ends with 255, after its screenshot.
lay_out interrupt </dev/null
sed -i 's/^keys = keys.bin$/keys = -/' "$work/interrupt/drv/svga256.drv"
mkfifo "$work/keys"
exec {held}<>"$work/keys"
cd "$work/interrupt"
wine "$windows/zelvara.exe" <"$work/keys" >output &
game=$!
for _ in $(seq 300); do [ -f frames/0001.png ] && break; sleep 0.1; done
[ -f frames/0001.png ] || { echo "interrupt: the game did not come to the menu"; exit 1; }
kill -INT "$game"
code=0
wait "$game" || code=$?
exec {held}>&-
[ "$code" = 255 ] && [ -f screen.png ] || { echo "interrupt: exit code $code, no screenshot"; exit 1; }
echo "interrupt: exit code 255 after the screenshot"
