// The session and the library's Oracle statements on the PostgreSQL stand-in of the ERP's server:
// the after-connect steps with the real application role, the session routines, the key-set table
// private to each session, the sequences, and the return lookups on the demo data.
#include <gtest/gtest.h>

#include <QDateTime>

#include "postgresql_teste.hpp"
#include "session/consulta.hpp"
#include "session/consultas_retorno.hpp"
#include "session/global_library.hpp"
#include "session/rotinas_sessao.hpp"

namespace quelvora::sessao {
namespace {

class Postgresql : public ::testing::Test {
protected:
    void SetUp() override {
        if (teste::servidorPostgresql().empty()) GTEST_SKIP() << "sem servidor PostgreSQL de teste";
        endereco = teste::bancoPostgresql();
    }
    std::unique_ptr<TGlobal_Library> sessao(const std::string& extras = "DEFAULT COMPANY=1") {
        static int n = 0;
        auto g = std::make_unique<TGlobal_Library>(QStringLiteral("pg.%1").arg(++n));
        g->DBSyncXE("SERVER NAME=" + endereco + "\nUSER NAME=zorfa_teste\nPASSWORD=x\nDRIVER=POSTGRESQL\n" +
                    extras);
        return g;
    }
    static qint64 conta(const QSqlDatabase& db, const std::string& sql) {
        Consulta q(db, sql);
        return q.first() ? q.campo(0).toLongLong() : -1;
    }
    std::string endereco;
};

TEST_F(Postgresql, PassosDaConexaoEmpresaUsuarioERelogio) {
    auto g = sessao("DEFAULT COMPANY=12");
    EXPECT_EQ(EmpresaAtual(g->DBXConnection()), 12);
    g->SetEmpresa(5);
    EXPECT_EQ(EmpresaAtual(g->DBXConnection()), 5);
    g->DBSyncXE("SERVER NAME=postgresql://zorfa_teste:x@" + endereco +
                "\nDRIVER=POSTGRESQL\nDEFAULT COMPANY=3");
    EXPECT_EQ(EmpresaAtual(g->DBXConnection()), 3);
    EXPECT_EQ(UsuarioAtual(g->DBXConnection()), QStringLiteral("ZORFA_TESTE"));
    EXPECT_LE(std::abs(DataHoraServidor(g->DBXConnection()).secsTo(QDateTime::currentDateTime())), 60);
}

TEST_F(Postgresql, EnderecoInvalidoOuServidorAusenteFalhaComMensagemClara) {
    TGlobal_Library g(QStringLiteral("pg.ausente"));
    const auto mensagem = [&](const std::string& servidor) {
        try {
            g.DBSyncXE("SERVER NAME=" + servidor + "\nUSER NAME=zorfa_teste\nPASSWORD=x\nDRIVER=POSTGRESQL");
        } catch (const Erro& e) {
            return std::string(e.what());
        }
        return std::string("conectou");
    };
    EXPECT_EQ(
        mensagem("mysql://x/y").rfind("O endereço do servidor PostgreSQL \"mysql://x/y\" não é válido", 0),
        0u);
    const std::string recusado = mensagem("127.0.0.1:1/erp");
    EXPECT_EQ(
        recusado.rfind("Não foi possível conectar ao servidor PostgreSQL 127.0.0.1:1 (banco \"erp\"", 0), 0u)
        << recusado;
    EXPECT_EQ(recusado.find("senha"), std::string::npos);
    EXPECT_FALSE(g.conectado());
    g.DBSyncXE("SERVER NAME=" + endereco + "\nUSER NAME=zorfa_teste\nPASSWORD=x\nDRIVER=POSTGRESQL");
    EXPECT_TRUE(g.conectado());
}

TEST_F(Postgresql, SemOPapelAsTabelasDoErpNaoSaoLidas) {
    const QString nome = QStringLiteral("pg.sem_papel");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
        const auto barra = endereco.find('/');
        const auto dois = endereco.find(':');
        db.setHostName(QString::fromStdString(endereco.substr(0, dois)));
        db.setPort(std::stoi(endereco.substr(dois + 1, barra - dois - 1)));
        db.setDatabaseName(QString::fromStdString(endereco.substr(barra + 1)));
        db.setUserName(QStringLiteral("zorfa_teste"));
        db.setPassword(QStringLiteral("x"));
        ASSERT_TRUE(db.open());
        EXPECT_THROW(conta(db, "SELECT COUNT(*) FROM ZORFA_FIN.BANCO"), Erro);
        try {
            Consulta(db, std::string("SET ROLE ZORFA_USER IDENTIFIED BY OUTRA1")).executa();
            FAIL();
        } catch (const Erro& e) {
            EXPECT_NE(std::string(e.what()).find("ORA-01979"), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find("OUTRA1"), std::string::npos);
        }
        Consulta(db, comandoSetRole(senhaPapel())).executa();
        EXPECT_GT(conta(db, "SELECT COUNT(*) FROM ZORFA_FIN.BANCO"), 0);
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
}

TEST_F(Postgresql, SequenciasEClausulaInDeCadaSessao) {
    auto a = sessao();
    auto b = sessao();
    const double primeiro = ProximoSequencial(a->DBXConnection(), "ZORFA_FIN.SQ_REMESSA");
    EXPECT_EQ(ProximoSequencial(b->DBXConnection(), " ZORFA_FIN.SQ_REMESSA "), primeiro + 1);
    InsereClausulaIn(a->DBXConnection(), 22, 10);
    InsereClausulaIn(b->DBXConnection(), 22, 20);
    InsereClausulaIn(b->DBXConnection(), 22, QDate(2024, 3, 5));
    InsereClausulaIn(b->DBXConnection(), 22, QStringLiteral("texto"));
    EXPECT_EQ(conta(a->DBXConnection(), "SELECT COUNT(*) FROM ZORFA.CLAUSULA_IN WHERE CHAVE = 22"), 1);
    EXPECT_EQ(conta(b->DBXConnection(), "SELECT COUNT(*) FROM ZORFA.CLAUSULA_IN WHERE CHAVE = 22"), 3);
    EXPECT_EQ(
        conta(b->DBXConnection(),
              "SELECT COUNT(*) FROM ZORFA.CLAUSULA_IN WHERE DATA = TO_DATE('05/03/2024', 'DD/MM/YYYY')"),
        1);
    LimpaClausulaIn(b->DBXConnection(), 22);
    EXPECT_EQ(conta(b->DBXConnection(), "SELECT COUNT(*) FROM ZORFA.CLAUSULA_IN"), 0);
    EXPECT_EQ(conta(a->DBXConnection(), "SELECT COUNT(*) FROM ZORFA.CLAUSULA_IN WHERE CHAVE = 22"), 1);
}

TEST_F(Postgresql, HomologacaoELogotipo) {
    auto g = sessao();
    const auto h = PossuiHomologacao(g->DBXConnection(), 9, 9);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->homologado, 0);
    EXPECT_EQ(h->versaoPatch, QStringLiteral("2024.11"));
    EXPECT_EQ(PossuiHomologacao(g->DBXConnection(), 1, 1)->homologado, 1);
    EXPECT_FALSE(PossuiHomologacao(g->DBXConnection(), 1, 2));
    g->SetEmpresa(999);
    EXPECT_FALSE(LogotipoEmpresa(g->DBXConnection()));
}

TEST_F(Postgresql, ConsultasDoRetorno) {
    auto g = sessao();
    ConsultasRetornoSql consultas(g->DBXConnection());
    const auto t = consultas.tituloPorChave(10);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->banco, 237);
    EXPECT_EQ(t->conta, 1);
    EXPECT_FALSE(consultas.tituloPorChave(999999).has_value());
    EXPECT_EQ(consultas.tituloPorNumeroBanco("100010", 237, 0), 10);
    EXPECT_EQ(consultas.tituloPorNumeroBanco("100010", 237, 2), 0);
    EXPECT_GT(consultas.proximoSequencial("ZORFA_FIN.SQ_LOG_RETORNO_ERRO"), 0);

