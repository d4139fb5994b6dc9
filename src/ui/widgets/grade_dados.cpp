// Current-row synchronisation between a client dataset and its grid.
#include "ui/widgets/grade_dados.hpp"

#include <QHeaderView>

#include "ui/mensagens.hpp"

namespace quelvora::ui {

// The proxy exists before setModel, so the view always has a model. Its source stays null until
// defineDataSet.
GradeDados::GradeDados(QWidget* parent) : QTableView(parent), m_proxy(new QSortFilterProxyModel(this)) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(true);
    setAlternatingRowColors(false);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    // Columns as wide as their contents; the spare width stays empty rather than going to the last.
    horizontalHeader()->setStretchLastSection(false);
    // Column -1 means unsorted, so rows keep the dataset's order until a header is clicked.
    sortByColumn(-1, Qt::AscendingOrder);
    setModel(m_proxy);
}

// The new proxy is wired and made the view's model before the old one is deleted, so the view
// never points at a freed model. setModel also replaces the selection model, which is why
// currentRowChanged is connected again.
void GradeDados::defineProxy(QSortFilterProxyModel* proxy) {
    proxy->setParent(this);
    proxy->setSourceModel(m_modelo);
    setModel(proxy);
    delete m_proxy;
    m_proxy = proxy;
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &GradeDados::sincronizaDaGrade);
}

void GradeDados::defineDataSet(dataset::ClientDataSet* ds) {
    DataSetModel* antigo = m_modelo;
    // A null dataset leaves the proxy without a source, which empties the grid; the old model is
    // deleted only after the swap.
    m_modelo = ds ? new DataSetModel(ds, this) : nullptr;
    m_proxy->setSourceModel(m_modelo);
    delete antigo;
    // UniqueConnection stops repeated defineDataSet calls on the same selection model from
    // stacking connections.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &GradeDados::sincronizaDaGrade,
            Qt::UniqueConnection);
    if (!ds) return;
    connect(ds, &dataset::ClientDataSet::currentChanged, this, &GradeDados::sincronizaDoDataSet);
    // After a reset the rows are new, so the columns are resized and the dataset's current record
    // is selected again.
    connect(m_modelo, &QAbstractItemModel::modelReset, this, [this] {
        resizeColumnsToContents();
        sincronizaDoDataSet(m_modelo->dataset()->recNo());
    });
    sincronizaDoDataSet(ds->recNo());
}

void GradeDados::sincronizaDoDataSet(int linha) {
    // The flag breaks the loop in which setCurrentIndex emits currentRowChanged, sincronizaDaGrade
    // moves the dataset, and the dataset moves the grid again. A row of -1, meaning no record, is
    // ignored.
    if (m_sincronizando || !m_modelo || linha < 0 || linha >= m_modelo->rowCount()) return;
    m_sincronizando = true;
    const QModelIndex alvo =
        m_proxy->mapFromSource(m_modelo->index(linha, std::max(currentIndex().column(), 0)));
    setCurrentIndex(alvo);
    m_sincronizando = false;
}

void GradeDados::sincronizaDaGrade(const QModelIndex& atual) {
    if (m_sincronizando || !m_modelo || !atual.isValid()) return;
    // Under sorting, proxy row 0 may be dataset row 12, so the row is mapped back to the source
    // first.
    const int linha = m_proxy->mapToSource(atual).row();
    dataset::ClientDataSet* ds = m_modelo->dataset();
    // A change of column only, on the same record, does not move the dataset.
    if (linha == ds->recNo()) return;
    m_sincronizando = true;
    // The flag keeps the dataset's currentChanged from repositioning the grid during the move.
    executaAcao(this, [&] { ds->moveTo(linha); });
    m_sincronizando = false;
}

void GradeDados::proximaColuna() {
    // model() is the proxy, and both the columns and the index come from it.
    const int colunas = model() ? model()->columnCount() : 0;
    if (colunas == 0) return;
    const QModelIndex atual = currentIndex();
    const int linha = atual.isValid() ? atual.row() : 0;
    // With 5 columns, column 4 wraps to (4+1)%5 = 0 on the same row; with no current cell, the
    // selection goes to row 0, column 0.
    const int coluna = atual.isValid() ? (atual.column() + 1) % colunas : 0;
    setCurrentIndex(model()->index(linha, coluna));
}

}  // namespace quelvora::ui
