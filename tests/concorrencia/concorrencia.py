#!/usr/bin/env python3
"""Sessions of separate processes at once on one ERP database, each case run for a few seconds in
rounds with random pauses, the database checked after every round:
  - two users press "Novo" on one account and save: every remittance gets a number of its own;
  - two sessions fill the key set (ZORFA.CLAUSULA_IN) at once: each sees its own keys only, and
    none stays behind;
  - two users add every pending instruction of one account at once, each to a remittance of its
    own: each instruction lands in one remittance, and each user is told the number it really got;
  - one user's list sweeps today's empty remittances while another creates and fills one: no
    instruction is left pointing to a remittance that is gone, and a filled remittance stays;
  - two generations of one remittance to one file: one complete file, no temporary file left, the
    remittance recorded by a generation that succeeded;
  - (embedded database) a return imported while a generation runs: both succeed, the import reads
    what it reads alone.
Usage: concorrencia.py sqlite|postgresql <quelvora> <concorrencia_lado>"""
import os
import random
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

BACKEND, QUELVORA, LADO = sys.argv[1], sys.argv[2], sys.argv[3]
SEGUNDOS = float(os.environ.get("QUELVORA_CONCORRENCIA_SEGUNDOS", "4"))
CONTA, EMPRESA, BANCO = 1, 1, 237
CONTA_ADICAO = "0033333"  # the demo's account with pending instructions of every adding rule
falhas = []
aleatorio = random.Random(int(os.environ.get("QUELVORA_CONCORRENCIA_SEMENTE", str(int(time.time())))))


def confere(condicao, mensagem):
    if not condicao:
        falhas.append(mensagem)
    return condicao


def roda(*args):
    r = subprocess.run(list(args), capture_output=True, text=True, timeout=120)
    return r.returncode, r.stdout, r.stderr


def juntos(comandos):
    """Starts the commands after short random pauses each, all overlapping; their results."""
    processos = []
    for c in comandos:
        time.sleep(aleatorio.uniform(0, 0.03))
        processos.append(subprocess.Popen(c, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True))
    return [(p.wait(timeout=120), p.stdout.read(), p.stderr.read()) for p in processos]


class Sqlite:
    driver = "SQLITE"

    def __init__(self, pasta):
        self.pasta = pasta
        self.servidor = os.path.join(pasta, "erp.db")

    def consulta(self, sql, *params):
        c = sqlite3.connect(f"file:{self.servidor}?mode=ro", uri=True, timeout=30)
        try:
            c.execute(f"ATTACH DATABASE 'file:{self.servidor}.zorfa_fin?mode=ro' AS ZORFA_FIN")
            return c.execute(sql, params).fetchall()
        finally:
            c.close()


class Postgresql:
    driver = "POSTGRESQL"

    def __init__(self, pasta):
        self.pasta = pasta
        origem = os.environ["QUELVORA_PG_PASTA"]
        endereco = open(os.path.join(origem, "servidor")).read().strip().split("/")[0]
        self.host, self.porta = endereco.split(":")
        self.usuario = open(os.path.join(origem, "usuario")).read().strip()
        self.banco = f"qv_concorrencia_{os.getpid()}"
        self.servidor = f"postgresql://{self.usuario}@{endereco}/{self.banco}"

    def psql(self, banco, sql):
        r = subprocess.run(["psql", "-X", "-q", "-At", "-F", "|", "-h", self.host, "-p", self.porta, "-U", self.usuario,
                            "-d", banco, "-c", sql], capture_output=True, text=True, timeout=60)
        if r.returncode != 0:
            raise RuntimeError(r.stderr)
        return r.stdout

    def consulta(self, sql, *params):
        for p in params:
            sql = sql.replace("?", str(int(p)), 1)
        return [tuple(int(float(v)) if v.lstrip("-").replace(".", "", 1).isdigit() else v for v in l.split("|"))
                for l in self.psql(self.banco, sql).splitlines()]

    def apaga(self):
        self.psql("postgres", f"DROP DATABASE IF EXISTS {self.banco} WITH (FORCE)")