    auto chave = [](const std::optional<ContaEncontrada>& c) { return c ? c->original : -1; };
    EXPECT_EQ(chave(consultas.contaPorChave(1)), 1);
    EXPECT_EQ(chave(consultas.contaPorChave(404)), -1);
    EXPECT_EQ(chave(consultas.contaPorNumero(237, 12345)), 1);
    EXPECT_EQ(chave(consultas.contaPorNumero(341, 12345)), -1);
    EXPECT_EQ(chave(consultas.contaPorIdentificacaoNumero(237, 4567890)), 1);
    EXPECT_EQ(chave(consultas.contaPorIdentificacaoTexto(237, "00000000000004567890")), 1);
    EXPECT_EQ(chave(consultas.contaPorNumeroDigito(237, 123456)), 1);
    EXPECT_EQ(chave(consultas.contaPorCodigoCedente(748, 12345)), 7);

    EXPECT_EQ(consultas.trocaInstrucaoRetorno(6, 237), 31);
    EXPECT_EQ(consultas.trocaInstrucaoRetorno(2, 237), 32);
    EXPECT_EQ(consultas.trocaInstrucaoRetorno(99, 237), 0);
    EXPECT_EQ(consultas.descricaoInstrucao(31), "Liquidação");
    EXPECT_EQ(consultas.ocorrenciaLiquidaTitulo(6, 237), 1);
    EXPECT_EQ(consultas.ocorrenciaLiquidaTitulo(2, 237), 0);
    const auto r = consultas.rotinaRetornoConta(12345, 237);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->rotina, "ex_importa_retorno_cobranca_bradesco");
    EXPECT_EQ(r->conta, 1);
    EXPECT_FALSE(consultas.rotinaRetornoConta(999, 237).has_value());

    EXPECT_EQ(consultas.validaPrefixoExtensaoConta(1), 1);
    EXPECT_FALSE(consultas.validaPrefixoExtensaoConta(404).has_value());
    EXPECT_TRUE(consultas.nomeArquivoCadastrado("CB151201.RET", "RET", 237, 1));
    EXPECT_FALSE(consultas.nomeArquivoCadastrado("XB151201.RET", "RET", 237, 1));
    EXPECT_FALSE(consultas.nomeArquivoCadastrado("CB151201.TXT", "TXT", 237, 1));
}

