// Write transactions on a named connection. These are the driver's own statements, not the
// library's ERP statements, so they bypass the dialect rewrites. On the embedded database "BEGIN
// IMMEDIATE" takes the write lock before the first read, so two sessions that read a counter and
// then write it run one after the other; other drivers use their own transaction (the statements
// inside lock the rows they need).
#include <QSqlError>

#include "data/banco.hpp"
#include "quelvora/erros.hpp"

namespace quelvora::data {

TransacaoEscrita::TransacaoEscrita(const QString& nomeConexao) : m_conexao(nomeConexao) {
    QSqlDatabase db = conexao(nomeConexao);
    m_sqlite = db.driverName() == QLatin1String("QSQLITE");
    if (m_sqlite) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
            throw quelvora::Erro(q.lastError().text().toStdString());
    } else if (!db.transaction()) {
        throw quelvora::Erro(db.lastError().text().toStdString());
    }
    m_aberta = true;
}

TransacaoEscrita::~TransacaoEscrita() {
    if (!m_aberta || !QSqlDatabase::contains(m_conexao)) return;
    QSqlDatabase db = QSqlDatabase::database(m_conexao, false);
    if (!db.isOpen()) return;
    if (m_sqlite)
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    else
        db.rollback();
}

void TransacaoEscrita::confirma() {
    if (!m_aberta) return;
    if (m_sqlite) {
        QSqlQuery q(conexao(m_conexao));
        if (!q.exec(QStringLiteral("COMMIT"))) throw quelvora::Erro(q.lastError().text().toStdString());
    } else {
        QSqlDatabase db = conexao(m_conexao);
        if (!db.commit()) throw quelvora::Erro(db.lastError().text().toStdString());
    }
    m_aberta = false;
}

}  // namespace quelvora::data
