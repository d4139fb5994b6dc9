// The return lookups' statements on the ERP database with the demo data, on each back end: each step finds
// what it should, numbers from a file compare as digits, a registered prefix is not a LIKE pattern,
// and the title-and-account query gives the title row, the account-only row or nothing.
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>

#include <string>
#include <utility>
#include <vector>

#include "banco_teste.hpp"
#include "session/consulta.hpp"
#include "session/consultas_retorno.hpp"

namespace quelvora::sessao {
namespace {

class ConsultasSql : public ::testing::Test {
protected:
    // A demo database of the suite's own, on the back end the program runs on.
    static void SetUpTestSuite() { sessao = new teste::Sessao(teste::bancoDemoProprio("consultas_retorno"), ""); }
    // Resets the pointer after deleting, so no pointer to a freed session is left behind once the
    // suite ends.
    static void TearDownTestSuite() {
        delete sessao;
        sessao = nullptr;
    }
    // ASSERT_TRUE in a helper only returns from the helper: a failed statement is recorded, but
    // the calling test keeps running.
    static void executa(const char* sql) {
        QSqlQuery q(sessao->db());
        ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << q.lastError().text().toStdString();
    }

    // Shared by every test of the suite. SetUpTestSuite must run before any fixture object is
    // built, because the member below reads this pointer when it is initialised.
    static inline teste::Sessao* sessao = nullptr;
    // A new lookup object for each test, on the suite's one connection. Rows changed by one test
    // stay changed for the next unless the test restores them.
    ConsultasRetornoSql consultas{sessao->db()};
};

// A key with no title gives an empty optional, and a title search that finds nothing gives 0.
// Title 10 is found with the third argument 0 or 1, not with 2, and not under bank 341.
TEST_F(ConsultasSql, titulos) {
    const auto t = consultas.tituloPorChave(10);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->banco, 237);
    EXPECT_EQ(t->conta, 1);
    EXPECT_FALSE(consultas.tituloPorChave(999999).has_value());
    // Title 10 of the main Bradesco account is registered at the bank with number 100010.
    EXPECT_EQ(consultas.tituloPorNumeroBanco("100010", 237, 0), 10);
    EXPECT_EQ(consultas.tituloPorNumeroBanco("100010", 237, 1), 10);
    EXPECT_EQ(consultas.tituloPorNumeroBanco("100010", 237, 2), 0);
    EXPECT_EQ(consultas.tituloPorNumeroBanco("100010", 341, 0), 0);
    // The printed number is built by the database's own function from '09' and '100010'. That
    // trimmed text finds title 10, while the bare bank number 100010 does not match as a printed
    // number.
    Consulta q(sessao->db(), std::string("SELECT ZORFA_FIN.PKG_REMESSA.NUMERO_TITULO_BRADESCO('09', '100010') FROM DUAL"));
    ASSERT_TRUE(q.first());
    EXPECT_EQ(consultas.tituloPorNumeroImpresso(q.campo(0).toString().trimmed().toStdString(), 237), 10);
    EXPECT_EQ(consultas.tituloPorNumeroImpresso("100010", 237), 0);
}

// Two titles of the bank with the same bank number: the search names neither.
TEST_F(ConsultasSql, nossoNumeroDeMaisDeUmTitulo) {
    // Title 12 now holds '0100011'. Because numbers compare as digits, the leading zero does not
    // matter, so 100011 matches titles 11 and 12 and the search gives kVariosTitulos. Title 12 no
    // longer holds 100012, so that search gives 0.
    executa("UPDATE ZORFA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '0100011' WHERE SEQUENCIAL_TITULO_RECEBER = 12");
    EXPECT_EQ(consultas.tituloPorNumeroBanco("100011", 237, 0), kVariosTitulos);
    EXPECT_EQ(consultas.tituloPorNumeroBanco("100012", 237, 0), 0);
    // Restores title 12's number, after which 100011 names title 11 alone.
    executa("UPDATE ZORFA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '100012' WHERE SEQUENCIAL_TITULO_RECEBER = 12");
    EXPECT_EQ(consultas.tituloPorNumeroBanco("100011", 237, 0), 11);
}

// The lambda maps a missing account to -1 and a found one to its original key, so a single
// comparison covers both found and not found.
TEST_F(ConsultasSql, contasPassoAPasso) {
    auto chave = [](const std::optional<ContaEncontrada>& c) { return c ? c->original : -1; };
    EXPECT_EQ(chave(consultas.contaPorChave(1)), 1);
    EXPECT_EQ(chave(consultas.contaPorChave(404)), -1);
    EXPECT_EQ(chave(consultas.contaPorNumero(237, 12345)), 1);   // "0012345"
    EXPECT_EQ(chave(consultas.contaPorNumero(341, 12345)), -1);  // another bank
    // The account identification is found both as a number and as 20-digit zero-padded text.
    EXPECT_EQ(chave(consultas.contaPorIdentificacaoNumero(237, 4567890)), 1);
    EXPECT_EQ(chave(consultas.contaPorIdentificacaoTexto(237, "00000000000004567890")), 1);
    EXPECT_EQ(chave(consultas.contaPorNumeroDigito(237, 123456)), 1);  // "0012345" + "6"
    EXPECT_EQ(chave(consultas.contaPorCodigoCedente(748, 12345)), 7);
    // Gives 0 here because REGRA_CONTA_RETORNO has no rows. The rules test below gives 5 and 6 for
    // the same call once rules exist.
    EXPECT_EQ(consultas.contaLiquidacao(1, 10, 0), 0);
}

// An unknown occurrence (99) maps to instruction 0. ocorrenciaLiquidaTitulo answers 1 for
// occurrence 6 and 0 for occurrence 2. The return routine is found from account number 12345 and
// also from 0, but not from an account number that is not registered.
TEST_F(ConsultasSql, instrucoesERotina) {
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
    EXPECT_EQ(consultas.rotinaRetornoConta(0, 237)->conta, 1);
    EXPECT_FALSE(consultas.rotinaRetornoConta(999, 237).has_value());
}

// The account's registered prefix (CB) and extension must both match the file name. A different
// prefix (XB) or a different extension (TXT) is rejected.
TEST_F(ConsultasSql, nomeDoArquivoSemCuringas) {
    EXPECT_EQ(consultas.validaPrefixoExtensaoConta(1), 1);
    EXPECT_FALSE(consultas.validaPrefixoExtensaoConta(404).has_value());
    EXPECT_TRUE(consultas.nomeArquivoCadastrado("CB151201.RET", "RET", 237, 1));
    EXPECT_FALSE(consultas.nomeArquivoCadastrado("XB151201.RET", "RET", 237, 1));
    EXPECT_FALSE(consultas.nomeArquivoCadastrado("CB151201.TXT", "TXT", 237, 1));
    // The lowercase prefix 'c_' still matches "C_151201.RET", so the prefix comparison ignores
    // case, while the underscore must match itself.
    executa("UPDATE ZORFA_FIN.BANCO SET PREFIXO_RETORNO = 'c_' WHERE CODIGO_BANCO = 237");
    EXPECT_FALSE(consultas.nomeArquivoCadastrado("CB151201.RET", "RET", 237, 1));  // "_" is a plain character
    EXPECT_TRUE(consultas.nomeArquivoCadastrado("C_151201.RET", "RET", 237, 1));
    // Puts back 'CB' so that later tests see the demo data's prefix.
    executa("UPDATE ZORFA_FIN.BANCO SET PREFIXO_RETORNO = 'CB' WHERE CODIGO_BANCO = 237");
}

// The query object is reused, so abre closes it before binding new values and reopening. Both
// account parameters get the same value, and the wallet is left empty.
TEST_F(ConsultasSql, consultaDoTituloEDaConta) {
    RowSource& q = consultas.qryLocalizaTitulo();
    auto abre = [&q](const char* titulo, const char* conta) {
        q.close();
        q.setParam("sequencial_titulo_receber", titulo);
        q.setParam("sequencial_conta_corrente", conta);
        q.setParam("SEQUENCIAL_CONTA_ORIGINAL", conta);
        q.setParam("CARTEIRA_BANCO", "");
        q.open();
        return q.first();
    };
    ASSERT_TRUE(abre("10", "1"));
    EXPECT_EQ(q.value(q.columnIndex("SEQUENCIAL_TITULO_RECEBER")), "10");
    EXPECT_EQ(q.value(q.columnIndex("NOSSO_NUMERO")), "100010");
    EXPECT_EQ(q.value(q.columnIndex("NUMERO_CONTA")), "0012345");
    EXPECT_EQ(q.value(q.columnIndex("CODIGO_HISTORICO")), "120");  // the company's parameters
    EXPECT_EQ(q.value(q.columnIndex("QTD_RECEBIMENTO")), "0");
    EXPECT_FALSE(q.isNull(q.columnIndex("VALOR")));
    ASSERT_TRUE(abre("0", "1"));  // the account only
    EXPECT_TRUE(q.isNull(q.columnIndex("SEQUENCIAL_TITULO_RECEBER")));
    EXPECT_EQ(q.value(q.columnIndex("NOSSO_NUMERO")), ".");
    EXPECT_EQ(q.value(q.columnIndex("SEQUENCIAL_CONTA_CORRENTE")), "1");
    // With neither a title nor an account, the query gives no row at all.
    EXPECT_FALSE(abre("0", "0"));
    // A title whose account does not exist still gives a row, with the account columns null.
    ASSERT_TRUE(abre("10", "404"));  // the title, with an account that does not exist
    EXPECT_TRUE(q.isNull(q.columnIndex("SEQUENCIAL_CONTA_CORRENTE")));
}

// Adds two rules for account 1: a general one with a NULL wallet (credit account 5, history code
// 777) and one for wallet 9 (credit account 6, code 888). A wallet that has no rule of its own,
// such as 4 or empty, falls back to the general rule.
TEST_F(ConsultasSql, regrasDeRetornoDaContaPelaCarteira) {
    executa("INSERT INTO ZORFA_FIN.REGRA_CONTA_RETORNO VALUES (1, NULL, 5, 777, 7, 'GERAL')");
    executa("INSERT INTO ZORFA_FIN.REGRA_CONTA_RETORNO VALUES (1, 9, 6, 888, 8, 'CART9')");
    RowSource& q = consultas.qryLocalizaTitulo();
    auto historico = [&q](const char* carteira) {
        q.close();
        q.setParam("sequencial_titulo_receber", "10");
        q.setParam("sequencial_conta_corrente", "1");
        q.setParam("SEQUENCIAL_CONTA_ORIGINAL", "1");
        q.setParam("CARTEIRA_BANCO", carteira);
        q.open();
        return q.first() ? std::string(q.value(q.columnIndex("CODIGO_HISTORICO"))) + "/" +
                               std::string(q.value(q.columnIndex("CARTEIRA_TITULO")))
                         : std::string();
    };
    EXPECT_EQ(historico(""), "777/GERAL");
    EXPECT_EQ(historico("9"), "888/CART9");
    EXPECT_EQ(historico("4"), "777/GERAL");
    EXPECT_EQ(consultas.contaLiquidacao(1, 10, 9), 6);
    EXPECT_EQ(consultas.contaLiquidacao(1, 10, 0), 5);
    // Removes the rules, because other tests of the suite expect REGRA_CONTA_RETORNO to be empty,
    // for example contaLiquidacao(1, 10, 0) giving 0.
    executa("DELETE FROM ZORFA_FIN.REGRA_CONTA_RETORNO");
}

// In a large file the title lookups read whole key ranges at once: every answer is the one the
// one-by-one statements give, for titles of every account, keys without a title, several accounts
// to credit and wallets, and keys asked out of order.
TEST_F(ConsultasSql, faixasDeTitulosDaoAsMesmasRespostasQueUmAUm) {
    executa("INSERT INTO ZORFA_FIN.REGRA_CONTA_RETORNO VALUES (1, 9, 6, 888, 8, 'CART9')");
    // Turning range reading off makes this object the one-by-one reference that the default object
    // is compared with.
    ConsultasRetornoSql umAUm{sessao->db()};
    umAUm.leFaixasDeTitulos(false);
    // Renders the whole row as "name=value;" pairs, with <null> for null columns and "<nenhuma>"
    // when there is no row, so one string comparison checks every column.
    auto linha = [](RowSource& q, const std::string& titulo, const char* conta, const char* carteira) {
        q.close();
        q.setParam("sequencial_titulo_receber", titulo);
        q.setParam("sequencial_conta_corrente", conta);
        q.setParam("SEQUENCIAL_CONTA_ORIGINAL", conta);
        q.setParam("CARTEIRA_BANCO", carteira);
        q.open();
        if (!q.first()) return std::string("<nenhuma>");
        std::string r;
        for (int c = 0; c < q.columnCount(); ++c)
            (r += std::string(q.columnName(c)) + "=" + (q.isNull(c) ? "<null>" : std::string(q.value(c)))) += ";";
        return r;
    };
    std::vector<std::int64_t> chaves;
    for (std::int64_t k = 0; k <= 700; ++k) chaves.push_back(k);
    // Adds 300, 263, 226, 189, 152, 115, 78, 41 and 4, keys whose ranges were already read earlier
    // in the loop.
    for (std::int64_t k = 300; k > 0; k -= 37) chaves.push_back(k);  // back to ranges already read
    chaves.push_back(999999);
    for (const std::int64_t k : chaves) {
        // Puts the key into any failure message from this iteration.
        SCOPED_TRACE(k);
        const auto a = consultas.tituloPorChave(k), b = umAUm.tituloPorChave(k);
        ASSERT_EQ(a.has_value(), b.has_value());
        if (a) {
            EXPECT_EQ(a->chave, b->chave);
            EXPECT_EQ(a->banco, b->banco);
            EXPECT_EQ(a->bancoCorrespondente, b->bancoCorrespondente);
            EXPECT_EQ(a->conta, b->conta);
            EXPECT_EQ(a->contaCorrespondente, b->contaCorrespondente);
        }
        // Covers account 1 with no wallet, account 1 with wallet 9 (which has the rule added
        // above), account 2, and account 404, which does not exist.
        for (const auto& [conta, carteira] : {std::pair{"1", ""}, std::pair{"1", "9"}, std::pair{"2", ""}, std::pair{"404", ""}})
            EXPECT_EQ(linha(consultas.qryLocalizaTitulo(), std::to_string(k), conta, carteira),
                      linha(umAUm.qryLocalizaTitulo(), std::to_string(k), conta, carteira))
                << conta << "/" << carteira;
    }
    // Removes the rule added at the start of this test.
    executa("DELETE FROM ZORFA_FIN.REGRA_CONTA_RETORNO");
}

}  // namespace
}  // namespace quelvora::sessao
