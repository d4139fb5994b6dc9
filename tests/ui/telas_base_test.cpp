// The base screens as a user meets them: permissions and record count driving the list
// screen's buttons, Enter moving through controls and grid columns, the filter items, the data
// control's insert / delete / close question, and the reconcile dialog on a refused change.
#include <gtest/gtest.h>
#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "app/servicos.hpp"
#include "banco_teste.hpp"
#include "ui/dialogs/preview7.hpp"
#include "ui/dialogs/reconcile_error_form.hpp"
#include "ui/screens/base/entry_grid7.hpp"
#include "ui/screens/base/outras_bases.hpp"
#include "ui/widgets/zf_data_control.hpp"
#include "ui/widgets/zf_db_edit.hpp"
#include "ui/widgets/zf_filtro.hpp"
#include "ui_teste.hpp"

using namespace quelvora;
using namespace quelvora::ui;

namespace {

// A list screen over a SQLite table of remittances, with a data control and a detail form.
struct ListaTest : ::testing::Test {
    teste::BancoTeste banco;
    teste::CaixasDeMensagem caixas;
    // The dataset name shows up in the reconcile dialog's title.
    dataset::ClientDataSet cds{"Main_CDS"};
    TCF_EntryGrid7 tela;
    // Child of the screen, so the screen deletes it.
    TzfDataControl* controle = new TzfDataControl(&tela);
    app::Permissoes permissoes;

