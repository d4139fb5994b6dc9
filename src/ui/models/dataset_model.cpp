// Adapting the client dataset's signals to the item model's begin/end protocol, and its values
// to display texts.
#include "ui/models/dataset_model.hpp"

namespace quelvora::ui {

using dataset::ClientDataSet;

// Each "about to" signal opens the matching begin call, and the signal after it refreshes m_linhas
// and then closes the call. Because the count is cached, rowCount still reports the old number
// between begin and end, as the item model protocol needs.
DataSetModel::DataSetModel(ClientDataSet* ds, QObject* parent) : QAbstractTableModel(parent), m_dataset(ds) {
    connect(ds, &ClientDataSet::aboutToReset, this, [this] { beginResetModel(); });
    // A reset rebuilds the column map, since the fields or their visibility may have changed.
    connect(ds, &ClientDataSet::reset, this, [this] {
        recolunas();
        m_linhas = m_dataset->recordCount();
        endResetModel();
    });
    // Inserts and removals come from the dataset one row at a time, so each range is r..r.
    connect(ds, &ClientDataSet::rowAboutToBeInserted, this, [this](int r) { beginInsertRows({}, r, r); });
    connect(ds, &ClientDataSet::rowInserted, this, [this](int) {
        m_linhas = m_dataset->recordCount();
        endInsertRows();
    });
    connect(ds, &ClientDataSet::rowAboutToBeRemoved, this, [this](int r) { beginRemoveRows({}, r, r); });
    connect(ds, &ClientDataSet::rowRemoved, this, [this](int) {
        m_linhas = m_dataset->recordCount();
        endRemoveRows();
    });
    connect(ds, &ClientDataSet::rowChanged, this, [this](int r) {
        // A change is ignored when the row is outside the cached count or no column is visible,
        // because index() would give an invalid range there.
        if (r >= 0 && r < m_linhas && !m_colunas.isEmpty())
            emit dataChanged(index(r, 0), index(r, columnCount() - 1));
    });
    recolunas();
    m_linhas = ds->recordCount();
}

// m_colunas maps each model column to a field index and skips hidden fields. For example, with
// visibility {true,false,true}, m_colunas is {0,2}, and model column 1 shows field 2.
void DataSetModel::recolunas() {
    m_colunas.clear();
    for (int i = 0; i < m_dataset->fieldCount(); ++i)
        if (m_dataset->fields()[i].visible) m_colunas << i;
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_linhas;
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_colunas.size());
}

int DataSetModel::campoDaColuna(int coluna) const {
    return coluna >= 0 && coluna < m_colunas.size() ? m_colunas[coluna] : -1;
}

// The result is -1 when the field is unknown or hidden, because indexOf does not find it.
int DataSetModel::colunaDoCampo(const QString& campo) const {
    return static_cast<int>(m_colunas.indexOf(m_dataset->fieldIndex(campo)));
}

// Names are stored in upper case, so the lookups in data and flags ignore letter case.
void DataSetModel::defineCaixaSelecao(const QString& campo) {
    m_caixas.insert(campo.toUpper());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    // checkIndex keeps the row and column in range, so campoDaColuna always gives a real field
    // below.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const int campo = campoDaColuna(index.column());
    const dataset::Field& f = m_dataset->fields()[campo];
    const QVariant v = m_dataset->valueAt(index.row(), campo);
    const bool caixa = m_caixas.contains(f.name.toUpper());
    switch (role) {
        case Qt::DisplayRole:
            // Check-box columns show no text, only a check state: the value 1 is checked, and any
            // other value is unchecked.
            return caixa ? QVariant() : QVariant(dataset::formataValor(v, f));
        case Qt::EditRole:
            return v;
        case Qt::CheckStateRole:
            return caixa ? QVariant(v.toInt() == 1 ? Qt::Checked : Qt::Unchecked) : QVariant();
        case Qt::TextAlignmentRole:
            return f.isNumeric() && !caixa ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
        case Qt::ForegroundRole:
        case Qt::BackgroundRole:
            // Without a row painter set, rows keep the view's default colours.
            return estiloLinha ? estiloLinha(index.row(), role) : QVariant();
        default:
            return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Vertical headers number the rows from 1.
    if (orientation == Qt::Vertical) return section + 1;
    const int campo = campoDaColuna(section);
    return campo < 0 ? QVariant() : QVariant(m_dataset->fields()[campo].caption());
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const dataset::Field& campo = m_dataset->fields()[campoDaColuna(index.column())];
    // A check-box field becomes clickable only when it is not read-only.
    if (m_caixas.contains(campo.name.toUpper()) && !campo.readOnly) f |= Qt::ItemIsUserCheckable;
    return f;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only check-state changes on clickable cells are accepted. The record is made current,
    // edited, set to 1 or 0 and posted at once, so a click is saved immediately.
    if (role != Qt::CheckStateRole || !(flags(index) & Qt::ItemIsUserCheckable)) return false;
    m_dataset->moveTo(index.row());
    m_dataset->edit();
    m_dataset->setValue(campoDaColuna(index.column()), value.value<Qt::CheckState>() == Qt::Checked ? 1 : 0);
    m_dataset->post();
    return true;
}

}  // namespace quelvora::ui
