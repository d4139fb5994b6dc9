// Layout and drawing of the banded reports. Positions are millimetres from the page's corner;
// `u` converts them to the device's pixels, and fonts are sized in millimetres too so a page
// looks the same on the screen, the printer and the PDF.
#include "ui/relatorios/relatorio.hpp"

#include <QPdfWriter>

namespace quelvora::ui {

namespace {

// Band sizes in millimetres: the margin on each side, one detail line, the header band, the
// column-title band and the footer band. paginas() subtracts every one of them except kLinha from
// the page height to find the room left for detail lines.
constexpr double kMargem = 6.35;
constexpr double kLinha = 4.6;
constexpr double kCabecalho = 30.0;
constexpr double kTitulos = 6.0;
constexpr double kRodape = 10.0;

// Points become millimetres (×25.4/72), then pixels (×u), rounded to the nearest pixel and never
// below 1. For example, 8 pt at 300 dpi (u ≈ 11.81 px/mm) gives 2.822 mm, then 33.33 + 0.5, which
// is 33 px.
QFont fonte(double pontos, double u, bool negrito = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(1, static_cast<int>(pontos * 25.4 / 72.0 * u + 0.5)));
    f.setBold(negrito);
    return f;
}

// Scales a millimetre rectangle into device pixels. With u = 2, (10, 10, 20, 5) becomes (20, 20,
// 40, 10).
QRectF mm(double x, double y, double w, double h, double u) {
    return QRectF(x * u, y * u, w * u, h * u);
}

}  // namespace

Relatorio::Relatorio(DadosRelatorio dados) : m_dados(std::move(dados)) {}

