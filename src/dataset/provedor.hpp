// The provider side of a client dataset: where rows come from and where changes go. The database
// provider lives in the data layer; tests and screens may use other providers.
#pragma once

#include <QString>
#include <QVariantMap>
#include <stdexcept>

#include "dataset/campo.hpp"

namespace quelvora::dataset {

// A change the database refused. `conflito` holds the row as the database has it now when the
// provider could read it (empty otherwise).
class UpdateError : public std::runtime_error {
public:
    UpdateError(const QString& mensagem, QString contexto = {}, Values conflito = {})
        : std::runtime_error(mensagem.toStdString()),
          m_mensagem(mensagem),
          m_contexto(std::move(contexto)),
          m_conflito(std::move(conflito)) {}
    [[nodiscard]] const QString& mensagem() const { return m_mensagem; }
    [[nodiscard]] const QString& contexto() const { return m_contexto; }
    [[nodiscard]] const Values& conflito() const { return m_conflito; }

private:
    QString m_mensagem;
    QString m_contexto;
    Values m_conflito;
};

class DataSetProvider {
public:
    struct Result {
        QVector<Field> fields;
        QVector<Values> rows;
    };

    virtual ~DataSetProvider() = default;
    // Runs the provider's query with these parameter values.
    virtual Result fetch(const QVariantMap& params) = 0;
    // Writes one change; throws UpdateError when the database refuses it.
    virtual void apply(UpdateItem& item, const QVector<Field>& fields) = 0;
    virtual void startTransaction() {}
    virtual void commit() {}
    virtual void rollback() {}
};

}  // namespace quelvora::dataset
