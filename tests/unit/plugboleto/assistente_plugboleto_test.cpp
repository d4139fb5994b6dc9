// The PlugBoleto wizard's use case on the demo's PlugBoleto account 12 ("0044444"): one remittance
// per PlugBoleto code with pending instructions (the empty ones dropped), the filters' refusals,
// removal, finishing, and the undo when the wizard is left (or an add fails midway).
#include "remittance/assistente_plugboleto.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "banco_erp.hpp"

using namespace quelvora;
using namespace quelvora::remessa;

namespace {

// Each test gets a fresh fixture, so the database and the wizard start anew; the wizard works on
// current account 12, the account every count below filters on.
struct PlugBoletoAssistenteTest : ::testing::Test {
    teste::BancoErp banco;
    // The wizard is held through a pointer so a test can destroy it partway with reset() and then
    // check, in the database, what its destruction kept or undid.
    std::unique_ptr<AssistentePlugBoleto> assistente =
        std::make_unique<AssistentePlugBoleto>(banco.nome(), ContaAssistente{12, 1, 237});

    // Counts account 12's remittances dated from midnight today, so rows created by the wizard
    // during the test are counted; the tests expect zero after an undo, so older rows of the
    // account are not dated today.
    int remessasDeHoje() {
        return banco.valor("SELECT COUNT(*) FROM ZORFA_FIN.REMESSA WHERE SEQUENCIAL_CONTA_CORRENTE = 12 AND DATA >= :D",
                           {{"D", QDateTime(QDate::currentDate(), QTime(0, 0))}})
            .toInt();
    }
    // Counts, over all dates, account 12's remittances that no instruction points to; the tests
    // expect zero after adds, failed adds and removals alike.
    int remessasVazias() {
        return banco.valor("SELECT COUNT(*) FROM ZORFA_FIN.REMESSA R WHERE SEQUENCIAL_CONTA_CORRENTE = 12 AND NOT EXISTS "
                           "(SELECT 1 FROM ZORFA_FIN.INSTRUCAO_TITULO I WHERE I.SEQUENCIAL_REMESSA = R.SEQUENCIAL_REMESSA)")
            .toInt();
    }
    // Instructions on account 12's titles not yet tied to a remittance: adding moves them into
    // remittances, so this count drops by one for each listed line.
    int pendentesDaConta() {
        return banco.valor("SELECT COUNT(*) FROM ZORFA_FIN.INSTRUCAO_TITULO I JOIN ZORFA_FIN.TITULO_RECEBER T ON "
                           "T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER WHERE T.SEQUENCIAL_CONTA_CORRENTE = 12 "
                           "AND I.SEQUENCIAL_REMESSA IS NULL")
            .toInt();
    }
};

TEST_F(PlugBoletoAssistenteTest, AddCreatesOneRemittancePerCodeWithInstructionsAndDropsTheEmptyOnes) {
    const int antes = pendentesDaConta();
    assistente->paginaMostrada();
    // Empty filters are accepted; an empty optional means success, while a refusal comes back as a
    // value carrying the message.
    ASSERT_EQ(assistente->AdicionaInstrucoes({}), std::nullopt);
    const auto linhas = assistente->instrucoes();
    ASSERT_FALSE(linhas.isEmpty());
    QSet<double> remessas;
    for (const auto& l : linhas) {
        // The remittance key is held as a double, so it is written with no decimals to match the
        // listed strings.
        EXPECT_TRUE(assistente->listaRemessas().contains(QString::number(l.remessa, 'f', 0)));
        remessas.insert(l.remessa);
    }
    EXPECT_GT(assistente->listaRemessas().size(), remessas.size());  // every code got one; the empty ones went
    EXPECT_EQ(remessasVazias(), 0);
    // Today's remittances equal the distinct remittances the lines use, so no other remittance is
    // left in the database.
    EXPECT_EQ(remessasDeHoje(), remessas.size());
    EXPECT_EQ(assistente->remessasGeradas().size(), remessas.size());
    EXPECT_EQ(pendentesDaConta(), antes - linhas.size());
    // IDRemessas is the listed remittances joined by commas, in the list's order.
    EXPECT_EQ(assistente->IDRemessas(), assistente->listaRemessas().join(','));
    // A second add finds nothing more: its remittances go, the first add's stay listed.
    ASSERT_EQ(assistente->AdicionaInstrucoes({}), std::nullopt);
    EXPECT_EQ(assistente->instrucoes().size(), linhas.size());
    EXPECT_EQ(assistente->remessasGeradas().size(), remessas.size());
    EXPECT_EQ(remessasVazias(), 0);
}

TEST_F(PlugBoletoAssistenteTest, LeavingWithoutFinishingUndoesEverything) {
    const int antes = pendentesDaConta();
    ASSERT_EQ(assistente->AdicionaInstrucoes({}), std::nullopt);
    ASSERT_LT(pendentesDaConta(), antes);
    // Destroying the wizard without Concluir must give the instructions back to pending and delete
    // the remittances it created.
    assistente.reset();
    EXPECT_EQ(pendentesDaConta(), antes);
    EXPECT_EQ(remessasDeHoje(), 0);
}

TEST_F(PlugBoletoAssistenteTest, FinishingKeepsTheRemittances) {
    ASSERT_EQ(assistente->AdicionaInstrucoes({}), std::nullopt);
    const int criadas = remessasDeHoje();
    ASSERT_GT(criadas, 0);
    assistente->Concluir();
    EXPECT_TRUE(assistente->ConcluiuWizard());
    assistente.reset();
    EXPECT_EQ(remessasDeHoje(), criadas);
    // Finishing leaves no rows under keys 77 or 99 in ZORFA.CLAUSULA_IN.
    EXPECT_EQ(banco.valor("SELECT COUNT(*) FROM ZORFA.CLAUSULA_IN WHERE CHAVE IN (77, 99)").toInt(), 0);
}

TEST_F(PlugBoletoAssistenteTest, RemovalReleasesTheInstructionAndDropsItsEmptiedRemittance) {
    ASSERT_EQ(assistente->AdicionaInstrucoes({}), std::nullopt);
    const auto linhas = assistente->instrucoes();
    QVector<double> todas;
    for (const auto& l : linhas) todas << l.instrucao;
    // Every instruction is removed at once, so each remittance it emptied must go as well.
    ASSERT_EQ(assistente->Remove(todas), std::nullopt);
    EXPECT_TRUE(assistente->instrucoes().isEmpty());
    EXPECT_EQ(remessasDeHoje(), 0);
}

TEST_F(PlugBoletoAssistenteTest, AnAddThatFailsMidwayLeavesNoHalfBuiltRemittance) {
    // The temporary trigger aborts any update giving an instruction with collection code 6 a
    // remittance, so the add throws after part of its work is done.
    banco.execBruto("CREATE TEMP TRIGGER falha_plugboleto BEFORE UPDATE OF SEQUENCIAL_REMESSA ON ZORFA_FIN.INSTRUCAO_TITULO "
                    "WHEN NEW.CODIGO_INSTRUCAO_COBRANCA = 6 BEGIN SELECT RAISE(ABORT, 'falha simulada'); END");
    EXPECT_ANY_THROW((void)assistente->AdicionaInstrucoes({}));
    EXPECT_EQ(remessasVazias(), 0);
    // No code-6 instruction may stay tied to any of account 12's remittances after the failure.
    EXPECT_EQ(banco.valor("SELECT COUNT(*) FROM ZORFA_FIN.INSTRUCAO_TITULO I JOIN ZORFA_FIN.REMESSA R ON "
                          "R.SEQUENCIAL_REMESSA = I.SEQUENCIAL_REMESSA WHERE R.SEQUENCIAL_CONTA_CORRENTE = 12 AND "
                          "I.CODIGO_INSTRUCAO_COBRANCA = 6")
                  .toInt(),
              0);
}

TEST_F(PlugBoletoAssistenteTest, FiltersAreRefusedWithTheirMessages) {
    using M = ModoAssistente;
    struct Caso {
        FiltrosAssistente f;
        const char* mensagem;
    };
    const QDate hoje = QDate::currentDate();
    // Each case breaks one filter in its mode: a missing end date, a start after the end, a blank
    // single title, no batch, a missing species and an unknown species.
    const Caso casos[] = {
        {{M::Periodo, hoje, {}, {}, {}, false, {}}, "É necessário informar a data Inicial e Final."},
        {{M::Periodo, hoje, hoje.addDays(-1), {}, {}, false, {}}, "A Data Inicial não pode ser maior que a final."},
        {{M::Titulo, {}, {}, " ", {}, false, {}}, "É necessário informar o título Avulso para continuar."},
        {{M::Bordero, {}, {}, {}, {}, false, {}}, "É necessário informar o título Bordero para continuar."},
        {{M::Todas, {}, {}, {}, {}, true, {}}, "É necessário informar a Espécie para continuar."},
        {{M::Todas, {}, {}, {}, {}, true, "ZZ"}, "Espécie inexistente !"},
    };
    for (const Caso& c : casos) {
        const auto aviso = assistente->AdicionaInstrucoes(c.f);
        ASSERT_TRUE(aviso.has_value()) << c.mensagem;
        EXPECT_EQ(aviso->mensagem, QString::fromUtf8(c.mensagem));
    }
    // Refused filters create no remittance.
    EXPECT_EQ(remessasDeHoje(), 0);
}

}  // namespace
