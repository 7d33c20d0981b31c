# Tiny assertion helpers for the whole-program tests. Each check prints a line
# and counts; finish prints "N passed, N failed" and sets the exit status.
passed=0
failed=0

check() {  # check DESCRIPTION COMMAND...
  local what="$1"
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: $what" >&2
  fi
}

finish() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
