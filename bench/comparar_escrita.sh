#!/usr/bin/env bash
# "quelvora escrever" end to end on a context file of N Bradesco titles (100,000 by default), timed
# with /usr/bin/time beside a baseline loop in the same run: a plain C program that reads the same
# file, counts its rows and writes a file of as many 400-character lines (what no writer can beat:
# reading the input and writing the output). Prints titles/s, peak memory and each figure as a
# ratio to the baseline's; the peak memory also as a ratio to the context file's size. Also times
# the refusal of a CNAB 240 remittance of N titles (over a batch's 33,333).
#
#   bench/comparar_escrita.sh [N] [folder] [other quelvora to compare, e.g. a build of main]
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-100000}
pasta=${2:-build/bench-comparar-escrita}
outro=${3:-}
quelvora=$PWD/build/bin/quelvora
command -v /usr/bin/time >/dev/null || { echo "instale o pacote time (/usr/bin/time)" >&2; exit 1; }
mkdir -p "$pasta"

# The context file: the rows of the Bradesco golden case repeated, with their own line numbers and keys.
contexto="$pasta/contexto_$n.json"
if [ ! -s "$contexto" ]; then
    python3 - "$n" tests/golden/ex_gera_remessa_cobranca_bradesco/titulos/contexto.json "$contexto" <<'EOF'
import json, sys
n, modelo, saida = int(sys.argv[1]), sys.argv[2], sys.argv[3]
base = json.load(open(modelo, encoding="utf-8"))
linhas = base["qryRemessaCNAB400"]
with open(saida, "w", encoding="utf-8") as f:
    f.write('{\n "rgLayout": 1,\n "qryRemessaCNAB400": [\n')
    for i in range(n):
        l = dict(linhas[i % len(linhas)])
        l["SEQUENCIAL_LINHA"] = "%06d" % (i + 2)
        l["TOTAL_LINHAS"] = "%06d" % (n + 2)
        l["SEU_NUMERO"] = "0000000001%015d" % (i + 1)
        f.write("  " + json.dumps(l, ensure_ascii=False, indent=None) + (",\n" if i + 1 < n else "\n"))
    f.write(" ]\n}\n")
EOF
fi
bytes=$(stat -c %s "$contexto")

# The baseline loop.
cat > "$pasta/base.c" <<'EOF'
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>
int main(int argc, char** argv) {
    if (argc < 3) return 2;
    FILE* f = fopen(argv[1], "rb");
    if (!f) return 1;
    static char buf[1 << 20];
    long linhas = 0;
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        for (char* p = buf; (p = memchr(p, '{', (size_t)(buf + n - p))) != NULL; ++p) ++linhas;
    fclose(f);
    FILE* o = fopen(argv[2], "wb");
    if (!o) return 1;
    static char saida[1 << 20];
    setvbuf(o, saida, _IOFBF, sizeof saida);
    char linha[402];
    memset(linha, ' ', 400);
    linha[400] = '\r';
    linha[401] = '\n';
    for (long i = 0; i < linhas + 1; ++i) fwrite(linha, 1, sizeof linha, o);
    fflush(o);
    fdatasync(fileno(o));
    fclose(o);
    return 0;
}
EOF
cc -O2 -o "$pasta/base" "$pasta/base.c"

mede() {  # name, command...: prints "seconds KB"
    local nome=$1; shift
    /usr/bin/time -f "%e %M" -o "$pasta/tempo_$nome.txt" "$@" >/dev/null 2>"$pasta/erro_$nome.txt" || true
    tail -1 "$pasta/tempo_$nome.txt"
}
linha() {  # name, seconds, KB, baseline seconds, baseline KB
    awk -v nome="$1" -v s="$2" -v kb="$3" -v bs="$4" -v bkb="$5" -v n="$n" -v bytes="$bytes" 'BEGIN {
        if (s <= 0) s = 0.005; if (bs <= 0) bs = 0.005;
        printf "%-28s %8.2f s %10.0f títulos/s %8.1f MB   tempo %6.2fx a base   memória %5.2fx a base, %4.2fx o contexto\n",
               nome, s, n / s, kb / 1024, s / bs, kb / bkb, kb * 1024 / bytes }'
}

echo "contexto: $n títulos, $((bytes / 1048576)) MB ($contexto)"
read -r bs bkb < <(mede base "$pasta/base" "$contexto" "$pasta/base.rem")
linha "base (ler e gravar)" "$bs" "$bkb" "$bs" "$bkb"
read -r s kb < <(mede escrever "$quelvora" escrever --escritor ex_gera_remessa_cobranca_bradesco --contexto "$contexto" --saida "$pasta/bradesco.rem")
linha "escrever bradesco" "$s" "$kb" "$bs" "$bkb"
linhas=$(wc -l < "$pasta/bradesco.rem")
[ "$linhas" -eq $((n + 2)) ] || { echo "escrever gravou $linhas linhas, esperadas $((n + 2)):" >&2; cat "$pasta/erro_escrever.txt" >&2; exit 1; }
if [ -n "$outro" ]; then
    read -r s kb < <(mede outro "$outro" escrever --escritor ex_gera_remessa_cobranca_bradesco --contexto "$contexto" --saida "$pasta/outro.rem")
    linha "escrever (outro quelvora)" "$s" "$kb" "$bs" "$bkb"
    cmp -s "$pasta/bradesco.rem" "$pasta/outro.rem" && echo "    (arquivos iguais byte a byte)" || echo "    (ARQUIVOS DIFERENTES)"
fi
# A CNAB 240 remittance of the same N titles: more than a batch holds, refused before any row is built.
read -r s kb < <(mede recusa240 "$quelvora" escrever --escritor ex_gera_remessa_cobranca_cnab240 --contexto "$contexto" --saida "$pasta/cnab240.rem")
echo "recusa do lote CNAB 240: $s s, $((kb / 1024)) MB: $(head -c 120 "$pasta/erro_recusa240.txt")"
if [ -n "$outro" ]; then
    read -r s kb < <(mede recusa240_outro "$outro" escrever --escritor ex_gera_remessa_cobranca_cnab240 --contexto "$contexto" --saida "$pasta/cnab240.rem")
    echo "recusa do lote CNAB 240 (outro quelvora): $s s, $((kb / 1024)) MB"
fi
