#!/usr/bin/env bash
# Runs a window test on a virtual X server started here for it alone, and stops the server afterwards.
# Exit 77 (skipped) where Xvfb is not installed.
set -euo pipefail
if ! command -v Xvfb >/dev/null; then
  echo "window test skipped: Xvfb is not installed (Debian package xvfb)"
  exit 77
fi
scratch="$(mktemp -d)"
# Large enough that the window shows the picture pixel for pixel.
Xvfb -displayfd 3 -screen 0 2560x1440x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$scratch"' EXIT
for _ in $(seq 200); do
  [[ -s "$scratch/display" ]] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
if [[ ! -s "$scratch/display" ]]; then
  echo "window test: Xvfb did not start" >&2
  cat "$scratch/xvfb.log" >&2
  exit 1
fi
# No GPU here: SDL's own software renderer, rather than GL emulated on the processor.
export DISPLAY=":$(head -n1 "$scratch/display")" SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
unset WAYLAND_DISPLAY
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
"$@"
