// The session object and the session routines on the embedded database: the after-connect steps,
// reconnection, the role password, the key-set table private to each session, and the routines'
// results and messages.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QSqlDatabase>

#include <cstdlib>

#include "banco_teste.hpp"
#include "erp/esquema.hpp"
#include "session/consulta.hpp"
#include "session/rotinas_sessao.hpp"
#include "session/sql.hpp"

namespace quelvora::sessao {
namespace {

using teste::Sessao;

// -1 stands for no row, apart from a real count of 0.
qint64 conta(const QSqlDatabase& db, const std::string& sql) {
    Consulta q(db, sql);
    return q.first() ? q.campo(0).toLongLong() : -1;
}

// The default session parameters give company 12. SetEmpresa changes the current company, but
// empresaPadrao keeps the configured default.
TEST(Conexao, EmpresaPadraoETrocaDeEmpresa) {
    Sessao s;
    EXPECT_EQ(EmpresaAtual(s.db()), 12);
    s.global().SetEmpresa(5);
    EXPECT_EQ(EmpresaAtual(s.db()), 5);
    EXPECT_EQ(s.global().empresaPadrao(), "12");
}

// A new DBSyncXE resets the current company to the default 3 and drops the earlier SetEmpresa(1).
TEST(Conexao, ReconexaoVoltaAEmpresaPadrao) {
    Sessao s(teste::bancoDemo(), "default company=3");
    s.global().SetEmpresa(1);
    s.global().DBSyncXE("SERVER NAME=" + teste::bancoDemo() + "\nUSER NAME=zorfa_teste\nPASSWORD=x\nDRIVER=" +
                        teste::driverTeste() + "\nDEFAULT COMPANY=3");
    EXPECT_EQ(EmpresaAtual(s.db()), 3);
}

// A non-numeric default company becomes 0, the same way empresaDe treats it.
TEST(Conexao, EmpresaNaoNumericaDaZero) {
    Sessao s(":memory:", "DEFAULT COMPANY=doze");
    EXPECT_EQ(EmpresaAtual(s.db()), 0);
}

// The user name comes back upper-cased, and the server clock must agree with the local one to
// within 60 seconds.
TEST(Conexao, UsuarioERelogioDoServidor) {
    Sessao s;
    EXPECT_EQ(UsuarioAtual(s.db()), QStringLiteral("ZORFA_TESTE"));
    const QDateTime agora = QDateTime::currentDateTime();
    EXPECT_LE(std::abs(DataHoraServidor(s.db()).secsTo(agora)), 60);
}

// A failed open leaves the object disconnected, and it stays usable for a later DBSyncXE.
TEST(Conexao, BancoInexistenteFalhaEASessaoContinua) {
    TGlobal_Library g(QStringLiteral("teste.inexistente"));
    EXPECT_THROW(g.DBSyncXE("SERVER NAME=/nao/existe.db\nDRIVER=SQLITE"), Erro);
    EXPECT_FALSE(g.conectado());
    g.DBSyncXE("SERVER NAME=:memory:\nDRIVER=SQLITE");
    EXPECT_TRUE(g.conectado());
}

// The test is skipped where QOCI is installed, because the connection would then really be tried.
// Without a DRIVER line, Oracle is the driver, and the error must name the missing driver.
TEST(Conexao, DriverOracleAusenteFalhaComAMensagemDoDriver) {
    TGlobal_Library g(QStringLiteral("teste.oracle"));
    if (QSqlDatabase::isDriverAvailable(QStringLiteral("QOCI"))) GTEST_SKIP() << "o driver Oracle está instalado";
    try {
        g.DBSyncXE("SERVER NAME=//ora:1521/ERP\nUSER NAME=x\nPASSWORD=y");
        FAIL();
    } catch (const Erro& e) {
        EXPECT_NE(std::string(e.what()).find("QOCI"), std::string::npos);
    }
    EXPECT_FALSE(g.conectado());
}

// The config path points nowhere, so only the environment variable supplies the role password. The
// database is created for CERTA123, so ERRADA1 must fail with this code without being echoed.
// After the variable is corrected, the same object connects. The variable is unset at the end so
// later tests get the default.
TEST(Conexao, SenhaDoPapelErradaFalhaEOutraTentativaConecta) {
    const std::string arquivo = teste::pastaTemporaria() + "/papel.db";
    erp::cria(arquivo, "CERTA123");
    ::setenv("QUELVORA_CONFIG", "/nonexistent/quelvora.conf", 1);
    ::setenv("QUELVORA_SENHA_PAPEL", "ERRADA1", 1);
    TGlobal_Library g(QStringLiteral("teste.papel"));
    try {
        g.DBSyncXE("SERVER NAME=" + arquivo + "\nDRIVER=SQLITE");
        FAIL();
    } catch (const Erro& e) {
        EXPECT_NE(std::string(e.what()).find("ORA-01979"), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find("ERRADA1"), std::string::npos);
    }
    EXPECT_FALSE(g.conectado());
    ::setenv("QUELVORA_SENHA_PAPEL", "CERTA123", 1);
    g.DBSyncXE("SERVER NAME=" + arquivo + "\nDRIVER=SQLITE");
    EXPECT_TRUE(g.conectado());
    ::unsetenv("QUELVORA_SENHA_PAPEL");
}

// Tables prepared with role password CERTA123 stay unreadable until SET ROLE is given that
// password, and a wrong one throws. Afterwards the table reads as empty. The handle is emptied
// before removeDatabase so that no live handle remains.
TEST(Conexao, SemOPapelAsTabelasDoErpNaoSaoLidas) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("teste.sem_papel"));
    db.setDatabaseName(QStringLiteral(":memory:"));
    ASSERT_TRUE(db.open());
    erp::prepara(db, ":memory:", "ALGUEM", "CERTA123");
    EXPECT_THROW(conta(db, "SELECT COUNT(*) FROM ZORFA_FIN.BANCO"), Erro);
    EXPECT_THROW(Consulta(db, std::string("SET ROLE ZORFA_USER IDENTIFIED BY OUTRA1")).executa(), Erro);
    Consulta(db, std::string("SET ROLE ZORFA_USER IDENTIFIED BY CERTA123")).executa();
    EXPECT_EQ(conta(db, "SELECT COUNT(*) FROM ZORFA_FIN.BANCO"), 0);
    erp::encerra(db);
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("teste.sem_papel"));
}

