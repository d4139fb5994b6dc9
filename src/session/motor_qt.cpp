// Statements run through Qt SQL (QSqlQuery, read forward): every driver.
#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <charconv>
#include <cmath>
#include <optional>

#include "session/consulta.hpp"
#include "session/motor.hpp"

namespace quelvora::sessao {
namespace {

class MotorQt final : public Motor {
public:
    explicit MotorQt(QSqlDatabase db) : m_db(std::move(db)) {}

    // A query run again with the same single statement (a lookup per title) keeps its prepared
    // statement and only binds the new values.
    void executa(const std::vector<InstrucaoSql>& instrucoes, const std::map<QString, QVariant>& parametros) override {
        const Dialeto d = dialetoDe(m_db);
        const bool mesma = instrucoes.size() == 1 && m_query && m_preparada == instrucoes.front().texto;
        if (!mesma) {
            m_query.reset();
            m_preparada.clear();
        }
        for (const InstrucaoSql& instrucao : instrucoes) {
            if (!mesma) {
                QSqlQuery q(m_db);
                // PostgreSQL reads a forward-only query row by row from the server, and a second
                // query on the connection (a writer's lookup per title) would cut it short: there
                // the driver takes the whole result at once.
                q.setForwardOnly(d != Dialeto::Postgresql);
                if (!q.prepare(instrucao.texto)) throw ErroBanco::de(q.lastError());
                m_query.emplace(std::move(q));
            }
            QSqlQuery& q = *m_query;
            for (const QString& p : instrucao.parametros) {
                const auto it = parametros.find(p.toUpper());
                q.bindValue(QLatin1Char(':') + p, it == parametros.end() ? QVariant() : paraBanco(it->second, d));
            }
            for (const auto& [nome, valor] : instrucao.fixos) q.bindValue(QLatin1Char(':') + nome, valor);
            if (!q.exec()) throw ErroBanco::de(q.lastError());
            m_afetadas = q.numRowsAffected();
        }
        if (instrucoes.size() == 1) m_preparada = instrucoes.front().texto;
    }

    bool proxima() override { return m_query && m_query->isActive() && m_query->next(); }
    void encerra() override {
        if (m_query) m_query->finish();
    }

    std::vector<std::string> colunas() const override {
        std::vector<std::string> c;
        if (!m_query) return c;
        const QSqlRecord r = m_query->record();
        for (int i = 0; i < r.count(); ++i) c.push_back(r.fieldName(i).toStdString());
        return c;
    }

    QVariant valor(int coluna) const override { return m_query->value(coluna); }
    void texto(int coluna, std::string& destino) const override { destino = textoDe(m_query->value(coluna)); }
    bool nulo(int coluna) const override { return m_query->isNull(coluna); }
    int afetadas() const override { return m_afetadas; }

private:
    QSqlDatabase m_db;
    std::optional<QSqlQuery> m_query;
    QString m_preparada;  // the statement m_query holds prepared
    int m_afetadas = 0;
};

}  // namespace

std::unique_ptr<Motor> criaMotorQt(const QSqlDatabase& db) { return std::make_unique<MotorQt>(db); }

QVariant paraBanco(const QVariant& v, Dialeto d) {
    if (d == Dialeto::Postgresql && v.typeId() == QMetaType::Bool) return v.toBool() ? 1 : 0;
    // Oracle's empty text is null; the server stand-in takes it so.
    if (d == Dialeto::Postgresql && v.typeId() == QMetaType::QString && v.toString().isEmpty()) return QVariant();
    if (d != Dialeto::Sqlite || v.isNull()) return v;
    switch (v.typeId()) {
        case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        case QMetaType::Bool: return v.toBool() ? 1 : 0;
        default: return v;
    }
}

std::string textoReal(double d) {
    if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
    char b[32];
    const auto r = std::to_chars(b, b + sizeof b, d);
    return std::string(b, r.ptr);
}

}  // namespace quelvora::sessao
