#!/usr/bin/env bash
# Makes the icon fixtures with icotool (Debian's icoutils; it is not needed to
# build or test), from flat pictures this script draws, once:
#   depths.ico     16 × 16 in 32 bits, then 32 × 32 three times: 4 bits red,
#                  8 bits green, 32 bits blue with a see-through top-left
#                  corner; then 48 × 48 in 8 bits, yellow
#   depths-48.ico  no 32 × 32: 16 × 16 in 32 bits, then 48 × 48 twice: 4 bits
#                  red, and a 32-bit PNG ("Vista" icon) blue with the corner
# An icon shows, at the size it wants, the picture with the most colours: the
# blue one in both, whichever comes first in the file.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# png <file> <size> <r> <g> <b> <corner>: an RGBA PNG of one colour; with
# corner 1 its top-left quarter is fully transparent.
png() {
  python3 - "$@" <<'PY'
import struct, sys, zlib
path, size, r, g, b, corner = sys.argv[1], *map(int, sys.argv[2:])
rows = b"".join(b"\0" + b"".join(
    (bytes((0, 0, 0, 0)) if corner and x < size // 2 and y < size // 2 else bytes((r, g, b, 255)))
    for x in range(size)) for y in range(size))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
with open(path, "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
PY
}

png "$work/white16.png" 16 255 255 255 0
png "$work/red32.png" 32 255 0 0 0
png "$work/green32.png" 32 0 255 0 0
png "$work/blue32.png" 32 0 0 255 1
png "$work/yellow48.png" 48 255 255 0 0
png "$work/red48.png" 48 255 0 0 0
png "$work/blue48.png" 48 0 0 255 1

icotool -c -o depths.ico -b 32 "$work/white16.png" -b 4 "$work/red32.png" -b 8 "$work/green32.png" \
  -b 32 "$work/blue32.png" -b 8 "$work/yellow48.png"
icotool -c -o depths-48.ico -b 32 "$work/white16.png" -b 4 "$work/red48.png" -r "$work/blue48.png"
icotool --version | head -1 > icons-made-with.txt
