#!/usr/bin/env python3
"""The reading commands of the quelvora tool as other tools use them: JSON Lines with exactly the
item's column names, dates "YYYY-MM-DD", numbers as numbers; exit codes for a file read, a refused
layout, a file that cannot be read, some lines or every line not imported; a file read from a pipe;
the demo's return file imported for its account; and the tool's conventions over a table of command
lines (help, version, unknown commands and options, bad values, missing files, "--saida -", a closed
pipe, signals), with no temporary file left behind.
Usage: cli_ler.py <quelvora> <tests/data folder> <scratch folder>"""
import json
import os
import re
import shutil
import subprocess
import sys

QUELVORA, DADOS, TEMP = sys.argv[1], sys.argv[2], sys.argv[3]
BRADESCO = os.path.join(DADOS, "retorno", "bancos", "kivanio__brcobranca__bradesco__CNAB400BRADESCO.RET")
BTG = os.path.join(DADOS, "retorno", "bancos", "eduardokum__laravel-boleto__btg__btg.ret")

# Every column a reader or CompletaItemRetorno may set, in the item's order (JSON leaves the null ones out).
COLUNAS = """LINHA SEU_NUMERO NOSSO_NUMERO NOSSO_NUMERO_CORRESPONDENTE SEQUENCIAL_TITULO_RECEBER
SEQUENCIAL_CONTA_CORRENTE SEQUENCIAL_CONTA_ORIGINAL CODIGO_EMPRESA_BANCO IDENTIFICACAO_EMPRESA CARTEIRA_BANCO
CODIGO_OCORRENCIA DATA_MOVIMENTO DATA_OPERACAO DATA_CREDITO VALOR_PAGO VALOR_DESPESA VALOR_DESCONTO
VALOR_ENCARGOS MOTIVO_REJEICAO EXECUTA_RET_INSTRUCAO EXECUTA_MOV_BANCARIO TIPO_COBRANCA1 TIPO_COBRANCA2
NUMERO_TITULO DATA_VENCIMENTO IDENTIFICADOR_TITULO_BANCO VENCIDO CARTEIRA_TITULO DESCRICAO_OCORRENCIA
OBS_IMPORTACAO CODIGO_EMPRESA CONTA_ACRESCIMO1 CONTA_DESCONTO1 CODIGO_TIPO_BAIXA CODIGO_HISTORICO
CODIGO_ESPECIE_MOVIMENTO ATUALIZA_NOSSO_NUMERO VALOR_TITULO VALOR_ACRESCIMO VALOR_BRUTO NUMERO_CONTA_CORRENTE
DIGITO_CONTA_CORRENTE NUMERO_AGENCIA DIGITO_AGENCIA""".split()

falhas = []


def confere(condicao, mensagem):
    if not condicao:
        falhas.append(mensagem)


def roda(*args):
    r = subprocess.run([QUELVORA, *args], capture_output=True)
    return r.returncode, r.stdout.decode("utf-8"), r.stderr.decode("utf-8")


# A Bradesco file read: six items, JSON Lines as other tools read them.
codigo, saida, erros = roda("ler", "--leitor", "ex_importa_retorno_cobranca_bradesco", "--arquivo", BRADESCO,
                            "--formato", "json")
confere(codigo == 0, f"ler deveria sair com 0, saiu com {codigo}: {erros}")
itens = [json.loads(l) for l in saida.splitlines()]
confere(len(itens) == 6, f"6 itens esperados, {len(itens)} lidos")
for item in itens:
    # null columns are left out; the others keep the item's order
    confere(list(item.keys()) == [c for c in COLUNAS if c in item], f"chaves do item: {list(item.keys())}")
    confere(re.fullmatch(r"\d{4}-\d{2}-\d{2}", item["DATA_MOVIMENTO"] or ""), f"data: {item['DATA_MOVIMENTO']}")
    confere(isinstance(item["VALOR_PAGO"], (int, float)), f"valor: {item['VALOR_PAGO']!r}")
    confere("VALOR_ENCARGOS" not in item, "um valor que o leitor não preenche fica fora do objeto")
confere(itens and itens[0]["VALOR_PAGO"] == 1450 and itens[0]["DATA_CREDITO"] == "2015-05-15", f"primeiro: {itens[:1]}")
confere("Itens: 6" in erros, f"resumo: {erros}")

