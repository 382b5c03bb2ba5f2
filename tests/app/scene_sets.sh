#!/bin/sh
# The game executable enters none of the scenes named here: each ends at once
# with "ostravine: scene not found: NAME" and exit code 2; the development
# executable knows every one of them.
#   scene_sets.sh GAME DEV SETTINGS NAME...
game=$1 dev=$2 settings=$3
shift 3
for name in "$@"; do
  out=$("$game" --headless --frames 1 --settings "$settings" --scene "$name" 2>&1)
  rc=$?
  if [ "$rc" -ne 2 ] || [ "$out" != "ostravine: scene not found: $name" ]; then
    echo "the game enters $name (exit code $rc): $out"
    exit 1
  fi
  if "$dev" --headless --frames 1 --settings "$settings" --scene "$name" 2>&1 | grep -q "scene not found"; then
    echo "the development executable lacks $name"
    exit 1
  fi
done
