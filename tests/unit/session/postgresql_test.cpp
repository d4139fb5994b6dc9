// What only the PostgreSQL stand-in of the ERP's server has: the server's address and its failures,
// and the real application role of the server. The session suite and the return lookups run on
// both back ends (sessao_tests, sessao_retorno_tests).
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
        // Every test in this suite is skipped when no test server is configured.
        if (teste::servidorPostgresql().empty()) GTEST_SKIP() << "sem servidor PostgreSQL de teste";
        endereco = teste::bancoPostgresql();
    }
    // The static counter only grows, so the connection names run "pg.1", "pg.2" and so on, and
    // sessions never clash in Qt's table of named connections. Whatever is in extras is appended
    // as further parameter lines.
    std::unique_ptr<TGlobal_Library> sessao(const std::string& extras = "DEFAULT COMPANY=1") {
        static int n = 0;
        auto g = std::make_unique<TGlobal_Library>(QStringLiteral("pg.%1").arg(++n));
        g->DBSyncXE("SERVER NAME=" + endereco + "\nUSER NAME=zorfa_teste\nPASSWORD=x\nDRIVER=POSTGRESQL\n" +
                    extras);
        return g;
    }
    // -1 means the query gave no row, which stays distinct from a real count of 0.
    static qint64 conta(const QSqlDatabase& db, const std::string& sql) {
        Consulta q(db, sql);
        return q.first() ? q.campo(0).toLongLong() : -1;
    }
    std::string endereco;
};

// The server's address may carry the user and the password (the rest of the session's steps run in
// the session suite on both back ends).
TEST_F(Postgresql, EnderecoComUsuarioESenha) {
    auto g = sessao("DEFAULT COMPANY=12");
    // The same object reconnects with the user and password inside the address and no USER NAME
    // line. Company 3 replacing 12 shows the new parameters took effect, and the user comes back
    // upper-cased.
    g->DBSyncXE("SERVER NAME=postgresql://zorfa_teste:x@" + endereco + "\nDRIVER=POSTGRESQL\nDEFAULT COMPANY=3");
    EXPECT_EQ(EmpresaAtual(g->DBXConnection()), 3);
    EXPECT_EQ(UsuarioAtual(g->DBXConnection()), QStringLiteral("ZORFA_TESTE"));
}

TEST_F(Postgresql, EnderecoInvalidoOuServidorAusenteFalhaComMensagemClara) {
    TGlobal_Library g(QStringLiteral("pg.ausente"));
    // This gives the thrown message, or "conectou" if the connection succeeded.
    const auto mensagem = [&](const std::string& servidor) {
        try {
            g.DBSyncXE("SERVER NAME=" + servidor + "\nUSER NAME=zorfa_teste\nPASSWORD=x\nDRIVER=POSTGRESQL");
        } catch (const Erro& e) {
            return std::string(e.what());
        }
        return std::string("conectou");
    };
    // rfind with position 0 returns 0 only when the message begins with the given text.
    EXPECT_EQ(
        mensagem("mysql://x/y").rfind("O endereço do servidor PostgreSQL \"mysql://x/y\" não é válido", 0),
        0u);
    const std::string recusado = mensagem("127.0.0.1:1/erp");
    EXPECT_EQ(
        recusado.rfind("Não foi possível conectar ao servidor PostgreSQL 127.0.0.1:1 (banco \"erp\"", 0), 0u)
        << recusado;
    // The refusal message must not even contain the word for password.
    EXPECT_EQ(recusado.find("senha"), std::string::npos);
    EXPECT_FALSE(g.conectado());
    // After two failed attempts, the same object can still connect.
    g.DBSyncXE("SERVER NAME=" + endereco + "\nUSER NAME=zorfa_teste\nPASSWORD=x\nDRIVER=POSTGRESQL");
    EXPECT_TRUE(g.conectado());
}

TEST_F(Postgresql, SemOPapelAsTabelasDoErpNaoSaoLidas) {
    const QString nome = QStringLiteral("pg.sem_papel");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
        // The address is taken as host:port/database, and the port is the text between the first
        // ':' and the '/'. For example, "db:5432/erp" gives host "db", port 5432 and database
        // "erp".
        const auto barra = endereco.find('/');
        const auto dois = endereco.find(':');
        db.setHostName(QString::fromStdString(endereco.substr(0, dois)));
        db.setPort(std::stoi(endereco.substr(dois + 1, barra - dois - 1)));
        db.setDatabaseName(QString::fromStdString(endereco.substr(barra + 1)));
        db.setUserName(QStringLiteral("zorfa_teste"));
        db.setPassword(QStringLiteral("x"));
        ASSERT_TRUE(db.open());
        // A plain login that has not set the role cannot read ERP tables.
        EXPECT_THROW(conta(db, "SELECT COUNT(*) FROM ZORFA_FIN.BANCO"), Erro);
        try {
            Consulta(db, std::string("SET ROLE ZORFA_USER IDENTIFIED BY OUTRA1")).executa();
            FAIL();
        } catch (const Erro& e) {
            // The wrong role password must fail with this error code, and the password must not
            // show in the message.
            EXPECT_NE(std::string(e.what()).find("ORA-01979"), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find("OUTRA1"), std::string::npos);
        }
        // Only the password taken from configuration opens the tables.
        Consulta(db, comandoSetRole(senhaPapel())).executa();
        EXPECT_GT(conta(db, "SELECT COUNT(*) FROM ZORFA_FIN.BANCO"), 0);
        db.close();
    }
    // The block ends first so that no handle to the connection is alive when it is removed.
    QSqlDatabase::removeDatabase(nome);
}

}  // namespace
}  // namespace quelvora::sessao
