#!/usr/bin/env bash
# Starts or stops a Firebird server on 127.0.0.1:3050 for the multi-user tests.
#   fbserver.sh start   -> sets the SYSDBA password, starts the server, waits for the port
#   fbserver.sh stop    -> stops the server started here
#   fbserver.sh running -> exit status 0 when a server listens on 127.0.0.1:3050
# The server runs as the firebird user; databases it opens must be writable by that user.
set -euo pipefail
PIDFILE=/run/firebird3.0/vesk-test.pid
PASSWORD="${VESK_SERVER_PASSWORD:-masterkey}"

port_open() { (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; }

stop() {
  if [[ -f $PIDFILE ]]; then
    local pid; pid=$(cat "$PIDFILE")
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    rm -f "$PIDFILE"
  fi
}

start() {
  install -d -o firebird -g firebird -m 0770 /run/firebird3.0 /tmp/firebird
  if port_open; then echo "firebird: already listening on 127.0.0.1:3050"; return 0; fi
  # With the server stopped, the security database opens embedded.
  printf "create or alter user SYSDBA password '%s';\ncommit;\n" "$PASSWORD" |
    isql-fb -q -user SYSDBA /var/lib/firebird/3.0/system/security3.fdb >/dev/null
  chown firebird:firebird /var/lib/firebird/3.0/system/security3.fdb
  setpriv --reuid=firebird --regid=firebird --init-groups /usr/sbin/firebird </dev/null >/dev/null 2>&1 &
  echo $! > "$PIDFILE"
  for _ in $(seq 100); do port_open && { echo "firebird: started (pid $(cat $PIDFILE))"; return 0; }; sleep 0.1; done
  echo "firebird: server did not start" >&2
  return 1
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  running) port_open ;;
  *) echo "usage: $0 start|stop|running" >&2; exit 2 ;;
esac
