// The database provider against a private SQLite database: key-only updates, computed columns
// never written, a vanished row refused with the database's current values, bound parameters.
#include "data/provedor_sql.hpp"

#include <gtest/gtest.h>
#include <QDateTime>

#include "banco_teste.hpp"
#include "data/banco.hpp"
#include "dataset/client_dataset.hpp"

using namespace quelvora;
using dataset::ClientDataSet;
using dataset::ProviderFlag;
using dataset::ProviderFlags;

namespace {

// REMESSA starts with two rows. The provider's query adds the computed TITULOS column and the
// :MINIMO parameter, and names REMESSA as the table that updates go to.
struct ProvedorSqlTest : ::testing::Test {
    teste::BancoTeste banco;
    ClientDataSet cds{"Main_CDS"};
    void SetUp() override {
        banco.exec(
            "CREATE TABLE REMESSA (SEQUENCIAL_REMESSA INTEGER PRIMARY KEY, NUMERO_REMESSA INTEGER, "
            "NOME_ARQUIVO TEXT, DATA TEXT)");
        banco.exec("INSERT INTO REMESSA VALUES (1, 10, 'a.rem', '2024-10-05 09:30:00'), (2, 11, NULL, NULL)");
        cds.setProvider(
            std::make_shared<data::ProvedorSql>(banco.nome(),
                                                "SELECT R.*, (SELECT COUNT(*) FROM REMESSA) TITULOS FROM "
                                                "REMESSA R WHERE SEQUENCIAL_REMESSA >= :MINIMO "
                                                "ORDER BY SEQUENCIAL_REMESSA",
                                                "REMESSA"));
        // Bound by the lower-case name "minimo"; both rows coming back shows it reached :MINIMO.
        cds.setParam("minimo", 1);
        // No flags at all, so the computed count is never written or used to find a row.
        cds.setProviderFlags("TITULOS", {});
        // Only the key column is used to find the row; the other columns are only written.
        cds.setProviderFlags("SEQUENCIAL_REMESSA",
                             ProviderFlag::InUpdate | ProviderFlag::InWhere | ProviderFlag::InKey);
        for (const char* c : {"NUMERO_REMESSA", "NOME_ARQUIVO", "DATA"})
            cds.setProviderFlags(c, ProviderFlag::InUpdate);
        cds.open();
    }
};

TEST_F(ProvedorSqlTest, ReadsRowsWithBoundParametersAndDatesAsDates) {
    ASSERT_EQ(cds.recordCount(), 2);
    EXPECT_EQ(cds.value("DATA").toDateTime(), QDateTime(QDate(2024, 10, 5), QTime(9, 30)));
    EXPECT_EQ(cds.value("TITULOS").toInt(), 2);
}

TEST_F(ProvedorSqlTest, UpdateLocatesByKeyOnlyAndSkipsComputedColumns) {
    // Another user changes the row first. Because the update is located by key alone, it still
    // finds the row and leaves that other column alone.
    banco.exec("UPDATE REMESSA SET NOME_ARQUIVO = 'outro.rem' WHERE SEQUENCIAL_REMESSA = 1");
    cds.edit();
    cds.setValue("NUMERO_REMESSA", 99);
    // Changing the computed column locally must not add it to the UPDATE.
    cds.setValue("TITULOS", 7);
    cds.post();
    // applyUpdates returns the number of refused changes.
    EXPECT_EQ(cds.applyUpdates(), 0);
    EXPECT_EQ(banco.valor("SELECT NUMERO_REMESSA FROM REMESSA WHERE SEQUENCIAL_REMESSA = 1").toInt(), 99);
    EXPECT_EQ(banco.valor("SELECT NOME_ARQUIVO FROM REMESSA WHERE SEQUENCIAL_REMESSA = 1").toString(),
              "outro.rem");
}

TEST_F(ProvedorSqlTest, InsertWritesTableColumnsAndDatesInTheStoredForm) {
    cds.append();
    cds.setValue("SEQUENCIAL_REMESSA", 3);
    cds.setValue("NUMERO_REMESSA", 12);
    cds.setValue("DATA", QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    cds.setValue("TITULOS", 0);
    cds.post();
    EXPECT_EQ(cds.applyUpdates(), 0);
    // The date is stored in the same text form the table already holds, "yyyy-MM-dd hh:mm:ss".
    EXPECT_EQ(banco.valor("SELECT DATA FROM REMESSA WHERE SEQUENCIAL_REMESSA = 3").toString(),
              "2024-01-02 03:04:05");
}

TEST_F(ProvedorSqlTest, VanishedRowIsRefusedWithTheCurrentValues) {
    dataset::ReconcileError visto{};
    dataset::Values conflito;
    cds.onReconcileError = [&](ClientDataSet&, dataset::ReconcileError& e) {
        visto = e;
        conflito = e.conflito;
        return dataset::ReconcileAction::Skip;
    };
    banco.exec("DELETE FROM REMESSA WHERE SEQUENCIAL_REMESSA = 2");
    // Row index 1 is the second row, key 2, which was just deleted in the database.
    cds.moveTo(1);
    cds.edit();
    cds.setValue("NUMERO_REMESSA", 50);
    cds.post();
    EXPECT_EQ(cds.applyUpdates(), 1);
    EXPECT_EQ(visto.mensagem, "Registro não encontrado ou alterado por outro usuário.");
    // With no row left in the database, there are no current values to report.
    EXPECT_TRUE(conflito.isEmpty());
}

TEST_F(ProvedorSqlTest, DatabaseRefusalCarriesTheDatabaseText) {
    // The trigger makes every UPDATE on REMESSA fail with its own message.
    banco.exec(
        "CREATE TRIGGER trava BEFORE UPDATE ON REMESSA BEGIN SELECT RAISE(ABORT, 'remessa travada'); END");
    QString mensagem;
    dataset::Values conflito;
    cds.onReconcileError = [&](ClientDataSet&, dataset::ReconcileError& e) {
        mensagem = e.mensagem;
        conflito = e.conflito;
        return dataset::ReconcileAction::Cancel;
    };
    cds.edit();
    cds.setValue("NOME_ARQUIVO", "b.rem");
    cds.post();
    cds.applyUpdates();
    EXPECT_TRUE(mensagem.contains("remessa travada")) << mensagem.toStdString();
    ASSERT_EQ(conflito.size(), cds.fieldCount());
    // The conflict values come in field order, so index 2 is NOME_ARQUIVO holding the database's
    // "a.rem". Cancel puts that value back into the local row.
    EXPECT_EQ(conflito[2].toString(), "a.rem");
    EXPECT_EQ(cds.value("NOME_ARQUIVO").toString(), "a.rem");
}

}  // namespace
