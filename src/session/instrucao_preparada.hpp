// A statement of the library prepared once on a connection and run again and again with new
// values, for the lookups a return import runs for every line. Values are always bound, never
// written into the statement's text. On the embedded database the statement is kept prepared by
// SQLite itself (the driver layer would rebuild its column descriptions on every run); on Oracle it
// goes through Qt's driver. It can also be told to prepare the statement anew for every run (the
// way the ERP's screens built and freed their queries), to measure what preparing costs.
#pragma once

#include <QSqlDatabase>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session/sql.hpp"

namespace quelvora::sessao {

class InstrucaoPreparada {
public:
    InstrucaoPreparada(QSqlDatabase db, const Sql& sql, bool preparaACadaExecucao = false);
    ~InstrucaoPreparada();
    InstrucaoPreparada(const InstrucaoPreparada&) = delete;
    InstrucaoPreparada& operator=(const InstrucaoPreparada&) = delete;

    // A parameter by name (without ":", case ignored): a whole number, a text, or null.
    void param(std::string_view nome, std::int64_t valor);
    void param(std::string_view nome, std::string_view valor);
    void paramNulo(std::string_view nome);

    // Runs the statement and keeps its first row; false when it gives none. Throws ErroBanco.
    bool primeira();
    // Runs the statement and calls `linha` on each of its rows in turn, the row's columns read as
    // after primeira(). Throws ErroBanco.
    void cadaLinha(const std::function<void()>& linha);

    // The first row's columns (valid until the next run).
    [[nodiscard]] int colunas() const;
    [[nodiscard]] const std::string& nomeColuna(int indice) const;
    [[nodiscard]] bool nulo(int indice) const;
    [[nodiscard]] std::int64_t inteiro(int indice) const;      // null as 0
    [[nodiscard]] const std::string& texto(int indice) const;  // numbers as their text; null as ""
    // The same text without a copy, null as nullopt; valid until the next row (inside cadaLinha)
    // or run.
    [[nodiscard]] std::optional<std::string_view> vista(int indice) const;

    // -- implementation details below --
    struct Motor;

private:
    std::unique_ptr<Motor> m;
};

}  // namespace quelvora::sessao
