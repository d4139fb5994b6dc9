#!/usr/bin/env bash
# Benchmark of "quelvora inspecionar" (JSON and table) and "quelvora validar" over a remittance of
# N lines (1,000,000 by default) made from the golden Bradesco remittance. Each command's output
# goes to /dev/null; prints the wall time, the lines per second and the peak memory of each, and
# the lines per second as a ratio to the goal (200,000 lines/s).
#
#   bench/inspecao.sh [N] [folder]       (run from the repository, after the build)
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-1000000}
pasta=${2:-build/bench-inspecao}
quelvora=build/bin/quelvora
command -v /usr/bin/time >/dev/null || { echo "instale o pacote time (/usr/bin/time)" >&2; exit 1; }
mkdir -p "$pasta"
arquivo="$pasta/remessa_$n.rem"
[ -f "$arquivo" ] || python3 bench/gera_remessa_grande.py \
    tests/golden/ex_gera_remessa_cobranca_bradesco/titulos/esperado.rem "$arquivo" "$n"
mede() {  # nome, comando...
    local nome=$1
    shift
    /usr/bin/time -v "$@" >/dev/null 2>"$pasta/tempo" || true
    local s kb
    s=$(awk -F': ' '/Elapsed \(wall clock\)/ {n = split($2, p, ":"); t = 0; for (i = 1; i <= n; i++) t = t * 60 + p[i]; print t}' "$pasta/tempo")
    kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$pasta/tempo")
    awk -v nome="$nome" -v n="$n" -v s="$s" -v kb="$kb" 'BEGIN {
        printf "%-22s %8.2f s  %10.0f linhas/s (%.2f da meta)  pico %6.1f MB\n", nome, s, n / s, n / s / 200000, kb / 1024 }'
}
mede "inspecionar json" "$quelvora" inspecionar "$arquivo" --formato json
mede "inspecionar tabela" "$quelvora" inspecionar "$arquivo"
mede "validar" "$quelvora" validar "$arquivo"
