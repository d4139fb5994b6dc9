#!/usr/bin/env bash
# A host built apart from the library writes a Bradesco remittance through libquelvora.so from a
# demo ERP database; the command-line tool writes the same remittance from the rows the host gave
# the writer; the two files must be byte for byte the same.
set -euo pipefail
hospedeiro=$1 biblioteca=$2 quelvora=$3
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
export QUELVORA_CONFIG=/nonexistent/quelvora.conf
"$quelvora" demo-db --db "$pasta/erp.db" --titulos 50 >/dev/null
"$hospedeiro" "$biblioteca" "$pasta/erp.db" "$pasta/hospedeiro.rem" "$pasta/contexto.json"
"$quelvora" escrever --escritor ex_gera_remessa_cobranca_bradesco --contexto "$pasta/contexto.json" \
    --saida "$pasta/ferramenta.rem" >/dev/null
test "$(wc -l < "$pasta/hospedeiro.rem")" -eq 52
cmp "$pasta/hospedeiro.rem" "$pasta/ferramenta.rem"
echo "arquivos idênticos: $(wc -c < "$pasta/hospedeiro.rem") bytes"