def numeros(banco):
    return [n for (n,) in banco.consulta(
        "SELECT NUMERO_REMESSA FROM ZORFA_FIN.REMESSA WHERE CODIGO_EMPRESA = ? AND SEQUENCIAL_CONTA_CORRENTE = ?",
        EMPRESA, CONTA)]


def caso_novo(banco):
    rodadas, vezes = 0, 3
    inicio = time.monotonic()
    while rodadas < 2 or time.monotonic() - inicio < SEGUNDOS:
        rodadas += 1
        antes = numeros(banco)
        lados = juntos([[LADO, "novo", banco.driver, banco.servidor, f"USUARIO{k}", str(CONTA), str(EMPRESA),
                         str(BANCO), str(vezes), str(aleatorio.randrange(1 << 30))] for k in (1, 2)])
        obtidos = []
        for codigo, saida, erros in lados:
            confere(codigo == 0, f"novo, rodada {rodadas}: saída {codigo}: {erros.strip()}")
            obtidos += [int(l) for l in saida.split()]
        depois = numeros(banco)
        if not confere(len(depois) == len(antes) + 2 * vezes, f"novo, rodada {rodadas}: {len(depois) - len(antes)} "
                       f"remessas novas, esperadas {2 * vezes}"):
            break
        if not confere(len(set(depois)) == len(depois), f"novo, rodada {rodadas}: números repetidos na conta: "
                       f"{sorted(n for n in set(depois) if depois.count(n) > 1)}"):
            break
        confere(sorted(obtidos) == sorted(set(depois) - set(antes)),
                f"novo, rodada {rodadas}: os números mostrados {sorted(obtidos)} não são os gravados")
    print(f"{BACKEND}: novo: {rodadas} rodadas de 2 processos x {vezes} remessas em {time.monotonic() - inicio:.1f} s")


def caso_chaves(banco):
    rodadas, vezes = 0, 8
    inicio = time.monotonic()
    while rodadas < 2 or time.monotonic() - inicio < SEGUNDOS:
        rodadas += 1
        lados = juntos([[LADO, "chaves", banco.driver, banco.servidor, f"USUARIO{k}", str(vezes),
                         str(aleatorio.randrange(1 << 30))] for k in (1, 2)])
        for codigo, _, erros in lados:
            confere(codigo == 0, f"chaves, rodada {rodadas}: saída {codigo}: {erros.strip()}")
        if isinstance(banco, Postgresql):
            confere(banco.consulta("SELECT COUNT(*) FROM ZORFA.CLAUSULA_IN_DADOS") == [(0,)],
                    f"chaves, rodada {rodadas}: chaves ficaram no banco")
        if falhas:
            break
    print(f"{BACKEND}: chaves: {rodadas} rodadas de 2 processos x {vezes} chaves em {time.monotonic() - inicio:.1f} s")


def cli(banco, *args):
    return roda(QUELVORA, *args[:1], *args[1:2], "--db", banco.servidor, *args[2:])


def adicionadas(saida):
    palavras = saida.split()
    return int(palavras[0]) if palavras and palavras[0].isdigit() else None


def instrucoes_em(banco, remessa):
    return banco.consulta("SELECT COUNT(*) FROM ZORFA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_REMESSA = ?", remessa)[0][0]


def orfas(banco):
    return banco.consulta("SELECT COUNT(*) FROM ZORFA_FIN.INSTRUCAO_TITULO I WHERE I.SEQUENCIAL_REMESSA IS NOT NULL "
                          "AND NOT EXISTS (SELECT 1 FROM ZORFA_FIN.REMESSA R "
                          "WHERE R.SEQUENCIAL_REMESSA = I.SEQUENCIAL_REMESSA)")[0][0]


def cria_remessa(banco, conta=CONTA_ADICAO):
    codigo, saida, erros = cli(banco, "remessa", "criar", "--conta", conta)
    if not confere(codigo == 0, f"remessa criar: {codigo} {erros}"):
        return None
    return int(saida.split()[0])


