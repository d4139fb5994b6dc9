// The screens' finish: the list after a cancelled account search, the word about a remittance swept
// away, dates without a "00:00" time, columns as wide as their contents, the account name kept apart
// from "Agência:", read-only boxes that look it, Qt's own texts in Portuguese (message boxes, the
// print dialog) and "Salvar PDF" in the report preview. Screenshots under <build>/telas.
#include <gtest/gtest.h>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "banco_erp.hpp"
#include "ui/aparencia.hpp"
#include "ui/dialogs/preview7.hpp"
#include "ui/screens/arquivo_remessa/tf_arquivo_remessa.hpp"
#include "ui_teste.hpp"

using namespace quelvora;
using namespace quelvora::ui;

namespace {

// Each test gets its own database, a recorder of message boxes and the remittance list opened on
// that database. Members are built in declaration order, so `banco` must stay above `tela`, whose
// initializer reads `banco.nome()`. `caixas` must also stay above `tela`, so every box the screen
// raises is answered.
struct AcabamentoListaTest : ::testing::Test {
    teste::BancoErp banco;
    teste::CaixasDeMensagem caixas;
    TF_ArquivoRemessa tela{banco.nome()};
    QLineEdit* conta = nullptr;

    // The window is shown, made active and waited on until exposed, so that focus changes and key
    // clicks reach it. The account box is then looked up by its object name.
    void SetUp() override {
        tela.show();
        QApplication::setActiveWindow(&tela);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tela));
        conta = tela.findChild<QLineEdit*>("EDT_ContaCorrente");
    }
    // Selecting all first makes the typed number replace any earlier one instead of being
    // appended. Moving focus to the grid is what leaves the box, and processEvents lets the screen
    // handle that before the caller checks the list. Every test here relies on that to load the
    // account's remittances.
    void digitaConta(const QString& numero) {
        conta->setFocus();
        conta->selectAll();
        QTest::keyClicks(conta, numero);
        tela.grade()->setFocus();
        QApplication::processEvents();
    }
    // Inserts a remittance for company 1, bank 237 and account sequence 1, with `:K` bound both as
    // its key and as its number. No instruction rows go with it, so the remittance is empty.
    void remessa(int chave, const QDateTime& data) {
        banco.exec(
            "INSERT INTO ZORFA_FIN.REMESSA (SEQUENCIAL_REMESSA, CODIGO_EMPRESA, CODIGO_BANCO, "
            "SEQUENCIAL_CONTA_CORRENTE, DATA, NUMERO_REMESSA) VALUES (:K, 1, 237, 1, :D, :K)",
            {{"K", chave}, {"D", data}});
    }
    QLabel* aviso() { return tela.findChild<QLabel*>("LBL_RemessasExcluidas"); }
};

// Once an account's remittances are listed, cancelling the account search must empty the list and
// disable Alterar, Excluir and Novo.
TEST_F(AcabamentoListaTest, CancelledAccountSearchTakesThePreviousAccountsRemittancesAway) {
    digitaConta("0012345");
    ASSERT_TRUE(tela.Main_CDS()->isActive());
    ASSERT_GT(tela.Main_CDS()->recordCount(), 0);
    // Armed before the click, because the click opens the search with a blocking exec(); the 10 ms
    // timer fires inside that loop and presses Cancelar.
    teste::quandoModal([](QWidget* d) { d->findChild<QToolButton*>("B_Cancela")->click(); }, "F_PesquisaGlobal7");
    tela.findChild<QToolButton*>("B_Conta")->click();
    // These checks run only after the search's exec() has returned.
    EXPECT_FALSE(tela.Main_CDS()->isActive());
    EXPECT_EQ(tela.grade()->model()->rowCount(), 0);
    EXPECT_FALSE(tela.botao("B_Altera")->isEnabled());
    EXPECT_FALSE(tela.botao("B_Exclui")->isEnabled());
    EXPECT_FALSE(tela.botao("B_Novo")->isEnabled());
}

// An empty remittance dated now is inserted before the account is typed. Loading the account must
// explain in the label that it was excluded, and no message box may appear, since `caixas` would
// have recorded it.
TEST_F(AcabamentoListaTest, RemittanceSweptAwaySaysWhyWithoutABox) {
    EXPECT_TRUE(aviso()->isHidden());
    remessa(901, QDateTime::currentDateTime());
    digitaConta("0012345");
    EXPECT_TRUE(caixas.vistas.empty()) << caixas.textos().join("|").toStdString();
    EXPECT_FALSE(aviso()->isHidden());
    EXPECT_TRUE(aviso()->text().contains("sem instruções foram excluídas"));
    teste::salvaTela(&tela, "acabamento_remessa_vazia_excluida");
}

