#!/usr/bin/env bash
# A remittance without a display: "quelvora remessa" creates one on the demo's adding-rules account,
# fills it by batch and then with every unsent instruction, refuses an unknown title kind with the
# dialog's message, shows its rows, empties it, fills it again; "gerar-remessa" refuses it while an
# instruction has no bank code, and writes its file, named by the account's rule, once it has none.
set -euo pipefail
q="$1"
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
db="$d/erp.db"
"$q" demo-db --db "$db" >/dev/null
k=$("$q" remessa criar --db "$db" --conta 0033333 2>/dev/null)
espera() { [ "$1" = "$2" ] || { echo "esperava '$2', veio '$1'"; exit 1; }; }
linhas() { "$q" remessa mostrar --db "$db" --remessa "$k" --formato csv 2>/dev/null | tail -n +2 | wc -l; }
espera "$("$q" remessa adicionar --db "$db" --remessa "$k" --modo bordero --bordero 501 2>/dev/null)" "2 instruções adicionadas"
espera "$("$q" remessa adicionar --db "$db" --remessa "$k" --modo todas 2>/dev/null)" "13 instruções adicionadas"
espera "$(linhas)" 15
if "$q" remessa adicionar --db "$db" --remessa "$k" --modo todas --especie XX 2>"$d/erro.txt" >/dev/null; then
    echo "a espécie inexistente foi aceita"; exit 1
fi
grep -q "Espécie inexistente !" "$d/erro.txt"
"$q" remessa remover --db "$db" --remessa "$k" --todas sim 2>/dev/null
espera "$(linhas)" 0
"$q" remessa adicionar --db "$db" --remessa "$k" --modo todas >/dev/null 2>&1
if "$q" gerar-remessa --db "$db" --remessa "$k" --saida "$d/CR.REM" 2>"$d/erro.txt" >/dev/null; then
    echo "a remessa com instrução sem código do banco foi gerada"; exit 1
fi
grep -q "^42-Instrução especial" "$d/erro.txt"
[ ! -e "$d/CR.REM" ] || { echo "a remessa recusada deixou arquivo"; exit 1; }
"$q" remessa remover --db "$db" --remessa "$k" --todas sim 2>/dev/null
"$q" remessa adicionar --db "$db" --remessa "$k" --modo bordero --bordero 501 >/dev/null 2>&1
arquivo=$("$q" gerar-remessa --db "$db" --remessa "$k" --pasta "$d" 2>/dev/null | cut -d' ' -f1)
[ -s "$arquivo" ] || { echo "o arquivo da remessa não foi gerado"; exit 1; }
echo "remessa $k: criada, preenchida, esvaziada, recusada e gerada ($arquivo, $(wc -l < "$arquivo") linhas)"
