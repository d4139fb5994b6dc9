// A private in-memory SQLite database per test, under a connection name no other test uses.
#pragma once

#include <gtest/gtest.h>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QUuid>

namespace quelvora::teste {

class BancoTeste {
public:
    // The UUID-based name keeps this connection apart from every other in Qt's process-wide
    // registry, and the default :memory: gives each object its own empty database.
    explicit BancoTeste(const QString& arquivo = QStringLiteral(":memory:"))
        : m_nome(QStringLiteral("teste_") + QUuid::createUuid().toString(QUuid::Id128)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nome);
        db.setDatabaseName(arquivo);
        if (!db.open()) ADD_FAILURE() << db.lastError().text().toStdString();
        // LIKE becomes case-sensitive, and a statement waits up to 5000 ms on a locked database
        // before failing.
        exec(QStringLiteral("PRAGMA case_sensitive_like = ON"));
        exec(QStringLiteral("PRAGMA busy_timeout = 5000"));
    }
    // Closes the connection without reopening it, then drops the name from the registry.
    ~BancoTeste() {
        QSqlDatabase::database(m_nome, false).close();
        QSqlDatabase::removeDatabase(m_nome);
    }
    // Copying is deleted because two objects would remove the same connection.
    BancoTeste(const BancoTeste&) = delete;
    BancoTeste& operator=(const BancoTeste&) = delete;

    [[nodiscard]] const QString& nome() const { return m_nome; }
    void exec(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(m_nome, false));
        if (!q.exec(sql)) ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    QVariant valor(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(m_nome, false));
        if (!q.exec(sql)) ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        // Returns the first column of the first row, or an invalid QVariant when there is no row
        // or the statement failed.
        return q.next() ? q.value(0) : QVariant();
    }

private:
    QString m_nome;
};

}  // namespace quelvora::teste