// The query is still open when the session disconnects, and disconnecting must neither block nor
// crash.
TEST(Conexao, ConsultaAbertaNaoImpedeDeFecharAConexao) {
    auto s = std::make_unique<Sessao>(teste::bancoDemo());
    Consulta q(s->db(), std::string("SELECT SEQUENCIAL_TITULO_RECEBER FROM ZORFA_FIN.TITULO_RECEBER"));
    ASSERT_TRUE(q.first());
    s->global().desconecta();
    EXPECT_FALSE(s->global().conectado());
    // The server's driver has taken the whole result already; the embedded database's rows end.
    if (!teste::emPostgresql()) {
        EXPECT_FALSE(q.next());
    }
}

// Surrounding spaces are trimmed, and each sequence counts on its own. A lower-case name also
// works.
TEST(ProximoSequencial, AvancaComONomeAparado) {
    Sessao s;
    EXPECT_EQ(ProximoSequencial(s.db(), "ZORFA_FIN.SQ_REMESSA"), 1);
    EXPECT_EQ(ProximoSequencial(s.db(), "  ZORFA_FIN.SQ_REMESSA  "), 2);
    EXPECT_EQ(ProximoSequencial(s.db(), "zorfa.sq_notificacao"), 1);
}

class NomeDeSequencia : public ::testing::TestWithParam<const char*> {};

// Any name that is not a dotted identifier throws ErroSequencia with the fixed message. The
// sequence then still returns 1, which shows that the rejected call ran no SQL.
TEST_P(NomeDeSequencia, QueNaoEIdentificadorNaoRoda) {
    Sessao s;
    try {
        (void)ProximoSequencial(s.db(), GetParam());
        FAIL();
    } catch (const ErroSequencia& e) {
        EXPECT_EQ(std::string(e.what()), "Sequence " + std::string(GetParam()) + " não existe!");
    }
    EXPECT_EQ(ProximoSequencial(s.db(), "ZORFA_FIN.SQ_REMESSA"), 1) << "nada rodou antes";
}