# The layout the reader does not read: refused, with the reader's message.
codigo, saida, erros = roda("ler", "--leitor", "ex_importa_retorno_cobranca_bradesco", "--arquivo", BRADESCO,
                            "--layout", "0")
confere(codigo == 1 and saida == "", f"layout 0: código {codigo}")
confere('Layout "CNAB240" não disponível para o Bradesco.' in erros, f"layout 0: {erros}")

# A file that cannot be read, and a reader that does not exist.
codigo, _, erros = roda("ler", "--leitor", "ex_importa_retorno_cobranca_bradesco", "--arquivo",
                        os.path.join(TEMP, "nao-existe.ret"))
confere(codigo == 1 and "Não foi possível abrir" in erros, f"arquivo inexistente: {codigo} {erros}")
codigo, _, _ = roda("ler", "--leitor", "ex_importa_retorno_cobranca_nada", "--arquivo", BRADESCO)
confere(codigo == 1, f"leitor inexistente: {codigo}")

# CNAB 240 with a byte-order mark and a trailer that disagrees: read, with the warning.
codigo, saida, erros = roda("ler", "--leitor", "ex_importa_retorno_cobranca_cnab240", "--arquivo", BTG,
                            "--formato", "csv")
confere(codigo == 0 and len(saida.splitlines()) == 3, f"btg: {codigo} {saida}")
confere("Aviso: O trailer (linha 8) informa 1 registros" in erros, f"btg: {erros}")

# Exit codes: 3 when some lines were not imported, 4 when nothing was, each with the reason.
with open(BRADESCO, "rb") as f:
    linhas = f.read().split(b"\r\n")
cortado = os.path.join(TEMP, "cortado.ret")
with open(cortado, "wb") as f:
    f.write(b"\r\n".join(linhas[:2] + [linhas[2][:260]] + linhas[3:]))
codigo, saida, erros = roda("ler", "--leitor", "ex_importa_retorno_cobranca_bradesco", "--arquivo", cortado)
confere(codigo == 3, f"linha cortada: código {codigo}")
confere("Resultado: 5 itens importados; 1 linha não importada" in erros and "VALOR_PAGO" in erros, f"cortado: {erros}")
with open(cortado, "wb") as f:
    f.write(b"\r\n".join(l[:300] if l.startswith(b"1") else l for l in linhas))
codigo, saida, erros = roda("ler", "--leitor", "ex_importa_retorno_cobranca_bradesco", "--arquivo", cortado)
confere(codigo == 4 and "Resultado: nada importado (linha 2:" in erros, f"nada importado: {codigo} {erros}")
os.remove(cortado)

# A return read from a pipe: the same six items.
for entrada in ("-", "/dev/stdin"):
    with open(BRADESCO, "rb") as f:
        r = subprocess.run([QUELVORA, "ler", "--leitor", "ex_importa_retorno_cobranca_bradesco", "--arquivo", entrada,
                            "--formato", "json"], stdin=f, capture_output=True)
    confere(r.returncode == 0 and len(r.stdout.splitlines()) == 6, f"{entrada}: {r.returncode} {r.stderr.decode()}")
    confere(f"Arquivo: {entrada}" in r.stderr.decode(), f"{entrada}: {r.stderr.decode()}")

# The demo's returns, imported for their accounts: every title of the remittance found.
pasta = os.path.join(TEMP, "demo")
shutil.rmtree(pasta, ignore_errors=True)
codigo, saida, erros = roda("demo", "--pasta", pasta, "--titulos", "20")
confere(codigo == 0, f"demo: {codigo} {erros}")
# Every return the demo wrote (one per account whose reader the demo answers), imported for its
# account as the printed command says; a reader's question is answered yes (the Sicredi account's
# file names it by its beneficiary code, not by its account number).
retornos = [re.search(r"--arquivo (\S+) --conta (\d+) --banco (\d+)", l).groups() for l in saida.splitlines()
            if l.split()[0].endswith(".RET")]
