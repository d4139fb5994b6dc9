#!/usr/bin/env bash
# Benchmark of a whole generation: "quelvora gerar-remessa" for a remittance of N titles (100,000 by
# default) in a demo ERP database made with --titulos N, end to end (session, title query, writer,
# file), timed with /usr/bin/time -v. Prints the wall time, the CPU time and the peak memory.
#
#   bench/gerar_remessa.sh [N] [folder]       (run from the repository, after the build)
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-100000}
pasta=${2:-build/bench-gerar-remessa}
quelvora=build/bin/quelvora
rm -rf "$pasta"
mkdir -p "$pasta"
"$quelvora" demo-db --db "$pasta/erp.db" --titulos "$n"
# A new remittance of the main Bradesco account, filled with its N pending instructions.
remessa=$("$quelvora" remessa criar --db "$pasta/erp.db" --conta 0012345 2>/dev/null)
"$quelvora" remessa adicionar --db "$pasta/erp.db" --remessa "$remessa" --modo todas 2>/dev/null
command -v /usr/bin/time >/dev/null || { echo "instale o pacote time (/usr/bin/time)" >&2; exit 1; }
/usr/bin/time -v -o "$pasta/tempo.txt" \
    "$quelvora" gerar-remessa --db "$pasta/erp.db" --remessa "$remessa" --saida "$pasta/bench.rem"
echo "linhas do arquivo: $(wc -l < "$pasta/bench.rem")"
grep -E "Elapsed \(wall clock\)|User time|System time|Maximum resident set size" "$pasta/tempo.txt"
