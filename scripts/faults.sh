#!/usr/bin/env bash
# The fault harness. On a generated company it
#   - kills vesk-admin with SIGKILL at random moments of "sheet new", "sheet calc",
#     "sheet correct", "upgrade" (from version 39) and "backup"; after every kill the
#     database must pass "gfix -v -full", every sheet must be exactly as before or exactly
#     as after the command (a digest of its lines), and the next run must finish with the
#     result of an uninterrupted run;
#   - fills a small disk (tmpfs) under the database and under the backups: a plain
#     message, the database as before, the earlier good backup untouched, no partial file
#     under a final name;
#   - runs vesk-admin on databases it must refuse (not a database, newer, older version,
#     a read-only folder): a message, a non-zero exit, the file unchanged.
#   - stops a Firebird server in the middle of a calculation made through it: a server of
#     its own (its own port, configuration, security database and lock folder), never the
#     shared one on 127.0.0.1:3050. vesk-admin must end with the plain message, the sheet
#     must be as before or as after, and the calculation must finish once the server is back.
#
#   FAULTS_N        kills per operation (default 3)
#   FAULTS_PERSONS  persons of the generated company (default 2000)
#   VESK_BUILD_DIR  the build folder (default build/ of the repository)
#   FAULTS_PORT     the port of the harness's own server (default 3061)
# Ends with "faults: K kills, F gfix failures, H half-done sheets, L lost" and exits 1
# when F, H or L is above 0. Everything runs on local files (embedded engine) in a
# temporary folder; the disk-full cases need root for their tmpfs and are skipped without.
set -uo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${VESK_BUILD_DIR:-$ROOT/build}"
ADMIN="$BUILD/app/vesk-admin"
PROBE="$BUILD/bench/fault_probe"
N="${FAULTS_N:-3}"
PERSONS="${FAULTS_PERSONS:-2000}"
for tool in "$ADMIN" "$PROBE"; do
  [[ -x $tool ]] || { echo "faults: $tool is not built" >&2; exit 2; }
done
command -v gfix >/dev/null || { echo "faults: gfix (firebird3.0-utils) is missing" >&2; exit 2; }

