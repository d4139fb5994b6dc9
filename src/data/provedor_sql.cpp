// Key-by-flags writing of client dataset changes: INSERT of the in-update fields, UPDATE of the
// changed in-update fields located by the in-where fields, DELETE located the same way. Field
// and table names come from the query's own result and the screen's code; they are checked to
// be plain identifiers before they enter a statement. Values are always bound.
#include "data/provedor_sql.hpp"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>

#include "data/banco.hpp"
#include "quelvora/erros.hpp"

namespace quelvora::data {

using dataset::Field;
using dataset::ProviderFlag;
using dataset::UpdateError;
using dataset::UpdateItem;
using dataset::UpdateKind;

namespace {

// Raised when a Modify or Delete matches no row, meaning the row's located old values are no
// longer in the table.
const QString kNaoEncontrado = QStringLiteral("Registro não encontrado ou alterado por outro usuário.");

// Checks a name before it is pasted into SQL. It must start with a letter or underscore, continue
// with letters, digits, _, $ or #, and may have one dotted prefix. "ZORFA_FIN.REMESSA" passes; "A
// B" throws UpdateError.
QString identificador(const QString& nome) {
    static const QRegularExpression valido(R"(^[A-Za-z_][A-Za-z0-9_$#]*(\.[A-Za-z_][A-Za-z0-9_$#]*)?$)");
    if (!valido.match(nome).hasMatch())
        throw UpdateError(QStringLiteral("Nome inválido para atualização: %1").arg(nome));
    return nome;
}

}  // namespace

ProvedorSql::ProvedorSql(QString conexao, QString sql, QString tabela)
    : m_conexao(std::move(conexao)), m_sql(std::move(sql)), m_tabela(std::move(tabela)) {}

dataset::DataSetProvider::Result ProvedorSql::fetch(const QVariantMap& params) {
    // The table's fields and rows are moved into the result, not copied.
    Tabela t = consulta(m_conexao, m_sql, params);
    return Result{std::move(t.campos), std::move(t.linhas)};
}

// Modify and Delete that affect zero rows are refused, and the error carries the row as the table
// has it now. Any other std::exception is rewrapped with the table and the re-read row. An
// UpdateError is rethrown unchanged so its detail survives.
void ProvedorSql::apply(UpdateItem& item, const QVector<Field>& fields) {
    try {
        switch (item.kind) {
            case UpdateKind::Insert:
                // When the hook is set, it decides when the INSERT runs by calling the callback,
                // for example after taking a lock.
                if (aoInserir)
                    aoInserir(item, [&] { insere(item, fields); });
                else
                    insere(item, fields);
                return;
            case UpdateKind::Modify:
                if (atualiza(item, fields) == 0)
                    throw UpdateError(kNaoEncontrado, m_tabela, releLinha(item, fields));
                return;
            case UpdateKind::Delete:
                if (exclui(item, fields) == 0)
                    throw UpdateError(kNaoEncontrado, m_tabela, releLinha(item, fields));
                return;
        }
    } catch (const UpdateError&) {
        throw;
    } catch (const std::exception& e) {
        throw UpdateError(QString::fromStdString(e.what()), m_tabela, releLinha(item, fields));
    }
}

// Writes only the InUpdate fields. Placeholders are named by field index, QV_N3 for field 3, so
// bind names stay distinct whatever the field names are.
void ProvedorSql::insere(const UpdateItem& item, const QVector<Field>& fields) {
    QStringList colunas, valores;
    QVariantMap params;
    for (int c = 0; c < fields.size(); ++c) {
        if (!fields[c].flags.testFlag(ProviderFlag::InUpdate)) continue;
        colunas << identificador(fields[c].name);
        valores << QStringLiteral(":QV_N%1").arg(c);
        params[QStringLiteral("QV_N%1").arg(c)] = item.newValues.value(c);
    }
    executaComando(m_conexao,
                   QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(identificador(m_tabela), colunas.join(", "), valores.join(", ")),
                   params);
}

// Builds the locating condition from the InWhere fields and their old values. A null old value
// becomes IS NULL, because = NULL never matches. The QV_O prefix keeps these binds apart from the
// QV_N ones in the same map.
QString ProvedorSql::clausulaWhere(const UpdateItem& item, const QVector<Field>& fields,
                                   QVariantMap& params) const {
    QStringList condicoes;
    for (int c = 0; c < fields.size(); ++c) {
        if (!fields[c].flags.testFlag(ProviderFlag::InWhere)) continue;
        const QString nome = identificador(fields[c].name);
        if (item.oldValues.value(c).isNull()) {
            condicoes << nome + QStringLiteral(" IS NULL");
        } else {
            condicoes << QStringLiteral("%1 = :QV_O%2").arg(nome).arg(c);
            params[QStringLiteral("QV_O%1").arg(c)] = item.oldValues.value(c);
        }
    }
    // With no InWhere field it throws, so an UPDATE or DELETE never runs without a WHERE.
    if (condicoes.isEmpty())
        throw UpdateError(QStringLiteral("Nenhum campo chave para localizar o registro."), m_tabela);
    return condicoes.join(QStringLiteral(" AND "));
}

int ProvedorSql::atualiza(const UpdateItem& item, const QVector<Field>& fields) {
    QStringList sets;
    QVariantMap params;
    for (int c = 0; c < fields.size(); ++c) {
        if (!fields[c].flags.testFlag(ProviderFlag::InUpdate) || !item.changed.value(c)) continue;
        sets << QStringLiteral("%1 = :QV_N%2").arg(identificador(fields[c].name)).arg(c);
        params[QStringLiteral("QV_N%1").arg(c)] = item.newValues.value(c);
    }
    // When nothing changed, it reports one row without touching the database, so apply does not
    // treat the change as not found.
    if (sets.isEmpty()) return 1;
    const QString where = clausulaWhere(item, fields, params);
    return executaComando(
        m_conexao,
        QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(identificador(m_tabela), sets.join(", "), where),
        params);
}

// Returns the affected row count; a count of 0 makes apply report the row as not found.
int ProvedorSql::exclui(const UpdateItem& item, const QVector<Field>& fields) {
    QVariantMap params;
    const QString where = clausulaWhere(item, fields, params);
    return executaComando(
        m_conexao, QStringLiteral("DELETE FROM %1 WHERE %2").arg(identificador(m_tabela), where), params);
}

// The row as the table has it now, found by its key fields, in the dataset's field order
// (fields that are not the table's keep the values read); empty when it cannot be read.
dataset::Values ProvedorSql::releLinha(const UpdateItem& item, const QVector<Field>& fields) const {
    // All errors are caught here, so a failed re-read never replaces the error being reported.
    try {
        QStringList colunas, chaves;
        QVariantMap params;
        for (int c = 0; c < fields.size(); ++c) {
            if (fields[c].flags.testFlag(ProviderFlag::InUpdate)) colunas << identificador(fields[c].name);
            // Unlike clausulaWhere, the re-read locates the row by the InKey fields, using their
            // old values.
            if (!fields[c].flags.testFlag(ProviderFlag::InKey)) continue;
            chaves << QStringLiteral("%1 = :QV_K%2").arg(identificador(fields[c].name)).arg(c);
            params[QStringLiteral("QV_K%1").arg(c)] = item.oldValues.value(c);
        }
        // An Insert has no stored row to re-read.
        if (chaves.isEmpty() || colunas.isEmpty() || item.kind == UpdateKind::Insert) return {};
        const Tabela t = consulta(m_conexao,
                                  QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                      .arg(colunas.join(", "), identificador(m_tabela), chaves.join(" AND ")),
                                  params);
        if (t.linhas.isEmpty()) return {};
        // Starts from the old values, so dataset fields that are not columns of the table keep
        // what was read. Columns are matched by name through t.coluna.
        dataset::Values linha = item.oldValues;
        for (int c = 0; c < fields.size(); ++c) {
            const int i = t.coluna(fields[c].name);
            if (i >= 0) linha[c] = t.linhas.first()[i];
        }
        return linha;
    } catch (const std::exception&) {
        return {};
    }
}

void ProvedorSql::startTransaction() {
    QSqlDatabase db = conexao(m_conexao);
    // m_emTransacao is set only after the transaction opens, so commit and rollback do nothing
    // when none was opened.
    if (!db.transaction()) throw quelvora::Erro(db.lastError().text().toStdString());
    m_emTransacao = true;
}

void ProvedorSql::commit() {
    if (!m_emTransacao) return;
    // The flag is cleared before committing, so after a commit that throws, a later rollback call
    // does nothing.
    m_emTransacao = false;
    QSqlDatabase db = conexao(m_conexao);
    if (!db.commit()) throw quelvora::Erro(db.lastError().text().toStdString());
}

void ProvedorSql::rollback() {
    if (!m_emTransacao) return;
    m_emTransacao = false;
    conexao(m_conexao).rollback();
}

}  // namespace quelvora::data
