#!/usr/bin/env python3
"""Writes a return file of N settlements of the demo database's main Bradesco account (titles 1..N,
bank numbers 100001...), in the Bradesco CNAB 400 shape or the CNAB 240 shape (a T and a U segment
per title), for the end-to-end timings of bench/comparar.sh.
Usage: gera_retorno.py bradesco|cnab240 <detalhes> <arquivo>"""
import sys

forma, detalhes, caminho = sys.argv[1], int(sys.argv[2]), sys.argv[3]


def linha(largura, campos):
    b = bytearray(b" " * largura)
    for pos, texto in campos:
        b[pos - 1:pos - 1 + len(texto)] = texto.encode("ascii")
    return bytes(b) + b"\r\n"


with open(caminho, "wb") as f:
    if forma == "bradesco":
        f.write(linha(400, [(1, "02RETORNO01COBRANCA"), (77, "237BRADESCO"), (380, "150515"), (395, "000001")]))
        for i in range(detalhes):
            f.write(linha(400, [(1, "1"), (21, "00090123401234567"), (38, "%010d%015d" % (1, i + 1)),
                                (71, "%011d" % (100001 + i)), (109, "06"), (111, "150515"),
                                (176, "0000000000160"), (189, "0000000000000"),
                                (254, "%013d" % (15205 + i % 100)), (296, "170515"), (319, "00"),
                                (395, "%06d" % ((i + 2) % 1000000))]))
        f.write(linha(400, [(1, "9201237"), (395, "%06d" % ((detalhes + 2) % 1000000))]))
    elif forma == "cnab240":
        f.write(linha(240, [(1, "23700000")]))
        f.write(linha(240, [(1, "23700011"), (200, "15052015")]))
        for i in range(detalhes):
            f.write(linha(240, [(1, "23700013"), (9, "%05d" % ((2 * i + 1) % 100000)), (14, "T"), (16, "06"),
                                (38, "%020d" % (100001 + i)), (106, "%010d%015d" % (1, i + 1))]))
            f.write(linha(240, [(1, "23700013"), (9, "%05d" % ((2 * i + 2) % 100000)), (14, "U"),
                                (78, "%015d" % (15205 + i % 100)), (108, "%015d" % 160), (138, "15052015"),
                                (146, "17052015")]))
        f.write(linha(240, [(1, "23700015")]))
        f.write(linha(240, [(1, "23799999"), (24, "%06d" % ((2 * detalhes + 4) % 1000000))]))
    else:
        sys.exit("forma desconhecida: " + forma)
