#!/usr/bin/env bash
# Installs the program into a scratch folder and checks that the launcher,
# the icon, the metainfo and the manual pages are where desktops and man look
# for them, and valid.
set -euo pipefail
build="$1"
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT

DESTDIR="$dest" cmake --install "$build" --prefix /usr --strip >/dev/null
root="$dest/usr"
for f in bin/qorvanto-tutor \
         lib/qorvanto-tutor/libqorvanto-tutor-sound.so \
         share/applications/io.github.qorvanto.tutor.desktop \
         share/metainfo/io.github.qorvanto.tutor.metainfo.xml \
         share/doc/qorvanto-tutor/LICENSE \
         share/man/man1/qorvanto-tutor.1 share/man/ar/man1/qorvanto-tutor.1 \
         share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/io.github.qorvanto.tutor.png; do
  [ -e "$root/$f" ] || { echo "not installed: $f"; exit 1; }
done
desktop-file-validate "$root/share/applications/io.github.qorvanto.tutor.desktop"
appstreamcli validate --no-net --pedantic "$root/share/metainfo/io.github.qorvanto.tutor.metainfo.xml"
# The software centre's keywords are the launcher's, in both languages.
desktop="$root/share/applications/io.github.qorvanto.tutor.desktop"
metainfo="$root/share/metainfo/io.github.qorvanto.tutor.metainfo.xml"
for lang in en ar; do
  if [ $lang = en ]; then key='Keywords'; tag='<keyword>'; else key='Keywords\[ar\]'; tag='<keyword xml:lang="ar">'; fi
  launcher=$(sed -n "s/^$key=//p" "$desktop" | tr ';' '\n' | sed '/^$/d' | sort)
  centre=$(grep -o "$tag[^<]*</keyword>" "$metainfo" | sed 's/<[^>]*>//g' | sort)
  [ -n "$launcher" ] && [ "$launcher" = "$centre" ] \
    || { echo "keywords ($lang) differ: launcher: $launcher; metainfo: $centre"; exit 1; }
done
# The installed program answers on a terminal, without a display.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/bin/qorvanto-tutor" --version)
[ "$version" = "qorvanto-tutor $(sed -n 's/^project(qorvanto-tutor VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../CMakeLists.txt")" ] \
  || { echo "--version says: $version"; exit 1; }
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/bin/qorvanto-tutor" --help | grep -q -- '--version' \
  || { echo "--help does not list --version"; exit 1; }
# In the program's language, Arabic, whatever the terminal's.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LANG=C "$root/bin/qorvanto-tutor" --help | grep -q 'يعرض هذه المساعدة\|شرح أهم الأدوات' \
  || { echo "--help is not in Arabic"; exit 1; }
# The manual pages render without a warning, give the index their name, and
# name every option the program's help lists.
options=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/bin/qorvanto-tutor" --help \
  | grep -o -- '--[a-z][a-z-]*' | sort -u)
for page in "$root"/share/man/man1/qorvanto-tutor.1 "$root"/share/man/ar/man1/qorvanto-tutor.1; do
  warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "$page: $warnings"; exit 1; }
  lexgrog "$page" | grep -q 'qorvanto-tutor - ' || { echo "$page: no name for the index"; exit 1; }
  text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
  for option in $options; do
    grep -q -- "$option" <<<"$text" || { echo "$page does not name $option"; exit 1; }
  done
  grep -q "/usr/lib/qorvanto-tutor/libqorvanto-tutor-sound.so" <<<"$text" \
    || { echo "$page does not give the installed sound module's place"; exit 1; }
done
echo "install layout valid"
