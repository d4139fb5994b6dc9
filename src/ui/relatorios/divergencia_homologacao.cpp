// Layout and drawing of the homologation divergence report. Positions are millimetres from the
// page's corner; `u` converts them to the device's pixels. Detail heights are measured once at a
// reference resolution so that the pages break the same way on the screen, the printer and the PDF.
#include "ui/relatorios/divergencia_homologacao.hpp"

#include <QFontMetricsF>

#include "ui/dialogs/preview7.hpp"

namespace quelvora::ui {
namespace {

// The page is Letter size in millimetres. Every position below is measured from the top-left
// corner and includes kMargem itself.
constexpr double kLargura = 215.9;  // Letter
constexpr double kAltura = 279.4;
constexpr double kMargem = 6.35;
// Detail rows start at kMargem + kCabecalho = 46.35 mm.
constexpr double kCabecalho = 40.0;  // logo, title, five header lines and the column headings
constexpr double kRodape = 10.0;
constexpr double kLinhaMinima = 4.6;
// The widths add up to 203.2 mm, which is the page width minus both margins (215.9 - 12.7).
constexpr double kColunas[] = {55.0, 74.1, 74.1};  // field, old value, new value
constexpr double kReferencia = 10.0;               // px per mm when measuring
// Wrapping at any character lets long values with no spaces still fit their column.
constexpr int kQuebra = Qt::TextWrapAnywhere;

// Points become pixels as pt × 25.4 / 72 mm × u px/mm, rounded and kept at least 1. For example,
// 7.5 pt at u = 10 is 2.6458 mm, so 26.458 rounds to 26 px.
QFont fonte(double pontos, double u, bool negrito = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(1, static_cast<int>(pontos * 25.4 / 72.0 * u + 0.5)));
    f.setBold(negrito);
    return f;
}

QRectF mm(double x, double y, double w, double h, double u) {
    return QRectF(x * u, y * u, w * u, h * u);
}

// Height is measured at the reference resolution, with the same 1.6 mm cell padding that linha
// uses. It is converted back to millimetres, and 2 mm is added for spacing.
double alturaTexto(const QString& texto, double larguraMm) {
    const QFontMetricsF m(fonte(7.5, kReferencia));
    const QRectF r = m.boundingRect(QRectF(0, 0, (larguraMm - 1.6) * kReferencia, 1e7), kQuebra, texto);
    return r.height() / kReferencia + 2.0;
}

// The std::string bytes are read as UTF-8.
QString q(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

TF_Rel_DivergenciaHomologacaoRemessa::TF_Rel_DivergenciaHomologacaoRemessa(
    const remessa::ResultadoHomologacao& resultado)
    : Relatorio([&] {
          DadosRelatorio d;
          d.nome = QStringLiteral("Divergências Homologação Remessa/Retorno");
          d.titulo = d.nome;
          d.usuario = q(resultado.cabecalho.usuario);
          // An empty or unreadable logo leaves a null image, and cabecalho then draws the title at
          // the margin.
          const std::string& logo = resultado.cabecalho.logotipo;
          if (!logo.empty())
              d.logotipo.loadFromData(reinterpret_cast<const uchar*>(logo.data()),
                                      static_cast<int>(logo.size()));
          return d;
      }()),
      m_cabecalho(resultado.cabecalho) {
    for (const remessa::DivergenciaHomologacao& d : resultado.divergencias) {
        Linha l{q(d.campo), q(d.valorAntigo), q(d.valorNovo), kLinhaMinima};
        // Each row's height is the tallest of its three measured cells, but never less than
        // kLinhaMinima. It is measured once here, so every device breaks pages at the same rows.
        l.altura = std::max({l.altura, alturaTexto(l.campo, kColunas[0]), alturaTexto(l.antigo, kColunas[1]),
                             alturaTexto(l.novo, kColunas[2])});
        m_linhas.push_back(l);
    }
}

QPageLayout TF_Rel_DivergenciaHomologacaoRemessa::layoutPagina() const {
    // The page layout has zero margins, because the drawing code places kMargem itself.
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

QSizeF TF_Rel_DivergenciaHomologacaoRemessa::tamanhoMm() const {
    return {kLargura, kAltura};
}

int TF_Rel_DivergenciaHomologacaoRemessa::paginas() {
    // Page breaks are computed on the first call and cached. m_quebras holds the first row index
    // of each page.
    if (!m_quebras.isEmpty()) return static_cast<int>(m_quebras.size());
    // The space for detail rows is 279.4 - 12.7 - 40 - 10 = 216.7 mm.
    const double util = kAltura - 2 * kMargem - kCabecalho - kRodape;
    // Page 0 always starts at row 0, so a report with no rows still has one page.
    m_quebras << 0;
    double y = 0;
    for (int i = 0; i < m_linhas.size(); ++i) {
        // A value taller than a whole page is cut at the page's end.
        m_linhas[i].altura = std::min(m_linhas[i].altura, util);
        // A new page starts when the row would overflow and the current page already has rows; the
        // y > 0 check keeps a row from being pushed off an empty page. For example, with 100 mm
        // rows, the third row would reach 300 > 216.7, so page 1 starts at index 2.
        if (y + m_linhas[i].altura > util && y > 0) {
            m_quebras << i;
            y = 0;
        }
        y += m_linhas[i].altura;
    }
    return static_cast<int>(m_quebras.size());
}

void TF_Rel_DivergenciaHomologacaoRemessa::desenhaPagina(QPainter& p, int numero, double u) {
    const int total = paginas();
    // An out-of-range page number draws the first or last page instead. save and restore leave the
    // painter as the caller had it.
    numero = std::clamp(numero, 0, total - 1);
    p.save();
    p.fillRect(mm(0, 0, kLargura, kAltura, u), Qt::white);
    p.setPen(Qt::black);
    double y = cabecalho(p, u);
    // A page ends at the next page's first row, or at the row count for the last page.
    const int fim = numero + 1 < total ? m_quebras[numero + 1] : static_cast<int>(m_linhas.size());
    for (int i = m_quebras[numero]; i < fim; ++i) {
        linha(p, u, y, m_linhas[i]);
        y += m_linhas[i].altura;
    }
    rodape(p, u, numero, total);
    p.restore();
}

// Returns where detail rows begin, kMargem + kCabecalho.
double TF_Rel_DivergenciaHomologacaoRemessa::cabecalho(QPainter& p, double u) const {
    const double largura = kLargura - 2 * kMargem;
    double x = kMargem;
    // The logo is scaled into 40×18 mm keeping its aspect ratio, and the title and fields shift 42
    // mm to the right to clear it.
    if (!dados().logotipo.isNull()) {
        const QRectF area = mm(kMargem, kMargem, 40, 18, u);
        p.drawImage(area.topLeft(), dados().logotipo.scaled(area.size().toSize(), Qt::KeepAspectRatio,
                                                            Qt::SmoothTransformation));
        x += 42;
    }
    p.setFont(fonte(14, u, true));
    p.drawText(mm(x, kMargem, largura - (x - kMargem), 8, u), Qt::AlignLeft | Qt::AlignVCenter,
               dados().titulo);
    const QPair<QString, QString> campos[] = {{"Empresa:", q(m_cabecalho.empresa)},
                                              {"Banco:", q(m_cabecalho.banco)},
                                              {"Agência:", q(m_cabecalho.agencia)},
                                              {"Conta Corrente:", q(m_cabecalho.contaCorrente)},
                                              {"Espécie Cobrança:", q(m_cabecalho.especieCobranca)}};
    // Five 4.5 mm lines starting at kMargem + 9 end at kMargem + 31.5, before the heading band.
    double cy = kMargem + 9;
    for (const auto& [rotulo, valor] : campos) {
        p.setFont(fonte(8, u, true));
        p.drawText(mm(x, cy, 32, 4.5, u), Qt::AlignLeft | Qt::AlignVCenter, rotulo);
        p.setFont(fonte(8, u));
        p.drawText(mm(x + 32, cy, largura - (x - kMargem) - 32, 4.5, u), Qt::AlignLeft | Qt::AlignVCenter,
                   valor);
        cy += 4.5;
    }
    // The 5 mm heading band starts at kMargem + 34 and ends 1 mm above the first row.
    const double titulos = kMargem + kCabecalho - 6;
    p.fillRect(mm(kMargem, titulos, largura, 5, u), QColor(0xE4, 0xE8, 0xF0));
    p.setFont(fonte(8, u, true));
    double cx = kMargem;
    for (const auto& [texto, w] :
         {std::pair{"Campo Alterado", kColunas[0]}, std::pair{"Valor Antigo", kColunas[1]},
          std::pair{"Valor Novo", kColunas[2]}}) {
        p.drawText(mm(cx + 0.8, titulos, w - 1.6, 5, u), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8(texto));
        cx += w;
    }
    return kMargem + kCabecalho;
}

void TF_Rel_DivergenciaHomologacaoRemessa::linha(QPainter& p, double u, double y, const Linha& l) const {
    p.setFont(fonte(7.5, u));
    double x = kMargem;
    const QString textos[] = {l.campo, l.antigo, l.novo};
    for (int c = 0; c < 3; ++c) {
        // Each cell is inset 0.8 mm on each side and 0.6 mm from the top, the same padding
        // alturaTexto measured with.
        const QRectF area = mm(x + 0.8, y + 0.6, kColunas[c] - 1.6, l.altura - 0.6, u);
        p.save();
        // Clipping stops text taller than a capped row from spilling into the next row.
        p.setClipRect(area);
        p.drawText(area, Qt::AlignLeft | Qt::AlignTop | kQuebra, textos[c]);
        p.restore();
        x += kColunas[c];
    }
    // A grey rule marks the bottom of the row, and the pen is reset to black for the next row.
    p.setPen(QColor(0xC8, 0xC8, 0xC8));
    p.drawLine(QPointF(kMargem * u, (y + l.altura) * u),
               QPointF((kLargura - kMargem) * u, (y + l.altura) * u));
    p.setPen(Qt::black);
}

void TF_Rel_DivergenciaHomologacaoRemessa::rodape(QPainter& p, double u, int numero, int total) const {
    // The footer rule lies at 279.4 - 6.35 - 10 + 3 = 266.05 mm.
    const double y = kAltura - kMargem - kRodape + 3;
    const double largura = kLargura - 2 * kMargem;
    p.drawLine(QPointF(kMargem * u, y * u), QPointF((kMargem + largura) * u, y * u));
    p.setFont(fonte(7, u));
    // The four footer texts each take a quarter of 203.2 mm, which is 50.8 mm.
    const double quarto = largura / 4;
    p.drawText(mm(kMargem, y + 1, quarto, 5, u), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("QUELVORA Software"));
    p.drawText(mm(kMargem + quarto, y + 1, quarto, 5, u), Qt::AlignCenter,
               QStringLiteral("Usuário: ") + dados().usuario);
    p.drawText(mm(kMargem + 2 * quarto, y + 1, quarto, 5, u), Qt::AlignCenter,
               QStringLiteral("Emissão: ") + dados().emissao.toString(QStringLiteral("dd/MM/yyyy h:mm")));
    // Page numbers are shown counting from 1.
    p.drawText(mm(kMargem + 3 * quarto, y + 1, quarto, 5, u), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Página %1 de %2").arg(numero + 1).arg(total));
}

void TF_Rel_DivergenciaHomologacaoRemessa::Pr_ImprimeDivergenciaHomologacao(
    QWidget* pai, const remessa::ResultadoHomologacao& resultado) {
    TF_Rel_DivergenciaHomologacaoRemessa relatorio(resultado);
    TCF_Preview7 preview(pai);
    // Execute is modal, so the report and preview on the stack stay alive until the preview
    // closes.
    preview.Execute(relatorio);
}

// This free function gives callers the same entry point without naming the class.
void imprimeDivergenciaHomologacao(QWidget* pai, const remessa::ResultadoHomologacao& resultado) {
    TF_Rel_DivergenciaHomologacaoRemessa::Pr_ImprimeDivergenciaHomologacao(pai, resultado);
}

}  // namespace quelvora::ui
