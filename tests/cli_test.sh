#!/usr/bin/env bash
# The command-line programs: arguments, exit codes, output files and the
# completion signal to the host.
set -uo pipefail
bin="$(cd "$1" && pwd)"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SOURCE_DATE_EPOCH=1386267889 XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/cfg"
mkdir -p "$XDG_RUNTIME_DIR"

for prog in skedwise towerwise; do
  check "$prog --help exits 0 and shows usage" bash -c "'$bin/$prog' --help | grep -q '^usage: $prog'"
  check "$prog --version" bash -c "'$bin/$prog' --version | grep -q '^$prog '"
  "$bin/$prog" --bogus >/dev/null 2>"$work/err"
  check "$prog: unknown argument exits 2" test $? -eq 2
  check "$prog: unknown argument is named" grep -q -- "--bogus" "$work/err"
  "$bin/$prog" --install-dir >/dev/null 2>&1
  check "$prog: option without value exits 2" test $? -eq 2
done

# One station in each list and no reference data: the run converts it and
# warns, naming every reference file it did without.
sked_line=" 6005 DEUTSCHE WELLE                1200-1400 1234567 German                   100    Nauen                  d   01254E5238N DW"
mw_line="    9990600-1800     67D  DLF Mainflingen                         de     200.5"
inst="$work/inst"
mkdir -p "$inst/Data/Skedwise/InputList"
printf '%s\r\n' "$mw_line" >"$inst/Data/Skedwise/InputList/MWList.txt"
printf '%s\r\n' "$sked_line" >"$inst/Data/Skedwise/InputList/YSKElist.txt"
out=$("$bin/towerwise" --install-dir "$inst" 2>"$work/err")
check "one-station run exits 0" test $? -eq 0
check "one-station run writes one record" test "$(stat -c %s "$inst/Data/FrqData0D.bin")" -eq 696
check "summary names the database" grep -q "FrqData0D.bin" <<<"$out"
check "summary counts records written" grep -q "1 records written" <<<"$out"
check "summary says the run had warnings" grep -q "the run had 6 warnings, said on standard error" <<<"$out"
check "warning names the pool files" grep -q "^towerwise: warning: no pool file found ($inst/Data/FrqData00.dat .. FrqData09.dat)" "$work/err"
for f in Data/LanguageList.txt Data/CountryList.txt Data/WmoRegions.bin CHARTDATA/CityMap.bin \
         Data/Skedwise/InputList/ADM-List.txt; do
  check "warning names $f" grep -q "^towerwise: warning: cannot open $inst/$f: No such file or directory" "$work/err"
done
"$bin/skedwise" --install-dir "$inst" --no-download --quiet
check "one-station Skedwise run writes one record" test "$(stat -c %s "$inst/Data/FrqData0C.bin")" -eq 696
check "the list address is saved" grep -q "^MWList=https://www.mwlist.org/get_zandor_userlist.php" "$inst/Towerwise.ini"
check "--quiet prints nothing" test -z "$("$bin/towerwise" --install-dir "$inst" --quiet 2>&1)"

# SOURCE_DATE_EPOCH outside 0..4294967295 or not plain digits: refused with
# exit 2 before anything is read or written.
cp "$inst/Data/FrqData0D.bin" "$work/db-before"
for bad_epoch in 4294967296 67768036191676799 -1 " 5" 12x; do
  SOURCE_DATE_EPOCH="$bad_epoch" "$bin/towerwise" --install-dir "$inst" >/dev/null 2>"$work/err"
  check "SOURCE_DATE_EPOCH='$bad_epoch' exits 2" test $? -eq 2
  check "SOURCE_DATE_EPOCH='$bad_epoch' is said" grep -q "SOURCE_DATE_EPOCH.*0 to 4294967295" "$work/err"
done
check "refused epochs leave the database" cmp -s "$inst/Data/FrqData0D.bin" "$work/db-before"

# The address given on the command line is saved and read back next time.
"$bin/skedwise" --install-dir "$inst" --no-download --url http://lists.example/sked/a13.txt --quiet
check "--url is saved" grep -q "^YSKElist=http://lists.example/sked/a13.txt" "$inst/Skedwise.ini"

