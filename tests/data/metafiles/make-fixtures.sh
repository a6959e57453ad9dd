#!/usr/bin/env bash
# Makes the metafile fixtures from the SVG drawings beside this script, once,
# with LibreOffice Draw run headless (it is not needed to build or test):
#   <name>.emf, <name>.wmf       the drawing converted to each metafile kind
#   <name>.emf.png, <name>.wmf.png  LibreOffice's own rendering of each metafile
# The tests compare our player's rendering with these PNGs. bitmap.svg embeds
# quadrants.png, an 8 × 8 picture of four colours, as a data address, and
# seethrough.svg embeds disc.png, a red ring on a transparent ground, which
# LibreOffice stores as a mask and a picture. thinlines.svg draws hairlines
# (strokes thinner than LibreOffice's hairline width become pens of width 0),
# large.svg a drawing wider than 16-bit coordinates in hundredths of a
# millimetre allow, which LibreOffice shrinks onto its A4 page to render.
# text.svg names only faces the set-up installs (Roboto, KacstOne): the tests
# draw its text with the face LibreOffice drew it with, whatever else the
# machine has. Its Arabic ends in a letter as wide as its first, because
# LibreOffice writes the first letter's advance for the last one and, drawing
# its own file, stretches the word to it.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
mkdir -p "$HOME"
# Names given on the command line remake those drawings alone (text, say).
names=("$@")
[ "${#names[@]}" -gt 0 ] || names=(shapes text bitmap seethrough holes thinlines large)
for name in "${names[@]}"; do
  svg=$name.svg
  for kind in emf wmf; do
    soffice --headless --convert-to "$kind" --outdir "$work" "$svg" >/dev/null
    cp "$work/$name.$kind" "$name.$kind"
    mkdir -p "$work/$kind"
    soffice --headless --convert-to png --outdir "$work/$kind" "$name.$kind" >/dev/null
    cp "$work/$kind/$name.png" "$name.$kind.png"
  done
done
soffice --version > made-with.txt