confere(len(retornos) >= 1, f"demo sem retorno: {saida}")
# An account whose remittance gets no answer says why (ZFAC has no reader; the Caixa account whose
# titles the bank numbers sends no number the answer could name).
confere(any(os.path.basename(l.split()[0]).startswith("ZF") and
            "sem retorno de demonstração: a conta não tem leitor de retorno cadastrado" in l
            for l in saida.splitlines()), f"demo sem o motivo da ZFAC: {saida}")
confere(any("sem retorno de demonstração: nenhum detalhe da remessa" in l for l in saida.splitlines()),
        f"demo sem o motivo da Caixa: {saida}")
confere(any(os.path.basename(r).startswith("IT") for r, _, _ in retornos), f"demo sem retorno do Itaú: {saida}")
for arquivo, conta, banco in retornos:
    codigo, saida, erros = roda("importar-retorno", "--db", os.path.join(pasta, "erp.db"), "--arquivo", arquivo,
                                "--conta", conta, "--banco", banco, "--formato", "json", "--sim")
    itens = [json.loads(l) for l in saida.splitlines()]
    confere(codigo == 0 and len(itens) > 0, f"importar-retorno {arquivo}: {codigo} {erros}")
    confere(all(i["SEQUENCIAL_TITULO_RECEBER"] > 0 for i in itens), f"{arquivo}: todo título encontrado")
    # Credit Partners' reader makes no account lookup (the partner's file names no account): its items
    # say so, and nothing else.
    esperada = "Chave Conta Corrente(0) não encontrados!" if banco == "901" else None
    confere(all(i.get("OBS_IMPORTACAO") == esperada for i in itens), f"{arquivo}: sem observações")
    # Settled under the bank's own occurrence (06 for most, Caixa 21, Credit Partners and NA 05).
    pagos = [i for i in itens if i["EXECUTA_MOV_BANCARIO"] == 1]
    confere(pagos and all(i["DESCRICAO_OCORRENCIA"] == "Liquidação" for i in pagos), f"{arquivo}: liquidações")
    confere(all(i["VALOR_PAGO"] == i["VALOR_TITULO"] for i in pagos), f"{arquivo}: valores pagos")
# A reader's question (Sicredi: the file is of another account) is answered by an option, never by
# waiting on the terminal; without one the file is refused and the summary says how to answer.
SICREDI = os.path.join(os.path.dirname(DADOS), "leitores", "ex_importa_retorno_cobranca_sicredi", "sicredi.ret")
codigo, saida, erros = roda("ler", "--leitor", "ex_importa_retorno_cobranca_sicredi", "--arquivo", SICREDI,
                            "--db", os.path.join(pasta, "erp.db"), "--conta", "1", "--formato", "json")
confere(codigo == 1 and saida == "" and "--sim" in erros, f"sicredi sem resposta: {codigo} {erros}")
codigo, saida, erros = roda("ler", "--leitor", "ex_importa_retorno_cobranca_sicredi", "--arquivo", SICREDI,
                            "--db", os.path.join(pasta, "erp.db"), "--conta", "1", "--nao")
confere(codigo == 1 and "nada foi importado" in erros, f"sicredi --nao: {codigo} {erros}")
codigo, saida, erros = roda("ler", "--leitor", "ex_importa_retorno_cobranca_sicredi", "--arquivo", SICREDI,
                            "--db", os.path.join(pasta, "erp.db"), "--conta", "1", "--sim", "--formato", "json")
confere(codigo == 0 and len(saida.splitlines()) == 3, f"sicredi --sim: {codigo} {erros}")

# The tool's conventions, over a table of command lines: exit code, what goes to standard output and
# what to standard error, no raw library text, and no temporary file left behind.
import signal
import tempfile
import time

ITAU = os.path.join(os.path.dirname(DADOS), "golden", "ex_gera_remessa_cobranca_itau", "q_arquivo_itau")
ERP = os.path.join(pasta, "erp.db")
AUSENTE = os.path.join(TEMP, "nao-existe")
RUNTIME = tempfile.mkdtemp(prefix="quelvora-runtime-teste-")
CRUS = ("No such file", "stoll", "stoi", "terminate called", "QStandardPaths", "basic_string", "Permission denied")


def ambiente(tmp, runtime=True):
    env = dict(os.environ, TMPDIR=tmp)
    env.pop("XDG_RUNTIME_DIR", None)
    if runtime:
        env["XDG_RUNTIME_DIR"] = RUNTIME
    return env