# The installation directory comes from the user's settings file.
mkdir -p "$XDG_CONFIG_HOME/zandor"
echo "AccessDir=$inst" >"$XDG_CONFIG_HOME/zandor/orbitune.ini"
rm -f "$inst/Data/FrqData0D.bin"
(cd "$work" && "$bin/towerwise" --quiet)
check "install dir from the settings file" test -f "$inst/Data/FrqData0D.bin"

# What the host heard: the line waiting in its FIFO (fd 3), or nothing. A run
# writes its line before it ends and every run here has ended, so a line
# that is not there now never comes: nothing is waited for.
host_heard() {
  local heard=""
  if read -r -t 0 <&3; then read -r -t 5 heard <&3; fi
  printf '%s' "$heard"
}

# Completion signal: the host's FIFO receives "8556 13 <records>".
fifo="$XDG_RUNTIME_DIR/orbitune-host-0001A2B4"
mkfifo "$fifo"
exec 3<>"$fifo"
"$bin/towerwise" QUIT_HWND:0001A2B4 --install-dir "$inst" --quiet
check "run with a host exits 0" test $? -eq 0
check "host receives 8556 13 1" test "$(host_heard)" = "8556 13 1"
"$bin/towerwise" --quiet QUIT_HWND:0001A2B4 --install-dir "$inst"
check "keyword not at the start posts nothing" test -z "$(host_heard)"
exec 3<&-
rm -f "$fifo"
"$bin/towerwise" QUIT_HWND:0001A2B4 --install-dir "$inst" --quiet 2>"$work/err"
check "host gone: exit 3" test $? -eq 3
check "host gone: said" grep -q "host was not told" "$work/err"

# A database that cannot be written: exit 1, old database kept, no signal.
bad="$work/bad"
mkdir -p "$bad/Data/Skedwise/InputList"
printf '%s\r\n' "$sked_line" >"$bad/Data/Skedwise/InputList/YSKElist.txt"
echo "old" >"$bad/Data/FrqData0C.bin"
chmod 555 "$bad/Data"
if [ "$(id -u)" -ne 0 ]; then
  "$bin/skedwise" --install-dir "$bad" --no-download 2>"$work/err" >/dev/null
  check "unwritable Data folder exits 1" test $? -eq 1
  check "old database kept" test "$(cat "$bad/Data/FrqData0C.bin")" = "old"
fi
chmod 755 "$bad/Data"
rm -rf "$bad/Data"
fifo="$XDG_RUNTIME_DIR/orbitune-host-0000BAD0"
mkfifo "$fifo"
exec 3<>"$fifo"
"$bin/skedwise" QUIT_HWND:0000BAD0 --install-dir "$bad" --no-download --report "$work/bad.csv" 2>"$work/err" \
  >/dev/null
check "missing Data folder exits 1" test $? -eq 1
check "missing Data folder is said" grep -q "cannot open $bad/Data/Skedwise/InputList/YSKElist.txt: No such file or directory" "$work/err"
check "failed run: the line report is written and named" grep -q "listed in $work/bad.csv" "$work/err"
check "failed run: the line report" test "$(cat "$work/bad.csv")" = $'line,reason,text\r'
check "failed run tells the host nothing" test -z "$(host_heard)"
exec 3<&-
rm -f "$fifo"

