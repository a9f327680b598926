#!/usr/bin/env bash
# Sets everything up, builds, starts a Firebird server on loopback for the
# multi-user tests and runs the whole test suite. Ends with ctest's summary.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${VESK_BUILD_DIR:-$ROOT/build}"
bash "$ROOT/scripts/setup.sh"
bash "$ROOT/scripts/build.sh"

started_server=0
if bash "$ROOT/scripts/fbserver.sh" start; then
  started_server=1
  export VESK_TEST_SERVER=127.0.0.1
  export VESK_SERVER_PASSWORD="${VESK_SERVER_PASSWORD:-masterkey}"
fi
trap '[[ $started_server == 1 ]] && bash "$ROOT/scripts/fbserver.sh" stop' EXIT

cd "$BUILD"
ctest --output-on-failure --parallel "$(nproc)" "$@"
