// The data grid: a table view over a client dataset whose current row follows the grid's
// current row and back, with header-click sorting through a proxy.
#pragma once

#include <QSortFilterProxyModel>
#include <QTableView>

#include "ui/models/dataset_model.hpp"

namespace quelvora::ui {

class GradeDados : public QTableView {
    Q_OBJECT
public:
    explicit GradeDados(QWidget* parent = nullptr);

    // Shows this dataset (the grid does not own it). A null dataset empties the grid.
    void defineDataSet(dataset::ClientDataSet* ds);
    [[nodiscard]] DataSetModel* modelo() const { return m_modelo; }
    [[nodiscard]] QSortFilterProxyModel* proxy() const { return m_proxy; }
    void defineProxy(QSortFilterProxyModel* proxy);  // replaces the sorting proxy (takes ownership)
    // Moves the selection one column right, wrapping from the last to the first.
    void proximaColuna();

private:
    void sincronizaDoDataSet(int linha);
    void sincronizaDaGrade(const QModelIndex& atual);

    DataSetModel* m_modelo = nullptr;
    QSortFilterProxyModel* m_proxy;
    bool m_sincronizando = false;
};

}  // namespace quelvora::ui