# Bad lists: missing, a folder, a FIFO without a writer (never waited on),
# empty, an HTML page, a program file. Each run fails with exit 1 and says
# why, naming the list; the old database stays byte for byte; the host hears
# nothing.
badlists="$work/badlists"
fifo="$XDG_RUNTIME_DIR/orbitune-host-0000BAD1"
mkfifo "$fifo"
exec 3<>"$fifo"
for prog in skedwise towerwise; do
  list_name=YSKElist.txt db_name=FrqData0C.bin extra=(--no-download)
  [ $prog = towerwise ] && list_name=MWList.txt db_name=FrqData0D.bin extra=()
  for kind in missing folder fifo empty html binary; do
    rm -rf "$badlists"
    mkdir -p "$badlists/Data/Skedwise/InputList"
    list="$badlists/Data/Skedwise/InputList/$list_name"
    printf 'good database\0\1\2' >"$badlists/Data/$db_name"
    cp "$badlists/Data/$db_name" "$work/good.bin"
    reason="holds no station lines; the old database is kept"
    case $kind in
      missing) reason="cannot open $list: No such file or directory" ;;
      folder) mkdir "$list"; reason="cannot read $list: it is a folder" ;;
      fifo) mkfifo "$list"; reason="cannot read $list: it is not a plain file" ;;
      empty) : >"$list" ;;
      html) printf '<!DOCTYPE html>\r\n<html><body>Maintenance</body></html>\r\n' >"$list" ;;
      binary) cp /bin/ls "$list" ;;
    esac
    timeout 20 "$bin/$prog" QUIT_HWND:0000BAD1 --install-dir "$badlists" "${extra[@]}" >"$work/out" 2>"$work/err"
    code=$?
    check "$prog, $kind list: exit 1" test $code -eq 1
    check "$prog, $kind list: said with the list's name" grep -qF "$reason" "$work/err"
    [ $kind = empty ] && check "$prog, $kind list: named" grep -qF "$list holds no station lines" "$work/err"
    check "$prog, $kind list: old database kept" cmp -s "$work/good.bin" "$badlists/Data/$db_name"
    check "$prog, $kind list: no summary" test ! -s "$work/out"
    check "$prog, $kind list: host not told" test -z "$(host_heard)"
  done
done
exec 3<&-
rm -f "$fifo"

# A run ended by SIGTERM while it writes the database leaves no temporary
# file; one that a killed run left is removed by the next run.
big="$work/big"
mkdir -p "$big/Data/Skedwise/InputList"
for i in $(seq 1 40000); do printf '%7d0600-1800     67D  DLF Mainflingen                         de     200.5\r\n' $((i % 3000 + 1)); done \
  >"$big/Data/Skedwise/InputList/MWList.txt"
: >"$big/Data/FrqData0D.bin.tmpLeft01"
"$bin/towerwise" --install-dir "$big" --no-pool-filter --quiet
check "a leftover temporary file is removed by the next run" test ! -e "$big/Data/FrqData0D.bin.tmpLeft01"
"$bin/towerwise" --install-dir "$big" --no-pool-filter --quiet &
pid=$!
# Until the temporary file appears or the run ends (at most 2 s).
for _ in $(seq 1 200); do
  ls "$big/Data/" | grep -q 'FrqData0D.bin.tmp' && break
  kill -0 $pid 2>/dev/null || break
  sleep 0.01
done
kill -TERM $pid 2>/dev/null
wait $pid
code=$?
if [ $code -eq 143 ]; then
  check "SIGTERM: no temporary file left" bash -c "! ls '$big/Data/' | grep -q 'tmp'"
else
  echo "note: the run ended before SIGTERM reached it (exit $code)"
  check "a run that was not stopped ends well" test $code -eq 0
fi

