// Running statements on a named connection: parameters bound by name, values converted between
// the screens' types and the driver's, and database errors raised with the database's own text.
// This folder is, with the session, the only place that speaks SQL.
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantMap>

#include "dataset/campo.hpp"

namespace quelvora::data {

// The open connection of that name; an error when it does not exist or is closed.
[[nodiscard]] QSqlDatabase conexao(const QString& nome);

// Prepares and runs a statement; every placeholder takes the value of the same name in `params`
// (letter case ignored; null when absent). Raises quelvora::Erro with the database's message.
QSqlQuery executa(const QString& nomeConexao, const QString& sql, const QVariantMap& params = {});
// Rows affected by a data-changing statement.
int executaComando(const QString& nomeConexao, const QString& sql, const QVariantMap& params = {});
// First column of the first row; an invalid QVariant when there is no row.
[[nodiscard]] QVariant escalar(const QString& nomeConexao, const QString& sql,
                               const QVariantMap& params = {});

// A whole result in memory: column names and types and the rows' values.
struct Tabela {
    QVector<dataset::Field> campos;
    QVector<dataset::Values> linhas;
    [[nodiscard]] int coluna(const QString& nome) const;  // -1 when absent
};
[[nodiscard]] Tabela consulta(const QString& nomeConexao, const QString& sql, const QVariantMap& params = {});
[[nodiscard]] Tabela leTabela(QSqlQuery& q);

// Values on their way in and out: the embedded database keeps dates as "yyyy-MM-dd hh:mm:ss" text.
[[nodiscard]] QVariant paraBanco(const QSqlDatabase& db, const QVariant& valor);
[[nodiscard]] QVariant doBanco(const QSqlDatabase& db, const QVariant& valor);

// A write transaction: on the embedded database it takes the write lock at once (so two
// sessions that read and then write queue up instead of failing); elsewhere it is the driver's
// transaction. Rolls back unless committed.
class TransacaoEscrita {
public:
    explicit TransacaoEscrita(const QString& nomeConexao);
    ~TransacaoEscrita();
    TransacaoEscrita(const TransacaoEscrita&) = delete;
    TransacaoEscrita& operator=(const TransacaoEscrita&) = delete;
    void confirma();

private:
    QString m_conexao;
    bool m_aberta = false;
    bool m_sqlite = false;
};

}  // namespace quelvora::data