def sobras(tmp):
    return [n for n in os.listdir(tmp) if not n.startswith("quelvora-runtime-")]


def versao(s):
    return re.fullmatch(r"quelvora \d+\.\d+\.\d+ \(libquelvora\.so\.\d+\)\n", s)


def esperado_itau(s):
    with open(os.path.join(ITAU, "esperado.rem"), "rb") as f:
        return s.encode("utf-8", "surrogateescape") == f.read()


# (command line, exit code, text of standard output (or a check), text of standard error; None: empty)
CASOS = [
    (["--help"], 0, "quelvora <comando> --help", None),
    (["-h"], 0, "importar-retorno", None),
    (["help"], 0, "gerar-remessa", None),
    (["help", "ler"], 0, "Códigos de saída", None),
    (["ler", "--help"], 0, "--arquivo <retorno>|-", None),
    (["remessa", "mostrar", "-h"], 0, "mostrar", None),
    (["--versao"], 0, versao, None),
    ([], 2, None, "uso: quelvora <comando>"),
    (["xyz"], 2, None, "comando desconhecido: xyz"),
    (["help", "xyz"], 2, None, "comando desconhecido: xyz"),
    (["leitores", "--xyz"], 2, None, "opção desconhecida: --xyz"),
    (["escritores", "--pendentes"], 2, None, "opção desconhecida: --pendentes"),
    (["contas", "--db", ERP, "--db", ERP], 2, None, "mais de uma vez"),
    (["leitores", "--formato", "xml"], 2, None, 'valor inválido para --formato: "xml"'),
    (["demo-db", "--db", os.path.join(TEMP, "x.db"), "--titulos", "abc"], 2, None,
     'valor inválido para --titulos: "abc"'),
    (["ler", "--leitor", "ex_importa_retorno_cobranca_bradesco", "--arquivo", BRADESCO, "--layout", "x1"], 2, None,
     'valor inválido para --layout: "x1"'),
    (["importar-retorno", "--db", ERP, "--arquivo", AUSENTE, "--conta", "1"], 1, None,
     "Não foi possível abrir o arquivo de retorno " + AUSENTE + ": arquivo ou diretório inexistente."),
    (["contas", "--db", AUSENTE], 1, None, "Não foi possível abrir o banco de dados " + AUSENTE),
    (["escrever", "--escritor", "ex_gera_remessa_cobranca_itau", "--contexto", AUSENTE, "--saida", "x"], 1, None,
     "arquivo ou diretório inexistente"),
    (["escrever", "--escritor", "ex_gera_remessa_cobranca_itau", "--contexto", os.path.join(ITAU, "contexto.json"),
      "--saida", os.path.join(AUSENTE, "x.rem")], 1, None, "Não foi possível criar o arquivo"),
    (["escrever", "--escritor", "ex_gera_remessa_cobranca_itau", "--contexto", os.path.join(ITAU, "contexto.json"),
      "--saida", "-"], 0, esperado_itau, None),
    (["escritores", "--formato", "json"], 0, lambda s: all(json.loads(l)["nome"] for l in s.splitlines()), None),
    (["leitores", "--formato", "nomes"], 0, "ex_importa_retorno_cobranca_bradesco\n", None),
    (["contas", "--db", ERP, "--formato", "json"], 0,
     lambda s: any(json.loads(l)["leitor"] == "ex_importa_retorno_cobranca_bradesco" for l in s.splitlines()), None),
    (["remessas", "--db", ERP, "--formato", "csv-br"], 0, lambda s: s.startswith("\ufeff\"chave\";"), None),
    (["remessas", "--db", ERP], 0, lambda s: re.search(r"\d\d/\d\d/\d{4}", s), None),
    (["tela", "--db", ERP], 2, None, "não há tela disponível"),
]

