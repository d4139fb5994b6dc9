// The homologation divergence report: Letter pages with the header the check filled, one growing
// line per divergence, written to PDF and drawn to a picture, and shown through the preview.
#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QPainter>

#include "ui/dialogs/preview7.hpp"
#include "ui/relatorios/divergencia_homologacao.hpp"
#include "ui_teste.hpp"

using namespace quelvora;
using namespace quelvora::ui;

namespace {

// Builds a check result with a fixed header and a given number of divergences. The first is a
// short one, the second has a last value of over 230 characters so its line must grow, and "Campo
// i" rows follow for i from 2 to linhas - 1; resultado(n) therefore holds n rows when n is at
// least 2.
remessa::ResultadoHomologacao resultado(int linhas) {
    remessa::ResultadoHomologacao r;
    r.verificacao = "teste/1";
    r.cabecalho = {"(01)Zorfa Comércio Ltda",
                   "237 - Banco Bradesco S.A.",
                   "0123 - Agência Paulista",
                   "0012345-6 - Bradesco Cobrança Zorfa",
                   "1 - Cobrança simples",
                   "ZORFA_TESTE",
                   {}};
    r.divergencias.push_back({1, 1, 10, "Dígito Agência", "4", "7"});
    r.divergencias.push_back({1, 1, 10, "Nome Beneficiário", "ZORFA COMERCIO LTDA",
                              std::string(60, 'X') +
                                  " ZORFA COMERCIO E REPRESENTACOES LTDA FILIAL CAMPINAS " +
                                  std::string(120, 'Y')});
    for (int i = 2; i < linhas; ++i)
        r.divergencias.push_back({1, 1, 10, "Campo " + std::to_string(i), "a", "b"});
    return r;
}

// Two divergences fit on one Letter page, and the PDF's MediaBox width of 612 confirms the size.
// The page is then drawn at 4 px per mm, and the title band from 6.35 mm to 14.35 mm (rows 25 to
// 56) must hold more than 100 dark pixels, none left of x = 25, the left margin.
TEST(HomologacaoRelatorio, PdfEmCartaEImagemDaPagina) {
    TF_Rel_DivergenciaHomologacaoRemessa relatorio(resultado(2));
    EXPECT_EQ(relatorio.layoutPagina().pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(relatorio.paginas(), 1);
    const QString pasta = QStringLiteral(QUELVORA_TELAS_DIR);
    // Makes sure the output folder exists before the export writes into it.
    QDir().mkpath(pasta);
    ASSERT_TRUE(relatorio.exportaPdf(pasta + "/divergencia_homologacao.pdf"));
    QFile f(pasta + "/divergencia_homologacao.pdf");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 612")) << "página Carta (612 x 792 pontos)";

    const double u = 4;  // px per mm
    // Image size is the page size in mm times u, so a millimetre is u pixels wide.
    QImage img((relatorio.tamanhoMm() * u).toSize(), QImage::Format_RGB32);
    QPainter p(&img);
    relatorio.desenhaPagina(p, 0, u);
    p.end();
    EXPECT_TRUE(img.save(pasta + "/divergencia_homologacao.png"));
    int escuros = 0;  // the title's letters, within the 6.35 mm margins
    for (int y = static_cast<int>(6.35 * u); y < static_cast<int>(14.35 * u); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const bool escuro = qGray(img.pixel(x, y)) < 128;
            escuros += escuro;
            if (escuro) {
                EXPECT_GE(x, static_cast<int>(6.35 * u));
            }
        }
    EXPECT_GT(escuros, 100) << "o título está no cabeçalho";
}

// Many divergences break into pages; the long value grows its line instead of being cut.
TEST(HomologacaoRelatorio, PaginasNoPreview) {
    // 120 divergences need at least three pages, and the preview given the report reports the same
    // page count after its first layout.
    TF_Rel_DivergenciaHomologacaoRemessa relatorio(resultado(120));
    EXPECT_GE(relatorio.paginas(), 3);
    TCF_Preview7 preview;
    preview.defineRelatorio(relatorio);
    preview.resize(900, 700);
    preview.show();
    QApplication::processEvents();
    EXPECT_EQ(preview.totalPaginas(), relatorio.paginas());
    teste::salvaTela(&preview, "divergencia_homologacao_preview");
}

TEST(HomologacaoRelatorio, ImprimeAbreOPreviewModal) {
    bool abriu = false;
    // With no dialog name given, the handler receives the next modal window. It records whether
    // that window is the preview and closes it, so that imprimeDivergenciaHomologacao returns.
    teste::quandoModal([&abriu](QWidget* w) {
        abriu = w->inherits("quelvora::ui::TCF_Preview7");
        w->close();
    });
    imprimeDivergenciaHomologacao(nullptr, resultado(3));
    EXPECT_TRUE(abriu);
}

}  // namespace