def caso_adicao(banco):
    remessas = [cria_remessa(banco), cria_remessa(banco)]
    if None in remessas:
        return
    codigo, saida, erros = cli(banco, "remessa", "adicionar", "--remessa", str(remessas[0]), "--modo", "todas")
    pendentes = adicionadas(saida)
    if not confere(codigo == 0 and pendentes, f"adição a sós: {codigo} {saida} {erros}"):
        return
    rodadas = 0
    inicio = time.monotonic()
    while rodadas < 2 or time.monotonic() - inicio < SEGUNDOS:
        rodadas += 1
        for r in remessas:
            codigo, _, erros = cli(banco, "remessa", "remover", "--remessa", str(r), "--todas", "sim")
            confere(codigo == 0, f"adição, rodada {rodadas}: remover: {erros}")
        lados = juntos([[QUELVORA, "remessa", "adicionar", "--db", banco.servidor, "--remessa", str(r), "--modo", "todas"]
                        for r in remessas])
        obtidas = []
        for (codigo, saida, erros), r in zip(lados, remessas):
            confere(codigo == 0, f"adição, rodada {rodadas}: saída {codigo}: {erros.strip()}")
            obtidas.append(adicionadas(saida))
            confere(obtidas[-1] == instrucoes_em(banco, r),
                    f"adição, rodada {rodadas}: a remessa {r} mostrou {obtidas[-1]} instruções adicionadas e tem "
                    f"{instrucoes_em(banco, r)}")
        confere(sum(o or 0 for o in obtidas) == pendentes,
                f"adição, rodada {rodadas}: {obtidas} instruções adicionadas, pendentes {pendentes}")
        if falhas:
            break
    for r in remessas:
        cli(banco, "remessa", "remover", "--remessa", str(r), "--todas", "sim")
    print(f"{BACKEND}: adição: {rodadas} rodadas de 2 processos x {pendentes} instruções pendentes em "
          f"{time.monotonic() - inicio:.1f} s")


def caso_varredura(banco):
    conta, banco_conta = banco.consulta("SELECT C.SEQUENCIAL_CONTA_CORRENTE, A.CODIGO_BANCO FROM ZORFA_FIN.CONTA_CORRENTE C "
                                        "JOIN ZORFA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA "
                                        f"WHERE C.NUMERO_CONTA = '{CONTA_ADICAO}'")[0]
    rodadas, recusadas = 0, 0
    inicio = time.monotonic()
    while rodadas < 2 or time.monotonic() - inicio < SEGUNDOS:
        rodadas += 1
        servidor = banco.servidor.replace("'", "")
        enche = ["sh", "-c", f"k=$('{QUELVORA}' remessa criar --db '{servidor}' --conta {CONTA_ADICAO}) && echo $k && "
                             f"'{QUELVORA}' remessa adicionar --db '{servidor}' --remessa $k --modo todas"]
        varre = [LADO, "varre", banco.driver, banco.servidor, "VARREDOR", str(conta), str(EMPRESA), str(banco_conta), "6",
                 str(aleatorio.randrange(1 << 30))]
        (cv, _, ev), (ce, se, ee) = juntos([varre, enche])
        confere(cv == 0, f"varredura, rodada {rodadas}: a varredura saiu com {cv}: {ev.strip()}")
        confere(orfas(banco) == 0, f"varredura, rodada {rodadas}: instruções numa remessa que não existe mais")
        linhas = se.split("\n")
        k = int(linhas[0]) if linhas and linhas[0].strip().isdigit() else None
        if ce == 0 and k is not None:
            n = adicionadas(linhas[1] if len(linhas) > 1 else "")
            existe = banco.consulta("SELECT COUNT(*) FROM ZORFA_FIN.REMESSA WHERE SEQUENCIAL_REMESSA = ?", k)[0][0]
            confere(not n or (existe == 1 and instrucoes_em(banco, k) == n),
                    f"varredura, rodada {rodadas}: a remessa {k} recebeu {n} instruções e " +
                    ("sumiu" if existe == 0 else f"tem {instrucoes_em(banco, k)}"))
        else:
            # the remittance went before it was filled: the user is told, nothing is left behind
            recusadas += 1
            confere(ce != 0 and ee.strip(), f"varredura, rodada {rodadas}: {ce} {se} {ee}")
            print(f"{BACKEND}: varredura, rodada {rodadas}: adição recusada: {ee.strip().splitlines()[-1:]}")
        if k is not None:
            cli(banco, "remessa", "remover", "--remessa", str(k), "--todas", "sim")
        if falhas:
            break
    print(f"{BACKEND}: varredura: {rodadas} rodadas de uma varredura contra uma remessa criada e preenchida "
          f"({recusadas} adições recusadas por a remessa ter sido varrida) em {time.monotonic() - inicio:.1f} s")