# The sample installation: both conversions end to end, the database size
# agrees with the summary and with what the host hears, and the sample shows
# every pool outcome.
sample="$here/../examples/orbitune"
demo="$work/demo"
cp -R "$sample" "$demo"
fifo="$XDG_RUNTIME_DIR/orbitune-host-00000042"
mkfifo "$fifo"
exec 3<>"$fifo"
# The number in front of a label in a summary ("  12 blank lines"), 0 when
# absent. The label is an extended regular expression.
count() {
  local line re="^([a-z]+: | *)([0-9]+) $1"
  while IFS= read -r line; do
    if [[ $line =~ $re ]]; then
      echo "${BASH_REMATCH[2]}"
      return
    fi
  done <<<"$2"
  echo 0
}
# Lines read, and the sum of the counts of what became of them.
lines_read() { count "lines read from" "$1"; }
fates_sum() { awk '/^  [0-9]+ lines read from/ {on = 1; next} on && /^    / {s += $1; next} {on = 0} END {print s + 0}' <<<"$1"; }
for prog in skedwise towerwise; do
  extra=()
  [ $prog = skedwise ] && extra=(--no-download)
  out=$("$bin/$prog" QUIT_HWND:00000042 --install-dir "$demo" "${extra[@]}" --report "$work/$prog.csv" 2>/dev/null)
  check "$prog converts the sample" test $? -eq 0
  check "$prog: the counts add up to the lines read" test "$(fates_sum "$out")" -eq "$(lines_read "$out")"
  check "$prog: lines read are the list's lines" test "$(lines_read "$out")" -eq "$(wc -l <"$demo/Data/Skedwise/InputList/$([ $prog = skedwise ] && echo YSKElist || echo MWList).txt")"
  check "$prog: the line report holds the lines without a record" \
    test "$(($(wc -l <"$work/$prog.csv") - 1))" -eq "$(count "lines? without a record listed in $work/$prog.csv" "$out")"
  check "$prog: the summary names the settings file" grep -q "saved in $demo/$([ $prog = skedwise ] && echo Skedwise || echo Towerwise).ini" <<<"$out"
  db="$demo/Data/FrqData0C.bin"
  [ $prog = towerwise ] && db="$demo/Data/FrqData0D.bin"
  written=$(count "records written" "$out")
  check "$prog writes records" test "${written:-0}" -gt 100 -o \( $prog = towerwise -a "${written:-0}" -gt 20 \)
  check "$prog database size matches the summary" test "$(stat -c %s "$db")" -eq $((348 * (written + 1)))
  check "$prog tells the host the records written" test "$(host_heard)" = "8556 13 $written"
  if [ $prog = skedwise ]; then
    report="$demo/Data/Skedwise/InputList/YSKEMissingLocations.txt"
    check "report lines counted" test "$(count "lines? whose site was not found in the city list, listed in $report" "$out")" -eq "$(wc -l <"$report")"
    check "unplaced lines among the fates" test "$(count "gave records for a site not found in the city list" "$out")" -eq "$(wc -l <"$report")"
    check "report lines have no CR" bash -c "! grep -q $'\r' '$report'"
    check "report has lines" test -s "$report"
  else
    check "some stations dropped as in the pool" test "$(count "stations? that the host's pool holds" "$out")" -gt 0
    check "some stations merged with pool presets" test "$(count "records merged with pool presets" "$out")" -gt 0
    check "some stations named after a city" test "$(count "records named after a nearby city" "$out")" -gt 0
    out2=$("$bin/towerwise" --install-dir "$demo" --no-pool-filter 2>/dev/null)
    check "without the pool filter nothing is dropped" test "$(count "stations? that the host's pool holds" "$out2")" -eq 0
    check "without the pool filter the counts add up" test "$(fates_sum "$out2")" -eq "$(lines_read "$out2")"
    check "without the pool filter more records" test "$(count "records written" "$out2")" -gt "$written"
  fi
done
exec 3<&-

# The last second that the 32-bit stamp holds is taken; an empty value means the clock.
SOURCE_DATE_EPOCH=4294967295 "$bin/skedwise" --install-dir "$demo" --no-download --quiet
check "SOURCE_DATE_EPOCH=4294967295 is taken" test $? -eq 0
check "... and dated 07.Feb.2106" grep -q "07.Feb.2106" "$demo/Data/FrqData0C.bin"
check "... and stamped 0xFFFFFFFF" test "$(od -An -tx4 -j12 -N4 "$demo/Data/FrqData0C.bin" | tr -d ' ')" = ffffffff
SOURCE_DATE_EPOCH= "$bin/skedwise" --install-dir "$demo" --no-download --quiet
check "an empty SOURCE_DATE_EPOCH means the clock" test $? -eq 0

# A list with one line of each fate: each counted once, the counts add up, and
# the line report holds exactly the lines without a record.
fx="$work/fates"
cp -R "$sample" "$fx"
cp "$here/data/each_fate_yske.txt" "$fx/Data/Skedwise/InputList/YSKElist.txt"
cp "$here/data/each_fate_mwlist.txt" "$fx/Data/Skedwise/InputList/MWList.txt"
fates() { sed -n 's/^    \( *[0-9]\)/\1/p' <<<"$1"; }
out=$("$bin/skedwise" --install-dir "$fx" --no-download --report "$fx/sked.csv" 2>/dev/null)
check "skedwise: one line of each fate" test "$(fates "$out")" = " 2 gave records
 1 gave records for a site not found in the city list
 1 repeat of an earlier record
 2 header or comment lines
 1 blank line
 1 line without a frequency
 1 line with a frequency out of range
 1 rest of a line of 254 characters or more"
