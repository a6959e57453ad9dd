#!/usr/bin/env bash
# Times opening a 6000 × 4000 JPEG through our picture component (load and
# one paint of the image control) against djpeg (libjpeg-turbo-progs)
# decoding the same file to a PPM that is thrown away.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-release}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C "$build" bench_open_photo >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
photo=$work/photo.jpg
export QT_QPA_PLATFORM=offscreen
"$build/bench/bench_open_photo" make "$photo"
ls -l "$photo"
hyperfine --warmup 2 --runs 15 \
  "djpeg -outfile /dev/null $photo" \
  "$build/bench/bench_open_photo ours $photo" \
  "$build/bench/bench_open_photo bare $photo"
