// TF_PesquisaGlobal_zf: captions, the in-memory filter and the database ordering.
#include "ui/dialogs/pesquisa_global_zf.hpp"

#include <QHeaderView>
#include <QSortFilterProxyModel>

#include "ui/mensagens.hpp"

namespace quelvora::ui {

// Rows kept by the in-memory search: a literal comparison of the chosen column, made in code
// (no filter expression is built from the typed text).
class FiltroMemoria : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // Stores the criteria, and `invalidateFilter` makes the proxy re-test every source row against
    // them.
    void define(int coluna, app::TOperador op, const QString& texto) {
        m_coluna = coluna;
        m_operador = op;
        m_texto = texto;
        invalidateFilter();
    }

protected:
    // Every row is kept when there is no source model, when the text is blank, or when the column
    // maps to no field. The source row number is used directly as the dataset row.
    bool filterAcceptsRow(int linha, const QModelIndex&) const override {
        auto* modelo = static_cast<DataSetModel*>(sourceModel());
        if (!modelo || m_texto.trimmed().isEmpty()) return true;
        const int campo = modelo->campoDaColuna(m_coluna);
        if (campo < 0) return true;
        const dataset::Field& f = modelo->dataset()->fields()[campo];
        return app::corresponde(modelo->dataset()->valueAt(linha, campo), f, m_operador, m_texto);
    }

private:
    int m_coluna = 0;
    app::TOperador m_operador = app::TOperador::Contendo;
    QString m_texto;
};

// The in-memory filter sits between the grid and its model. Text and operator changes re-run
// `Localiza` only when `m_packetRecords` is -1. In database mode, a search runs only through
// Localizar or Enter.
TF_PesquisaGlobal_zf::TF_PesquisaGlobal_zf(QWidget* parent) : PesquisaDialogo(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal_zf"));
    setWindowTitle(QStringLiteral("Pesquisa"));
    m_filtro = new FiltroMemoria(this);
    m_grade->defineProxy(m_filtro);
    connect(m_procurar, &QLineEdit::textChanged, this, [this] {
        if (m_packetRecords == -1) Localiza();
    });
    connect(m_operador, &QComboBox::currentIndexChanged, this, [this] {
        if (m_packetRecords == -1) Localiza();
    });
    // Header sort changes go to `ordenaNoBanco`. In in-memory mode that returns at once and the
    // view's own sorting stands.
    connect(m_grade->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this](int coluna, Qt::SortOrder ordem) {
                executaAcao(this, [&] { ordenaNoBanco(coluna, ordem); });
            });
}

bool TF_PesquisaGlobal_zf::Open(const QString& sql, int colunaResultado, QVariant& valor, int colunaOrdem,
                                int packetRecords, TpgStyle estilo, int indiceOperador, int indiceColuna) {
    // Both values are stored before `executa`, since `prepara`, `Localiza` and `ordenaNoBanco`
    // read them while the dialog runs.
    m_packetRecords = packetRecords;
    m_colunaOrdem = colunaOrdem;
    return executa(sql, colunaResultado, valor, estilo, indiceOperador, indiceColuna);
}

void TF_PesquisaGlobal_zf::prepara() {
    m_grade->setSortingEnabled(true);
    recarrega();
    // Column titles come from the statement's aliases. If their count differs from the field
    // count, the field names are used instead. For example, three fields with two aliases show the
    // three field names.
    QStringList nomes, legendas = app::legendasDoSql(m_sql.texto());
    for (const dataset::Field& f : resultado().campos) nomes << f.name;
    if (legendas.size() != nomes.size()) legendas = nomes;
    for (int i = 0; i < nomes.size(); ++i) m_cds->setDisplay(nomes[i], legendas[i]);
    // "Campo" shows the titles, but `m_nomesCampo` is then replaced by the field names without
    // ROWID. This makes `colunaEscolhida` return a field name, not a title.
    preencheCampos(legendas);
    m_nomesCampo = nomes;
    m_nomesCampo.removeIf(
        [](const QString& n) { return n.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0; });
    // Setting the sort column moves the header's sort indicator. In database mode, the
    // constructor's connection then re-runs the query ordered by that column.
    if (m_colunaOrdem > 0 && m_colunaOrdem <= nomes.size())
        m_grade->sortByColumn(m_colunaOrdem - 1, Qt::AscendingOrder);
}

// In database mode, the base search rewrites the WHERE. Otherwise the chosen field's grid column,
// the operator and the case-adjusted text are applied to the filter, and the first remaining row
// is selected. Unlike TF_PesquisaGlobal7, a single match does not close the dialog.
void TF_PesquisaGlobal_zf::Localiza() {
    if (m_packetRecords != -1) {
        PesquisaDialogo::Localiza();
        return;
    }
    const app::Caixa c = caixa();
    const int coluna = m_grade->modelo()->colunaDoCampo(colunaEscolhida());
    m_filtro->define(coluna, app::operadorDeTexto(m_operador->currentText()),
                     app::textoPorCaixa(m_procurar->text(), c));
    if (m_filtro->rowCount() > 0) m_grade->setCurrentIndex(m_filtro->index(0, 0));
}

// The requested direction is ignored, and the query is always ordered ascending by the clicked
// column's field.
void TF_PesquisaGlobal_zf::ordenaNoBanco(int coluna, Qt::SortOrder) {
    if (m_packetRecords == -1 || !m_grade->modelo()) return;
    const int campo = m_grade->modelo()->campoDaColuna(coluna);
    if (campo < 0) return;
    m_sql.defineOrderBy("ORDER BY " + app::nomeEntreAspas(m_cds->fields()[campo].name) + " ASC");
    recarrega();
}

}  // namespace quelvora::ui
