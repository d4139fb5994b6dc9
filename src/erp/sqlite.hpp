// Small helpers over the SQLite C API for the embedded ERP database: a prepared statement that
// finalizes itself, value conversions, and the error type every failure of the database becomes.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "quelvora/erros.hpp"

namespace quelvora::erp {

// A failure of the embedded database, with SQLite's own message.
class ErroErp : public Erro {
public:
    using Erro::Erro;
};

// For a process that owns its SQLite (the command-line tool, never the ERP host, whose other users
// of SQLite the library leaves alone): turns off SQLite's memory statistics, which take a
// process-wide lock around every allocation the database makes. Takes effect only when called
// before SQLite's first use.
void semEstatisticasDeMemoria();

// Runs one or more statements without parameters; throws ErroErp with the database's message.
void executa(sqlite3* db, const char* sql);

class Instrucao {
public:
    Instrucao(sqlite3* db, std::string_view sql);
    Instrucao(const Instrucao&) = delete;
    Instrucao& operator=(const Instrucao&) = delete;
    ~Instrucao();

    Instrucao& liga(int i, std::int64_t v);
    Instrucao& liga(int i, double v);
    Instrucao& liga(int i, std::string_view v);
    Instrucao& liga(int i, const char* v) { return liga(i, std::string_view(v)); }
    Instrucao& ligaNulo(int i);
    Instrucao& ligaTextoOuNulo(int i, std::optional<std::string_view> v);

    bool passo();     // true while a row is available; throws on error
    void executa();   // runs to completion and resets, keeping the bindings cleared
    void reinicia();  // resets and clears the bindings

    [[nodiscard]] bool nulo(int coluna) const;
    [[nodiscard]] std::int64_t inteiro(int coluna) const;
    [[nodiscard]] double real(int coluna) const;
    [[nodiscard]] std::string texto(int coluna) const;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// The text of a function argument: numbers as the ERP writes them (integers without decimals).
[[nodiscard]] std::optional<std::string> textoDe(sqlite3_value* v);
// The text of a text argument where SQLite keeps it, without a copy (valid while the argument is).
[[nodiscard]] std::string_view vistaTexto(sqlite3_value* v);
// The number of a function argument; text is read as a number when it is one.
[[nodiscard]] std::optional<double> numeroDe(sqlite3_value* v);
// A number as text: integers without decimals, others in their shortest exact form.
[[nodiscard]] std::string textoNumero(double v);

}  // namespace quelvora::erp