check "skedwise: ten lines read" test "$(lines_read "$out")" -eq 10
check "skedwise: the unplaced site is reported" grep -q "1 line whose site was not found in the city list, listed in $fx/Data/Skedwise/InputList/YSKEMissingLocations.txt" <<<"$out"
check "skedwise: line report of the fates" cmp "$fx/sked.csv" "$here/data/each_fate_yske.csv"
out=$("$bin/towerwise" --install-dir "$fx" --report "$fx/tower.csv" 2>/dev/null)
check "towerwise: one line of each fate" test "$(fates "$out")" = " 2 gave records
 1 repeat of an earlier record
 1 station that the host's pool holds
 2 header or comment lines
 1 blank line
 1 line without a frequency
 1 line with a frequency out of range
 1 rest of a line of 254 characters or more"
check "towerwise: line report of the fates" cmp "$fx/tower.csv" "$here/data/each_fate_mwlist.csv"
check "towerwise: records written are the lines that gave them" test "$(count "records written" "$out")" -eq 2
rm -f "$fx/tower.csv"
"$bin/towerwise" --install-dir "$fx" --report "$fx/no/such/folder/tower.csv" >/dev/null 2>"$work/err"
check "line report not written: the run still ends 0" test $? -eq 0
check "line report not written: a warning" grep -q "^towerwise: warning: the line report was not written" "$work/err"

# An unplaced line that the list repeats goes into the missing-locations
# report each time, and its repeats are repeats among the fates: the summary
# says how many of the report's lines they are, so that its counts agree with
# the report.
rp="$work/reported-repeats"
cp -R "$sample" "$rp"
list="$rp/Data/Skedwise/InputList/YSKElist.txt"
lost=$(grep -m1 '^12015 VOICE OF MONGOLIA' "$list")
printf '%s\r\n%s\r\n' "$lost" "$lost" >>"$list"
out=$("$bin/skedwise" --install-dir "$rp" --no-download 2>/dev/null)
report="$rp/Data/Skedwise/InputList/YSKEMissingLocations.txt"
check "repeated unplaced lines: each in the report" test "$(wc -l <"$report")" -eq 5
check "repeated unplaced lines: the summary counts the report's lines and their repeats" grep -qF \
  "5 lines whose site was not found in the city list (2 of them repeats of an earlier record), listed in $report" <<<"$out"
check "repeated unplaced lines: the fates add up to the report" \
  test $(($(count "gave records for a site not found in the city list" "$out") + 2)) -eq "$(wc -l <"$report")"
check "repeated unplaced lines: the repeats among the fates" test "$(count "repeats? of an earlier record" "$out")" -eq 2

# The list's season (the run's date is 5 Dec 2013, in season B13): a list
# whose season has ended is worth a warning; --current-season puts the
# current code into the address and saves it.
ss="$work/season"
cp -R "$sample" "$ss"
"$bin/skedwise" --install-dir "$ss" --no-download >/dev/null 2>"$work/err"
check "ended season: warned" grep -q "warning: list season B12 ended on 30.Mar.2013; the current season is B13" "$work/err"
SOURCE_DATE_EPOCH=1364687999 "$bin/skedwise" --install-dir "$ss" --no-download >/dev/null 2>"$work/err"
check "last second of the season: no warning" bash -c "! grep -q season '$work/err'"
out=$("$bin/skedwise" --install-dir "$ss" --no-download --current-season 2>"$work/err")
check "--current-season runs" test $? -eq 0
check "--current-season saves the current code" grep -q "^YSKElist=http://www.yske.example/ndxc/is/bib13.txt" "$ss/Skedwise.ini"
# The address names the current season now, but the list's own title still says B12.
check "--current-season: the list's own season warned of" \
  grep -q "warning: list season B12 ended on 30.Mar.2013; the current season is B13 (named by the list's own title" "$work/err"
check "--current-season: one season warning" test "$(grep -c season "$work/err")" -eq 1
check "--current-season: the summary names the list's season" \
  grep -q "^  list season B12 (ended on 30.Mar.2013); days read as Day 1 = Sunday$" <<<"$out"
