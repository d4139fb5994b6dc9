#!/usr/bin/env python3
"""Hand-written return files per reader (tests/leitores/<export>/<case>.ret), read with "quelvora ler"
and compared with the expected items (<case>.jsonl) field by field. A first line {"_padrao": {...}}
gives values every item shares; every column a reader writes that an expected item does not name
must be null. Optional <case>.args: more options of the command (one per line); <case>.resumo:
lines the summary on standard error must contain.
Usage: leitores_casos.py <quelvora> <tests/leitores folder> <colunas_retorno.def>"""
import json
import os
import re
import subprocess
import sys

QUELVORA, RAIZ, DEF = sys.argv[1], sys.argv[2], sys.argv[3]
COLUNAS_LEITOR = re.findall(r"^QV_ITEM\((\w+), \w+, Leitor\)", open(DEF, encoding="utf-8").read(), re.M)

falhas = []
casos = 0
for leitor in sorted(os.listdir(RAIZ)):
    pasta = os.path.join(RAIZ, leitor)
    if not os.path.isdir(pasta):
        continue
    for nome in sorted(f for f in os.listdir(pasta) if f.endswith(".ret")):
        casos += 1
        base = os.path.join(pasta, nome[:-4])
        args = []
        if os.path.exists(base + ".args"):
            args = [a for a in open(base + ".args", encoding="utf-8").read().split() if a]
        r = subprocess.run([QUELVORA, "ler", "--leitor", leitor, "--arquivo", base + ".ret", "--formato", "json",
                            *args], capture_output=True)
        saida, erros = r.stdout.decode("utf-8"), r.stderr.decode("utf-8")
        caso = f"{leitor}/{nome}"
        linhas = [json.loads(l) for l in open(base + ".jsonl", encoding="utf-8") if l.strip()]
        padrao = linhas.pop(0)["_padrao"] if linhas and "_padrao" in linhas[0] else {}
        itens = [json.loads(l) for l in saida.splitlines()]
        if len(itens) != len(linhas):
            falhas.append(f"{caso}: {len(linhas)} itens esperados, {len(itens)} lidos\n{erros}")
            continue
        for n, (obtido, esperado) in enumerate(zip(itens, linhas)):
            esperado = {**padrao, **esperado}
            for coluna in COLUNAS_LEITOR:
                e, o = esperado.get(coluna), obtido.get(coluna)
                iguais = abs(e - o) < 1e-9 if isinstance(e, (int, float)) and isinstance(o, (int, float)) else e == o
                if not iguais:
                    falhas.append(f"{caso} item {n + 1} {coluna}: esperado {e!r}, obtido {o!r}")
            for coluna in esperado:
                if coluna not in COLUNAS_LEITOR and esperado[coluna] != obtido.get(coluna):
                    falhas.append(f"{caso} item {n + 1} {coluna}: esperado {esperado[coluna]!r}, obtido {obtido.get(coluna)!r}")
        if os.path.exists(base + ".resumo"):
            for l in open(base + ".resumo", encoding="utf-8").read().splitlines():
                if l.strip() and l not in erros:
                    falhas.append(f"{caso}: o resumo não traz \"{l}\"\n{erros}")

if casos == 0:
    falhas.append("nenhum caso encontrado")
for f in falhas:
    print(f)
sys.exit(1 if falhas else 0)