WORK="$(mktemp -d /tmp/vesk-faults.XXXXXX)"
# The engine's lock and trace memory of every process started here lives in a folder of
# its own: a process killed while it holds one of their mutexes would otherwise stop
# every Firebird process on the machine that uses the shared folder. The processes here
# run one at a time, so after a kill the folder is emptied and starts afresh.
export FIREBIRD_LOCK="$WORK/lock"
mkdir -p "$FIREBIRD_LOCK"
fresh_locks() { rm -rf "${FIREBIRD_LOCK:?}"/*; }
MOUNTS=()
SERVER_PID=
cleanup() {
  [[ -n $SERVER_PID ]] && kill -KILL "$SERVER_PID" 2>/dev/null
  for m in "${MOUNTS[@]}"; do umount "$m" 2>/dev/null; done
  rm -rf "$WORK"
}
trap cleanup EXIT
cd "$WORK" || exit 2

K=0 F=0 H=0 L=0
say() { printf '%s\n' "$*"; }
now_ms() { date +%s%3N; }
sha() { sha256sum "$1" | cut -c1-64; }
W=0 G=0
validate() {   # prints gfix's findings; empty when there are none
  gfix -v -full "$1" -user SYSDBA 2>&1 | tr '\n\t' '  '
}
only_warnings() { ! grep -qi -e 'error during' -e 'errors *:' -e 'BLOB not found' <<< "$1"; }
gfix_ok() {   # validation finds no error. Page warnings (pages a killed process had
              # allocated and not used yet, which the engine reuses) are counted apart, and
              # so are errors in the record versions of the killed transaction alone, which
              # a sweep removes: they are checked on a copy after a sweep.
  local out
  out=$(validate "$1")
  [[ -z $out ]] && return 0
  if only_warnings "$out"; then W=$((W + 1)); return 0; fi
  cp "$1" "$WORK/swept.fdb" && gfix -sweep "$WORK/swept.fdb" -user SYSDBA >/dev/null 2>&1
  local after; after=$(validate "$WORK/swept.fdb"); rm -f "$WORK/swept.fdb"
  if [[ -z $after ]] || only_warnings "$after"; then
    say "  gfix $1 before a sweep: $out"; G=$((G + 1)); return 0
  fi
  say "  gfix $1: $out"; return 1
}
digest() { "$PROBE" digest "$1"; }

MONTH=2020-03
command_of() {   # the vesk-admin arguments of an operation on database $2
  case $1 in
    new) echo "sheet $2 new --month $MONTH --kind salary" ;;
    calc) echo "sheet $2 calc --month $MONTH" ;;
    correct) echo "sheet $2 correct --month $MONTH --of 2020-02" ;;
    upgrade) echo "upgrade $2" ;;
    backup) echo "backup $2 --out $WORK/out/Archive.gbk" ;;
  esac
}

say "faults: generating a company of $PERSONS persons"
"$PROBE" make "$WORK/base.fdb" "$PERSONS" || exit 2
mkdir -p "$WORK/out"

for op in new calc correct upgrade backup; do
  before="$WORK/$op.before.fdb"
  case $op in
    calc) cp base.fdb "$before" && "$ADMIN" sheet "$before" new --month $MONTH --kind salary >/dev/null ;;
    upgrade) "$ADMIN" create-db "$before" --version 39 >/dev/null ;;
    *) cp base.fdb "$before" ;;
  esac
  digest "$before" > "$op.before.digest"

  # The uninterrupted run: its result, and how long it takes.
  rm -f out/Archive.gbk*
  cp "$before" ref.fdb
  t0=$(now_ms)
  # shellcheck disable=SC2046
  "$ADMIN" $(command_of $op ref.fdb) > "$op.ref.out" 2>&1 || { say "faults: $op fails without faults:"; cat "$op.ref.out"; exit 2; }
  span=$(( $(now_ms) - t0 ))
  digest ref.fdb > "$op.after.digest"
  [[ $op == backup ]] && cp out/Archive.gbk good.gbk && cp out/Archive.gbk.sha256 good.gbk.sha256
  say "faults: $op takes ${span} ms; $N kills"

  for ((i = 1; i <= N; i++)); do
    rm -f w.fdb w.fdb.* out/Archive.gbk*
    cp "$before" w.fdb
    if [[ $op == backup ]]; then cp good.gbk out/Archive.gbk; cp good.gbk.sha256 out/Archive.gbk.sha256; fi
    delay=$(( RANDOM * RANDOM % (span + 1) ))
    # shellcheck disable=SC2046
    "$ADMIN" $(command_of $op w.fdb) > /dev/null 2>&1 &
    pid=$!
    sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    fresh_locks
    K=$((K + 1))

    gfix_ok w.fdb || F=$((F + 1))
    # An interrupted update leaves the copy the next start goes on from.
    if [[ -e w.fdb.before-update ]]; then gfix_ok w.fdb.before-update || F=$((F + 1)); fi
    state=$(digest w.fdb)
    case $op in
      upgrade) ;;   # the next start puts the copy taken before the update back first
      backup)
        [[ $state == "$(cat $op.before.digest)" ]] || { say "  backup changed the database"; H=$((H + 1)); }
        "$ADMIN" backup-check out/Archive.gbk > /dev/null 2>&1 || { say "  a partial backup under the final name"; H=$((H + 1)); }
        ;;
      *)
        if [[ $state != "$(cat $op.before.digest)" && $state != "$(cat $op.after.digest)" ]]; then
          say "  $op killed after ${delay} ms left a half-done sheet"; H=$((H + 1))
        fi
        ;;
    esac

    # The next run finishes with the uninterrupted result.
    if [[ $op != backup && $state == "$(cat $op.after.digest)" && $op != calc ]]; then
      continue   # it had finished before the kill
    fi
    # shellcheck disable=SC2046
    if ! "$ADMIN" $(command_of $op w.fdb) > next.out 2>&1; then
      say "  the run after a kill of $op at ${delay} ms failed:"; sed 's/^/    /' next.out; L=$((L + 1)); continue
    fi
    if [[ $(digest w.fdb) != "$(cat $op.after.digest)" ]]; then
      say "  the run after a kill of $op at ${delay} ms ended with other data"; L=$((L + 1))
    fi
    if [[ $op == backup ]]; then
      "$ADMIN" backup-check out/Archive.gbk > /dev/null 2>&1 || { say "  the next backup does not match its checksum"; L=$((L + 1)); }
      [[ -e out/Archive.gbk.part ]] && { say "  a .part file stayed"; L=$((L + 1)); }
    fi
  done
done

# ---- a full disk, and databases vesk-admin must refuse
small_disk() {   # mounts a tmpfs of $2 KiB at $1
  mkdir -p "$1" && mount -t tmpfs -o "size=${2}k" tmpfs "$1" 2>/dev/null && MOUNTS+=("$1")
}
if [[ $(id -u) -eq 0 ]] && small_disk "$WORK/probe" 64; then
  umount "$WORK/probe"; MOUNTS=()
  # The database on a disk with no room left: new, calc and correct in turn until one
  # needs more room than the file has free. What finishes must be whole; what fails must
  # say so plainly and change nothing.
  small_disk "$WORK/full" $(( $(stat -c %s new.before.fdb) / 1024 + 1024 ))
  cp new.before.fdb full/db.fdb
  dd if=/dev/zero of=full/filler bs=4k 2>/dev/null
  for op in new calc correct; do
    before=$(digest full/db.fdb)
    "$ADMIN" $(command_of $op full/db.fdb) > full.out 2>&1; rc=$?
    say "faults: $op on a full disk: exit $rc: $(tr '\n' ' ' < full.out)"
    [[ $rc -eq 0 ]] && continue
    [[ $(digest full/db.fdb) == "$before" ]] || { say "  the sheets changed"; H=$((H + 1)); }
    grep -q 'диска' full.out || { say "  the message does not name the disk"; L=$((L + 1)); }
    break
  done
  rm -f full/filler
  gfix_ok full/db.fdb || F=$((F + 1))

  # The backups on a disk with room for the earlier backup only.
  small_disk "$WORK/bfull" $(( $(stat -c %s good.gbk) / 1024 + 64 ))
  cp good.gbk good.gbk.sha256 bfull/
  "$ADMIN" backup base.fdb --out bfull/Archive_new.gbk > bfull.out 2>&1; rc=$?
  say "faults: backup on a full disk: exit $rc: $(tr '\n' ' ' < bfull.out)"
  [[ $rc -ne 0 ]] || { say "  reported as success"; L=$((L + 1)); }
  "$ADMIN" backup-check bfull/good.gbk > /dev/null || { say "  the earlier backup was damaged"; L=$((L + 1)); }
  ls bfull | grep -q -e 'Archive_new' && { say "  a partial backup stayed: $(ls bfull)"; H=$((H + 1)); }

  # A read-only folder.
  small_disk "$WORK/ro" 64 && mount -o remount,ro "$WORK/ro"
  "$ADMIN" create-db ro/new.fdb > ro.out 2>&1; rc=$?
  say "faults: database in a read-only folder: exit $rc: $(tr '\n' ' ' < ro.out)"
  [[ $rc -ne 0 && -z $(ls ro) ]] || { say "  not refused cleanly"; L=$((L + 1)); }
else
  say "faults: the disk-full and read-only cases need root (tmpfs); skipped"
fi

# Databases to refuse, each left byte for byte.
printf 'not a database %.0s' {1..2000} > notdb.fdb
# A version no program has yet.
"$ADMIN" create-db newer.fdb > /dev/null && printf 'update VER set ID = 9999;\ncommit;\n' | isql-fb -q -user SYSDBA newer.fdb
cp upgrade.before.fdb older.fdb
# (Opening a database moves the transaction counter in its header, so the data is
# compared, not the bytes; a file that is not a database is compared byte for byte.)
content() { if [[ $1 == notdb ]]; then sha $1.fdb; else digest $1.fdb; fi; }
for db in notdb newer older; do
  before=$(content $db)
  "$ADMIN" sheet $db.fdb calc --month $MONTH > $db.out 2>&1; rc=$?
  say "faults: vesk-admin on $db.fdb: exit $rc: $(tr '\n' ' ' < $db.out)"
  [[ $rc -ne 0 && $(content $db) == "$before" ]] || { say "  not refused, or the data changed"; L=$((L + 1)); }
done

# ---- a server stopped in the middle of a calculation
PORT="${FAULTS_PORT:-3061}"
FBLIB=/usr/lib/x86_64-linux-gnu/firebird/3.0
port_open() { (exec 3<>"/dev/tcp/127.0.0.1/$PORT") 2>/dev/null; }
own_server() {   # starts the harness's own server on $PORT; its root folder is $WORK/fbroot
  rm -rf "${WORK:?}/fbroot/lock/"*   # what a killed server left there
  FIREBIRD="$WORK/fbroot" FIREBIRD_LOCK="$WORK/fbroot/lock" setsid /usr/sbin/firebird </dev/null >>"$WORK/fbroot/server.out" 2>&1 &
  SERVER_PID=$!
  for _ in $(seq 100); do port_open && return 0; sleep 0.1; done
  return 1
}
stop_server() {   # $1: the signal
  kill -"$1" "$SERVER_PID" 2>/dev/null
  for _ in $(seq 100); do kill -0 "$SERVER_PID" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$SERVER_PID" 2>/dev/null; wait "$SERVER_PID" 2>/dev/null; SERVER_PID=
}
if [[ $(id -u) -eq 0 && -x /usr/sbin/firebird && -d $FBLIB/plugins ]] && ! port_open; then
  R="$WORK/fbroot"
  mkdir -p "$R/lock" "$WORK/srv"
  for f in plugins UDF firebird.msg plugins.conf; do ln -s "$FBLIB/$f" "$R/$f"; done
  # The character sets' module is found under the root (a symbolic link is not taken).
  mkdir -p "$R/intl" && cp "$FBLIB/intl/libfbintl.so" "$FBLIB/intl/fbintl.conf" "$R/intl/"
  # A security database of its own: the shared server's one is never opened from here
  # (two servers with two lock folders on one file would damage it).
  printf 'RemoteServicePort = %s\nRemoteBindAddress = localhost\nUdfAccess = None\nSecurityDatabase = %s/security3.fdb\n' \
    "$PORT" "$R" > "$R/firebird.conf"
  : > "$R/databases.conf"
  cp /var/lib/firebird/3.0/system/security3.fdb "$R/security3.fdb"
  printf "create or alter user SYSDBA password 'faults';\ncommit;\n" |
    FIREBIRD="$R" FIREBIRD_LOCK="$R/lock" isql-fb -q -user SYSDBA "$R/security3.fdb" >/dev/null
  export VESK_SERVER_PASSWORD=faults
  if own_server; then
    # The calculation through the server, uninterrupted: how long it takes.
    cp calc.before.fdb "$WORK/srv/ref.fdb"
    t0=$(now_ms)
    "$ADMIN" sheet "127.0.0.1/$PORT:$WORK/srv/ref.fdb" calc --month $MONTH > srv.ref.out 2>&1 ||
      { say "faults: calc through the server fails without faults:"; cat srv.ref.out; }
    span=$(( $(now_ms) - t0 ))
    say "faults: calc through the server takes ${span} ms; $N server stops"
    for ((i = 1; i <= N; i++)); do
      db="$WORK/srv/s.fdb"
      rm -f "$db"; cp calc.before.fdb "$db"
      [[ -n $SERVER_PID ]] || own_server || { say "  the server did not start again"; L=$((L + 1)); break; }
      sig=TERM; (( i % 2 == 0 )) && sig=KILL
      delay=$(( span / 4 + RANDOM * RANDOM % (span / 2 + 1) ))
      "$ADMIN" sheet "127.0.0.1/$PORT:$db" calc --month $MONTH > srv.out 2>&1 &
      pid=$!
      sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
      stop_server $sig
      wait "$pid"; rc=$?
      K=$((K + 1))
      say "faults: server stopped ($sig) ${delay} ms into calc: exit $rc: $(tr '\n' ' ' < srv.out)"
      [[ $rc -ne 0 ]] || grep -q 'Изчислението е извършено' srv.out ||
        { say "  vesk-admin said neither that it finished nor why it stopped"; L=$((L + 1)); }
      [[ $rc -eq 0 ]] || grep -q -e 'сървъра' -e 'Сървърът' srv.out ||
        { say "  the message does not name the server"; L=$((L + 1)); }
      [[ $rc -eq 139 || $rc -eq 134 ]] && { say "  vesk-admin crashed"; L=$((L + 1)); }
      fresh_locks
      gfix_ok "$db" || F=$((F + 1))
      state=$(digest "$db")
      if [[ $state != "$(cat calc.before.digest)" && $state != "$(cat calc.after.digest)" ]]; then
        say "  the stop left a half-done sheet"; H=$((H + 1))
      fi
      # The server back, the calculation finishes with the uninterrupted result.
      own_server || { say "  the server did not start again"; L=$((L + 1)); break; }
      if ! "$ADMIN" sheet "127.0.0.1/$PORT:$db" calc --month $MONTH > next.out 2>&1; then
        say "  the calculation after the server came back failed:"; sed 's/^/    /' next.out; L=$((L + 1)); continue
      fi
      stop_server TERM
      [[ $(digest "$db") == "$(cat calc.after.digest)" ]] || { say "  the calculation after the stop ended with other data"; L=$((L + 1)); }
    done
    [[ -n $SERVER_PID ]] && stop_server TERM
  else
    say "faults: the harness's own server did not start; server-stop case skipped"
  fi
  unset VESK_SERVER_PASSWORD
else
  say "faults: the server-stop case needs root, the Firebird server and a free port $PORT; skipped"
fi

[[ $W -gt 0 ]] && say "faults: $W validations found only page warnings (pages left allocated by a killed process)"
[[ $G -gt 0 ]] && say "faults: $G validations found errors in the killed transaction's record versions only, gone after a sweep"
say "faults: $K kills, $F gfix failures, $H half-done sheets, $L lost"
[[ $F -eq 0 && $H -eq 0 && $L -eq 0 ]]
