#!/bin/sh
# Runs the Windows program under Wine on a pseudo-terminal, where Wine gives
# it a console, and checks that the terminal shows its line with the
# characters intact, status 0.
#
#   windows_console.sh RUNNER PROGRAM
#
# Exit status 0 is a pass, 1 a failure, 77 a machine without `script`.
set -u

runner=$1
program=$2
command -v script >/dev/null || exit 77

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL (console): $*" >&2
  exit 1
}

printf '16 "\320\237\320\240\320\236\320\223\320\240\320\220\320\234\320\234\320\230\320\240\320\236\320\222\320\220\320\235\320\230\320\225" true\n' >"$work/expected"

# The terminal takes UTF-8. The console keeps the code page Wine gives it
# (437 here), in which the line's UTF-8 bytes, written as they are, would
# show as other characters.
LC_ALL=C.UTF-8 script -qec "'$runner' '$program'" /dev/null </dev/null >"$work/screen"
status=$?
[ "$status" -eq 0 ] || fail "exit status $status"

# What the terminal shows: without the control sequences (cursor and mode
# changes) and the carriage returns that the console and the terminal add.
esc=$(printf '\033')
bel=$(printf '\007')
LC_ALL=C sed -e "s/$esc\[[0-9;?]*[ -\/]*[@-~]//g" -e "s/$esc\][^$bel]*$bel//g" \
  -e "s/$esc[()][0-9A-Za-z]//g" -e "s/$esc[=>]//g" "$work/screen" | tr -d '\r' >"$work/shown"
cmp "$work/expected" "$work/shown" >/dev/null ||
  fail "the terminal shows: $(od -An -c "$work/shown" | head -n 6)"
exit 0
