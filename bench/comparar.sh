#!/usr/bin/env bash
# End-to-end timings of the reading commands against a baseline loop, in one run on one machine.
# Generated returns (bench/gera_retorno.py: Bradesco CNAB 400 and CNAB 240, every detail the
# settlement of a title of the demo database's main Bradesco account) of each size are read by:
#   base      build/bin/base_ler: reads the file, cuts the same fields, prints the same JSON Lines
#   ler       quelvora ler --formato json (no database)
#   importar  quelvora importar-retorno --formato json on a demo database with as many titles as
#             the largest file has details (the lookups on the embedded database)
# Each is timed with /usr/bin/time; printed: wall seconds, lines per second, peak memory (MB) and
# the time as a multiple of the baseline's. The output goes to /dev/null for all of them.
#
#   bench/comparar.sh [sizes in lines...] (default: 100000 1000000)   run from the repository,
#   after the build (targets quelvora_cli and base_ler); QV_BENCH_PASTA: working folder.
set -euo pipefail
cd "$(dirname "$0")/.."
tamanhos=("$@")
[ ${#tamanhos[@]} -gt 0 ] || tamanhos=(100000 1000000)
pasta=${QV_BENCH_PASTA:-build/bench-comparar}
quelvora=build/bin/quelvora
base=build/bin/base_ler
command -v /usr/bin/time >/dev/null || { echo "instale o pacote time (/usr/bin/time)" >&2; exit 1; }
[ -x "$quelvora" ] && [ -x "$base" ] || { echo "construa antes: cmake --build build --target quelvora_cli base_ler" >&2; exit 1; }
mkdir -p "$pasta"

maior=0
for n in "${tamanhos[@]}"; do [ "$n" -gt "$maior" ] && maior=$n; done
banco="$pasta/erp-$maior.db"
if [ ! -f "$banco" ]; then
    echo "criando o banco de demonstração com $maior títulos..." >&2
    "$quelvora" demo-db --db "$banco" --titulos "$maior" >/dev/null
fi

# mede <rótulo> <linhas> <segundos da base ou vazio> <comando...>: one line of the table; sets $segundos.
mede() {
    local rotulo=$1 linhas=$2 referencia=$3
    shift 3
    local tempo
    tempo=$(mktemp)
    /usr/bin/time -f "%e %M %U %S" -o "$tempo" "$@" >/dev/null 2>"$pasta/erros.txt" || true
    read -r segundos kb usuario sistema <"$tempo"
    rm -f "$tempo"
    local razao="1.00"
    [ -n "$referencia" ] && razao=$(awk -v a="$segundos" -v b="$referencia" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
    awk -v r="$rotulo" -v l="$linhas" -v s="$segundos" -v k="$kb" -v x="$razao" -v u="$usuario" -v y="$sistema" \
        'BEGIN { printf "%-34s %9d linhas  %7.2f s  %10.0f linhas/s  %7.1f MB  %6sx base  (cpu %.2f s)\n",
                 r, l, s, (s > 0 ? l / s : 0), k / 1024, x, u + y }'
}

for n in "${tamanhos[@]}"; do
    for forma in bradesco cnab240; do
        arquivo="$pasta/$forma-$n.RET"
        [ "$forma" = bradesco ] && arquivo="$pasta/CB$n.RET"
        detalhes=$n
        [ "$forma" = cnab240 ] && detalhes=$((n / 2))
        [ -f "$arquivo" ] || python3 bench/gera_retorno.py "$forma" "$detalhes" "$arquivo"
        linhas=$(wc -l <"$arquivo")
        leitor=ex_importa_retorno_cobranca_bradesco
        [ "$forma" = cnab240 ] && leitor=ex_importa_retorno_cobranca_cnab240
        mede "base $forma" "$linhas" "" "$base" "$forma" "$arquivo"
        referencia=$segundos
        mede "ler $forma" "$linhas" "$referencia" "$quelvora" ler --leitor "$leitor" --arquivo "$arquivo" --formato json
        # The demo's accounts read their returns with their bank's reader: the Bradesco one is CNAB 400.
        [ "$forma" = bradesco ] || continue
        mede "importar-retorno $forma ($maior títulos)" "$linhas" "$referencia" \
            "$quelvora" importar-retorno --db "$banco" --conta 12345 --banco 237 --arquivo "$arquivo" --formato json
    done
done
