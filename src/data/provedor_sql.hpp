// The database provider of a client dataset: rows from a query with named parameters, and each
// change written to one table by the fields' provider flags (SET: in-update fields that changed;
// WHERE: in-where fields by their old values). A change that touches no row is refused.
#pragma once

#include <functional>

#include "dataset/provedor.hpp"

namespace quelvora::data {

class ProvedorSql : public dataset::DataSetProvider {
public:
    ProvedorSql(QString conexao, QString sql, QString tabela);

    Result fetch(const QVariantMap& params) override;
    void apply(dataset::UpdateItem& item, const QVector<dataset::Field>& fields) override;
    void startTransaction() override;
    void commit() override;
    void rollback() override;

    [[nodiscard]] const QString& sql() const { return m_sql; }
    void setSql(QString sql) { m_sql = std::move(sql); }

    // Runs in place of the plain INSERT when set (inside it, `insere` writes the row): lets a
    // caller give a new row a number under a lock.
    std::function<void(dataset::UpdateItem&, const std::function<void()>& insere)> aoInserir;

private:
    void insere(const dataset::UpdateItem& item, const QVector<dataset::Field>& fields);
    int atualiza(const dataset::UpdateItem& item, const QVector<dataset::Field>& fields);
    int exclui(const dataset::UpdateItem& item, const QVector<dataset::Field>& fields);
    QString clausulaWhere(const dataset::UpdateItem& item, const QVector<dataset::Field>& fields,
                          QVariantMap& params) const;
    dataset::Values releLinha(const dataset::UpdateItem& item, const QVector<dataset::Field>& fields) const;

    QString m_conexao;
    QString m_sql;
    QString m_tabela;
    bool m_emTransacao = false;
};

}  // namespace quelvora::data