for linha, codigo_esperado, saida_esperada, erro_esperado in CASOS:
    tmp = tempfile.mkdtemp(prefix="quelvora-convencoes-")
    env = ambiente(tmp)
    if linha[:1] == ["tela"]:
        for v in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
            env.pop(v, None)
    r = subprocess.run([QUELVORA, *linha], capture_output=True, env=env, timeout=120)
    saida, erros = r.stdout.decode("utf-8", "surrogateescape"), r.stderr.decode("utf-8", "replace")
    nome = " ".join(os.path.basename(a) for a in linha) or "(nada)"
    confere(r.returncode == codigo_esperado, f"[{nome}] código {r.returncode}, esperado {codigo_esperado}: {erros}")
    if saida_esperada is None:
        confere(saida == "", f"[{nome}] saída padrão deveria estar vazia: {saida[:200]}")
    elif callable(saida_esperada):
        confere(saida_esperada(saida), f"[{nome}] saída padrão: {saida[:300]}")
    else:
        confere(saida_esperada in saida, f"[{nome}] saída padrão sem {saida_esperada!r}: {saida[:300]}")
    if erro_esperado is None:
        confere(erros == "", f"[{nome}] saída de erro deveria estar vazia: {erros[:300]}")
    else:
        confere(erro_esperado in erros, f"[{nome}] saída de erro sem {erro_esperado!r}: {erros[:300]}")
    confere(not any(c in erros for c in CRUS), f"[{nome}] texto cru na saída de erro: {erros[:300]}")
    confere(sobras(tmp) == [], f"[{nome}] temporários deixados: {sobras(tmp)}")
    shutil.rmtree(tmp, ignore_errors=True)

# A closed pipe ("quelvora ler ... | head -1") ends the tool quietly, its temporary folder removed.
with open(BRADESCO, "rb") as f:
    linhas = f.read().split(b"\r\n")
grande = os.path.join(TEMP, "grande.ret")
with open(grande, "wb") as f:
    f.write(b"\r\n".join(linhas[:1] + [l for l in linhas if l.startswith(b"1")] * 3000 +
                         [l for l in linhas if l.startswith(b"9")]) + b"\r\n")
tmp = tempfile.mkdtemp(prefix="quelvora-convencoes-")
with open(grande, "rb") as entrada:
    p = subprocess.Popen([QUELVORA, "ler", "--leitor", "ex_importa_retorno_cobranca_bradesco", "--arquivo", "-",
                          "--formato", "json"], stdin=entrada, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                         env=ambiente(tmp))
    primeira = p.stdout.readline()
    p.stdout.close()
    erros = p.stderr.read().decode("utf-8", "replace")
    p.wait(timeout=120)
confere(json.loads(primeira)["LINHA"] == 2, f"pipe fechado: primeira linha {primeira[:80]}")
confere(p.returncode in (0, -signal.SIGPIPE), f"pipe fechado: código {p.returncode}")
confere(erros == "", f"pipe fechado: saída de erro {erros[:300]}")
confere(sobras(tmp) == [], f"pipe fechado: temporários deixados: {sobras(tmp)}")
os.remove(grande)

# Interrupted while it waits for its input: the copy of standard input is removed all the same.
for sinal in (signal.SIGTERM, signal.SIGINT):
    p = subprocess.Popen([QUELVORA, "ler", "--leitor", "ex_importa_retorno_cobranca_bradesco", "--arquivo", "-"],
                         stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                         env=ambiente(tmp))
    p.stdin.write(linhas[0] + b"\r\n")
    p.stdin.flush()
    for _ in range(200):
        if sobras(tmp):
            break
        time.sleep(0.05)
    confere(sobras(tmp) != [], f"{sinal.name}: a cópia da entrada não apareceu")
    p.send_signal(sinal)
    p.wait(timeout=60)
    p.stdin.close()
    confere(sobras(tmp) == [], f"{sinal.name}: temporários deixados: {sobras(tmp)}")

# Without XDG_RUNTIME_DIR, no Qt notice on standard error.
r = subprocess.run([QUELVORA, "contas", "--db", ERP], capture_output=True, env=ambiente(tmp, runtime=False))
confere(r.returncode == 0 and r.stderr == b"", f"sem XDG_RUNTIME_DIR: {r.returncode} {r.stderr.decode()[:300]}")
shutil.rmtree(tmp, ignore_errors=True)
shutil.rmtree(RUNTIME, ignore_errors=True)

shutil.rmtree(pasta, ignore_errors=True)

for f in falhas:
    print("FALHA:", f)
sys.exit(1 if falhas else 0)
