// What the embedded database's functions share: the table a group of functions registers from,
// the guard that turns a C++ exception into the statement's error (nothing may unwind through
// SQLite), results, and the connection state a function runs for.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "erp/conexao.hpp"

namespace quelvora::erp {

using FuncaoSqlite = void (*)(sqlite3_context*, int, sqlite3_value**);

struct Funcao {
    const char* nome;  // the name SQLite knows it by
    int argumentos;    // -1: any number
    bool deterministica;
    FuncaoSqlite f;
};

template <FuncaoSqlite F>
void seguro(sqlite3_context* c, int n, sqlite3_value** v) {
    try {
        F(c, n, v);
    } catch (const std::exception& e) {
        sqlite3_result_error(c, e.what(), -1);
    } catch (...) {
        sqlite3_result_error(c, "erro interno na rotina do banco de dados", -1);
    }
}

void registra(sqlite3* db, EstadoConexao* e, std::span<const Funcao> funcoes);

inline EstadoConexao& estado(sqlite3_context* c) { return *static_cast<EstadoConexao*>(sqlite3_user_data(c)); }

void resultadoTexto(sqlite3_context* c, const std::string& s);
// Integral values come back as integers, so that they print without decimals.
void resultadoNumero(sqlite3_context* c, double v);

// One step of a routine's statement, run to its end: whether it gave a row, and the row's first column.
struct PassoUnico {
    bool temLinha = false;
    bool nulo = true;
    std::int64_t inteiro = 0;
    double real = 0;
    std::string texto;
};
// `comTexto`: the text of the value is wanted too (SQLite formats a number as text slowly).
PassoUnico passoUnico(sqlite3* db, sqlite3_stmt* s, bool comTexto = false);
// Runs a routine's statement to its end, calling `linha` on each row; resets it, and throws the
// database's message on an error.
void cadaLinha(sqlite3* db, sqlite3_stmt* s, const std::function<void()>& linha);

}  // namespace quelvora::erp
