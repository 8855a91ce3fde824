#!/bin/sh
# Runs the program once as a process, in the setting that CASE names, and
# checks what it wrote to stdout and stderr and its exit status.
#
#   run.sh CASE COMMAND...
#
# COMMAND runs the program: its path, after an emulator where one is needed.
# Exit status 0 is a pass, 1 a failure, 77 a case this machine cannot show.
set -u

case_name=$1
shift

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL ($case_name): $*" >&2
  exit 1
}

# The one line, 43 bytes: 16 "ПРОГРАММИРОВАНИЕ" true
printf '16 "\320\237\320\240\320\236\320\223\320\240\320\220\320\234\320\234\320\230\320\240\320\236\320\222\320\220\320\235\320\230\320\225" true\n' >"$work/expected"

check_line=yes
case $case_name in
  pipe)
    # stdout a pipe; the program's status is kept in a file.
    { "$@" 2>"$work/err"; echo $? >"$work/status"; } | cat >"$work/out"
    status=$(cat "$work/status")
    ;;
  arguments)
    "$@" -v --name=x "" 42 >"$work/out" 2>"$work/err"
    status=$?
    ;;
  stdin)
    printf 'some input\n\000\377' | { "$@" >"$work/out" 2>"$work/err"; echo $? >"$work/status"; }
    status=$(cat "$work/status")
    ;;
  file)
    "$@" >"$work/out" 2>"$work/err"
    status=$?
    ;;
  closed)
    check_line=no
    "$@" >&- 2>"$work/err"
    status=$?
    ;;
  full)
    check_line=no
    [ -w /dev/full ] || exit 77
    "$@" >/dev/full 2>"$work/err"
    status=$?
    ;;
  broken_pipe)
    check_line=no
    # A pipe whose reader has gone before the program starts: the FIFO is
    # opened for reading and writing, then for writing alone, and the first
    # descriptor is closed again.
    mkfifo "$work/fifo" || exit 1
    exec 3<>"$work/fifo" 4>"$work/fifo"
    exec 3<&-
    # Where this shell was started with SIGPIPE ignored, its children are
    # too, and the case shows nothing.
    sh -c 'printf x' >&4 2>/dev/null
    [ $? -eq 141 ] || exit 77
    "$@" >&4 2>"$work/err"
    status=$?
    exec 4>&-
    ;;
  *)
    fail "unknown case"
    ;;
esac

[ "$status" -eq 0 ] || fail "exit status $status"
[ -s "$work/err" ] && fail "stderr: $(od -An -c "$work/err" | head -n 3)"
if [ $check_line = yes ]; then
  cmp "$work/expected" "$work/out" >/dev/null || fail "stdout: $(od -An -tx1 "$work/out" | head -n 4)"
fi
exit 0
