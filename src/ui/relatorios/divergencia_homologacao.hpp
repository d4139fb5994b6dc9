// The homologation divergence report (TF_Rel_DivergenciaHomologacaoRemessa), printed through the
// report preview when a generation is stopped by a changed homologated configuration: Letter
// paper, 6.35 mm margins; a header band with the company logo, the title, the company, bank,
// agency, account and collection kind and the column headings; one detail band per divergence
// whose two values grow with their text; a footer with the user, the print time and the pages.
#pragma once

#include "remittance/homologacao_resultado.hpp"
#include "ui/relatorios/relatorio.hpp"

class QWidget;

namespace quelvora::ui {

class TF_Rel_DivergenciaHomologacaoRemessa : public Relatorio {
public:
    explicit TF_Rel_DivergenciaHomologacaoRemessa(const remessa::ResultadoHomologacao& resultado);

    [[nodiscard]] QPageLayout layoutPagina() const override;
    [[nodiscard]] QSizeF tamanhoMm() const override;
    int paginas() override;
    void desenhaPagina(QPainter& p, int pagina, double pxPorMm) override;

    // Opens the report in the preview (modal), then lets it go.
    static void Pr_ImprimeDivergenciaHomologacao(QWidget* pai, const remessa::ResultadoHomologacao& resultado);

    // -- implementation details below --
private:
    struct Linha {
        QString campo, antigo, novo;
        double altura = 0;  // mm
    };
    double cabecalho(QPainter& p, double u) const;
    void linha(QPainter& p, double u, double y, const Linha& l) const;
    void rodape(QPainter& p, double u, int pagina, int total) const;

    remessa::CabecalhoDivergencia m_cabecalho;
    QVector<Linha> m_linhas;
    QVector<int> m_quebras;  // first row of each page
};

void imprimeDivergenciaHomologacao(QWidget* pai, const remessa::ResultadoHomologacao& resultado);

}  // namespace quelvora::ui
