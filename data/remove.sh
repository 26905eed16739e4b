#!/bin/sh
# Removes an install of Zelvara made by `cmake --install`: the files its record (installed-files,
# beside this script) lists, then the folders the install made, those that are empty by then. The
# players' game folders are in no record and stay as they are, and so does a folder that holds
# anything else.
set -e
here=$(readlink -f -- "$0")
here=${here%/*}
prefix=${here%/*/*}
record=$here/installed-files
if [ ! -f "$record" ]; then
  printf 'remove: %s is missing, so there is nothing to go by\n' "$record" >&2
  exit 1
fi
# Only paths below the prefix; a folder ends in "/". The folders are read first, as the record
# lists itself among the files; the deepest come first, so that a folder's own folders have gone
# when it is tried.
inside() {
  case $1 in '' | /* | .. | ../* | */.. | */../*) return 1 ;; esac
}
folders=$(grep '/$' "$record" | LC_ALL=C sort -r) || :
while IFS= read -r entry; do
  case $entry in */) continue ;; esac
  if inside "$entry"; then rm -f -- "$prefix/$entry"; fi
done <"$record"
printf '%s\n' "$folders" | while IFS= read -r folder; do
  if inside "${folder%/}"; then rmdir -- "$prefix/$folder" 2>/dev/null || :; fi
done
