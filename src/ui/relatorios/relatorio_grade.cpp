// Column widths of the grid report follow the longest text of each column, scaled to the page.
#include "ui/relatorios/relatorio_grade.hpp"

namespace quelvora::ui {

RelatorioGrade::RelatorioGrade(const QString& titulo, const QAbstractItemModel* modelo)
    : Relatorio(monta(titulo, modelo)) {}

// Each column's weight is its heading length, at least 4, raised to the longest cell text capped
// at 40 characters. The alignment is the horizontal part of row 0's TextAlignmentRole, or left
// when row 0 gives none.
DadosRelatorio RelatorioGrade::monta(const QString& titulo, const QAbstractItemModel* modelo) {
    DadosRelatorio d;
    d.nome = titulo;
    d.titulo = titulo;
    const int colunas = modelo->columnCount();
    QVector<double> pesos(colunas, 0);
    for (int c = 0; c < colunas; ++c) {
        const QString t = modelo->headerData(c, Qt::Horizontal).toString();
        const auto alinhamento = modelo->data(modelo->index(0, c), Qt::TextAlignmentRole);
        d.colunas.push_back({t, 0,
                             alinhamento.isValid()
                                 ? Qt::Alignment(alinhamento.toInt()) & Qt::AlignHorizontal_Mask
                                 : Qt::Alignment(Qt::AlignLeft)});
        pesos[c] = std::max<double>(4, static_cast<double>(t.size()));
    }
    for (int l = 0; l < modelo->rowCount(); ++l) {
        QStringList linha;
        for (int c = 0; c < colunas; ++c) {
            const QString t = modelo->data(modelo->index(l, c)).toString();
            pesos[c] = std::max(pesos[c], std::min<double>(40, static_cast<double>(t.size())));
            linha << t;
        }
        d.linhas << linha;
    }
    double soma = 0;
    for (double p : pesos) soma += p;
    // A weight total over 110 switches to landscape. Widths are then shared in proportion over the
    // usable width: weights 10, 30 and 20 (total 60) stay in portrait and split 197.3 mm into
    // 32.9, 98.7 and 65.8 mm.
    d.paisagem = soma > 110;
    const double largura = (d.paisagem ? 297.0 : 210.0) - 2 * 6.35;
    for (int c = 0; c < colunas; ++c) d.colunas[c].largura = soma > 0 ? largura * pesos[c] / soma : 20;
    return d;
}

}  // namespace quelvora::ui
