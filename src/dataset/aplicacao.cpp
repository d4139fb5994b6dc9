// Applying a client dataset's change log: deletions, then changed and new rows in row order, each
// written by the provider on its own. A refused row goes to the reconcile callback; its answer
// skips the row, stops the apply, cancels the row's change, keeps corrected values for the next
// apply, or takes the database's values.
#include "dataset/client_dataset.hpp"
#include "quelvora/erros.hpp"

namespace quelvora::dataset {

namespace {

// For inserts every field counts as changed. Otherwise a field is changed when its original and
// current values differ, e.g. original {1,"A"} and current {1,"B"} give changed {false,true}.
UpdateItem itemDe(UpdateKind kind, const Values& original, const Values& atual) {
    UpdateItem item{kind, original, atual, QVector<bool>(atual.size(), false)};
    for (int c = 0; c < atual.size(); ++c)
        item.changed[c] = kind == UpdateKind::Insert || original.value(c) != atual.value(c);
    return item;
}

}  // namespace

// A pending edit is posted first so it enters the log, and deletions are applied before changed or
// new rows. Without a reconcile callback, any refused row makes this throw with the first error's
// message after the successful rows are already written and merged. Otherwise it returns the
// refused-row count.
int ClientDataSet::applyUpdates(int maxErrors) {
    exigeAtivo();
    if (isEditing()) post();
    if (!m_provider)
        throw quelvora::Erro(QStringLiteral("%1: conjunto de dados sem provedor.").arg(m_name).toStdString());
    Aplicacao ap{maxErrors};
    aplicaExclusoes(ap);
    aplicaLinhas(ap);
    m_current = m_rows.isEmpty() ? -1 : std::clamp(m_current, 0, recordCount() - 1);
    m_eof = m_rows.isEmpty();
    emit currentChanged(m_current);
    if (ap.erros > 0 && !onReconcileError) throw quelvora::Erro(ap.primeiroErro.toStdString());
    return ap.erros;
}

// Every refusal counts. A negative maxErrors never stops the apply; with maxErrors 0 the first
// refusal stops it, and with 2 the third does. Without a callback the answer is Skip.
ReconcileAction ClientDataSet::reconcilia(const UpdateError& e, UpdateItem& item, Aplicacao& ap) {
    if (ap.primeiroErro.isEmpty()) ap.primeiroErro = e.mensagem();
    ++ap.erros;
    ReconcileError re{item.kind, e.mensagem(), e.contexto(), e.conflito(), &item};
    const ReconcileAction a = onReconcileError ? onReconcileError(*this, re) : ReconcileAction::Skip;
    if (a == ReconcileAction::Abort || (ap.maxErros >= 0 && ap.erros > ap.maxErros)) ap.parar = true;
    return a;
}

void ClientDataSet::aplicaExclusoes(Aplicacao& ap) {
    // `i` advances only when a row stays in the deleted list. Applied or restored rows are taken
    // out, so the next one slides into position i.
    for (int i = 0; i < m_deleted.size() && !ap.parar;) {
        UpdateItem item = itemDe(UpdateKind::Delete, m_deleted[i].original, m_deleted[i].original);
        try {
            m_provider->apply(item, m_fields);
            m_deleted.removeAt(i);
            continue;
        } catch (const UpdateError& e) {
            const ReconcileAction a = reconcilia(e, item, ap);
            // Cancel and Refresh bring the row back, unmodified, at the end of the rows. It takes
            // the database's values when the conflict holds a full row, else its original values.
            if (a == ReconcileAction::Cancel || a == ReconcileAction::Refresh) {
                Row r = m_deleted.takeAt(i);
                const Values valores = e.conflito().size() == fieldCount() ? e.conflito() : r.original;
                emit rowAboutToBeInserted(recordCount());
                m_rows.push_back(Row{valores, valores, Status::Unmodified});
                emit rowInserted(recordCount() - 1);
                continue;
            }
        }
        ++i;
    }
}

void ClientDataSet::aplicaLinhas(Aplicacao& ap) {
    for (int i = 0; i < recordCount() && !ap.parar; ++i) {
        // Unmodified rows are not sent.
        if (m_rows[i].status == Status::Unmodified) continue;
        const UpdateKind kind =
            m_rows[i].status == Status::Inserted ? UpdateKind::Insert : UpdateKind::Modify;
        UpdateItem item = itemDe(kind, m_rows[i].original, m_rows[i].values);
        try {
            m_provider->apply(item, m_fields);
            // The provider may have rewritten newValues (an assigned number), so they become both
            // the current and the original values and the row leaves the log.
            m_rows[i] = Row{item.newValues, item.newValues, Status::Unmodified};
            emit rowChanged(i);
        } catch (const UpdateError& e) {
            const ReconcileAction a = reconcilia(e, item, ap);
            resolveLinha(i, a, item, e.conflito());
        }
    }
}

// What a reconcile answer does to a refused new or changed row; `linha` steps back when the row
// leaves the dataset.
void ClientDataSet::resolveLinha(int& linha, ReconcileAction a, const UpdateItem& item,
                                 const Values& conflito) {
    Row& r = m_rows[linha];
    switch (a) {
        case ReconcileAction::Cancel:
            // A cancelled new row is removed and `linha` steps back, so the caller's ++i lands on
            // the row that moved into its place.
            if (r.status == Status::Inserted) {
                emit rowAboutToBeRemoved(linha);
                m_rows.removeAt(linha);
                emit rowRemoved(linha--);
                return;
            }
            r.values = r.original;
            r.status = Status::Unmodified;
            break;
        case ReconcileAction::Correct:
            // Keeps the callback's edited values; the status is unchanged, so the next apply sends
            // the row again.
            r.values = item.newValues;
            break;
        case ReconcileAction::Merge:
        case ReconcileAction::Refresh:
            // Merge and Refresh need a full row from the database, otherwise nothing changes.
            // Merge keeps the fields the user changed and takes the others from the database; both
            // make the database row the new original.
            if (conflito.size() != fieldCount()) return;
            for (int c = 0; c < fieldCount(); ++c) {
                if (a == ReconcileAction::Refresh || !item.changed[c]) r.values[c] = conflito[c];
                r.original[c] = conflito[c];
            }
            if (a == ReconcileAction::Refresh) r.status = Status::Unmodified;
            // A merged new row becomes Modified, so the next apply sends it as a change, not an
            // insert.
            if (r.status == Status::Inserted) r.status = Status::Modified;
            break;
        // Skip and Abort leave the row in the log as it was.
        case ReconcileAction::Skip:
        case ReconcileAction::Abort:
            return;
    }
    emit rowChanged(linha);
}

}  // namespace quelvora::dataset