    void SetUp() override {
        banco.exec("CREATE TABLE REMESSA (SEQUENCIAL_REMESSA INTEGER PRIMARY KEY, NUMERO_REMESSA INTEGER)");
        // The query is read in key order, and REMESSA is the table that changes are written to.
        cds.setProvider(app::provedorConsulta(banco.nome(), "SELECT * FROM REMESSA ORDER BY 1", "REMESSA"));
        // Marks the key field used to find the row when it is updated or deleted.
        TCF_Global_Form7::SetFlagKey(cds, {"SEQUENCIAL_REMESSA"});
        // Sends each refused change to the reconcile dialog and returns the user's choice to the
        // dataset.
        cds.onReconcileError = [this](dataset::ClientDataSet& ds, dataset::ReconcileError& e) {
            return TReconcileErrorForm::HandleReconcileError(&tela, ds, e);
        };
        tela.defineMainCDS(&cds);
        // Permissions are read through this function, so each test sets permissoes before calling
        // mostra.
        tela.fontePermissoes = [this] { return permissoes; };
        controle->MainTable = &cds;
        // Opening the detail form puts the focus on this box, as the post test checks.
        controle->FirstTabField = "EDT_Numero";
        // Builds a fresh detail form each time it is called, with one box bound to NUMERO_REMESSA.
        controle->FormDetail = [this](QWidget* dono) {
            auto* form = new TCF_DetailGrid7(dono);
            auto* numero = new TzfDBEdit(form);
            numero->setObjectName("EDT_Numero");
            numero->setDataField(&cds, "NUMERO_REMESSA");
            form->corpo()->addWidget(numero);
            return form;
        };
        controle->setButtonInsert(tela.botao("B_Novo"));
        controle->setButtonEdit(tela.botao("B_Altera"));
        controle->setButtonDelete(tela.botao("B_Exclui"));
    }
    bool ativo(const char* nome) { return tela.botao(nome)->isEnabled(); }
    void mostra() {
        tela.show();
        QApplication::processEvents();
    }
};

TEST_F(ListaTest, InsertFlagKeepsNovoDisabledAlsoOnAnEmptyList) {
    // The first flag keeps Novo and its action off even on an empty list. Altera, Exclui and
    // Imprime are off because there are no records.
    permissoes = {true, false, false};
    mostra();
    EXPECT_FALSE(ativo("B_Novo"));
    EXPECT_FALSE(tela.findChild<QAction*>("actNovo")->isEnabled());
    EXPECT_FALSE(ativo("B_Altera"));
    EXPECT_FALSE(ativo("B_Exclui"));
    EXPECT_FALSE(ativo("B_Imprime"));
}

TEST_F(ListaTest, ButtonsFollowRecordsAndFlagsAfterThePost) {
    // Only the third flag is set, so Novo stays on. Once a record exists, Altera and Imprime come
    // on while Exclui stays off.
    permissoes = {false, false, true};
    mostra();
    EXPECT_TRUE(ativo("B_Novo"));
    EXPECT_FALSE(ativo("B_Altera"));
    teste::quandoModal([](QWidget* form) {
        auto* numero = form->findChild<QLineEdit*>("EDT_Numero");
        EXPECT_EQ(form->focusWidget(), numero);
        QTest::keyClicks(numero, "7");
        form->findChild<QToolButton*>("B_Grava")->click();
    });
    tela.botao("B_Novo")->click();
    // Grava posted the record, and the value reached the table.
    EXPECT_EQ(banco.valor("SELECT NUMERO_REMESSA FROM REMESSA").toInt(), 7);
    EXPECT_TRUE(ativo("B_Altera"));
    EXPECT_FALSE(ativo("B_Exclui"));  // delete flag
    EXPECT_TRUE(ativo("B_Imprime"));
    teste::salvaTela(&tela, "lista_base");
}

TEST_F(ListaTest, DeleteAnsweredNoKeepsTheRecordAndARefusalRollsBack) {
    banco.exec("INSERT INTO REMESSA VALUES (1, 10)");
    mostra();
    // The first question is answered No, so the first delete keeps the record.
    caixas.respostas = {QMessageBox::No};
    tela.botao("B_Exclui")->click();
    EXPECT_EQ(cds.recordCount(), 1);
    banco.exec(
        "CREATE TRIGGER trava BEFORE DELETE ON REMESSA BEGIN SELECT RAISE(ABORT, 'excluir proibido'); END");
    teste::quandoModal(
        [](QWidget* dialogo) {
            EXPECT_EQ(dialogo->windowTitle(), "Erro na Atualização - Main_CDS");
            teste::salvaTela(dialogo, "reconcile_exclusao");
            dialogo->findChild<QAbstractButton*>("btnOK")->click();
        },
        "ReconcileErrorForm");
    // The failed delete leaves the record both in the dataset and in the table.
    tela.botao("B_Exclui")->click();
    EXPECT_EQ(cds.recordCount(), 1);
    EXPECT_EQ(banco.valor("SELECT COUNT(*) FROM REMESSA").toInt(), 1);
}

TEST_F(ListaTest, ClosingTheDetailWithChangesAsks) {
    banco.exec("INSERT INTO REMESSA VALUES (1, 10)");
    mostra();
    // Types 99 and presses Sair. If the answer kept the form open, Sair is pressed a second time.
    auto altera = [this] {
        teste::quandoModal([](QWidget* form) {
            auto* numero = form->findChild<QLineEdit*>("EDT_Numero");
            numero->selectAll();
            QTest::keyClicks(numero, "99");
            form->findChild<QToolButton*>("B_Sair")->click();
            if (form->isVisible()) form->findChild<QToolButton*>("B_Sair")->click();
        });
        tela.botao("B_Altera")->click();
    };
    // Cancel keeps the form open and the second question is answered No. The change is dropped and
    // 10 remains.
    caixas.respostas = {QMessageBox::Cancel, QMessageBox::No};
    altera();
    EXPECT_EQ(caixas.textos(),
              (QStringList{"Deseja gravar os dados alterados ?", "Deseja gravar os dados alterados ?"}));
    EXPECT_EQ(cds.value("NUMERO_REMESSA").toInt(), 10);
    // Answering Yes saves the change, so 99 reaches the table.
    caixas.respostas = {QMessageBox::Yes};
    altera();
    EXPECT_EQ(banco.valor("SELECT NUMERO_REMESSA FROM REMESSA").toInt(), 99);
}

TEST_F(ListaTest, RefusedUpdateOpensTheReconcileDialog) {
    banco.exec("INSERT INTO REMESSA VALUES (1, 10)");
    // The trigger refuses every update, so posting the edit fails and opens the reconcile dialog.
    banco.exec(
        "CREATE TRIGGER trava BEFORE UPDATE ON REMESSA BEGIN SELECT RAISE(ABORT, 'remessa travada'); END");
    mostra();
    teste::quandoModal(
        [](QWidget* dialogo) {
            auto* grade = dialogo->findChild<QTableWidget*>("grdCampos");
            // The tester checks the grid's model and only warns on broken model rules.
            QAbstractItemModelTester tester(grade->model(),
                                            QAbstractItemModelTester::FailureReportingMode::Warning);
            EXPECT_EQ(grade->horizontalHeaderItem(1)->text(), "Alteração do Valor");
            // The key row shows as unchanged and the number row shows the new value, 11.
            EXPECT_EQ(grade->item(0, 1)->text(), "<Inalterado>");
            EXPECT_EQ(grade->item(1, 1)->text(), "11");
            teste::salvaTela(dialogo, "reconcile");
            // Choosing cancel undoes the edit: the value returns to 10 and no changes stay
            // pending.
            dialogo->findChild<QRadioButton*>("rbCancelar")->setChecked(true);
            dialogo->findChild<QAbstractButton*>("btnOK")->click();
        },
        "ReconcileErrorForm");
    cds.edit();
    cds.setValue("NUMERO_REMESSA", 11);
    controle->Post();
    EXPECT_EQ(cds.value("NUMERO_REMESSA").toInt(), 10);
    EXPECT_EQ(cds.changeCount(), 0);
}

TEST_F(ListaTest, EnterWrapsGridColumnsAndMovesBetweenBoxes) {
    banco.exec("INSERT INTO REMESSA VALUES (1, 10)");
    mostra();
    QApplication::setActiveWindow(&tela);
    GradeDados* grade = tela.grade();
    grade->setFocus();
    // Column 1 is the last of the two columns, so Enter wraps to column 0.
    grade->setCurrentIndex(grade->model()->index(0, 1));
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_EQ(grade->currentIndex().column(), 0);
    TCF_Dialog_Form7 dialogo;
    auto* a = new QLineEdit(&dialogo);
    auto* b = new QLineEdit(&dialogo);
    a->setObjectName("a");
    b->setObjectName("b");
    dialogo.corpo()->addWidget(a);
    dialogo.corpo()->addWidget(b);
    dialogo.show();
    QApplication::setActiveWindow(&dialogo);
    a->setFocus();
    // In a dialog, Enter moves the focus to the next box and does not close the dialog.
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_TRUE(b->hasFocus());
    EXPECT_TRUE(dialogo.isVisible());
}

TEST_F(ListaTest, ImprimePrintsTheGridInThePreviewAndMenuItemsHaveTheirShortcuts) {
    banco.exec("INSERT INTO REMESSA VALUES (1, 10), (2, 11)");
    mostra();
    EXPECT_EQ(tela.findChild<QAction*>("actNovo")->shortcut(), QKeySequence(Qt::Key_Insert));
    EXPECT_EQ(tela.findChild<QAction*>("actExclui")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    EXPECT_EQ(tela.findChild<QAction*>("mnLocalizar")->shortcut(), QKeySequence(Qt::Key_F9));
    // The screen has no filter panel, so the search item is hidden.
    EXPECT_FALSE(tela.findChild<QAction*>("mnLocalizar")->isVisible());
    int paginas = 0;
    teste::quandoModal(
        [&paginas](QWidget* p) {
            // The two rows fit on one preview page.
            paginas = static_cast<TCF_Preview7*>(p)->totalPaginas();
            p->close();
        },
        "CF_Preview7");
    tela.botao("B_Imprime")->click();
    EXPECT_EQ(paginas, 1);
}

TEST(FilterDialogTest, EnterStaysInAMultiLineBox) {
    TFilter filtro;
    auto* texto = new QPlainTextEdit(&filtro);
    auto* linha = new QLineEdit(&filtro);
    filtro.corpo()->addWidget(linha);
    filtro.corpo()->addWidget(texto);
    filtro.show();
    QApplication::setActiveWindow(&filtro);
    texto->setFocus();
    // In a multi-line box Enter inserts a newline and keeps the focus there.
    QTest::keyClick(texto, Qt::Key_Return);
    EXPECT_TRUE(texto->hasFocus());
    EXPECT_EQ(texto->toPlainText(), "\n");
    EXPECT_EQ(filtro.windowTitle(), "Filter");
}

TEST(FiltroTest, FilterItemsOnlyWithAPanel) {
    TCF_Single_Form7 sem;
    // Without a TzfFiltro child, both filter items stay hidden.
    EXPECT_FALSE(sem.findChild<QAction*>("mnLocalizar")->isVisible());
    EXPECT_FALSE(sem.findChild<QAction*>("mnLimparFiltro")->isVisible());
    TCF_Single_Form7 com;
    auto* filtro = new TzfFiltro(&com);
    auto* caixa = new QLineEdit(filtro);
    filtro->campos()->addWidget(caixa);
    caixa->setText("abc");
    EXPECT_TRUE(com.LocalizaFiltro());
    EXPECT_TRUE(com.findChild<QAction*>("mnLocalizar")->isVisible());
    teste::CaixasDeMensagem caixas;
    com.findChild<QAction*>("mnLocalizar")->trigger();
    // With no MainTable set, searching only shows this message.
    EXPECT_EQ(caixas.textos(), QStringList{"Propriedade MainTable não Informada"});
    // Clearing the filter empties the panel's boxes.
    com.findChild<QAction*>("mnLimparFiltro")->trigger();
    EXPECT_TRUE(caixa->text().isEmpty());
}

}  // namespace
