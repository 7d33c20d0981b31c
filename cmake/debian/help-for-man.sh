#!/bin/sh
# help-for-man.sh PROGRAM ARGUMENT: what PROGRAM says to ARGUMENT (--help or
# --version), with its usage lines as help2man reads a synopsis: the first
# "usage: NAME ..." becomes "Usage: NAME ...", a line that goes on with
# options ("       [--url URL] ...", indented any way) joins the line before
# it, and a further form of the command ("       NAME diff OLD NEW") becomes
# "  or:  NAME ...".
"$1" "$2" | awk '
  NR == 1 && sub(/^usage: /, "Usage: ") { usage = $0; inUsage = 1; next }
  inUsage && /^ +\[/ { sub(/^ +/, " "); usage = usage $0; next }
  inUsage && /^       [^ ]/ { print usage; sub(/^ +/, "  or:  "); usage = $0; next }
  inUsage { print usage; inUsage = 0 }
  { print }
  END { if (inUsage) print usage }'