// Two remittances are inserted: one at exactly 00:00 three days ago, the other at 14:35 two days
// ago. The date column is found by its header caption rather than by position.
TEST_F(AcabamentoListaTest, DatesAtMidnightShowNoTimeAndColumnsKeepTheirWidth) {
    remessa(902, QDateTime(QDate::currentDate().addDays(-3), QTime(0, 0)));
    remessa(903, QDateTime(QDate::currentDate().addDays(-2), QTime(14, 35)));
    digitaConta("0012345");
    QAbstractItemModel* m = tela.grade()->model();
    int coluna = -1;
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == "Data") coluna = c;
    ASSERT_GE(coluna, 0);
    QStringList datas;
    for (int l = 0; l < m->rowCount(); ++l) datas << m->index(l, coluna).data().toString();
    // Traced: the midnight row must read only "dd/MM/yyyy", while the other must read "dd/MM/yyyy
    // 14:35".
    EXPECT_TRUE(datas.contains(QDate::currentDate().addDays(-3).toString("dd/MM/yyyy"))) << datas.join("|").toStdString();
    EXPECT_TRUE(datas.contains(QDate::currentDate().addDays(-2).toString("dd/MM/yyyy") + " 14:35"));
    for (const QString& d : datas) EXPECT_FALSE(d.endsWith("00:00")) << d.toStdString();
    QHeaderView* h = tela.grade()->horizontalHeader();
    EXPECT_FALSE(h->stretchLastSection());
    // Taken at the last visual position, so columns the header has moved are handled.
    const int ultima = h->logicalIndex(h->count() - 1);
    // The last column must not be stretched: at most 4 pixels wider than the larger of its content
    // hint and header hint. The cast goes through QAbstractItemView, where sizeHintForColumn is
    // public.
    EXPECT_LE(h->sectionSize(ultima), std::max(static_cast<QAbstractItemView*>(tela.grade())->sizeHintForColumn(ultima), h->sectionSizeHint(ultima)) + 4);
    teste::salvaTela(&tela, "acabamento_lista");
}

// A long account name is set and the screen is narrowed to its minimum width hint. The name
// label's right edge, mapped into the screen's coordinates, must still lie left of where
// "Agência:" starts, and the whole name must remain reachable through the tooltip.
TEST_F(AcabamentoListaTest, AccountNameNeverRunsIntoTheAgencyLabel) {
    banco.exec("UPDATE ZORFA_FIN.CONTA_CORRENTE SET NOME_CONTA_CORRENTE = "
               "'Bradesco Cobrança Zorfa Distribuição de Alimentos Filial Campinas' WHERE SEQUENCIAL_CONTA_CORRENTE = 1");
    digitaConta("0012345");
    tela.resize(tela.minimumSizeHint().width(), tela.height());
    QApplication::processEvents();
    QLabel* nome = tela.findChild<QLabel*>("LBL_NomeBanco");
    QLabel* agencia = nullptr;
    // The agency label is found by its text; if several match, the last one is used.
    for (QLabel* l : tela.findChildren<QLabel*>())
        if (l->text() == "Agência:") agencia = l;
    ASSERT_NE(agencia, nullptr);
    const int fimNome = nome->mapTo(&tela, QPoint(nome->width(), 0)).x();
    const int inicioAgencia = agencia->mapTo(&tela, QPoint(0, 0)).x();
    EXPECT_LT(fimNome, inicioAgencia);
    EXPECT_TRUE(nome->toolTip().contains("Filial Campinas"));
    teste::salvaTela(&tela, "acabamento_lista_estreita");
}