INSTANTIATE_TEST_SUITE_P(Nomes, NomeDeSequencia,
                         ::testing::Values("ZORFA_FIN.SQ_REMESSA.NEXTVAL FROM DUAL; DELETE ZORFA_FIN.REMESSA --",
                                           "1SQ", "ZORFA_FIN..SQ", "SQ-REMESSA", "ZORFA_FIN.SQ_REMESSA)"));

// The message shows the trimmed name, and causa keeps the database's own error.
TEST(ProximoSequencial, InexistenteGuardaACausa) {
    Sessao s;
    try {
        (void)ProximoSequencial(s.db(), " ZORFA_FIN.SQ_NAO_HA ");
        FAIL();
    } catch (const ErroSequencia& e) {
        EXPECT_STREQ(e.what(), "Sequence ZORFA_FIN.SQ_NAO_HA não existe!");
        // Oracle's (and the embedded database's) error, or the server's naming the sequence
        EXPECT_TRUE(e.causa().find("ORA-02289") != std::string::npos ||
                    (teste::emPostgresql() && e.causa().find("zorfa_fin.sq_nao_ha") != std::string::npos))
            << e.causa();
    }
}

// No row gives nullopt, and a NULL column gives an empty QString; row 5 was inserted without
// DESCRICAO. The optional condition filters rows. Table, column, key and condition are checked, so
// bad text throws Erro instead of running.
TEST(BuscaValor, PrimeiraColunaOuNada) {
    Sessao s;
    Consulta(s.db(), std::string("INSERT INTO ZORFA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, GERA_REMESSA) "
                                 "VALUES (4, 'Concessão de abatimento', 1)"))
        .executa();
    Consulta(s.db(), std::string("INSERT INTO ZORFA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA) VALUES (5)")).executa();
    const auto db = s.db();
    EXPECT_EQ(BuscaValor(db, "ZORFA_FIN.INSTRUCAO_COBRANCA", "DESCRICAO", "CODIGO_INSTRUCAO_COBRANCA", 4),
              QStringLiteral("Concessão de abatimento"));
    EXPECT_EQ(BuscaValor(db, "ZORFA_FIN.INSTRUCAO_COBRANCA", "DESCRICAO", "CODIGO_INSTRUCAO_COBRANCA", 9), std::nullopt);
    EXPECT_EQ(BuscaValor(db, "ZORFA_FIN.INSTRUCAO_COBRANCA", "DESCRICAO", "CODIGO_INSTRUCAO_COBRANCA", 5), QString());
    EXPECT_EQ(BuscaValor(db, "ZORFA_FIN.INSTRUCAO_COBRANCA", "DESCRICAO", "CODIGO_INSTRUCAO_COBRANCA", 4, "GERA_REMESSA = 0"),
              std::nullopt);
    EXPECT_THROW((void)BuscaValor(db, "ZORFA_FIN.INSTRUCAO_COBRANCA X; DROP", "DESCRICAO", "CODIGO_INSTRUCAO_COBRANCA", 4), Erro);
    EXPECT_THROW((void)BuscaValor(db, "ZORFA_FIN.INSTRUCAO_COBRANCA", "*", "CODIGO_INSTRUCAO_COBRANCA", 4), Erro);
    EXPECT_THROW((void)BuscaValor(db, "ZORFA_FIN.INSTRUCAO_COBRANCA", "DESCRICAO", "1=1 OR X", 4), Erro);
    EXPECT_THROW((void)BuscaValor(db, "ZORFA_FIN.INSTRUCAO_COBRANCA", "DESCRICAO", "CODIGO_INSTRUCAO_COBRANCA", 4, "1=1; --"), Erro);
}

