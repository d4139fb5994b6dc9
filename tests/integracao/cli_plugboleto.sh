#!/usr/bin/env bash
# "quelvora enviar-plugboleto" against the PlugBoleto stand-in on the demo database: a manual
# remittance saves the service's file and takes its state, an automatic one is recorded as sent
# with its local copy (mode 600), and a remittance of another account is refused.
set -euo pipefail
cli=$1
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
export QUELVORA_CONFIG=/nonexistent/quelvora.conf XDG_DATA_HOME=$d/dados
"$cli" demo-db --db "$d/erp.db" --titulos 5 >/dev/null
sql() { python3 -c 'import sqlite3, sys; r = sqlite3.connect(sys.argv[1]).execute(sys.argv[2]).fetchone(); print("" if r is None or r[0] is None else r[0])' "$d/erp.db.zorfa_fin" "$1"; }
chave() { sql "SELECT SEQUENCIAL_REMESSA FROM REMESSA WHERE SEQUENCIAL_CONTA_CORRENTE = $1 AND NUMERO_REMESSA = $2"; }
m=$(chave 780 1); a=$(chave 781 1)
"$cli" enviar-plugboleto --db "$d/erp.db" --remessa "$m" --pasta "$d" --servidor-demo | grep -q "enviada ao PlugBoleto"
ls "$d"/CB*.REM >/dev/null
[ "$(sql "SELECT SITUACAO FROM REMESSA WHERE SEQUENCIAL_REMESSA = $m")" = G ]
"$cli" enviar-plugboleto --db "$d/erp.db" --remessa "$a" --servidor-demo | grep -q "Remessa Automática enviada"
[ "$(sql "SELECT SITUACAO FROM REMESSA WHERE SEQUENCIAL_REMESSA = $a")" = E ]
[ "$(stat -c %a "$d/dados/quelvora/QUELVORARemessaAutomatica.txt")" = 600 ]
outra=$(sql "SELECT MIN(SEQUENCIAL_REMESSA) FROM REMESSA WHERE SEQUENCIAL_CONTA_CORRENTE = 1")
if "$cli" enviar-plugboleto --db "$d/erp.db" --remessa "$outra" --servidor-demo 2>/dev/null; then exit 1; fi
echo ok
