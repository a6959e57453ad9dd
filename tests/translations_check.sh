#!/usr/bin/env bash
# Every text of the code that goes through the translation system is in the
# Arabic translation, translated: a text added to the code and not to
# src/translations/tutor_ar.ts would reach the learner in English.
set -euo pipefail
lupdate="$1"
lrelease="$2"
src="$(dirname "$0")/../src"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$src/translations/tutor_ar.ts" "$scratch/tutor_ar.ts"
mapfile -t sources < <(find "$src/shell" "$src/browser" "$src/exercises" "$src/levels" "$src/companion" "$src/platform" "$src/export" \
                         -name '*.cpp' -o -name '*.h')
found=$("$lupdate" -I "$src" -no-obsolete -locations none "${sources[@]}" -ts "$scratch/tutor_ar.ts" 2>&1)
echo "$found" | grep -q '(0 new and' || { echo "texts missing from the translation:"; echo "$found"; \
  diff "$src/translations/tutor_ar.ts" "$scratch/tutor_ar.ts"; exit 1; }
cmp -s "$src/translations/tutor_ar.ts" "$scratch/tutor_ar.ts" || { echo "the translation holds texts the code no longer has:"; \
  diff "$src/translations/tutor_ar.ts" "$scratch/tutor_ar.ts"; exit 1; }
released=$("$lrelease" "$scratch/tutor_ar.ts" -qm "$scratch/tutor_ar.qm" 2>&1)
echo "$released" | grep -q ' 0 unfinished' || { echo "untranslated texts:"; echo "$released"; exit 1; }
echo "translation complete"
