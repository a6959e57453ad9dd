#!/usr/bin/env bash
# Lists a folder of 100,000 files with the file list and with ls, side by side.
# usage: bench/file_list_100k.sh [BUILD_DIR] [SCRATCH_DIR]   (needs hyperfine)
set -euo pipefail
build="${1:-build}"
scratch="${2:-$build/bench-files}"
tool="$(realpath "$build/bench/bench_file_list")"
folder="$scratch/100k"
if [ ! -d "$folder" ] || [ "$(ls -f "$folder" | wc -l)" -lt 100002 ]; then
    rm -rf "$folder"
    mkdir -p "$folder"
    # Mixed names and case, so that the sort has work to do.
    (cd "$folder" && seq 1 100000 | awk '{ printf "%s-%06d.%s\n", ($1 % 3 ? "Report" : "notes"), ($1 * 7919) % 100000, ($1 % 2 ? "txt" : "DAT") }' | xargs touch)
fi
echo "== inside the program (the window's work only)"
QT_QPA_PLATFORM=offscreen "$tool" "$folder" "${RUNS:-10}"
echo "== whole processes"
hyperfine --warmup 2 --runs "${RUNS:-10}" -N \
    -n 'ls' "ls $folder" \
    -n 'ls -f (unsorted)' "ls -f $folder" \
    -n file_list "env QT_QPA_PLATFORM=offscreen $tool $folder"
