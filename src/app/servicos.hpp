// What the screen framework asks of the database, as plain calls: the user's list permissions,
// running a search statement, the description lookup of a search button and a client dataset
// provider over a query. Screens reach the database only through these.
#pragma once

#include <QVariantMap>
#include <memory>
#include <optional>

#include "dataset/campo.hpp"
#include "dataset/provedor.hpp"

namespace quelvora::app {

// Name of the session's main connection, on which every screen query runs.
[[nodiscard]] QString conexaoPrincipal();
void defineConexaoPrincipal(const QString& nome);

struct Permissoes {
    bool noInsert = false;
    bool noUpdate = false;
    bool noDelete = false;
};
// The ERP's get_NO_INSERT / get_NO_UPDATE / get_NO_DELETE for the session user.
[[nodiscard]] Permissoes lePermissoes(const QString& conexao);

struct Resultado {
    QVector<dataset::Field> campos;
    QVector<dataset::Values> linhas;
};
// Runs a search statement with its bound parameters.
[[nodiscard]] Resultado executaPesquisa(const QString& conexao, const QString& sql,
                                        const QVariantMap& params);

// The description lookup of a search button: the row of `sql` whose result column (1-based)
// equals the typed text, and that row's description column; nothing when no row matches.
[[nodiscard]] std::optional<QVariant> buscaDescricao(const QString& conexao, const QString& sql,
                                                     const QVariantMap& params, int colunaResultado,
                                                     int colunaDescricao, const QString& texto);

// A client dataset provider over a query, writing changes to `tabela`.
[[nodiscard]] std::shared_ptr<dataset::DataSetProvider> provedorConsulta(const QString& conexao,
                                                                         const QString& sql,
                                                                         const QString& tabela);

}  // namespace quelvora::app
