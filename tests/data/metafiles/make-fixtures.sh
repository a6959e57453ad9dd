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
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
mkdir -p "$HOME"
for svg in shapes.svg text.svg bitmap.svg seethrough.svg holes.svg thinlines.svg large.svg; do
  name=${svg%.svg}
  for kind in emf wmf; do
    soffice --headless --convert-to "$kind" --outdir "$work" "$svg" >/dev/null
    cp "$work/$name.$kind" "$name.$kind"
    mkdir -p "$work/$kind"
    soffice --headless --convert-to png --outdir "$work/$kind" "$name.$kind" >/dev/null
    cp "$work/$kind/$name.png" "$name.$kind.png"
  done
done
# The drawings of other producers, from the inputs beside this script, each
# rendered by LibreOffice for the comparison: gnuplot's pattern fills
# (monochrome pattern brushes without a colour table), fig2dev's thick
# polylines with mitred joins turning back sharply, and LibreOffice's own
# see-through gradient (an 8-bit mask and its colours).
gnuplot patterns.gp
fig2dev -L emf miter.fig miter.emf
soffice --headless --convert-to emf --outdir "$work" softedges.svg >/dev/null
cp "$work/softedges.emf" softedges.emf
for name in patterns miter softedges; do
  mkdir -p "$work/emf"
  soffice --headless --convert-to png --outdir "$work/emf" "$name.emf" >/dev/null
  cp "$work/emf/$name.png" "$name.emf.png"
done
{
  soffice --version
  gnuplot --version
  fig2dev -V
} > made-with.txt