// With an account loaded, Novo opens the detail form modally. The checks run inside the callback,
// and Gravar then ends the form. A read-only box shows the Window colour as its Base; an editable
// one does not.
TEST_F(AcabamentoListaTest, ReadOnlyBoxesOfTheDetailLookReadOnly) {
    digitaConta("0012345");
    teste::quandoModal(
        [](QWidget* form) {
            auto* data = form->findChild<QLineEdit*>("EDT_Data");
            auto* numero = form->findChild<QLineEdit*>("EDT_NumeroRemessa");
            EXPECT_TRUE(data->isReadOnly());
            EXPECT_EQ(data->palette().color(QPalette::Base), data->palette().color(QPalette::Window));
            EXPECT_FALSE(numero->isReadOnly());  // a new remittance: its number may be typed
            EXPECT_NE(numero->palette().color(QPalette::Base), numero->palette().color(QPalette::Window));
            teste::salvaTela(form, "acabamento_detalhe_somente_leitura");
            form->findChild<QToolButton*>("B_Grava")->click();
        },
        "F_ArquivoRemessaDetalhe");
    tela.botao("B_Novo")->click();
}

// Drops mnemonic markers, so "&Sim" compares as "Sim".
QString semAtalho(QString t) {
    return t.remove('&');
}

// Needs the system's Qt translation files. Loading them a second time must also report success.
TEST(AcabamentoTraducaoTest, MessageBoxesAndThePrintDialogSpeakPortuguese) {
    ASSERT_TRUE(carregaTraducoesQt()) << "qt6-translations-l10n não instalado";
    EXPECT_TRUE(carregaTraducoesQt());  // once
    QMessageBox caixa(QMessageBox::Question, "Confirmação", "Deseja excluir a remessa?",
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    caixa.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&caixa));
    EXPECT_EQ(semAtalho(caixa.button(QMessageBox::Yes)->text()), "Sim");
    EXPECT_EQ(semAtalho(caixa.button(QMessageBox::No)->text()), "Não");
    EXPECT_EQ(semAtalho(caixa.button(QMessageBox::Cancel)->text()), "Cancelar");
    teste::salvaTela(&caixa, "acabamento_confirmacao");
    caixa.close();

    QPrinter impressora;
    QPrintDialog dialogo(&impressora);
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
    QStringList botoes;
    // Qt builds the print dialog's buttons itself, so every QPushButton child's text is gathered
    // and searched.
    for (QPushButton* b : dialogo.findChildren<QPushButton*>()) botoes << semAtalho(b->text());
    EXPECT_TRUE(botoes.contains("Imprimir")) << botoes.join("|").toStdString();
    EXPECT_TRUE(botoes.contains("Cancelar")) << botoes.join("|").toStdString();
    teste::salvaTela(&dialogo, "acabamento_impressao");
    dialogo.close();
}

// The report has 60 rows and two columns. The default PDF path must end with the report's name, a
// space, today's date as yyyy-MM-dd and ".pdf".
TEST(AcabamentoPreviewTest, SalvarPdfWritesTheReportUnderASensibleName) {
    DadosRelatorio d;
    d.nome = "Remessa Bancária";
    d.titulo = "Remessa Bancária";
    d.colunas = {{"No. Título", 40, Qt::AlignLeft}, {"Valor", 30, Qt::AlignRight}};
    for (int i = 0; i < 60; ++i) d.linhas << QStringList{QString("T%1").arg(i + 1), "1.000,00"};
    Relatorio relatorio(d);
    TCF_Preview7 preview;
    preview.defineRelatorio(relatorio);
    EXPECT_TRUE(preview.findChild<QAction*>("actSalvaPdf") || preview.botao("B_SalvaPdf"));
    const QString padrao = preview.caminhoPadraoPdf();
    EXPECT_TRUE(padrao.endsWith("Remessa Bancária " + QDate::currentDate().toString(Qt::ISODate) + ".pdf"))
        << padrao.toStdString();
    QTemporaryDir pasta;
    // Saved without an extension; the file is then expected as "remessa.pdf".
    ASSERT_TRUE(preview.salvaPdf(pasta.filePath("remessa")));
    QFile f(pasta.filePath("remessa.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
    // Created only now, so that the one failure box is the only box counted. The save fails
    // because its folder does not exist.
    teste::CaixasDeMensagem caixas;
    EXPECT_FALSE(preview.salvaPdf(pasta.filePath("nao-existe/remessa.pdf")));
    ASSERT_EQ(caixas.vistas.size(), 1u);
    EXPECT_TRUE(caixas.vistas[0].texto.startsWith("Não foi possível gravar o PDF em")) << caixas.vistas[0].texto.toStdString();
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    teste::salvaTela(&preview, "acabamento_preview_pdf");
}

}  // namespace
