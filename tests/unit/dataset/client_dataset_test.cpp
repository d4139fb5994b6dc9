// The client dataset on a provider held in memory: states, events, the change log and the
// reconcile answers.
#include "dataset/client_dataset.hpp"

#include <gtest/gtest.h>

#include "quelvora/erros.hpp"

using namespace quelvora::dataset;

namespace {

// Rows in memory; `recusa` makes the provider refuse every change with that message.
struct ProvedorMemoria : DataSetProvider {
    // Two rows, with ID and NOME in field order.
    QVector<Values> linhas{{1, "Ana"}, {2, "Bia"}};
    QVector<UpdateItem> aplicados;
    QString recusa;
    Values conflito;
    // Always returns the same two fields and the current rows; the parameters are ignored.
    Result fetch(const QVariantMap&) override {
        return {{Field{"ID", QMetaType(QMetaType::Int)}, Field{"NOME", QMetaType(QMetaType::QString)}},
                linhas};
    }
    // Records each change it accepts. When recusa is set, it refuses with that message, table
    // "TABELA" and the conflito values.
    void apply(UpdateItem& item, const QVector<Field>&) override {
        if (!recusa.isEmpty()) throw UpdateError(recusa, "TABELA", conflito);
        aplicados.push_back(item);
    }
};

// The dataset is opened on the in-memory provider before each test.
struct ClientDataSetTest : ::testing::Test {
    std::shared_ptr<ProvedorMemoria> provedor = std::make_shared<ProvedorMemoria>();
    ClientDataSet cds{"CDS"};
    void SetUp() override {
        cds.setProvider(provedor);
        cds.open();
    }
};

TEST_F(ClientDataSetTest, OpensOnFirstRowAndReadsFieldsByNameIgnoringCase) {
    EXPECT_EQ(cds.state(), DataSetState::Browse);
    EXPECT_EQ(cds.recordCount(), 2);
    EXPECT_EQ(cds.value("nome").toString(), "Ana");
    cds.next();
    EXPECT_EQ(cds.value("NOME").toString(), "Bia");
    EXPECT_FALSE(cds.next());
    EXPECT_TRUE(cds.eof());
    EXPECT_THROW((void)cds.value("NADA"), quelvora::Erro);
}

TEST_F(ClientDataSetTest, EditPostAndCancelKeepTheLogRight) {
    cds.edit();
    cds.setValue("NOME", "Ana Maria");
    cds.cancel();
    EXPECT_EQ(cds.value("NOME").toString(), "Ana");
    EXPECT_EQ(cds.changeCount(), 0);
    cds.edit();
    cds.setValue("NOME", "Ana Maria");
    cds.post();
    EXPECT_EQ(cds.changeCount(), 1);
    EXPECT_EQ(cds.oldValue("NOME").toString(), "Ana");
    // The applied Modify lists which fields changed, only NOME here, and once applied the change
    // leaves the log.
    EXPECT_EQ(cds.applyUpdates(-1), 0);
    ASSERT_EQ(provedor->aplicados.size(), 1);
    EXPECT_EQ(provedor->aplicados[0].kind, UpdateKind::Modify);
    EXPECT_EQ(provedor->aplicados[0].changed, (QVector<bool>{false, true}));
    EXPECT_EQ(cds.changeCount(), 0);
}

// onNewRecord fills ID before afterInsert runs. The first post is stopped by beforePost because
// NOME is null, and the dataset stays in Insert. The second post runs beforePost again, then
// afterPost.
TEST_F(ClientDataSetTest, EventsRunInOrderAndAbortStopsThePost) {
    QStringList ordem;
    cds.onNewRecord = [&](ClientDataSet& d) {
        ordem << "new";
        d.setValue("ID", 3);
    };
    cds.onAfterInsert = [&](ClientDataSet&) { ordem << "afterInsert"; };
    cds.onBeforePost = [&](ClientDataSet& d) {
        ordem << "beforePost";
        if (d.value("NOME").isNull()) throw Abort();
    };
    cds.onAfterPost = [&](ClientDataSet&) { ordem << "afterPost"; };
    cds.append();
    EXPECT_EQ(cds.state(), DataSetState::Insert);
    EXPECT_THROW(cds.post(), Abort);
    EXPECT_EQ(cds.state(), DataSetState::Insert);
    cds.setValue("NOME", "Caio");
    cds.post();
    EXPECT_EQ(ordem, (QStringList{"new", "afterInsert", "beforePost", "beforePost", "afterPost"}));
    EXPECT_EQ(cds.recordCount(), 3);
    EXPECT_EQ(cds.value("ID").toInt(), 3);
}

// insert adds the row at once, counting 3; cancel removes it and leaves nothing in the log.
TEST_F(ClientDataSetTest, CancelledInsertLeavesNoRow) {
    cds.insert();
    EXPECT_EQ(cds.recordCount(), 3);
    cds.cancel();
    EXPECT_EQ(cds.recordCount(), 2);
    EXPECT_EQ(cds.changeCount(), 0);
}

// An Abort from beforeDelete keeps the first row. Deleting the second logs a Delete whose old
// values carry ID 2.
TEST_F(ClientDataSetTest, BeforeDeleteCanRefuseAndDeleteGoesToTheLog) {
    cds.onBeforeDelete = [](ClientDataSet& d) {
        if (d.value("ID").toInt() == 1) throw Abort();
    };
    EXPECT_THROW(cds.remove(), Abort);
    EXPECT_EQ(cds.recordCount(), 2);
    cds.next();
    cds.remove();
    EXPECT_EQ(cds.recordCount(), 1);
    cds.applyUpdates();
    ASSERT_EQ(provedor->aplicados.size(), 1);
    EXPECT_EQ(provedor->aplicados[0].kind, UpdateKind::Delete);
    EXPECT_EQ(provedor->aplicados[0].oldValues[0].toInt(), 2);
}

// The edit is not posted explicitly, yet it reaches the provider. With no handler, the provider's
// message is raised unchanged and the change stays in the log.
TEST_F(ClientDataSetTest, RefusedChangeWithoutReconcileHandlerRaisesTheDatabaseMessage) {
    provedor->recusa = "ORA-00001: restrição exclusiva violada";
    cds.edit();
    cds.setValue("NOME", "X");
    try {
        cds.applyUpdates();
        FAIL();
    } catch (const quelvora::Erro& e) {
        EXPECT_STREQ(e.what(), "ORA-00001: restrição exclusiva violada");
    }
    EXPECT_EQ(cds.changeCount(), 1);
}

struct CasoReconcile {
    const char* nome;
    ReconcileAction acao;
    const char* nomeFinal;
    int alteracoes;
};

class ReconcileTest : public ClientDataSetTest, public ::testing::WithParamInterface<CasoReconcile> {};

// Traces: Skip and Merge keep the client value and the change. Cancel goes back to "Ana" and drops
// the change. Correct keeps the corrected value and the change. Refresh takes the provider's "Ana
// Servidor" and drops the change. Every answer counts as one refused change.
TEST_P(ReconcileTest, TheAnswerDecidesTheRow) {
    provedor->recusa = "recusado";
    provedor->conflito = {1, "Ana Servidor"};
    int chamadas = 0;
    cds.onReconcileError = [&](ClientDataSet&, ReconcileError& e) {
        ++chamadas;
        EXPECT_EQ(e.kind, UpdateKind::Modify);
        EXPECT_EQ(e.mensagem, "recusado");
        if (GetParam().acao == ReconcileAction::Correct) e.item->newValues[1] = "Corrigido";
        return GetParam().acao;
    };
    cds.edit();
    cds.setValue("NOME", "Ana Cliente");
    EXPECT_EQ(cds.applyUpdates(-1), 1);
    EXPECT_EQ(chamadas, 1);
    cds.first();
    EXPECT_EQ(cds.value("NOME").toString(), GetParam().nomeFinal);
    EXPECT_EQ(cds.changeCount(), GetParam().alteracoes);
}

INSTANTIATE_TEST_SUITE_P(
    Acoes, ReconcileTest,
    ::testing::Values(CasoReconcile{"Pular", ReconcileAction::Skip, "Ana Cliente", 1},
                      CasoReconcile{"Cancelar", ReconcileAction::Cancel, "Ana", 0},
                      CasoReconcile{"Corrigir", ReconcileAction::Correct, "Corrigido", 1},
                      CasoReconcile{"Atualizar", ReconcileAction::Refresh, "Ana Servidor", 0},
                      CasoReconcile{"Juntar", ReconcileAction::Merge, "Ana Cliente", 1}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// Both rows are refused, but Abort stops after the first answer, and both changes stay in the log.
TEST_F(ClientDataSetTest, AbortStopsAtTheFirstRefusedRow) {
    provedor->recusa = "recusado";
    int chamadas = 0;
    cds.onReconcileError = [&](ClientDataSet&, ReconcileError&) {
        ++chamadas;
        return ReconcileAction::Abort;
    };
    for (int i = 0; i < 2; ++i) {
        cds.moveTo(i);
        cds.edit();
        cds.setValue("NOME", "Z");
        cds.post();
    }
    cds.applyUpdates();
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(cds.changeCount(), 2);
}

TEST(FormataNumeroTest, ErpPictures) {
    struct {
        double valor;
        const char* formato;
        const char* esperado;
    } casos[] = {
        {1234567.5, "###,###,##0.00", "1.234.567,50"},
        {-1234.5, "#,0.00;-#,0.00", "-1.234,50"},
        {0.001, "#,0.00;-#,0.00", "0,00"},
        {-0.001, "#,0.00;-#,0.00", "0,00"},
        {12345, "#,0", "12.345"},
        {1234.5, ",0.00", "1.234,50"},
        {1234.5, "0.00", "1234,50"},
    };
    for (const auto& c : casos) EXPECT_EQ(formataNumero(c.valor, c.formato), c.esperado) << c.formato;
}

}  // namespace
