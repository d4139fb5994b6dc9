// The item model over a client dataset: one row per record, one column per visible field,
// values shown in the fields' display formats, captions as headers. Check-box columns (1/0)
// post a click at once. A row painter gives each row its colours.
#pragma once

#include <QAbstractTableModel>
#include <QSet>
#include <functional>

#include "dataset/client_dataset.hpp"

namespace quelvora::ui {

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(dataset::ClientDataSet* dataset, QObject* parent = nullptr);

    [[nodiscard]] dataset::ClientDataSet* dataset() const { return m_dataset; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Field index of a model column (-1 when out of range).
    [[nodiscard]] int campoDaColuna(int coluna) const;
    [[nodiscard]] int colunaDoCampo(const QString& campo) const;
    // The field holds 1/0 and shows as a check box.
    void defineCaixaSelecao(const QString& campo);
    // Colours of a row (Qt::ForegroundRole / Qt::BackgroundRole), or an invalid value.
    std::function<QVariant(int linha, int papel)> estiloLinha;

private:
    void recolunas();

    dataset::ClientDataSet* m_dataset;
    QVector<int> m_colunas;  // visible fields
    QSet<QString> m_caixas;  // upper-case names of check-box fields
    int m_linhas = 0;
};

}  // namespace quelvora::ui
