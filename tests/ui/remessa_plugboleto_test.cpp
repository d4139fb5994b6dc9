// The PlugBoleto remittance wizard on the demo's PlugBoleto account 12: its first page's defaults
// and modes, adding, the refusals, selection and removal, the second page and "Concluir", and the
// undo of "&Cancela". Screenshots go to <build>/telas.
#include "ui/wizards/remessa_plugboleto/tf_remessa_plugboleto.hpp"

#include <gtest/gtest.h>
#include <QAction>
#include <QTableWidget>

#include "banco_erp.hpp"
#include "ui/wizards/remessa_plugboleto/tf_remessa_plugboleto_detalhe.hpp"
#include "ui_teste.hpp"

using namespace quelvora;
using namespace quelvora::ui;

namespace {

// The page is built for account 12 of the ERP test database. unique_ptr lets a test destroy it
// early to see what stays in the database afterwards.
struct PlugBoletoAssistenteTelaTest : ::testing::Test {
    teste::BancoErp banco;
    teste::CaixasDeMensagem caixas;
    std::unique_ptr<TF_RemessaPlugBoleto> pagina =
        std::make_unique<TF_RemessaPlugBoleto>(nullptr, banco.nome(), remessa::ContaAssistente{12, 1, 237},
                                               QStringLiteral("0044444 - Bradesco PlugBoleto Zorfa"));

