// The report preview: page keys in the page box, page buttons, zoom list, the status line, and a
// report written to PDF.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "ui/dialogs/preview7.hpp"
#include "ui/widgets/num_edit.hpp"
#include "ui_teste.hpp"

using namespace quelvora;
using namespace quelvora::ui;

namespace {

// Builds report data with the given number of detail rows, labelled T1, T2 and so on, each with
// the same value. It adds a two-line header, a totals row and a footer.
DadosRelatorio dadosDeTeste(int linhas) {
    DadosRelatorio d;
    d.nome = "Teste";
    d.titulo = "Relatório de Teste";
    d.cabecalho = {{"Empresa:", "(01) Zorfa Ltda"}, {"Banco:", "237 - Bradesco"}};
    d.colunas = {{"No. Título", 40, Qt::AlignLeft}, {"Valor", 30, Qt::AlignRight}};
    for (int i = 0; i < linhas; ++i) d.linhas << QStringList{QString("T%1").arg(i + 1), "1.000,00"};
    d.totais = {"Total", "1.000,00"};
    d.rodape = "Zorfa - Sistemas Corporativos";
    d.usuario = "QUELVORA";
    return d;
}

struct PreviewTest : ::testing::Test {
    // Declared before preview, so the report is built before the preview and destroyed after it.
    Relatorio relatorio{dadosDeTeste(150)};
    TCF_Preview7 preview;
    TNumEdit* pagina = nullptr;
    void SetUp() override {
        preview.defineRelatorio(relatorio);
        preview.show();
        QApplication::setActiveWindow(&preview);
        // Key clicks and the viewer's scroll range need the window shown and exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
        pagina = preview.findChild<TNumEdit*>("edtPagina");
        // Every key in these tests goes to the page box.
        pagina->setFocus();
        QApplication::processEvents();
    }
    QString status() { return preview.findChild<QLabel*>("lblStatus")->text(); }
};

TEST_F(PreviewTest, CtrlEndAndCtrlHomeGoToTheLastAndFirstPage) {
    // With 150 rows the report takes 3 pages. paginaAtual counts from 0 while the box and status
    // count from 1, so page 3 is index 2.
    ASSERT_EQ(preview.totalPaginas(), 3);
    EXPECT_EQ(status(), "Página 1 de 3");
    QTest::keyClick(pagina, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(preview.paginaAtual(), 2);
    EXPECT_EQ(pagina->text(), "3");
    QTest::keyClick(pagina, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(preview.paginaAtual(), 0);
}

TEST_F(PreviewTest, TypedPageAndEnterShowsThatPage) {
    // Selecting the box first makes the typed "2" replace the current number instead of joining
    // it.
    pagina->selectAll();
    QTest::keyClicks(pagina, "2");
    QTest::keyClick(pagina, Qt::Key_Return);
    EXPECT_EQ(preview.paginaAtual(), 1);
    EXPECT_EQ(status(), "Página 2 de 3");
    preview.findChild<QToolButton*>("B_Proxima")->click();
    EXPECT_EQ(preview.paginaAtual(), 2);
    preview.findChild<QToolButton*>("B_Primeira")->click();
    EXPECT_EQ(preview.paginaAtual(), 0);
}

TEST_F(PreviewTest, PageDownAtTheBottomGoesToTheNextPageTop) {
    auto* zoom = preview.findChild<QComboBox*>("cbZoom");
    // The default zoom is page width, so one page is taller than the viewer and the vertical bar
    // has room to scroll.
    EXPECT_EQ(zoom->currentText(), "Largura da Página");
    QScrollBar* v = preview.findChild<QScrollArea*>("Viewer")->verticalScrollBar();
    ASSERT_GT(v->maximum(), 0);
    // End without Ctrl stays on the same page and scrolls to its bottom.
    QTest::keyClick(pagina, Qt::Key_End);
    EXPECT_EQ(v->value(), v->maximum());
    // PageDown at the bottom goes to the next page and shows its top. PageUp at the top goes back
    // to the previous page and shows its bottom.
    QTest::keyClick(pagina, Qt::Key_PageDown);
    EXPECT_EQ(preview.paginaAtual(), 1);
    EXPECT_EQ(v->value(), v->minimum());
    QTest::keyClick(pagina, Qt::Key_PageUp);
    EXPECT_EQ(preview.paginaAtual(), 0);
    EXPECT_EQ(v->value(), v->maximum());
}

TEST_F(PreviewTest, ZoomChoiceMovesTheFocusToThePageBox) {
    auto* zoom = preview.findChild<QComboBox*>("cbZoom");
    zoom->setFocus();
    zoom->setCurrentText("Página Inteira");
    // setCurrentText does not emit activated, so the test emits it by hand, as a user's choice
    // would.
    emit zoom->activated(zoom->currentIndex());
    EXPECT_TRUE(pagina->hasFocus());
    QScrollBar* v = preview.findChild<QScrollArea*>("Viewer")->verticalScrollBar();
    // At whole-page zoom the page fits, so there is nothing to scroll.
    EXPECT_EQ(v->maximum(), 0);
    teste::salvaTela(&preview, "preview_pagina_inteira");
}

TEST(RelatorioTest, PdfHoldsEveryPage) {
    Relatorio relatorio(dadosDeTeste(150));
    const QString arquivo = QStringLiteral(QUELVORA_TELAS_DIR) + "/relatorio_teste.pdf";
    ASSERT_TRUE(relatorio.exportaPdf(arquivo));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // Counts page objects. Requiring a newline, CR or space after "/Type /Page" leaves out the
    // "/Type /Pages" tree node.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 3);
}

}  // namespace
