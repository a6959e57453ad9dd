#!/usr/bin/env bash
# Times a 1 GiB copy by the copy tool against cp: into a new name, and onto an
# existing file (where the tool waits for the new bytes to reach the disk
# before it gives up the old ones, so "cp && sync" is timed beside it).
# usage: bench/copy_1g.sh [BUILD_DIR] [SCRATCH_DIR]   (needs hyperfine, ~3 GiB free)
set -euo pipefail
build="${1:-build}"
scratch="${2:-$build/bench-copy}"
tool="$(realpath "$build/bench/bench_copy_file")"
mkdir -p "$scratch"
cd "$scratch"
trap 'rm -f src.bin new-cp.bin new-tool.bin old-cp.bin old-tool.bin' EXIT
head -c 1073741824 /dev/urandom >src.bin

echo "== into a new name"
hyperfine --warmup 1 --runs "${RUNS:-8}" --prepare 'rm -f new-cp.bin new-tool.bin; sync' \
    -n cp 'cp src.bin new-cp.bin' \
    -n "copy tool" "$tool src.bin new-tool.bin"

echo "== onto an existing file"
hyperfine --warmup 1 --runs "${RUNS:-8}" --prepare 'sync' \
    -n cp 'cp src.bin old-cp.bin' \
    -n 'cp && sync' 'cp src.bin old-cp.bin && sync' \
    -n "copy tool" "$tool src.bin old-tool.bin"