    // Looks up a named child, and a missing one is reported by name as a non-fatal failure.
    template <class T>
    T* filho(const char* nome) {
        T* w = pagina->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    // Triggering the action runs the same handler as its button or menu item.
    void aciona(const char* acao) { filho<QAction>(acao)->trigger(); }
    QTableWidget* grade() { return filho<QTableWidget>("GRD_Instrucoes"); }
    // Counts account 12's remittances dated today from midnight, which shows what the page added
    // to or removed from the database.
    int remessasDeHoje() {
        return banco.valor("SELECT COUNT(*) FROM ZORFA_FIN.REMESSA WHERE SEQUENCIAL_CONTA_CORRENTE = 12 AND DATA >= :D",
                           {{"D", QDateTime(QDate::currentDate(), QTime(0, 0))}})
            .toInt();
    }
};

TEST_F(PlugBoletoAssistenteTelaTest, ShouldHaveDefaultValues) {
    pagina->show();
    EXPECT_EQ(pagina->windowTitle(), "Adicionar Instruções na Remessa");
    EXPECT_TRUE(filho<QRadioButton>("RB_Todas")->isChecked());
    EXPECT_EQ(filho<QDateEdit>("CXD_DataRemessa")->date(), QDate::currentDate());
    // In the default Todas mode the date range and the loose-title box stay disabled.
    EXPECT_FALSE(filho<QDateEdit>("CXD_DataInicial")->isEnabled());
    EXPECT_FALSE(filho<QLineEdit>("EDT_Avulso")->isEnabled());
    EXPECT_TRUE(filho<QCheckBox>("CHK_Especie")->isEnabled());
    EXPECT_EQ(filho<QLabel>("LBL_Conta")->text(), "0044444 - Bradesco PlugBoleto Zorfa");
    EXPECT_EQ(grade()->rowCount(), 0);
    EXPECT_TRUE(grade()->isColumnHidden(8));
    teste::salvaTela(pagina.get(), QStringLiteral("remessa_plugboleto_vazia"));
}

TEST_F(PlugBoletoAssistenteTelaTest, ModesEnableTheirInputs) {
    pagina->show();
    filho<QCheckBox>("CHK_Especie")->click();
    EXPECT_TRUE(filho<QLineEdit>("EDT_Especie")->isEnabled());
    filho<QRadioButton>("RB_TituloAvuslo")->click();
    EXPECT_TRUE(filho<QLineEdit>("EDT_Avulso")->isEnabled());
    // The loose-title mode also unchecks and disables the species filter, together with its box.
    EXPECT_FALSE(filho<QCheckBox>("CHK_Especie")->isEnabled());
    EXPECT_FALSE(filho<QCheckBox>("CHK_Especie")->isChecked());
    EXPECT_FALSE(filho<QLineEdit>("EDT_Especie")->isEnabled());
    filho<QRadioButton>("RB_GeradasEm")->click();
    EXPECT_TRUE(filho<QDateEdit>("CXD_DataInicial")->isEnabled());
    EXPECT_EQ(filho<QDateEdit>("CXD_DataFinal")->date(), QDate::currentDate());
    EXPECT_FALSE(filho<QLineEdit>("EDT_Avulso")->isEnabled());
    filho<QRadioButton>("RB_Bordero")->click();
    EXPECT_TRUE(filho<QLineEdit>("EDT_Bordero")->isEnabled());
    EXPECT_FALSE(filho<QDateEdit>("CXD_DataInicial")->isEnabled());
}

TEST_F(PlugBoletoAssistenteTelaTest, AddListsTheInstructionsAndRefusalsShowTheirMessage) {
    pagina->show();
    aciona("actAdiciona");
    ASSERT_GT(grade()->rowCount(), 0);
    // The footer starts with "Títulos: N", where N is the number of grid rows.
    EXPECT_TRUE(filho<QLabel>("LBL_Rodape")->text().startsWith(QStringLiteral("Títulos: %1").arg(grade()->rowCount())));
    teste::salvaTela(pagina.get(), QStringLiteral("remessa_plugboleto_adicionada"));
    filho<QRadioButton>("RB_GeradasEm")->click();
    // With this final date the next add is refused with the date message. The loose-title add that
    // follows is refused too, because its box is empty.
    filho<QDateEdit>("CXD_DataFinal")->setDate(QDate(1900, 1, 1));
    aciona("actAdiciona");
    filho<QRadioButton>("RB_TituloAvuslo")->click();
    aciona("actAdiciona");
    EXPECT_EQ(caixas.textos(), QStringList({"É necessário informar a data Inicial e Final.",
                                            "É necessário informar o título Avulso para continuar."}));
}

TEST_F(PlugBoletoAssistenteTelaTest, SelectionAndRemoval) {
    pagina->show();
    aciona("actRemove");
    // Removing with an empty grid is refused before any question is asked.
    EXPECT_EQ(caixas.textos().value(0), "Não existem títulos para serem removidos.");
    aciona("actAdiciona");
    const int linhas = grade()->rowCount();
    ASSERT_GT(linhas, 0);
    aciona("actSelecionarTodos");
    // Select all followed by invert leaves every row unchecked. Inverting again checks them all,
    // so the removal takes every row.
    aciona("actInverterSelecao");
    EXPECT_EQ(grade()->item(0, 0)->checkState(), Qt::Unchecked);
    aciona("actInverterSelecao");
    aciona("actRemove");
    EXPECT_EQ(grade()->rowCount(), 0);
    // Removing the rows also deletes the remittances the add created. The confirmation question is
    // the last box shown.
    EXPECT_EQ(remessasDeHoje(), 0);
    EXPECT_EQ(caixas.vistas.back().texto, "Deseja remover o(s) registro(s) selecionado(s) ?");
}

TEST_F(PlugBoletoAssistenteTelaTest, NextListsTheRemittancesAndConcluirKeepsThem) {
    pagina->show();
    aciona("actProximo");
    // Going next with no titles in the grid is refused.
    EXPECT_EQ(caixas.textos().value(0), "Não existem títulos para gerar essa remessa. Por Favor, Verifique.");
    aciona("actAdiciona");
    const int criadas = remessasDeHoje();
    ASSERT_GT(criadas, 0);
    int listadas = -1;
    // The callback runs on the detail dialog named F_RemessaPlugBoleto_Detalhe. It must be
    // registered before actProximo, which blocks while that dialog is open.
    teste::quandoModal(
        [&](QWidget* w) {
            auto* g = w->findChild<QTableWidget*>(QStringLiteral("GRD_Remessas"));
            listadas = g ? g->rowCount() : -1;
            teste::salvaTela(w, QStringLiteral("remessa_plugboleto_geradas"));
            w->findChild<QAction*>(QStringLiteral("actConcluir"))->trigger();
        },
        QStringLiteral("F_RemessaPlugBoleto_Detalhe"));
    aciona("actProximo");
    EXPECT_EQ(listadas, criadas);
    EXPECT_TRUE(pagina->ConcluiuWizard());
    // Destroying the page after Concluir keeps the remittances, unlike actSair, which removes
    // them.
    pagina.reset();
    EXPECT_EQ(remessasDeHoje(), criadas);
}

TEST_F(PlugBoletoAssistenteTelaTest, CancelUndoesTheAdditions) {
    pagina->show();
    aciona("actAdiciona");
    ASSERT_GT(remessasDeHoje(), 0);
    // Leaving through actSair undoes every addition and hides the page.
    aciona("actSair");
    EXPECT_EQ(remessasDeHoje(), 0);
    EXPECT_FALSE(pagina->isVisible());
}

}  // namespace
