#!/usr/bin/env bash
# Plays every .wav and .mp3 file under the folders given through the player
# bar, one process a file under a time limit, and prints the probe's line for
# each (a crash or a hang prints its own):
#   tests/media/sound-corpus.sh build/tests/sound_probe folder... > table.tsv
set -uo pipefail
probe="$1"
shift
find "$@" -type f \( -iname '*wav' -o -iname '*mp3' \) -print0 | sort -z | while IFS= read -r -d '' file; do
  out=$(timeout 40 "$probe" "$file" 2>/dev/null)
  status=$?
  if [ "$status" -eq 124 ]; then
    printf '%s\thang\n' "$file"
  elif [ "$status" -ne 0 ]; then
    printf '%s\tcrash (%s)\n' "$file" "$status"
  else
    printf '%s\n' "$out"
  fi
done