check "--current-season: the summary names the address" grep -q "bib13.txt saved in $ss/Skedwise.ini" <<<"$out"
"$bin/skedwise" --install-dir "$ss" --no-download --url http://lists.example/SKED/A12.TXT --current-season --quiet
check "--current-season keeps the letter's case" grep -q "^YSKElist=http://lists.example/SKED/B13.TXT" "$ss/Skedwise.ini"
SOURCE_DATE_EPOCH=1364688000 "$bin/skedwise" --install-dir "$ss" --no-download --url http://lists.example/b12.txt \
  --current-season --quiet
check "--current-season on the first day of season A" grep -q "^YSKElist=http://lists.example/a13.txt" "$ss/Skedwise.ini"
"$bin/skedwise" --install-dir "$ss" --no-download --url http://lists.example/list.txt --current-season >/dev/null 2>"$work/err"
check "address without a season: exit 2" test $? -eq 2
check "address without a season: said" grep -q "names no season" "$work/err"
check "address without a season: not saved" grep -q "^YSKElist=http://lists.example/a13.txt" "$ss/Skedwise.ini"
"$bin/towerwise" --install-dir "$ss" --current-season >/dev/null 2>&1
check "towerwise has no --current-season" test $? -eq 2

# The download's time limit: whole seconds from 1 on, Skedwise only.
for bad in 0 -5 1.5 abc 86401; do
  "$bin/skedwise" --install-dir "$ss" --no-download --timeout "$bad" >/dev/null 2>"$work/err"
  check "--timeout $bad: exit 2" test $? -eq 2
  check "--timeout $bad: said" grep -q "needs a whole number of seconds from 1 to 86400" "$work/err"
done
"$bin/skedwise" --install-dir "$ss" --no-download --timeout 30 --quiet
check "--timeout 30 is taken" test $? -eq 0
"$bin/skedwise" --help | grep -q -- "--timeout SECONDS"
check "--help names --timeout" test $? -eq 0
"$bin/towerwise" --install-dir "$ss" --timeout 30 >/dev/null 2>&1
check "towerwise has no --timeout" test $? -eq 2

# The thread count: 1 to 64, both programs; any count writes the same files.
for bad in 0 65 -1 2.5 abc ""; do
  "$bin/skedwise" --install-dir "$ss" --no-download --threads "$bad" >/dev/null 2>"$work/err"
  check "--threads '$bad': exit 2" test $? -eq 2
  check "--threads '$bad': said" grep -q -- "--threads needs a whole number from 1 to 64, not '$bad'" "$work/err"
done
for prog in skedwise towerwise; do
  "$bin/$prog" --help | grep -q -- "--threads N"
  check "$prog --help names --threads" test $? -eq 0
  db=FrqData0C.bin extra=(--no-download)
  [ "$prog" = towerwise ] && db=FrqData0D.bin extra=()
  # A first run, so that each of the runs compared replaces the same database.
  "$bin/$prog" --install-dir "$demo" "${extra[@]}" --quiet
  for n in 1 3 64; do
    "$bin/$prog" --install-dir "$demo" "${extra[@]}" --threads "$n" --report "$work/threads.csv" >"$work/threads-$n.out" 2>/dev/null
    check "$prog --threads $n: exit 0" test $? -eq 0
    cp "$demo/Data/$db" "$work/threads-$n.bin"
    cp "$work/threads.csv" "$work/threads-$n.csv"
  done
  for n in 3 64; do
    check "$prog --threads $n writes the database of --threads 1" cmp -s "$work/threads-1.bin" "$work/threads-$n.bin"
    check "$prog --threads $n writes the report of --threads 1" cmp -s "$work/threads-1.csv" "$work/threads-$n.csv"
    check "$prog --threads $n says the summary of --threads 1" cmp -s "$work/threads-1.out" "$work/threads-$n.out"
  done
done