// The value's type picks the column. int and double both go to NUMERO, a QDate goes to DATA as
// midnight, and a QString goes to CARACTER. A bool throws the fixed message and inserts nothing,
// so the count stays 4.
TEST(ClausulaIn, ColunaPeloTipoDoValor) {
    Sessao s;
    const auto db = s.db();
    InsereClausulaIn(db, 7, 1234);
    InsereClausulaIn(db, 7, 12.5);
    InsereClausulaIn(db, 7, QDate(2024, 3, 5));
    InsereClausulaIn(db, 7, QStringLiteral("texto"));
    EXPECT_EQ(conta(db, "SELECT COUNT(*) FROM ZORFA.CLAUSULA_IN WHERE CHAVE = 7 AND NUMERO IS NOT NULL"), 2);
    EXPECT_EQ(conta(db, "SELECT COUNT(*) FROM ZORFA.CLAUSULA_IN WHERE DATA = '2024-03-05 00:00:00'"), 1);
    EXPECT_EQ(conta(db, "SELECT COUNT(*) FROM ZORFA.CLAUSULA_IN WHERE CARACTER = 'texto'"), 1);
    try {
        InsereClausulaIn(db, 7, true);
        FAIL();
    } catch (const Erro& e) {
        EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
    }
    EXPECT_EQ(conta(db, "SELECT COUNT(*) FROM ZORFA.CLAUSULA_IN"), 4);
    LimpaClausulaIn(db, 7);
    EXPECT_EQ(conta(db, "SELECT COUNT(*) FROM ZORFA.CLAUSULA_IN"), 0);
}

// Two sessions on the same database use the same key 22, yet each sees only its own rows. Clearing
// in b leaves a's row.
TEST(ClausulaIn, CadaSessaoVeSoAsSuasChaves) {
    Sessao a(teste::bancoDemo()), b(teste::bancoDemo());
    InsereClausulaIn(a.db(), 22, 10);
    InsereClausulaIn(b.db(), 22, 20);
    InsereClausulaIn(b.db(), 22, 30);
    EXPECT_EQ(conta(a.db(), "SELECT COUNT(*) FROM ZORFA.CLAUSULA_IN WHERE CHAVE = 22"), 1);
    EXPECT_EQ(conta(b.db(), "SELECT COUNT(*) FROM ZORFA.CLAUSULA_IN WHERE CHAVE = 22"), 2);
    LimpaClausulaIn(b.db(), 22);
    EXPECT_EQ(conta(a.db(), "SELECT COUNT(*) FROM ZORFA.CLAUSULA_IN WHERE CHAVE = 22"), 1);
}

// The pair (9, 9) exists but is not homologated, (1, 1) is homologated, and the pair (1, 2) has no
// row, so it gives an empty result.
TEST(Homologacao, ExisteOuNao) {
    Sessao s(teste::bancoDemo());
    const auto h = PossuiHomologacao(s.db(), 9, 9);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->homologado, 0);
    EXPECT_EQ(h->versaoPatch, QStringLiteral("2024.11"));
    EXPECT_EQ(PossuiHomologacao(s.db(), 1, 1)->homologado, 1);
    EXPECT_FALSE(PossuiHomologacao(s.db(), 1, 2));
}

// The logo follows the current company: there is none at first, it is found once company 12 has
// one, and there is none again after switching to 13.
TEST(Logotipo, DaEmpresaAtualOuNada) {
    Sessao s;
    EXPECT_FALSE(LogotipoEmpresa(s.db()));
    Consulta ins(s.db(), std::string("INSERT INTO ZORFA_FIS.EMPRESA (CODIGO_EMPRESA, LOGOTIPO) VALUES (12, :L)"));
    ins.param("L", QByteArray("\x89PNG\r\n", 6));
    ins.executa();
    EXPECT_EQ(LogotipoEmpresa(s.db()), QByteArray("\x89PNG\r\n", 6));
    s.global().SetEmpresa(13);
    EXPECT_FALSE(LogotipoEmpresa(s.db()));
}

struct Substituicao {
    const char *texto, *busca, *troca, *esperado;
};

class Substitui : public ::testing::TestWithParam<Substituicao> {};

