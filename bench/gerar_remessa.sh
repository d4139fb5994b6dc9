#!/usr/bin/env bash
# Benchmark of a whole generation: "quelvora gerar-remessa" for a remittance of N titles (100,000 by
# default) in a demo ERP database made with --titulos N, end to end (session, title query, writer,
# file), timed with /usr/bin/time -v. The remittance is created for the run on the main Bradesco
# account and filled with its pending instructions; its key is the one "remessa criar" answers, and
# the run stops unless it received the N titles and the file has their N + 2 lines. Prints the wall
# time, the CPU time and the peak memory, and each as a ratio to its goal (2 s, 100 MB).
#
#   bench/gerar_remessa.sh [N] [folder]       (run from the repository, after the build)
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-100000}
pasta=${2:-build/bench-gerar-remessa}
quelvora=build/bin/quelvora
command -v /usr/bin/time >/dev/null || { echo "instale o pacote time (/usr/bin/time)" >&2; exit 1; }
rm -rf "$pasta"
mkdir -p "$pasta"
"$quelvora" demo-db --db "$pasta/erp.db" --titulos "$n"
# A new remittance of the main Bradesco account, filled with its N pending instructions.
remessa=$("$quelvora" remessa criar --db "$pasta/erp.db" --conta 0012345 2>/dev/null | tail -1)
[[ "$remessa" =~ ^[0-9]+$ ]] || { echo "a remessa não foi criada (resposta: \"$remessa\")" >&2; exit 1; }
adicionadas=$("$quelvora" remessa adicionar --db "$pasta/erp.db" --remessa "$remessa" --modo todas 2>/dev/null | grep -o '^[0-9]*')
[ "${adicionadas:-0}" -eq "$n" ] || { echo "a remessa $remessa recebeu ${adicionadas:-0} instruções, esperadas $n" >&2; exit 1; }
/usr/bin/time -v -o "$pasta/tempo.txt" \
    "$quelvora" gerar-remessa --db "$pasta/erp.db" --remessa "$remessa" --saida "$pasta/bench.rem"
linhas=$(wc -l < "$pasta/bench.rem")
echo "remessa $remessa, linhas do arquivo: $linhas"
[ "$linhas" -eq $((n + 2)) ] || { echo "o arquivo deveria ter $((n + 2)) linhas" >&2; exit 1; }
grep -E "Elapsed \(wall clock\)|User time|System time|Maximum resident set size" "$pasta/tempo.txt"
awk -F': ' '
    /Elapsed/ { k = split($2, t, ":"); s = 0; for (i = 1; i <= k; ++i) s = s * 60 + t[i] }
    /User time/ { u = $2 } /System time/ { y = $2 } /Maximum resident/ { kb = $2 }
    END { printf "tempo %.2f s (%.2fx a meta de 2 s), CPU %.2f s (%.2fx), memória %.1f MB (%.2fx a meta de 100 MB)\n",
                 s, s / 2, u + y, (u + y) / 2, kb / 1024, kb / 1024 / 100 }' "$pasta/tempo.txt"
