#!/usr/bin/env bash
# Without a display `kovr window` says so and exits 2, before it touches any data.
set -uo pipefail
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY "$1" window --data "$scratch/data" 2>"$scratch/err"
code=$?
cat "$scratch/err"
[[ $code -eq 2 ]] || { echo "expected exit 2, got $code" >&2; exit 1; }
grep -q "no display" "$scratch/err" || { echo "expected a message naming the missing display" >&2; exit 1; }
[[ ! -e "$scratch/data" ]] || { echo "the data folder was made without a window" >&2; exit 1; }