// The page margins are zero because every band places itself kMargem from the edge. A margin here
// would shift the whole drawing a second time.
QPageLayout Relatorio::layoutPagina() const {
    return QPageLayout(QPageSize(QPageSize::A4),
                       m_dados.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QSizeF Relatorio::tamanhoMm() const {
    return m_dados.paisagem ? QSizeF(297, 210) : QSizeF(210, 297);
}

// The breaks are computed on the first call only and reused after that. In portrait, the room is
// 297 − 12.7 − 30 − 6 − 10 = 238.3 mm, and 238.3 / 4.6 gives 51 lines per page. For 120 rows, the
// breaks are 0, 51 and 102. The max(1, …) keeps the step positive on a page too short for one
// line.
int Relatorio::paginas() {
    if (!m_quebras.isEmpty()) return static_cast<int>(m_quebras.size());
    const double util = tamanhoMm().height() - 2 * kMargem - kCabecalho - kTitulos - kRodape;
    const int porPagina = std::max(1, static_cast<int>(util / kLinha));
    // The i == 0 test adds a first break even when there are no rows, so an empty report still has
    // one page.
    for (int i = 0; i == 0 || i < m_dados.linhas.size(); i += porPagina) m_quebras << i;
    const qsizetype naUltima = m_dados.linhas.size() - m_quebras.last();
    // The summary needs two more lines: the rule and the totals row drawn 1 mm below it. With 51
    // per page and 50 rows on the last page, 52 > 51, so a break at linhas.size() adds a page with
    // no detail rows, and pagina() draws only the totals there.
    m_resumoSozinho = !m_dados.totais.isEmpty() && naUltima + 2 > porPagina;
    if (m_resumoSozinho) m_quebras << static_cast<int>(m_dados.linhas.size());
    return static_cast<int>(m_quebras.size());
}

// paginas() runs first so the breaks exist before any page is drawn. An out-of-range page number
// is clamped to the first or last page. The white fill gives screen and PDF an opaque page, and
// save/restore keeps the pens and fonts set while drawing out of the caller's painter.
void Relatorio::desenhaPagina(QPainter& p, int numero, double u) {
    const int total = paginas();
    p.save();
    p.fillRect(mm(0, 0, tamanhoMm().width(), tamanhoMm().height(), u), Qt::white);
    pagina(p, u, std::clamp(numero, 0, total - 1), total);
    p.restore();
}

// A page draws the rows from its own break up to the next page's break, or up to the end of the
// rows on the last page. Each row moves y down by kLinha, and the totals go only on the last page,
// under a rule.
void Relatorio::pagina(QPainter& p, double u, int numero, int total) {
    p.setPen(Qt::black);
    double y = cabecalho(p, u);
    y = titulosColunas(p, u, y);
    const int inicio = m_quebras[numero];
    const int fim = numero + 1 < total ? m_quebras[numero + 1] : static_cast<int>(m_dados.linhas.size());
    for (int i = inicio; i < fim; ++i, y += kLinha) linha(p, u, y, m_dados.linhas[i], false);
    if (numero == total - 1 && !m_dados.totais.isEmpty()) {
        p.drawLine(QPointF(kMargem * u, (y + 0.5) * u),
                   QPointF((tamanhoMm().width() - kMargem) * u, (y + 0.5) * u));
        linha(p, u, y + 1, m_dados.totais, true);
    }
    rodape(p, u, numero, total);
}

// A logo is scaled to fit 40 × 18 mm, keeping its aspect ratio, and then the title and fields
// start 42 mm to the right. The returned y is always the bottom of the header band, whatever the
// number of fields.
double Relatorio::cabecalho(QPainter& p, double u) {
    const double largura = tamanhoMm().width() - 2 * kMargem;
    double x = kMargem;
    if (!m_dados.logotipo.isNull()) {
        const QRectF area = mm(kMargem, kMargem, 40, 18, u);
        const QImage img =
            m_dados.logotipo.scaled(area.size().toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        p.drawImage(area.topLeft(), img);
        x += 42;
    }
    p.setFont(fonte(14, u, true));
    p.drawText(mm(x, kMargem, largura - (x - kMargem), 8, u), Qt::AlignLeft | Qt::AlignVCenter,
               m_dados.titulo);
    // The first header field (the company) has a line of its own; the others share lines by three.
    const double larguraUtil = largura - (x - kMargem);
    for (int i = 0; i < m_dados.cabecalho.size(); ++i) {
        const int posicao = i == 0 ? 0 : i + 2;
        const double larguraCampo = i == 0 ? larguraUtil : larguraUtil / 3;
        const double cx = x + (posicao % 3) * (larguraUtil / 3);
        const double cy = kMargem + 9 + (posicao / 3) * 5.0;
        p.setFont(fonte(8, u, true));
        const QString rotulo = m_dados.cabecalho[i].first;
        // The label's width plus one space is measured in pixels and divided by u to get
        // millimetres. The value is then drawn right after the label in the rest of its slot.
        const double lr = p.fontMetrics().horizontalAdvance(rotulo + ' ') / u;
        p.drawText(mm(cx, cy, lr, 5, u), Qt::AlignLeft | Qt::AlignVCenter, rotulo);
        p.setFont(fonte(8, u));
        p.drawText(mm(cx + lr, cy, larguraCampo - lr, 5, u), Qt::AlignLeft | Qt::AlignVCenter,
                   m_dados.cabecalho[i].second);
    }
    // The rule is drawn 1 mm above the end of the header band, so the column titles start just
    // below it.
    const double base = kMargem + kCabecalho - 1;
    p.drawLine(QPointF(kMargem * u, base * u), QPointF((kMargem + largura) * u, base * u));
    return kMargem + kCabecalho;
}

double Relatorio::titulosColunas(QPainter& p, double u, double y) {
    // The shaded strip is 1 mm shorter than the band, which leaves a gap before the first detail
    // line. The titles are drawn 0.5 mm down, in bold.
    p.fillRect(mm(kMargem, y, tamanhoMm().width() - 2 * kMargem, kTitulos - 1, u), QColor(0xE4, 0xE8, 0xF0));
    QStringList titulos;
    for (const ColunaRelatorio& c : m_dados.colunas) titulos << c.titulo;
    linha(p, u, y + 0.5, titulos, true);
    return y + kTitulos;
}

// Columns are laid out left to right by their widths. Each text is inset 0.8 mm on both sides and
// cut with an ellipsis to fit. textos.value(c) yields an empty text when a row has fewer entries
// than there are columns.
void Relatorio::linha(QPainter& p, double u, double y, const QStringList& textos, bool negrito) {
    p.setFont(fonte(7.5, u, negrito));
    double x = kMargem;
    for (int c = 0; c < m_dados.colunas.size(); ++c) {
        const ColunaRelatorio& col = m_dados.colunas[c];
        const QRectF area = mm(x + 0.8, y, col.largura - 1.6, kLinha, u);
        const QString t =
            p.fontMetrics().elidedText(textos.value(c), Qt::ElideRight, static_cast<int>(area.width()));
        p.drawText(area, col.alinhamento | Qt::AlignVCenter, t);
        x += col.largura;
    }
}

void Relatorio::rodape(QPainter& p, double u, int numero, int total) {
    // The footer's rule is 3 mm below the top of the footer band. Under it, the width is split
    // into four equal quarters: the footer text, the print time, the page count (1-based) and the
    // user.
    const double y = tamanhoMm().height() - kMargem - kRodape + 3;
    const double largura = tamanhoMm().width() - 2 * kMargem;
    p.drawLine(QPointF(kMargem * u, y * u), QPointF((kMargem + largura) * u, y * u));
    p.setFont(fonte(7, u));
    const double q = largura / 4;
    p.drawText(mm(kMargem, y + 1, q, 5, u), Qt::AlignLeft | Qt::AlignVCenter, m_dados.rodape);
    p.drawText(mm(kMargem + q, y + 1, q, 5, u), Qt::AlignCenter,
               QStringLiteral("Emissão: ") + m_dados.emissao.toString("dd/MM/yyyy hh:mm"));
    p.drawText(mm(kMargem + 2 * q, y + 1, q, 5, u), Qt::AlignCenter,
               QStringLiteral("Pag.: %1 / %2").arg(numero + 1).arg(total));
    p.drawText(mm(kMargem + 3 * q, y + 1, q, 5, u), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Usuário: ") + m_dados.usuario);
}

void Relatorio::imprime(QPagedPaintDevice& destino) {
    destino.setPageLayout(layoutPagina());
    QPainter p(&destino);
    // The pixels per millimetre come from the device's logical DPI, so 300 dpi gives about 11.81.
    // newPage() is called before every page except the first.
    const double u = destino.logicalDpiX() / 25.4;
    const int total = paginas();
    for (int i = 0; i < total; ++i) {
        if (i > 0) destino.newPage();
        desenhaPagina(p, i, u);
    }
}

bool Relatorio::exportaPdf(const QString& arquivo) {
    QPdfWriter pdf(arquivo);
    // At 300 dpi, imprime() draws the PDF with u = 300 / 25.4.
    pdf.setResolution(300);
    pdf.setTitle(m_dados.nome);
    pdf.setCreator(QStringLiteral("Quelvora Cobrança"));
    imprime(pdf);
    return true;
}

}  // namespace quelvora::ui
