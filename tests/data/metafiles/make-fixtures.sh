#!/usr/bin/env bash
# Makes the metafile fixtures from the SVG drawings beside this script, once,
# with LibreOffice Draw run headless (it is not needed to build or test), and
# those of gnuplot (gnuplot-nox) and fig2dev (fig2dev) from their inputs:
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
# The drawings of other producers come from the inputs beside this script,
# each rendered by LibreOffice for the comparison: gnuplot's pattern fills
# (patterns.gp: monochrome pattern brushes without a colour table),
# fig2dev's thick polylines with mitred joins turning back sharply
# (miter.fig), and LibreOffice's own see-through gradient (softedges.svg:
# an 8-bit mask and its colours), enhanced metafiles alone.
names=("$@")
[ "${#names[@]}" -gt 0 ] || names=(shapes text bitmap seethrough holes thinlines large patterns miter softedges)
render() { # <name> <kind>: LibreOffice's own rendering of the metafile
  mkdir -p "$work/$2"
  soffice --headless --convert-to png --outdir "$work/$2" "$1.$2" >/dev/null
  cp "$work/$2/$1.png" "$1.$2.png"
}
for name in "${names[@]}"; do
  case "$name" in
  patterns) gnuplot patterns.gp; render patterns emf ;;
  miter) fig2dev -L emf miter.fig miter.emf; render miter emf ;;
  softedges)
    soffice --headless --convert-to emf --outdir "$work" softedges.svg >/dev/null
    cp "$work/softedges.emf" softedges.emf
    render softedges emf ;;
  *)
    for kind in emf wmf; do
      soffice --headless --convert-to "$kind" --outdir "$work" "$name.svg" >/dev/null
      cp "$work/$name.$kind" "$name.$kind"
      render "$name" "$kind"
    done ;;
  esac
done
{
  soffice --version
  gnuplot --version
  fig2dev -V
} > made-with.txt
