#!/usr/bin/env bash
# Installs the program into a scratch folder and checks that the launcher,
# the icon and the metainfo are where desktops look for them, and valid.
set -euo pipefail
build="$1"
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT

DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
root="$dest/usr"
for f in bin/qorvanto-tutor \
         lib/qorvanto-tutor/libqorvanto-tutor-sound.so \
         share/applications/io.github.qorvanto.tutor.desktop \
         share/metainfo/io.github.qorvanto.tutor.metainfo.xml \
         share/icons/hicolor/32x32/apps/io.github.qorvanto.tutor.png; do
  [ -e "$root/$f" ] || { echo "not installed: $f"; exit 1; }
done
desktop-file-validate "$root/share/applications/io.github.qorvanto.tutor.desktop"
appstreamcli validate --no-net --pedantic "$root/share/metainfo/io.github.qorvanto.tutor.metainfo.xml"
echo "install layout valid"
