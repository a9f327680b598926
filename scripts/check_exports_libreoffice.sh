#!/usr/bin/env bash
# Opens the program's exports in a real spreadsheet program, LibreOffice Calc without a
# display, and checks what it reads: amounts as numbers, dates as dates, a tab number
# "0012" as text. Not part of the test run (the office suite is large): run it by hand
# after a build. Installs libreoffice-calc-nogui when it is missing.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${VESK_BUILD_DIR:-$ROOT/build}"
if ! command -v soffice >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends libreoffice-calc-nogui >/dev/null
fi
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
VESK_EXPORT_SAMPLES="$OUT" QT_QPA_PLATFORM=offscreen "$BUILD/tests/test_ui_exports" >/dev/null
cd "$OUT"
export HOME="$OUT"   # the office suite's profile goes here
convert() {  # file, import filter or "" -> fods/<file>.fods
  local opts=(--headless --convert-to fods --outdir fods)
  [[ -n $2 ]] && opts+=("--infilter=$2")
  soffice "${opts[@]}" "$1" >/dev/null 2>&1
  mv "fods/${1%.*}.fods" "fods/$1.fods"
}
convert grid.xlsx ""
convert grid.xml "MS Excel 2003 XML"
convert grid.csv "CSV:44,34,76,1"
convert grid.html "calc_HTML_WebQuery"
convert r.xlsx ""
python3 - fods/*.fods <<'PY'
import sys, xml.etree.ElementTree as ET
T = '{urn:oasis:names:tc:opendocument:xmlns:table:1.0}'
O = '{urn:oasis:names:tc:opendocument:xmlns:office:1.0}'
X = '{urn:oasis:names:tc:opendocument:xmlns:text:1.0}'
failed = 0
for path in sys.argv[1:]:
    cells = []
    for cell in ET.parse(path).getroot().iter(T + 'table-cell'):
        text = ''.join(''.join(p.itertext()) for p in cell.iter(X + 'p'))
        cells.append((cell.get(O + 'value-type'), cell.get(O + 'value') or cell.get(O + 'date-value') or '', text))
    name = path.split('/')[-1][:-5]
    # What must be there: (type, value, shown text or None)
    checks = [('float', '1234.5', None)]
    if name.startswith('grid'):
        checks += [('float', '-12.3', None), ('string', '', '0012')]
        if not name.endswith(('.csv', '.html')): checks.append(('date', '2026-01-31', None))
    for kind, value, text in checks:
        ok = any(c[0] == kind and c[1].startswith(value) and (text is None or c[2] == text) for c in cells)
        print(('ok  ' if ok else 'FAIL') + f' {name}: {kind} {value or text}')
        failed += not ok
sys.exit(1 if failed else 0)
PY
