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
#include "session/consulta.hpp"
#include "session/dialeto.hpp"
#include "session/erro_banco.hpp"

namespace quelvora::data {

namespace {

// Runs statements on a named open connection and moves values between the screens' types and the
// driver's. executa finds the connection, has the session translate the statement into one or more
// statements, binds each placeholder from the upper-cased parameter map after paraBanco's
// conversion, and runs them in order. It returns the query of the last statement. executaComando,
// escalar and consulta/leTabela build on executa, and on SQLite they pass results through
// deTextoSqlite so that date-shaped text comes back as QDateTime. Any prepare or exec failure is
// thrown through falhaBanco.
bool ehSqlite(const QSqlDatabase& db) {
    return db.driverName() == QLatin1String("QSQLITE");
}

// Marked noreturn so a failed prepare or exec can end its branch with this call, and the caller's
// loop never goes on after an error.
[[noreturn]] void falhaBanco(const QSqlError& e) {
    throw sessao::ErroBanco::de(e);
}

// The embedded database stores dates as text; a text in exactly that form comes back as a date.
QVariant deTextoSqlite(const QVariant& valor) {
    // Built once for every call. Ten-character text (date only) gets " 00:00:00" appended before
    // parsing, so it becomes midnight; text of the right shape that does not parse, such as month
    // 13, fails isValid and the original string is returned.
    static const QRegularExpression data(R"(^\d{4}-\d{2}-\d{2}( \d{2}:\d{2}:\d{2})?$)");
    // Only strings are examined, so numbers, nulls and other types pass through unchanged.
    if (valor.metaType().id() != QMetaType::QString) return valor;
    const QString t = valor.toString();
    if (!data.match(t).hasMatch()) return valor;
    const QDateTime dt = QDateTime::fromString(t.size() == 10 ? t + " 00:00:00" : t, "yyyy-MM-dd hh:mm:ss");
    return dt.isValid() ? QVariant(dt) : valor;
}

}  // namespace

// The contains check comes first, and database() is called with open=false, so a closed connection
// is reported as an error rather than reopened here.
QSqlDatabase conexao(const QString& nome) {
    if (!QSqlDatabase::contains(nome))
        throw quelvora::Erro(QStringLiteral("Conexão '%1' inexistente.").arg(nome).toStdString());
    QSqlDatabase db = QSqlDatabase::database(nome, false);
    if (!db.isOpen()) throw quelvora::Erro(QStringLiteral("Conexão '%1' fechada.").arg(nome).toStdString());
    return db;
}

QVariant paraBanco(const QSqlDatabase& db, const QVariant& valor) {
    // Other drivers and nulls are untouched. On SQLite, dates are written as text in the form
    // deTextoSqlite reads back, and booleans as 0/1.
    if (!ehSqlite(db) || valor.isNull()) return valor;
    switch (valor.metaType().id()) {
        case QMetaType::QDateTime:
            return valor.toDateTime().toString("yyyy-MM-dd hh:mm:ss");
        case QMetaType::QDate:
            // A plain date is stored as the start of its day, so it is read back as a QDateTime at
            // 00:00:00.
            return valor.toDate().startOfDay().toString("yyyy-MM-dd hh:mm:ss");
        case QMetaType::Bool:
            return valor.toBool() ? 1 : 0;
        default:
            return valor;
    }
}

QVariant doBanco(const QSqlDatabase& db, const QVariant& valor) {
    return ehSqlite(db) ? deTextoSqlite(valor) : valor;
}

QSqlQuery executa(const QString& nomeConexao, const QString& sql, const QVariantMap& params) {
    QSqlDatabase db = conexao(nomeConexao);
    QVariantMap porNome;
    // Keys are upper-cased so the lookup below ignores letter case. Two keys that differ only in
    // case collapse into one, and the one later in the map's key order wins.
    for (auto it = params.cbegin(); it != params.cend(); ++it) porNome[it.key().toUpper()] = it.value();
    // Statements are written in the ERP's dialect; the session rewrites them for the embedded
    // database (an anonymous block may become several statements, run in order).
    const auto instrucoes = sessao::traduz(sql.toStdString(), sessao::dialetoDe(db));
    QSqlQuery q(db);
    for (const sessao::InstrucaoSql& instrucao : instrucoes) {
        // Each translated statement gets a fresh forward-only query. Only the last one is
        // returned, so rows and affected counts come from the final statement.
        q = QSqlQuery(db);
        q.setForwardOnly(true);
        if (!q.prepare(instrucao.texto)) falhaBanco(q.lastError());
        for (const QString& nome : instrucao.parametros)
            q.bindValue(':' + nome, paraBanco(db, porNome.value(nome.toUpper())));
        // Fixed values from the translation are bound after the named ones and without paraBanco,
        // so they win over a placeholder of the same name.
        for (const auto& [nome, valor] : instrucao.fixos) q.bindValue(':' + nome, valor);
        if (!q.exec()) falhaBanco(q.lastError());
    }
    return q;
}

int executaComando(const QString& nomeConexao, const QString& sql, const QVariantMap& params) {
    return executa(nomeConexao, sql, params).numRowsAffected();
}

QVariant escalar(const QString& nomeConexao, const QString& sql, const QVariantMap& params) {
    QSqlQuery q = executa(nomeConexao, sql, params);
    if (!q.next()) return {};
    // The driver type is taken from the query itself, because only the query is at hand here.
    const bool sqlite = q.driver() && q.driver()->dbmsType() == QSqlDriver::SQLite;
    return sqlite ? deTextoSqlite(q.value(0)) : q.value(0);
}

// A case-insensitive linear search; with duplicate names, the first column wins.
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
    for (int c = 0; c < rec.count(); ++c)
        t.campos.push_back(dataset::Field{rec.fieldName(c), rec.field(c).metaType()});
    const bool sqlite = q.driver() && q.driver()->dbmsType() == QSqlDriver::SQLite;
    // Marks the columns where at least one row produced a QDateTime after the text conversion.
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