# A generated remittance the generation takes again: every instruction code has the bank's code
# (the demo's adding-rules account keeps one that has none, and generation refuses it).
def remessa_gerada(banco):
    linhas = banco.consulta("SELECT R.SEQUENCIAL_REMESSA FROM ZORFA_FIN.REMESSA R WHERE R.CODIGO_BANCO = ? AND "
                            "R.NOME_ARQUIVO IS NOT NULL AND NOT EXISTS (SELECT 1 FROM ZORFA_FIN.INSTRUCAO_TITULO I "
                            "WHERE I.SEQUENCIAL_REMESSA = R.SEQUENCIAL_REMESSA AND NOT EXISTS (SELECT 1 FROM "
                            "ZORFA_FIN.INSTRUCAO_BANCO B WHERE B.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA "
                            "AND B.CODIGO_BANCO = R.CODIGO_BANCO)) ORDER BY R.SEQUENCIAL_REMESSA DESC LIMIT 1", BANCO)
    return linhas[0][0] if linhas else None


def caso_geracao(banco, remessa, referencia):
    pasta = os.path.join(banco.pasta, "geracao")
    rodadas = 0
    inicio = time.monotonic()
    while rodadas < 2 or time.monotonic() - inicio < SEGUNDOS:
        rodadas += 1
        shutil.rmtree(pasta, ignore_errors=True)
        os.makedirs(pasta)
        saida = os.path.join(pasta, "CB.REM")
        usuarios = [f"GERADOR{rodadas}A", f"GERADOR{rodadas}B"]
        lados = juntos([[QUELVORA, "gerar-remessa", "--db", banco.servidor, "--remessa", str(remessa), "--saida", saida,
                         "--usuario", u] for u in usuarios])
        venceram = [u for u, (codigo, _, _) in zip(usuarios, lados) if codigo == 0]
        for codigo, _, erros in lados:
            confere(codigo == 0 or (codigo == 1 and erros.strip()), f"geração, rodada {rodadas}: saída {codigo}: {erros}")
        confere(venceram, f"geração, rodada {rodadas}: nenhuma geração terminou: {[e for _, _, e in lados]}")
        confere(os.listdir(pasta) == ["CB.REM"], f"geração, rodada {rodadas}: arquivos na pasta: {os.listdir(pasta)}")
        if os.path.exists(saida):
            confere(open(saida, "rb").read() == referencia, f"geração, rodada {rodadas}: o arquivo difere do gerado a sós")
        registro = banco.consulta("SELECT NOME_ARQUIVO, USUARIO FROM ZORFA_FIN.REMESSA WHERE SEQUENCIAL_REMESSA = ?",
                                  remessa)
        # on the server the user is the address's login, the same for both
        usuarios_validos = venceram if isinstance(banco, Sqlite) else [banco.usuario.upper()] if venceram else []
        confere(registro and os.path.basename(registro[0][0] or "") == "CB.REM" and registro[0][1] in usuarios_validos,
                f"geração, rodada {rodadas}: registro {registro}, geradores que terminaram {venceram}")
        if falhas:
            break
    print(f"{BACKEND}: geração: {rodadas} rodadas de 2 gerações da remessa {remessa} em {time.monotonic() - inicio:.1f} s")