# What the command line says, case by case: exit status, then what standard
# error and standard output hold. Fragments are separated by ';'; "!TEXT"
# must not be there, "#N" counts the lines. @ is a fresh copy of the sample
# installation (the run's date lies after its list's season); the arguments
# are split at blanks.
said_cases=(
  # exit|program  |arguments                                       |standard error                                   |standard output
  "0|towerwise|--install-dir=@|#0|67 records written;4 records without a position;!warning"
  "0|skedwise|--install-dir @ --no-download|#1;warning: list season B12 ended;!download ready;!InputList|4 records without a position;the run had 1 warning,"
  "0|towerwise|--inst @ --no-pool|#0;!please wait;!Init the|71 records written"
  "0|skedwise|--install-dir @ --no-download -q|#0|#0"
  "1|skedwise|--install-dir @ --url http://127.0.0.1:1/bib12.txt|#2;skedwise: the list download failed after 4 attempts: ;!GET URL|#0"
  "1|towerwise|--install-dir @/none|#1;towerwise: the installation directory @/none does not exist; nothing was read or written|#0"
  "1|skedwise|QUIT_HWND:XYZ --install-dir=@/Data/CountryList.txt --no-download|#1;skedwise: the installation directory @/Data/CountryList.txt is a file, not a folder; nothing was read or written|#0"
  "0|towerwise|QUIT_HWND:XYZ --install-dir @|#1;towerwise: warning: 'QUIT_HWND:XYZ' is not QUIT_HWND: and one to eight hexadecimal digits; no host will be told|the run had 1 warning,"
  "0|towerwise|--install-dir @ QUIT_HWND:1|#1;towerwise: warning: 'QUIT_HWND:1' is not the first argument and names no host|the run had 1 warning,"
  "0|towerwise|--install-dir @ --report @/no/such/folder/r.csv|#1;towerwise: warning: the line report was not written: |the run had 1 warning,;!listed in @/no"
  "0|towerwise|-h|#0|-q, --quiet;-h, --help;--install-dir=DIR"
  "0|skedwise|--help|#0|--no-download;--current-season;[-q|--quiet]"
  "2|skedwise|--install-dir @ --quiet=1|#1;skedwise: --quiet takes no value ('--quiet=1')|#0"
  "2|towerwise|--no-download|#1;towerwise: unknown argument '--no-download' (try --help)|#0"
  "2|towerwise|--install-dir|#1;towerwise: --install-dir needs a value|#0"
)
# Does the text hold every fragment of the list as it should?
holds() {  # holds TEXT FRAGMENTS
  local text="$1" frag
  local IFS=';'
  for frag in $2; do
    case $frag in
      \#*) [ "$(printf '%s' "$text" | grep -c '')" -eq "${frag#\#}" ] || return 1 ;;
      !*) ! grep -qF -- "${frag#!}" <<<"$text" || return 1 ;;
      *) grep -qF -- "$frag" <<<"$text" || return 1 ;;
    esac
  done
}
n=0
for row in "${said_cases[@]}"; do
  IFS='|' read -r want prog args err_frags out_frags <<<"$row"
  n=$((n + 1))
  inst="$work/said$n"
  cp -R "$sample" "$inst"
  read -r -a argv <<<"${args//@/$inst}"
  out=$("$bin/$prog" "${argv[@]}" 2>"$work/err")
  code=$?
  err=$(cat "$work/err")
  check "said $n ($prog $args): exit $want" test $code -eq "$want"
  check "said $n ($prog $args): standard error" holds "$err" "${err_frags//@/$inst}"
  check "said $n ($prog $args): standard output" holds "$out" "${out_frags//@/$inst}"
done
[ -e "$work/said6/none" ] && check "a missing installation directory is not made" false

# The replaced database is kept as a second name of its file, not copied; a
# restore puts its bytes back.
keep="$work/keep"
cp -R "$sample" "$keep"
"$bin/towerwise" --install-dir "$keep" --quiet
cp "$keep/Data/FrqData0D.bin" "$work/first.bin"
first_inode=$(stat -c %i "$keep/Data/FrqData0D.bin")
"$bin/towerwise" --install-dir "$keep" --no-pool-filter --quiet
check "the replaced database is kept by a link" \
  test "$(stat -c %i "$keep/Data/Skedwise/Previous/FrqData0D.bin")" = "$first_inode"
check "the database in use is a new file" test "$(stat -c %i "$keep/Data/FrqData0D.bin")" != "$first_inode"
cp "$keep/Data/FrqData0D.bin" "$work/second.bin"
"$bin/towerwise" --install-dir "$keep" --restore-previous --quiet
check "a restore puts the first run's database back" cmp -s "$keep/Data/FrqData0D.bin" "$work/first.bin"
check "and keeps the one it replaced" cmp -s "$keep/Data/Skedwise/Previous/FrqData0D.bin" "$work/second.bin"
check "the restored database is a file of its own" \
  test "$(stat -c %i "$keep/Data/FrqData0D.bin")" != "$(stat -c %i "$keep/Data/Skedwise/Previous/FrqData0D.bin")"
