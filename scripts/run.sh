#!/usr/bin/env bash
# Sets everything up and starts the program on the embedded database Vesk.fdb
# in the current folder (created on the first start).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
bash "$ROOT/scripts/setup.sh"
bash "$ROOT/scripts/build.sh"
# The covering letter of the contract notifications is made from this template beside the data.
[ -e UTD.TXT ] || cp "$ROOT/declarations/templates/UTD.TXT" UTD.TXT
exec "${VESK_BUILD_DIR:-$ROOT/build}/app/vesk" "$@"
