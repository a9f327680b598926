#!/usr/bin/env bash
# Sets everything up, builds, starts a Firebird server on loopback for the
# multi-user tests and runs the whole test suite. Ends with ctest's summary.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${VESK_BUILD_DIR:-$ROOT/build}"
bash "$ROOT/scripts/setup.sh"
bash "$ROOT/scripts/build.sh"

# A server that is already running (a developer's) is used and left running.
started_server=0
if ! bash "$ROOT/scripts/fbserver.sh" running; then
  bash "$ROOT/scripts/fbserver.sh" start
  started_server=1
fi
stop_server() { if [[ $started_server == 1 ]]; then bash "$ROOT/scripts/fbserver.sh" stop; fi; }
trap stop_server EXIT
export VESK_TEST_SERVER=127.0.0.1
export VESK_SERVER_PASSWORD="${VESK_SERVER_PASSWORD:-masterkey}"

cd "$BUILD"
ctest --output-on-failure --parallel "$(nproc)" "$@"
# VESK_TEST_EACH_ALONE=1 also runs every test function on its own (a slower check that
# no test leans on another's leftovers).
if [[ ${VESK_TEST_EACH_ALONE:-0} == 1 ]]; then
  VESK_BUILD_DIR="$BUILD" bash "$ROOT/scripts/test_each_alone.sh"
fi
