#!/usr/bin/env bash
# Without a display `kovr window` says so and exits 2, before it touches any data: no display named, a
# display named with no server behind it (SDL would fall back to a window nobody sees), and only SDL's
# drivers that show nothing.
set -uo pipefail
kovr="$1"
# Under the leak checker: SDL's start leaves the desktop bus library's buffer behind, not ours.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# A display number no X server here has taken.
n=97
while [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]]; do n=$((n + 1)); done
failed=0
check() {  # NAME, then the environment changes for the run
  local name="$1"
  shift
  rm -rf "$scratch/data"
  timeout -k 5 30 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" "$kovr" window --data "$scratch/data" \
    2>"$scratch/err" >/dev/null
  local code=$?
  sed "s/^/$name: /" "$scratch/err"
  if [[ $code -eq 124 || $code -eq 137 ]]; then
    echo "$name: kovr window did not exit within 30 s" >&2
    failed=1
  elif [[ $code -ne 2 ]]; then
    echo "$name: expected exit 2, got $code" >&2
    failed=1
  fi
  grep -q "no display" "$scratch/err" || { echo "$name: expected a message naming the missing display" >&2; failed=1; }
  [[ ! -e "$scratch/data" ]] || { echo "$name: the data folder was made without a window" >&2; failed=1; }
}
check "unset"
check "no server" DISPLAY=":$n" XDG_RUNTIME_DIR="$scratch"
check "dummy driver" DISPLAY=":$n" SDL_VIDEODRIVER=dummy
check "offscreen driver" DISPLAY=":$n" SDL_VIDEODRIVER=offscreen
exit $failed
