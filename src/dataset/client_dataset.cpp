// The client dataset's rows, states, events and change log. Rows are plain value vectors; the
// current row is edited in a buffer that post writes back and cancel drops.
#include "dataset/client_dataset.hpp"

#include "quelvora/erros.hpp"

namespace quelvora::dataset {

namespace {

// Parameters and settings are keyed by the trimmed, upper-cased name, so " Empresa" and "EMPRESA"
// share one entry.
QString chave(const QString& nome) {
    return nome.trimmed().toUpper();
}

[[noreturn]] void falha(const QString& texto) {
    throw quelvora::Erro(texto.toStdString());
}

}  // namespace

ClientDataSet::ClientDataSet(QString name, QObject* parent) : QObject(parent), m_name(std::move(name)) {
    setObjectName(m_name);
}

ClientDataSet::~ClientDataSet() = default;

void ClientDataSet::setParam(const QString& nome, const QVariant& valor) {
    m_params[chave(nome)] = valor;
}

QVariant ClientDataSet::param(const QString& nome) const {
    return m_params.value(chave(nome));
}

bool ClientDataSet::isEditing() const {
    return m_state == DataSetState::Edit || m_state == DataSetState::Insert;
}

void ClientDataSet::setState(DataSetState s) {
    if (m_state == s) return;
    m_state = s;
    emit stateChanged(s);
}

void ClientDataSet::exigeAtivo() const {
    if (!isActive()) falha(QStringLiteral("%1: conjunto de dados fechado.").arg(m_name));
}

void ClientDataSet::exigeEdicao() const {
    if (!isEditing())
        falha(QStringLiteral("%1: conjunto de dados fora do modo de edição ou inclusão.").arg(m_name));
}

// The fetch comes first, so a failing provider leaves the dataset as it was. Calculated fields run
// on each row before it is stored, so its original values include them. Stored settings are
// reapplied to the new fields, and the first row becomes current, or -1 when there are none.
void ClientDataSet::open() {
    if (isActive()) return;
    if (!m_provider) falha(QStringLiteral("%1: conjunto de dados sem provedor.").arg(m_name));
    DataSetProvider::Result r = m_provider->fetch(m_params);
    emit aboutToReset();
    m_fields = std::move(r.fields);
    applySettings();
    m_rows.clear();
    m_deleted.clear();
    m_rows.reserve(r.rows.size());
    for (Values& v : r.rows) {
        if (onCalcFields) onCalcFields(*this, v);
        m_rows.push_back(Row{v, v, Status::Unmodified});
    }
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_eof = m_rows.isEmpty();
    setState(DataSetState::Browse);
    emit reset();
    emit currentChanged(m_current);
    emite(onAfterOpen);
}

void ClientDataSet::close() {
    if (!isActive()) return;
    // onBeforeClose still sees the rows. Unapplied changes and the edit buffer are then discarded,
    // not applied.
    emite(onBeforeClose);
    emit aboutToReset();
    m_rows.clear();
    m_deleted.clear();
    m_buffer.clear();
    m_current = -1;
    m_eof = true;
    setState(DataSetState::Inactive);
    emit reset();
    emit currentChanged(-1);
}

void ClientDataSet::refresh() {
    // Re-fetches all rows; unapplied changes are lost.
    close();
    open();
}

void ClientDataSet::setKeyFields(const QStringList& chaves) {
    m_chaves = chaves;
    applySettings();
}

// Settings stored for a field by name are applied first. When key fields are set they override: a
// key field gets all three flags, and every other field loses InWhere. With keys {"ID"}, only ID
// is compared in the WHERE clause, even if setProviderFlags gave another field InWhere.
void ClientDataSet::applySettings() {
    for (Field& f : m_fields) {
        auto it = m_ajustes.constFind(chave(f.name));
        if (it != m_ajustes.constEnd() && it->temFlags) {
            f.flags = it->flags;
            f.required = it->required;
        }
        if (it != m_ajustes.constEnd() && it->temDisplay) {
            f.displayLabel = it->rotulo;
            f.displayFormat = it->formato;
            f.visible = it->visivel;
        }
        if (m_chaves.isEmpty()) continue;
        if (m_chaves.contains(f.name, Qt::CaseInsensitive))
            f.flags = ProviderFlag::InUpdate | ProviderFlag::InWhere | ProviderFlag::InKey;
        else
            f.flags &= ~ProviderFlags(ProviderFlag::InWhere);
    }
}

void ClientDataSet::setProviderFlags(const QString& campo, ProviderFlags flags, bool required) {
    // Settings are kept by name, even before open, and are reapplied each time the fields change.
    Ajuste& a = m_ajustes[chave(campo)];
    a.temFlags = true;
    a.flags = flags;
    a.required = required;
    applySettings();
}

void ClientDataSet::setDisplay(const QString& campo, const QString& rotulo, const QString& formato,
                               bool visivel) {
    Ajuste& a = m_ajustes[chave(campo)];
    a.temDisplay = true;
    a.rotulo = rotulo;
    a.formato = formato;
    a.visivel = visivel;
    applySettings();
}

bool ClientDataSet::moveTo(int row) {
    exigeAtivo();
    if (m_rows.isEmpty()) {
        m_eof = true;
        return false;
    }
    // A pending edit is posted before moving; a failing post throws and the current row stays.
    if (isEditing()) post();
    // Out-of-range targets are clamped: on three rows moveTo(10) lands on row 2 and returns false,
    // and moveTo(-1) lands on row 0 and returns false. onAfterScroll fires only when the row
    // actually changes.
    const int alvo = std::clamp(row, 0, recordCount() - 1);
    m_eof = false;
    if (alvo != m_current) {
        m_current = alvo;
        emit currentChanged(m_current);
        emite(onAfterScroll);
    }
    return row == alvo;
}

bool ClientDataSet::next() {
    exigeAtivo();
    // At the last row this only sets eof and returns false, without moving.
    if (m_current + 1 >= recordCount()) {
        m_eof = true;
        return false;
    }
    return moveTo(m_current + 1);
}

bool ClientDataSet::locate(const QString& campo, const QVariant& valor) {
    const int c = indiceOuErro(campo);
    for (int i = 0; i < recordCount(); ++i) {
        // Matches by value or by text, so 5 and "5" are equal; the first match becomes current.
        if (valueAt(i, c) == valor || valueAt(i, c).toString() == valor.toString()) return moveTo(i);
    }
    return false;
}

int ClientDataSet::fieldIndex(const QString& nome) const {
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(nome.trimmed(), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int ClientDataSet::indiceOuErro(const QString& campo) const {
    const int i = fieldIndex(campo);
    if (i < 0) falha(QStringLiteral("%1: Campo '%2' não encontrado.").arg(m_name, campo));
    return i;
}

Field& ClientDataSet::fieldByName(const QString& nome) {
    return m_fields[indiceOuErro(nome)];
}

QVariant ClientDataSet::valueAt(int row, int campo) const {
    if (row < 0 || row >= recordCount() || campo < 0 || campo >= fieldCount()) return {};
    // While editing, the current row is read from the buffer, so unposted edits are visible.
    // Out-of-range indexes give an invalid QVariant.
    if (row == m_current && isEditing()) return m_buffer.value(campo);
    return m_rows[row].values.value(campo);
}

QVariant ClientDataSet::value(int campo) const {
    return valueAt(m_current, campo);
}

QVariant ClientDataSet::value(const QString& campo) const {
    return value(indiceOuErro(campo));
}

QVariant ClientDataSet::oldValue(const QString& campo) const {
    const int c = indiceOuErro(campo);
    // New rows and the no-row case have no old value and return an invalid QVariant.
    if (m_current < 0 || m_rows[m_current].status == Status::Inserted) return {};
    return m_rows[m_current].original.value(c);
}

void ClientDataSet::setValue(int campo, const QVariant& valor) {
    exigeEdicao();
    // Only the edit buffer changes; the row itself changes at post.
    m_buffer[campo] = valor;
    emit rowChanged(m_current);
}

void ClientDataSet::setValue(const QString& campo, const QVariant& valor) {
    setValue(indiceOuErro(campo), valor);
}

void ClientDataSet::insertAt(int posicao) {
    exigeAtivo();
    if (isEditing()) post();
    emit rowAboutToBeInserted(posicao);
    // A new row has empty original values and the Inserted status.
    m_rows.insert(posicao, Row{Values(fieldCount()), {}, Status::Inserted});
    m_buffer = Values(fieldCount());
    m_current = posicao;
    m_eof = false;
    setState(DataSetState::Insert);
    emit rowInserted(posicao);
    emit currentChanged(m_current);
    // If onNewRecord throws, cancel removes the half-made row before the error propagates, and
    // onAfterInsert is not called.
    try {
        emite(onNewRecord);
    } catch (...) {
        cancel();
        throw;
    }
    emite(onAfterInsert);
}

void ClientDataSet::insert() {
    // The new row goes before the current one, or at 0 on an empty dataset.
    insertAt(std::max(m_current, 0));
}

void ClientDataSet::append() {
    exigeAtivo();
    insertAt(recordCount());
}

void ClientDataSet::edit() {
    exigeAtivo();
    // A second call while editing keeps the existing buffer.
    if (isEditing()) return;
    if (m_current < 0) falha(QStringLiteral("%1: não há registro para alterar.").arg(m_name));
    m_buffer = m_rows[m_current].values;
    setState(DataSetState::Edit);
}

void ClientDataSet::post() {
    exigeEdicao();
    // updateRecord goes out before onBeforePost and the required-field check. A missing required
    // value throws and leaves the dataset in edit state with its buffer.
    emit updateRecord();
    emite(onBeforePost);
    for (int c = 0; c < fieldCount(); ++c) {
        if (m_fields[c].required && m_buffer.value(c).isNull())
            falha(QStringLiteral("O campo '%1' deve ser informado.").arg(m_fields[c].caption()));
    }
    Row& r = m_rows[m_current];
    // An unchanged edit leaves the row Unmodified, and an Inserted row stays Inserted.
    if (r.status == Status::Unmodified && r.values != m_buffer) r.status = Status::Modified;
    r.values = m_buffer;
    m_buffer.clear();
    setState(DataSetState::Browse);
    emit rowChanged(m_current);
    emite(onAfterPost);
}

void ClientDataSet::cancel() {
    if (!isEditing()) return;
    const bool inserindo = m_state == DataSetState::Insert;
    m_buffer.clear();
    setState(DataSetState::Browse);
    // A cancelled insert removes its row. The current index stays at the same position, or moves
    // to the last row, or to -1 when no rows remain.
    if (inserindo) {
        const int linha = m_current;
        emit rowAboutToBeRemoved(linha);
        m_rows.removeAt(linha);
        emit rowRemoved(linha);
        m_current = std::min(linha, recordCount() - 1);
        m_eof = m_rows.isEmpty();
        emit currentChanged(m_current);
    } else {
        emit rowChanged(m_current);
    }
    emite(onAfterCancel);
}

void ClientDataSet::remove() {
    exigeAtivo();
    // In insert state, removing is the same as cancelling the new row.
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    if (m_current < 0) falha(QStringLiteral("%1: não há registro para excluir.").arg(m_name));
    if (isEditing()) cancel();
    emite(onBeforeDelete);
    const int linha = m_current;
    emit rowAboutToBeRemoved(linha);
    Row r = m_rows.takeAt(linha);
    // New rows simply disappear. Others are kept with their original values so applyUpdates can
    // delete them.
    if (r.status != Status::Inserted) m_deleted.push_back(std::move(r));
    emit rowRemoved(linha);
    m_current = std::min(linha, recordCount() - 1);
    m_eof = m_rows.isEmpty();
    emit currentChanged(m_current);
    emite(onAfterDelete);
}

int ClientDataSet::changeCount() const {
    // Counts the deleted rows plus each row that is not Unmodified.
    int n = static_cast<int>(m_deleted.size());
    for (const Row& r : m_rows) n += r.status != Status::Unmodified ? 1 : 0;
    return n;
}

void ClientDataSet::cancelUpdates() {
    if (isEditing()) cancel();
    emit aboutToReset();
    // Walks backwards so removing a new row does not shift rows not yet visited.
    for (int i = recordCount() - 1; i >= 0; --i) {
        if (m_rows[i].status == Status::Inserted)
            m_rows.removeAt(i);
        else
            m_rows[i].values = m_rows[i].original, m_rows[i].status = Status::Unmodified;
    }
    // Deleted rows come back at the end, not at their former positions.
    for (Row& r : m_deleted) m_rows.push_back(Row{r.original, r.original, Status::Unmodified});
    m_deleted.clear();
    m_current = m_rows.isEmpty() ? -1 : std::clamp(m_current, 0, recordCount() - 1);
    emit reset();
    emit currentChanged(m_current);
}

void ClientDataSet::mergeChangeLog() {
    // Accepts the current values as original without writing anything to the database; the change
    // log is empty afterwards.
    for (Row& r : m_rows) r.original = r.values, r.status = Status::Unmodified;
    m_deleted.clear();
}

}  // namespace quelvora::dataset