truncate -s 0 "$keep/Data/Skedwise/Previous/FrqData0D.bin"
check "cutting the kept file leaves the database in use" cmp -s "$keep/Data/FrqData0D.bin" "$work/first.bin"
cp "$work/second.bin" "$keep/Data/Skedwise/Previous/FrqData0D.bin"
"$bin/towerwise" --install-dir "$keep" --restore-previous --quiet
check "a second restore gives back what was there" cmp -s "$keep/Data/FrqData0D.bin" "$work/second.bin"
check "no temporary file is left" test -z "$(find "$keep" -name '*.tmp*')"

# A restore refuses what it cannot trust: exit 1, its own message, nothing changed.
kept="$keep/Data/Skedwise/Previous/FrqData0D.bin"
cp "$kept" "$work/kept.bin"
refuse() {  # refuse NAME MESSAGE: the restore of the kept file as it is now
  local before
  before=$(cd "$keep" && find . -type f -exec md5sum {} + | sort)
  "$bin/towerwise" --install-dir "$keep" --restore-previous >"$work/out" 2>"$work/err"
  check "restore refuses $1: exit 1" test $? -eq 1
  check "restore refuses $1: says why" grep -qF "towerwise: $kept$2; nothing was restored" "$work/err"
  check "restore refuses $1: nothing changed" test "$before" = "$(cd "$keep" && find . -type f -exec md5sum {} + | sort)"
  cp "$work/kept.bin" "$kept"
}
head -c 1000 "$work/kept.bin" >"$kept"
refuse "a cut file" " is no database file (1000 bytes, not whole records of 348 bytes)"
head -c 696 /dev/urandom >"$kept"
refuse "random bytes" " is not a towerwise database: its first record is not the header record of FrqData0D.bin"
cp "$sample/Data/FrqData00.dat" "$kept"
refuse "a pool file" " is not a towerwise database: its first record is not the header record of FrqData0D.bin"
cp "$work/kept.bin" "$work/outside.bin"
rm "$kept" && ln -s "$work/outside.bin" "$kept"
refuse "a symbolic link" " is a symbolic link; only files of the installation's own are restored"

# One run of a program at a time in an installation: while the lock is held
# a run ends at once and changes nothing; the other program runs.
before=$(cd "$keep" && find . -type f -exec md5sum {} + | sort)
flock "$keep/Towerwise.lock" "$bin/towerwise" --install-dir "$keep" >"$work/out" 2>"$work/err"
check "a held installation: exit 1" test $? -eq 1
check "a held installation: says so" grep -qxF "towerwise: another run of towerwise is converting in $keep; nothing was changed" "$work/err"
check "a held installation: nothing changed" test "$before" = "$(cd "$keep" && find . -type f -exec md5sum {} + | sort)"
flock "$keep/Towerwise.lock" "$bin/skedwise" --install-dir "$keep" --no-download --quiet
check "Skedwise runs while Towerwise holds its lock" test $? -eq 0
# Two runs started together: one converts, the other waits for nothing.
for round in 1 2 3 4 5; do
  "$bin/towerwise" --install-dir "$keep" --quiet 2>"$work/err1" & a=$!
  "$bin/towerwise" --install-dir "$keep" --quiet 2>"$work/err2" & b=$!
  wait $a; ca=$?
  wait $b; cb=$?
  check "two runs together, round $round: one converts" test $((ca * cb)) -eq 0
  for n in 1 2; do
    [ -s "$work/err$n" ] && check "two runs together, round $round: the other says why" \
      grep -qxF "towerwise: another run of towerwise is converting in $keep; nothing was changed" "$work/err$n"
  done
  check "two runs together, round $round: the database is whole" \
    test $(( $(stat -c %s "$keep/Data/FrqData0D.bin") % 348 )) -eq 0
done
check "no temporary file is left after runs together" test -z "$(find "$keep" -name '*.tmp*' -o -name '*.switch')"

finish
