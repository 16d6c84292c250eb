#!/usr/bin/env bash
# Two kovr on one data folder: the second refuses with exit 2 and a message naming the folder, so the first's
# saves are what is on disk; the lock of a killed kovr does not outlive it.
set -uo pipefail
kovr="$1"  # then, where the build has a window, the script that runs a command on a virtual X server
scratch="$(mktemp -d)"
data="$scratch/data"
first=""
trap '[[ -n "$first" ]] && kill -9 "$first" 2>/dev/null; exec 3>&- 2>/dev/null; rm -rf "$scratch"' EXIT
fail() { echo "$*" >&2; exit 1; }
# Waits (bounded) until FILE holds TEXT.
wait_for() {
  for _ in $(seq 600); do
    grep -qF -- "$2" "$1" 2>/dev/null && return 0
    kill -0 "$first" 2>/dev/null || fail "the first kovr ended early: $(cat "$scratch"/first.*)"
    sleep 0.1
  done
  fail "no \"$2\" from the first kovr within 60 s: $(cat "$scratch"/first.*)"
}
# A kovr shell fed through a pipe kept open, so it runs until told to quit.
start_first() {
  rm -f "$scratch/in" "$scratch"/first.*
  mkfifo "$scratch/in"
  "$kovr" shell --data "$data" <"$scratch/in" >"$scratch/first.out" 2>"$scratch/first.err" &
  first=$!
  exec 3>"$scratch/in"
  echo "print key PLAYER_MONEY" >&3
  wait_for "$scratch/first.out" "PLAYER_MONEY"
}

start_first
echo "set key PLAYER_MONEY 12345" >&3
echo "print key PLAYER_MONEY" >&3
wait_for "$scratch/first.out" "12345"

printf 'set key PLAYER_MONEY 1\n' >"$scratch/overwrite.kovr"
touch "$data/marker"
for second in "play $scratch/overwrite.kovr" "shell" "play $scratch/overwrite.kovr --fresh"; do
  # shellcheck disable=SC2086
  timeout -k 5 60 "$kovr" $second --data "$data" </dev/null >"$scratch/second.out" 2>"$scratch/second.err"
  code=$?
  [[ $code -eq 2 ]] || fail "kovr $second beside a running kovr: expected exit 2, got $code: $(cat "$scratch/second.err")"
  grep -qF "the data folder $data is in use by another kovr" "$scratch/second.err" ||
    fail "kovr $second: expected a message naming the folder in use, got: $(cat "$scratch/second.err")"
done
# The window, where this build has one, on a virtual X server (skipped without Xvfb: exit 77).
if [[ $# -ge 2 ]]; then
  timeout -k 5 60 "$2" "$kovr" window --data "$data" </dev/null >"$scratch/second.out" 2>"$scratch/second.err"
  code=$?
  if [[ $code -ne 77 ]]; then
    [[ $code -eq 2 ]] || fail "kovr window beside a running kovr: expected exit 2, got $code: $(cat "$scratch/second.err")"
    grep -qF "the data folder $data is in use by another kovr" "$scratch/second.err" ||
      fail "kovr window: expected a message naming the folder in use, got: $(cat "$scratch/second.err")"
  fi
fi
[[ -e "$data/marker" ]] || fail "a refused --fresh emptied the folder in use"

echo "quit" >&3
exec 3>&-
timeout 60 tail --pid="$first" -f /dev/null || fail "the first kovr did not quit within 60 s"
wait "$first" || fail "the first kovr failed: $(cat "$scratch"/first.*)"
first=""

# The first's save is on disk, not the refused run's write.
printf 'expect key PLAYER_MONEY == 12345\n' >"$scratch/check.kovr"
timeout -k 5 120 "$kovr" play "$scratch/check.kovr" --data "$data" >"$scratch/check.out" 2>&1 ||
  fail "the first kovr's save is not what is on disk: $(cat "$scratch/check.out")"

# A kovr killed while it holds the folder leaves its lock file; the next start goes ahead.
start_first
kill -9 "$first"
wait "$first" 2>/dev/null
first=""
exec 3>&-
[[ -e "$data/kovr.lock" ]] || fail "the killed kovr left no lock file (the check below would prove nothing)"
timeout -k 5 120 "$kovr" play "$scratch/check.kovr" --data "$data" >"$scratch/check.out" 2>&1 ||
  fail "a start after a killed kovr was refused: $(cat "$scratch/check.out")"
echo "second kovr refused; a killed kovr's lock released"
