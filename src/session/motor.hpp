// How a query's statements run and give their rows. Every driver runs through Qt SQL (QSqlQuery);
// on the embedded database the rows can also be read straight from SQLite's statement, which
// converts only the columns read and only when they are read (Qt's driver converts every column of
// every row to a QVariant, which dominates the cost of a 100,000-row remittance).
#pragma once

#include <QSqlDatabase>
#include <QVariant>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "session/dialeto.hpp"

namespace quelvora::sessao {

class Motor {
public:
    virtual ~Motor() = default;
    // Runs the statements in order; the last one's rows (if any) are then read with proxima().
    virtual void executa(const std::vector<InstrucaoSql>& instrucoes, const std::map<QString, QVariant>& parametros) = 0;
    virtual bool proxima() = 0;
    virtual void encerra() = 0;
    [[nodiscard]] virtual std::vector<std::string> colunas() const = 0;
    [[nodiscard]] virtual QVariant valor(int coluna) const = 0;
    // The column's text (as textoDe gives it) into `destino`.
    virtual void texto(int coluna, std::string& destino) const = 0;
    [[nodiscard]] virtual bool nulo(int coluna) const = 0;
    [[nodiscard]] virtual int afetadas() const = 0;
};

enum class Execucao : unsigned char {
    Automatica,  // straight from SQLite on the embedded database, Qt SQL on the others
    QtSql,       // always through QSqlQuery
};

[[nodiscard]] std::unique_ptr<Motor> criaMotor(const QSqlDatabase& db, Execucao execucao);
// Finalizes the statements still open on the connection (before it closes); their queries then
// give no more rows, as Qt's own queries do on a closed connection.
void encerraConsultas(const QSqlDatabase& db);

// A value bound on the embedded database: dates as its ISO text, Booleans as 0 or 1.
[[nodiscard]] QVariant paraBanco(const QVariant& v, Dialeto d);
// Shortest decimal text of a number, without needless decimals.
[[nodiscard]] std::string textoReal(double d);

}  // namespace quelvora::sessao
