#!/usr/bin/env bash
# The installer under Wine: it puts the game in Program Files\Zelvara with a Start-menu entry; the
# installed game sets up the player's folder %APPDATA%\Zelvara from its defaults (two first
# starts at once too), keeps the player's own files there, plays in it, and the uninstaller
# removes the installed files and leaves the player's folder.
#   install_test.sh INSTALLER WINEPREFIX
set -euo pipefail
installer=$1
export WINEPREFIX=$2 WINEDEBUG=-all
program_files=$WINEPREFIX/drive_c/Program\ Files/Zelvara
menu=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Zelvara
folder=$(winepath -u "$(wine cmd /c echo %APPDATA% | tr -d '\r')")/Zelvara
rm -rf "$program_files" "$menu" "$folder"
fail() { echo "$*"; exit 1; }

# Waits, at most 30 s, until the command given succeeds.
await() {
  for _ in $(seq 300); do "$@" && return; sleep 0.1; done
  fail "timed out waiting for: $*"
}

wine "$installer" /S
await test -f "$program_files/Uninstall.exe"
for file in zelvara.exe zelvara-hiscore.exe zelvara-solve.exe defaults/zelvara.ini \
    defaults/drv/svga256.drv defaults/drv/rowmant.jhf defaults/lng/english.lng; do
  [ -f "$program_files/$file" ] || fail "the install lacks $file"
done
[ -f "$menu/Zelvara.lnk" ] || fail "no Start-menu entry"
echo "installed: $(find "$program_files" -type f | wc -l) files and the Start-menu entry"

# The player's own driver file (headless, with keys) is there before the first start, and stays.
mkdir -p "$folder/drv"
printf 'output = headless\nkeys = keys.bin\nscreenshot = screen.png\n' >"$folder/drv/svga256.drv"
printf '\r' >"$folder/keys.bin"
driver=$(cat "$folder/drv/svga256.drv")
# Two first starts at once, from a folder that is not the player's.
code1=0 code2=0
(cd /tmp && wine 'C:\Program Files\Zelvara\zelvara.exe' >/dev/null) & first=$!
(cd /tmp && wine 'C:\Program Files\Zelvara\zelvara.exe' >/dev/null) & second=$!
wait $first || code1=$?
wait $second || code2=$?
[ "$code1" = 255 ] && [ "$code2" = 255 ] || fail "the two first starts ended with $code1 and $code2"
for file in zelvara.ini lng/english.lng lng/german.hlp drv/rowmans.jhf screen.png; do
  [ -f "$folder/$file" ] || fail "the player's folder lacks $file"
done
[ "$(cat "$folder/drv/svga256.drv")" = "$driver" ] || fail "the player's driver file was replaced"
for left in "$folder"/zelvara.tmp "$folder"/.zelvara-setup.*; do
  [ ! -e "$left" ] || fail "a temporary file was left: $left"
done
echo "two first starts at once: both played in the player's folder, the player's driver kept"

# A language file the player removed comes back; the player's settings stay as they are.
rm "$folder/lng/german.lng"
printf '[language]\r\nlng\\german.lng\r\n' >"$folder/zelvara.ini"
(cd /tmp && wine 'C:\Program Files\Zelvara\zelvara.exe' >/dev/null) || [ $? = 255 ] || fail "the next start failed"
[ -f "$folder/lng/german.lng" ] || fail "the removed language did not come back"
[ "$(cat "$folder/zelvara.ini")" = "$(printf '[language]\r\nlng\\german.lng\r\n')" ] ||
  fail "the player's settings were replaced"
echo "the next start: a removed language back, the player's settings kept"

wine "$program_files/Uninstall.exe" /S
await test ! -e "$program_files/zelvara.exe"
await test ! -e "$menu/Zelvara.lnk"
[ -f "$folder/zelvara.ini" ] && [ -f "$folder/drv/svga256.drv" ] || fail "the uninstall took the player's files"
echo "uninstalled: the installed files and the menu entry gone, the player's folder kept"
