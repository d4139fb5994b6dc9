// Statement execution on named connections with bound parameters, and the conversion of values
// to and from the embedded database's text dates.
#include "data/banco.hpp"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

#include "quelvora/erros.hpp"

namespace quelvora::data {

namespace {

bool ehSqlite(const QSqlDatabase& db) { return db.driverName() == QLatin1String("QSQLITE"); }

[[noreturn]] void falhaBanco(const QSqlError& e) {
    const QString texto = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    throw quelvora::Erro(texto.trimmed().toStdString());
}

// Skips a quoted text or name, a comment, or returns false when `i` is at none of them.
bool pulaTrecho(const QString& sql, qsizetype& i) {
    const QChar c = sql[i];
    if (c == '\'' || c == '"') {
        const qsizetype fim = sql.indexOf(c, i + 1);
        i = fim < 0 ? sql.size() : fim + 1;
        return true;
    }
    if (sql.mid(i, 2) == QLatin1String("--")) {
        const qsizetype fim = sql.indexOf('\n', i);
        i = fim < 0 ? sql.size() : fim + 1;
        return true;
    }
    if (sql.mid(i, 2) == QLatin1String("/*")) {
        const qsizetype fim = sql.indexOf(QLatin1String("*/"), i + 2);
        i = fim < 0 ? sql.size() : fim + 2;
        return true;
    }
    return false;
}

bool charNome(QChar c) { return c.isLetterOrNumber() || c == '_'; }

// The embedded database stores dates as text; a text in exactly that form comes back as a date.
QVariant deTextoSqlite(const QVariant& valor) {
    static const QRegularExpression data(R"(^\d{4}-\d{2}-\d{2}( \d{2}:\d{2}:\d{2})?$)");
    if (valor.metaType().id() != QMetaType::QString) return valor;
    const QString t = valor.toString();
    if (!data.match(t).hasMatch()) return valor;
    const QDateTime dt = QDateTime::fromString(t.size() == 10 ? t + " 00:00:00" : t, "yyyy-MM-dd hh:mm:ss");
    return dt.isValid() ? QVariant(dt) : valor;
}

}  // namespace

QSqlDatabase conexao(const QString& nome) {
    if (!QSqlDatabase::contains(nome))
        throw quelvora::Erro(QStringLiteral("Conexão '%1' inexistente.").arg(nome).toStdString());
    QSqlDatabase db = QSqlDatabase::database(nome, false);
    if (!db.isOpen()) throw quelvora::Erro(QStringLiteral("Conexão '%1' fechada.").arg(nome).toStdString());
    return db;
}

QStringList parametrosDe(const QString& sql) {
    QStringList nomes;
    for (qsizetype i = 0; i < sql.size();) {
        if (pulaTrecho(sql, i)) continue;
        if (sql[i] == ':' && i + 1 < sql.size() && sql[i + 1] == ':') {
            i += 2;
            continue;
        }
        if (sql[i] == ':' && i + 1 < sql.size() && charNome(sql[i + 1])) {
            qsizetype fim = i + 1;
            while (fim < sql.size() && charNome(sql[fim])) ++fim;
            const QString nome = sql.mid(i + 1, fim - i - 1);
            if (!nomes.contains(nome)) nomes << nome;
            i = fim;
            continue;
        }
        ++i;
    }
    return nomes;
}

QVariant paraBanco(const QSqlDatabase& db, const QVariant& valor) {
    if (!ehSqlite(db) || valor.isNull()) return valor;
    switch (valor.metaType().id()) {
        case QMetaType::QDateTime: return valor.toDateTime().toString("yyyy-MM-dd hh:mm:ss");
        case QMetaType::QDate: return valor.toDate().startOfDay().toString("yyyy-MM-dd hh:mm:ss");
        case QMetaType::Bool: return valor.toBool() ? 1 : 0;
        default: return valor;
    }
}

QVariant doBanco(const QSqlDatabase& db, const QVariant& valor) { return ehSqlite(db) ? deTextoSqlite(valor) : valor; }

QSqlQuery executa(const QString& nomeConexao, const QString& sql, const QVariantMap& params) {
    QSqlDatabase db = conexao(nomeConexao);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) falhaBanco(q.lastError());
    QVariantMap porNome;
    for (auto it = params.cbegin(); it != params.cend(); ++it) porNome[it.key().toUpper()] = it.value();
    for (const QString& nome : parametrosDe(sql)) q.bindValue(':' + nome, paraBanco(db, porNome.value(nome.toUpper())));
    if (!q.exec()) falhaBanco(q.lastError());
    return q;
}

int executaComando(const QString& nomeConexao, const QString& sql, const QVariantMap& params) {
    return executa(nomeConexao, sql, params).numRowsAffected();
}

QVariant escalar(const QString& nomeConexao, const QString& sql, const QVariantMap& params) {
    QSqlQuery q = executa(nomeConexao, sql, params);
    if (!q.next()) return {};
    const bool sqlite = q.driver() && q.driver()->dbmsType() == QSqlDriver::SQLite;
    return sqlite ? deTextoSqlite(q.value(0)) : q.value(0);
}

int Tabela::coluna(const QString& nome) const {
    for (int i = 0; i < campos.size(); ++i)
        if (campos[i].name.compare(nome, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

Tabela consulta(const QString& nomeConexao, const QString& sql, const QVariantMap& params) {
    QSqlQuery q = executa(nomeConexao, sql, params);
    return leTabela(q);
}

Tabela leTabela(QSqlQuery& q) {
    Tabela t;
    const QSqlRecord rec = q.record();
    for (int c = 0; c < rec.count(); ++c) t.campos.push_back(dataset::Field{rec.fieldName(c), rec.field(c).metaType()});
    const bool sqlite = q.driver() && q.driver()->dbmsType() == QSqlDriver::SQLite;
    QVector<bool> datas(rec.count(), false);
    while (q.next()) {
        dataset::Values v(rec.count());
        for (int c = 0; c < rec.count(); ++c) {
            v[c] = sqlite ? deTextoSqlite(q.value(c)) : q.value(c);
            if (v[c].metaType().id() == QMetaType::QDateTime) datas[c] = true;
        }
        t.linhas.push_back(std::move(v));
    }
    for (int c = 0; c < rec.count(); ++c)
        if (datas[c]) t.campos[c].type = QMetaType(QMetaType::QDateTime);
    return t;
}

}  // namespace quelvora::data