def caso_leitura(banco, remessa, referencia, retorno, conta, lido):
    pasta = os.path.join(banco.pasta, "leitura")
    rodadas = 0
    inicio = time.monotonic()
    while rodadas < 2 or time.monotonic() - inicio < SEGUNDOS:
        rodadas += 1
        shutil.rmtree(pasta, ignore_errors=True)
        os.makedirs(pasta)
        saida = os.path.join(pasta, "CB.REM")
        comandos = [[QUELVORA, "gerar-remessa", "--db", banco.servidor, "--remessa", str(remessa), "--saida", saida],
                    [QUELVORA, "importar-retorno", "--db", banco.servidor, "--arquivo", retorno, "--conta", conta,
                     "--formato", "json"]]
        if aleatorio.random() < 0.5:
            comandos.reverse()
        resultados = {c[1]: r for c, r in zip(comandos, juntos(comandos))}
        g, i = resultados["gerar-remessa"], resultados["importar-retorno"]
        confere(g[0] == 0, f"leitura, rodada {rodadas}: geração saiu com {g[0]}: {g[2]}")
        confere(i[0] == 0 and i[1] == lido, f"leitura, rodada {rodadas}: importação saiu com {i[0]}: {i[2]}")
        confere(os.path.exists(saida) and open(saida, "rb").read() == referencia,
                f"leitura, rodada {rodadas}: o arquivo gerado difere")
        if falhas:
            break
    print(f"{BACKEND}: leitura durante a geração: {rodadas} rodadas em {time.monotonic() - inicio:.1f} s")


def main():
    pasta = tempfile.mkdtemp(prefix="qv_concorrencia_")
    banco = None
    try:
        if BACKEND == "sqlite":
            banco = Sqlite(pasta)
            codigo, saida, erros = roda(QUELVORA, "demo", "--pasta", pasta, "--titulos", "20")
            if not confere(codigo == 0, f"demo: {codigo} {erros}"):
                return
            retornos = [l.split()[0] for l in saida.splitlines() if l.split() and l.split()[0].endswith(".RET")]
        else:
            banco = Postgresql(pasta)
            codigo, _, erros = roda(QUELVORA, "demo-db", "--db", banco.servidor, "--titulos", "5")
            if not confere(codigo == 0, f"demo-db: {codigo} {erros}"):
                return
            retornos = []
        caso_novo(banco)
        caso_chaves(banco)
        caso_adicao(banco)
        caso_varredura(banco)
        if BACKEND == "sqlite":
            remessa = remessa_gerada(banco)
        else:
            # The main Bradesco account: every instruction code it uses has the bank's code (the
            # adding-rules account keeps one that has none, and generation refuses it).
            remessa = cria_remessa(banco, "0012345")
            cli(banco, "remessa", "adicionar", "--remessa", str(remessa), "--modo", "todas")
        if remessa is None:
            return
        sozinho = os.path.join(pasta, "sozinho.REM")
        codigo, _, erros = roda(QUELVORA, "gerar-remessa", "--db", banco.servidor, "--remessa", str(remessa),
                                "--saida", sozinho)
        if not confere(codigo == 0, f"geração a sós: {codigo} {erros}"):
            return
        referencia = open(sozinho, "rb").read()
        caso_geracao(banco, remessa, referencia)
        if BACKEND == "sqlite" and confere(retornos, "a demonstração não deixou retorno"):
            conta = "12345"
            codigo, lido, erros = roda(QUELVORA, "importar-retorno", "--db", banco.servidor, "--arquivo", retornos[0],
                                       "--conta", conta, "--formato", "json")
            if confere(codigo == 0 and lido, f"importação a sós: {codigo} {erros}"):
                caso_leitura(banco, remessa, referencia, retornos[0], conta, lido)
    finally:
        if isinstance(banco, Postgresql):
            banco.apaga()
        shutil.rmtree(pasta, ignore_errors=True)


main()
for f in falhas:
    print("FALHA:", f)
sys.exit(1 if falhas else 0)
