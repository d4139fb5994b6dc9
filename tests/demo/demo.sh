#!/usr/bin/env bash
# The main job on a fresh folder: one file per demo account whose writer is registered, each line
# of its layout's length and ended by CR LF; the CNAB 240 account's file has 240-character lines.
set -eu
quelvora=$1
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
"$quelvora" demo --pasta "$pasta/demo" > "$pasta/saida.txt"
cat "$pasta/saida.txt"
arquivos=$(grep -c '\.REM ' "$pasta/saida.txt")
[ "$arquivos" -ge 6 ] || { echo "esperava ao menos 6 arquivos, vieram $arquivos"; exit 1; }
for f in "$pasta"/demo/*.REM; do
    tamanhos=$(tr -d '\n' < "$f" | tr '\r' '\n' | awk '{print length($0)}' | sort -u | tr '\n' ' ')
    case "$(basename "$f")" in
        CN*) [ "$tamanhos" = "240 " ] || { echo "$f: linhas de $tamanhos"; exit 1; } ;;
        *) for t in $tamanhos; do [ "$t" = 400 ] || [ "$t" = 444 ] || { echo "$f: linha de $t"; exit 1; }; done ;;
    esac
    [ "$(tail -c 2 "$f" | od -An -c | tr -d ' ')" = '\r\n' ] || { echo "$f: sem CR LF no fim"; exit 1; }
done