TEST_F(Postgresql, RegrasDeRetornoDaContaETituloLocalizado) {
    auto g = sessao();
    const auto executa = [&](const char* sql) { Consulta(g->DBXConnection(), std::string(sql)).executa(); };
    ConsultasRetornoSql consultas(g->DBXConnection());
    EXPECT_EQ(consultas.contaLiquidacao(1, 10, 0), 0);
    executa("INSERT INTO ZORFA_FIN.REGRA_CONTA_RETORNO VALUES (1, NULL, 5, 777, 7, 'GERAL')");
    executa("INSERT INTO ZORFA_FIN.REGRA_CONTA_RETORNO VALUES (1, 9, 6, 888, 8, 'CART9')");
    EXPECT_EQ(consultas.contaLiquidacao(1, 10, 9), 6);
    EXPECT_EQ(consultas.contaLiquidacao(1, 10, 3), 5);
    RowSource& q = consultas.qryLocalizaTitulo();
    auto abre = [&q](const char* titulo, const char* conta, const char* carteira) {
        q.close();
        q.setParam("sequencial_titulo_receber", titulo);
        q.setParam("sequencial_conta_corrente", conta);
        q.setParam("SEQUENCIAL_CONTA_ORIGINAL", conta);
        q.setParam("CARTEIRA_BANCO", carteira);
        q.open();
        return q.first();
    };
    ASSERT_TRUE(abre("10", "1", "9"));
    EXPECT_EQ(q.value(q.columnIndex("SEQUENCIAL_TITULO_RECEBER")), "10");
    EXPECT_EQ(q.value(q.columnIndex("NOSSO_NUMERO")), "100010");
    EXPECT_EQ(q.value(q.columnIndex("CODIGO_HISTORICO")), "888");
    ASSERT_TRUE(abre("10", "1", ""));
    EXPECT_EQ(q.value(q.columnIndex("CODIGO_HISTORICO")), "777");
    EXPECT_FALSE(q.isNull(q.columnIndex("VALOR")));
    ASSERT_TRUE(abre("0", "1", ""));  // the account only
    EXPECT_TRUE(q.isNull(q.columnIndex("SEQUENCIAL_TITULO_RECEBER")));
    EXPECT_FALSE(abre("0", "0", ""));
    q.close();
    executa("DELETE FROM ZORFA_FIN.REGRA_CONTA_RETORNO WHERE SEQUENCIAL_CONTA_CORRENTE = 1");
}

}  // namespace
}  // namespace quelvora::sessao
