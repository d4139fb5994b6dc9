#!/usr/bin/env bash
# Runs "quelvora escrever" on every golden case: the file must equal esperado.rem byte for byte,
# or the command must fail with the message of erro.txt and leave no file behind.
set -u
quelvora=$1
raiz=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
falhas=0
casos=0
for caso in "$raiz"/*/*/; do
    caso=${caso%/}
    escritor=$(basename "$(dirname "$caso")")
    saida="$tmp/saida.rem"
    rm -f "$saida"
    casos=$((casos + 1))
    if [ -f "$caso/esperado.rem" ]; then
        if ! "$quelvora" escrever --escritor "$escritor" --contexto "$caso/contexto.json" --saida "$saida" >/dev/null 2>"$tmp/err"; then
            echo "FALHOU $caso: $(cat "$tmp/err")"; falhas=$((falhas + 1)); continue
        fi
        if ! cmp -s "$saida" "$caso/esperado.rem"; then
            echo "DIFERENTE $caso"; diff <(iconv -f cp1252 -t utf-8 "$caso/esperado.rem") <(iconv -f cp1252 -t utf-8 "$saida") | head -20
            falhas=$((falhas + 1))
        fi
    else
        if "$quelvora" escrever --escritor "$escritor" --contexto "$caso/contexto.json" --saida "$saida" >/dev/null 2>"$tmp/err"; then
            echo "DEVERIA FALHAR $caso"; falhas=$((falhas + 1)); continue
        fi
        if [ "$(cat "$tmp/err")" != "$(cat "$caso/erro.txt")" ]; then
            echo "MENSAGEM $caso: $(cat "$tmp/err")"; falhas=$((falhas + 1))
        fi
        if [ -e "$saida" ] || [ -n "$(ls -A "$tmp" | grep -v '^err$')" ]; then
            echo "SOBROU ARQUIVO $caso"; falhas=$((falhas + 1))
        fi
    fi
done
echo "$casos casos, $falhas falhas"
[ "$falhas" -eq 0 ] && [ "$casos" -gt 0 ]
