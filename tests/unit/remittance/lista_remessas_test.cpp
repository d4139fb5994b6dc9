// The remittance list's rules on a demo ERP database: account resolution, numbering (also with two
// users saving at once), the save and delete rules and the sweep of today's empty remittances.
#include "remittance/lista_remessas.hpp"

#include <gtest/gtest.h>

#include "banco_erp.hpp"
#include "session/rotinas_sessao.hpp"

using namespace quelvora;
using namespace quelvora::remessa;

namespace {

// Gtest builds this fixture anew for each test, so every test gets its own BancoErp and a
// ListaRemessas opened on that database's connection name.
struct ListaRemessasTest : ::testing::Test {
    teste::BancoErp banco;
    ListaRemessas lista{banco.nome()};

    // A new account of company 1 at Bradesco, with no remittance yet.
    void contaNova(int sequencial, const QString& numero, int empresa = 1) {
        // The account is at agency 1 of bank 237, of remittance type SM, with annual numbering
        // off. Values are bound by name.
        banco.exec(
            "INSERT INTO ZORFA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, "
            "SEQUENCIAL_AGENCIA, "
            "CODIGO_BANCO, NUMERO_CONTA, NOME_CONTA_CORRENTE, ATIVA, TIPO_REMESSA, NUMERACAO_REMESSA_ANUAL) "
            "VALUES (:S, :E, 1, 237, :N, 'Conta nova', 'S', 'SM', 0)",
            {{"S", sequencial}, {"E", empresa}, {"N", numero}});
    }
    // A remittance of account 1 dated `data`, with `instrucoes` instructions and `parametros` collection
    // parameters.
    void remessa(int chave, const QDateTime& data, bool instrucao = false, bool parametro = false) {
        // NUMERO_REMESSA takes the key itself, so remittance 101 is number 101. The remittance is
        // always of company 1, bank 237 and account 1.
        banco.exec(
            "INSERT INTO ZORFA_FIN.REMESSA (SEQUENCIAL_REMESSA, CODIGO_EMPRESA, CODIGO_BANCO, "
            "SEQUENCIAL_CONTA_CORRENTE, DATA, NUMERO_REMESSA) VALUES (:K, 1, 237, 1, :D, :K)",
            {{"K", chave}, {"D", data}});
        // Ties the lowest-keyed instruction that is still free to this remittance, so the
        // remittance no longer counts as empty.
        if (instrucao)
            banco.exec(
                "UPDATE ZORFA_FIN.INSTRUCAO_TITULO SET SEQUENCIAL_REMESSA = :K WHERE "
                "SEQUENCIAL_INSTRUCAO_RECEBER = "
                "(SELECT MIN(SEQUENCIAL_INSTRUCAO_RECEBER) FROM ZORFA_FIN.INSTRUCAO_TITULO WHERE "
                "SEQUENCIAL_REMESSA IS NULL)",
                {{"K", chave}});
        // A collection-parameter row pointing at the remittance also spares it from the sweep.
        if (parametro)
            banco.exec("INSERT INTO ZORFA_FIN.PARAMETROS_COBRANCA (SEQUENCIAL_REMESSA) VALUES (:K)",
                       {{"K", chave}});
    }
    bool existe(int chave) {
        return banco
                   .valor("SELECT COUNT(*) FROM ZORFA_FIN.REMESSA WHERE SEQUENCIAL_REMESSA = :K",
                          {{"K", chave}})
                   .toInt() == 1;
    }
};

// resolveConta takes company and account number. The demo account 1 is found with its bank and
// agency. A number of another company, or one shaped like an SQL condition, finds none. Once a
// second account has the same number, the result is Duplicada and both keys come back.
TEST_F(ListaRemessasTest, ResolvesOneNoneOrTwoAccounts) {
    const Resolucao uma = lista.resolveConta(1, "0012345");
    ASSERT_EQ(uma.resultado, ResultadoConta::Encontrada);
    EXPECT_EQ(uma.conta->sequencial, 1);
    EXPECT_EQ(uma.conta->banco, 237);
    EXPECT_EQ(uma.conta->agencia, "1234");
    EXPECT_EQ(lista.resolveConta(1, "0098765").resultado, ResultadoConta::Nenhuma);  // another company's
    EXPECT_EQ(lista.resolveConta(1, "' OR '1'='1").resultado, ResultadoConta::Nenhuma);
    contaNova(20, "0012345");
    EXPECT_EQ(lista.resolveConta(1, "0012345").resultado, ResultadoConta::Duplicada);
    EXPECT_EQ(lista.sequenciaisDaConta(1, "0012345").size(), 2);
}

// Account 20 has no remittance, so preencheNova (bank, company, account) proposes 1. Once that row
// is saved, the next proposal is the greatest number plus one, 2.
TEST_F(ListaRemessasTest, FirstNumberIsOneThenGreatestPlusOne) {
    contaNova(20, "777");
    dataset::ClientDataSet* ds = lista.criaLista(nullptr);
    ListaRemessas::defineParametros(*ds, 20, 1, 237);
    ds->open();
    ds->insert();
    EXPECT_EQ(lista.preencheNova(*ds, 237, 1, 20), 1);
    ds->setValue("SEQUENCIAL_CONTA_CORRENTE", 20);
    ds->post();
    EXPECT_EQ(ds->applyUpdates(), 0);
    ds->insert();
    EXPECT_EQ(lista.preencheNova(*ds, 237, 1, 20), 2);
    // criaLista hands the dataset to the caller, which deletes it here; the other tests hold it in
    // a unique_ptr.
    delete ds;
}

TEST_F(ListaRemessasTest, TwoUsersSavingNewRemittancesGetDifferentNumbers) {
    // A second session under another user gives the colleague's list its own connection.
    const auto outra = banco.abreSessao("COLEGA");
    ListaRemessas listaColega(outra->nomeConexao());
    std::unique_ptr<dataset::ClientDataSet> minha(lista.criaLista(nullptr)),
        dela(listaColega.criaLista(nullptr));
    // Both datasets insert, number and post before either applies, so both are proposed 2, the
    // number after account 1's existing remittance.
    for (auto [uc, ds] : {std::pair{&lista, minha.get()}, std::pair{&listaColega, dela.get()}}) {
        ListaRemessas::defineParametros(*ds, 1, 1, 237);
        ds->open();
        ds->insert();
        EXPECT_EQ(uc->preencheNova(*ds, 237, 1, 1), 2);  // both proposed before either saved
        ds->setValue("SEQUENCIAL_CONTA_CORRENTE", 1);
        ds->post();
    }
    // Applied in turn, the first save keeps 2 and the second is given 3 instead of a duplicate.
    // The count confirms three distinct numbers on account 1.
    EXPECT_EQ(minha->applyUpdates(), 0);
    EXPECT_EQ(dela->applyUpdates(), 0);
    EXPECT_EQ(minha->value("NUMERO_REMESSA").toInt(), 2);
    EXPECT_EQ(dela->value("NUMERO_REMESSA").toInt(), 3);
    EXPECT_EQ(banco
                  .valor("SELECT COUNT(DISTINCT NUMERO_REMESSA) FROM ZORFA_FIN.REMESSA WHERE "
                         "SEQUENCIAL_CONTA_CORRENTE = 1")
                  .toInt(),
              3);
}

// regraGravacao takes the typed account number and the company. An unknown number fails. A number
// with surrounding spaces resolves to account 1 and fills the identifier: day 05, month 10 and
// number 1 as 001.
TEST_F(ListaRemessasTest, SaveRuleSetsIdentifierDefaultBankAndAccount) {
    std::unique_ptr<dataset::ClientDataSet> ds(lista.criaLista(nullptr));
    ListaRemessas::defineParametros(*ds, 1, 1, 237);
    ds->open();
    ds->insert();
    lista.preencheNova(*ds, 237, 1, 1);
    ds->setValue("DATA", QDateTime(QDate(2024, 10, 5), QTime(9, 0)));
    // Sets the company's default bank to 1, so the final check shows that the save rule wrote 237
    // over it.
    banco.exec("UPDATE ZORFA_FIN.PARAMETROS SET BANCO_PADRAO = 1 WHERE CODIGO_EMPRESA = 1");
    EXPECT_FALSE(lista.regraGravacao(*ds, "999999", 1));
    EXPECT_TRUE(lista.regraGravacao(*ds, " 0012345 ", 1));
    EXPECT_EQ(ds->value("SEQUENCIAL_CONTA_CORRENTE").toInt(), 1);
    EXPECT_EQ(ds->value("IDENTIFICADOR_REMESSA").toString(), "0510001");
    EXPECT_EQ(banco.valor("SELECT BANCO_PADRAO FROM ZORFA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = 1").toInt(),
              237);
}

// Of four remittances, only 101 is deleted: it is dated today and has neither instruction nor
// collection parameter. Yesterday's 102 remains, and so do today's 103 and 104, which have
// content.
TEST_F(ListaRemessasTest, SweepDeletesOnlyTodaysEmptyRemittances) {
    const QDateTime agora = QDateTime::currentDateTime();
    remessa(101, agora);
    remessa(102, agora.addDays(-1));
    remessa(103, agora, false, true);
    remessa(104, agora, true);
    std::unique_ptr<dataset::ClientDataSet> ds(lista.criaLista(nullptr));
    ListaRemessas::defineParametros(*ds, 1, 1, 237);
    ds->open();
    EXPECT_TRUE(lista.verificaEDeletaRemessasZeradas(*ds));
    EXPECT_FALSE(existe(101));
    EXPECT_TRUE(existe(102));
    EXPECT_TRUE(existe(103));
    EXPECT_TRUE(existe(104));
    EXPECT_TRUE(lista.possuiInstrucoes(104));
    EXPECT_FALSE(lista.possuiInstrucoes(102));
}

// The delete checks each remittance again. Remittance 105 is listed as empty in IN-clause list 22
// and then gets an instruction, so apagaRemessasVazias deletes nothing.
TEST_F(ListaRemessasTest, SweepSparesARemittanceThatGotInstructionsMeanwhile) {
    remessa(105, QDateTime::currentDateTime());
    const QSqlDatabase db = data::conexao(banco.nome());
    // Clearing list 22 first leaves 105 as its only entry.
    sessao::LimpaClausulaIn(db, 22);
    sessao::InsereClausulaIn(db, 22, 105.0);  // marked as empty when the list was read ...
    banco.exec(
        "UPDATE ZORFA_FIN.INSTRUCAO_TITULO SET SEQUENCIAL_REMESSA = 105 WHERE SEQUENCIAL_INSTRUCAO_RECEBER = "
        "(SELECT MIN(SEQUENCIAL_INSTRUCAO_RECEBER) FROM ZORFA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_REMESSA "
        "IS NULL)");
    EXPECT_EQ(data::remessas::apagaRemessasVazias(banco.nome(), QDate::currentDate()),
              0);  // ... filled since
    EXPECT_TRUE(existe(105));
}

// For remittance 106 of bank 237 dated 5 October, the list computes 05 10 and then the number in
// four digits, 0106. Without the extension it is day 05 and 0106. TITULOS carries no provider
// flags.
TEST_F(ListaRemessasTest, ListComputesTheIdentifiers) {
    remessa(106, QDateTime(QDate(2024, 10, 5), QTime(8, 0)));
    std::unique_ptr<dataset::ClientDataSet> ds(lista.criaLista(nullptr));
    ListaRemessas::defineParametros(*ds, 1, 1, 237);
    ds->open();
    ASSERT_TRUE(ds->locate("SEQUENCIAL_REMESSA", 106));
    EXPECT_EQ(ds->value("IDENTIFICADOR_REMESSA").toString(), "05100106");
    EXPECT_EQ(ds->value("IDENTIFICADOR_REMESSA_SEM_EXT").toString(), "050106");
    EXPECT_EQ(ds->fieldByName("TITULOS").flags, dataset::ProviderFlags());
}

}  // namespace
