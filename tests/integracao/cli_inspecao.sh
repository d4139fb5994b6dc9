#!/usr/bin/env bash
# quelvora inspecionar and quelvora validar as a user runs them: exit codes, the problem lines on
# standard output, the JSON of one line, and the messages for a missing file or a wrong option.
set -u
quelvora="$1"
golden="$2"
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
falhas=0
confere() {  # descrição, condição
    if eval "$2"; then echo "ok: $1"; else echo "FALHOU: $1"; falhas=$((falhas + 1)); fi
}

bradesco="$golden/ex_gera_remessa_cobranca_bradesco/titulos/esperado.rem"
santander="$golden/ex_gera_remessa_cobranca_santander/titulos/esperado.rem"
"$quelvora" validar "$santander" >"$d/saida" 2>"$d/erro"
confere "remessa dourada sem problemas (saída 0)" '[ $? -eq 0 ] && [ ! -s "$d/saida" ]'

# The Bradesco golden's made-up nosso número: its check digit is not the bank's.
"$quelvora" validar "$bradesco" >"$d/saida" 2>"$d/erro"
rc=$?
confere "dígito do nosso número relatado" \
    '[ $rc -eq 1 ] && [ $(wc -l <"$d/saida") -eq 1 ] && grep -q "^linha 2, posições 071-082, campo nosso número: dígito do nosso número não confere" "$d/saida"'

# Letters in the title's value of the second line (position 130).
python3 - "$bradesco" "$d/quebrado.rem" <<'PY'
import sys
b = bytearray(open(sys.argv[1], 'rb').read())
i = b.index(b'\r\n') + 2 + 129
b[i] = ord('A')
open(sys.argv[2], 'wb').write(b)
PY
"$quelvora" validar "$d/quebrado.rem" >"$d/saida" 2>"$d/erro"
rc=$?
confere "remessa quebrada sai com 1" '[ $rc -eq 1 ]'
confere "uma linha por problema, com linha, posições e campo" \
    'grep -qx "linha 2, posições 127-139, campo VALOR: letras ou brancos em campo numérico" "$d/saida"'

"$quelvora" inspecionar "$bradesco" --linha 2 --formato json >"$d/json" 2>"$d/erro"
confere "inspecionar em JSON mostra o valor em reais" 'grep -q "\"valor\":\"R\$ 1.520,50\"" "$d/json"'
confere "inspecionar em JSON mostra só a linha pedida" '[ $(wc -l <"$d/json") -eq 1 ]'

# Every line's object is JSON, the plain lines (written straight) as the marked ones (escaped).
"$quelvora" inspecionar "$bradesco" --formato json >"$d/todas.json" 2>"$d/erro"
confere "inspecionar em JSON: uma linha JSON válida por registro" \
    'python3 -c "import json, sys; [json.loads(l) for l in open(sys.argv[1])]" "$d/todas.json" && [ $(wc -l <"$d/todas.json") -eq 5 ]'

"$quelvora" inspecionar "$bradesco" --linha 3 >"$d/tabela" 2>"$d/erro"
confere "inspecionar em tabela nomeia o layout" 'grep -q "^Layout: ex_gera_remessa_cobranca_bradesco" "$d/tabela"'

"$quelvora" validar "$d/nao_existe.rem" >"$d/saida" 2>"$d/erro"
rc=$?
confere "arquivo ausente: mensagem em português e saída 1" \
    '[ $rc -eq 1 ] && grep -q "não existe" "$d/erro"'

"$quelvora" inspecionar "$bradesco" --desconhecida x >"$d/saida" 2>"$d/erro"
rc=$?
confere "opção desconhecida: uso e saída 2" '[ $rc -eq 2 ] && grep -q "opção desconhecida" "$d/erro"'

exit $falhas