// Inserted text is never scanned again, so "aaa" with "a" replaced by "aa" gives six a's and does
// not loop. An empty search leaves the text unchanged, and matching is case-sensitive.
TEST_P(Substitui, DaEsquerdaParaADireitaSemReler) {
    const auto& c = GetParam();
    EXPECT_EQ(SubstituiTexto(c.texto, c.busca, c.troca), QString::fromUtf8(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(Casos, Substitui,
                         ::testing::Values(Substituicao{"a-b-c", "-", "--", "a--b--c"}, Substituicao{"aaa", "a", "aa", "aaaaaa"},
                                           Substituicao{"xyz", "", "q", "xyz"}, Substituicao{"Zorfa", "zorfa", "X", "Zorfa"}));

// Empty pieces are kept, and CR and LF are removed wherever they are, even inside a piece, so
// "li\r\nnha" gives "linha". A lone separator gives two empty pieces.
TEST(SeparaCampos, PecasVaziasFicamQuebrasSaem) {
    EXPECT_EQ(SeparaCampos(QStringLiteral("a;;b"), QLatin1Char(';')),
              QStringList({QStringLiteral("a"), QString(), QStringLiteral("b")}));
    EXPECT_EQ(SeparaCampos(QStringLiteral("li\r\nnha;x\n"), QLatin1Char(';')),
              QStringList({QStringLiteral("linha"), QStringLiteral("x")}));
    EXPECT_EQ(SeparaCampos(QStringLiteral(";"), QLatin1Char(';')), QStringList({QString(), QString()}));
}

// A valid name is one or more non-empty dot-separated parts of letters, digits and underscores.
// Empty parts, spaces and quotes are rejected.
TEST(Identificadores, SoNomesDeObjetos) {
    EXPECT_TRUE(identificadorValido("ZORFA_FIN.SQ_REMESSA"));
    EXPECT_TRUE(identificadorValido("COLUNA_1"));
    EXPECT_FALSE(identificadorValido(""));
    EXPECT_FALSE(identificadorValido("A."));
    EXPECT_FALSE(identificadorValido(".A"));
    EXPECT_FALSE(identificadorValido("A B"));
    EXPECT_FALSE(identificadorValido("A\"B"));
}

// Line numbers and counters come zero-filled from the title queries; a padding function must never
// cut them (LPAD cuts a longer text to its width: line 1,000,000 would read "100000").
TEST(Numeracao, NenhumaConsultaCortaUmNumeroAoPreencher) {
    // Each "LPAD(" in the Oracle text is followed to its matching ')' by a depth count that starts
    // at the '(' at p+4. For example, in "LPAD(X, GREATEST(6, LENGTH(X)), '0')" the depth returns
    // to 0 only at the last ')'. Each call must contain GREATEST( so the width grows with the
    // number.
    for (const Sql* q : {&sql::kQryRemessaCNAB400, &sql::kQArquivoItau}) {
        const std::string_view t = q->oracle;
        for (std::size_t p = t.find("LPAD("); p != std::string_view::npos; p = t.find("LPAD(", p + 1)) {
            int nivel = 0;
            std::size_t fim = p + 4;
            for (; fim < t.size(); ++fim) {
                if (t[fim] == '(') ++nivel;
                if (t[fim] == ')' && --nivel == 0) break;
            }
            const std::string_view chamada = t.substr(p, fim - p + 1);
            EXPECT_NE(chamada.find("GREATEST("), std::string_view::npos) << chamada;
        }
    }
    // The same pattern runs on the session database. 1000000 keeps all 7 digits, while 41 is
    // padded to "000041".
    Sessao s;
    Consulta q(s.db(), std::string("SELECT LPAD(1000000, GREATEST(6, LENGTH(1000000)), '0'), "
                                   "LPAD(41, GREATEST(6, LENGTH(41)), '0') FROM DUAL"));
    ASSERT_TRUE(q.first());
    EXPECT_EQ(q.campo(0).toString(), QStringLiteral("1000000"));
    EXPECT_EQ(q.campo(1).toString(), QStringLiteral("000041"));
}

}  // namespace
}  // namespace quelvora::sessao

