// Registration and result helpers of the embedded database's functions.
#include "erp/funcoes.hpp"

#include <cmath>

#include "erp/sqlite.hpp"

namespace quelvora::erp {

// Registers each table entry under its name and argument count, with `e` as the user data that
// estado() reads back on every call. The first failure throws, and entries already registered stay
// registered.
void registra(sqlite3* db, EstadoConexao* e, std::span<const Funcao> funcoes) {
    for (const Funcao& f : funcoes) {
        const int flags = SQLITE_UTF8 | (f.deterministica ? SQLITE_DETERMINISTIC : 0);
        if (sqlite3_create_function_v2(db, f.nome, f.argumentos, flags, e, f.f, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw ErroErp(std::string("Não foi possível registrar a rotina ") + f.nome + ": " + sqlite3_errmsg(db));
    }
}

// SQLITE_TRANSIENT makes SQLite take its own copy, so `s` may be destroyed or reused as soon as
// this returns. The size is passed explicitly, so no terminating null is needed.
void resultadoTexto(sqlite3_context* c, const std::string& s) {
    sqlite3_result_text(c, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

void resultadoNumero(sqlite3_context* c, double v) {
    // A double whose magnitude is under 9e15 and has no fraction is exact, so the cast to int64
    // loses nothing. For example, 42.0 becomes the integer 42, while 42.5, NaN and 1e16 stay
    // doubles.
    if (std::isfinite(v) && std::floor(v) == v && std::fabs(v) < 9e15) sqlite3_result_int64(c, static_cast<std::int64_t>(v));
    else sqlite3_result_double(c, v);
}

PassoUnico passoUnico(sqlite3* db, sqlite3_stmt* s, bool comTexto) {
    PassoUnico r;
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        r.temLinha = true;
        r.nulo = sqlite3_column_type(s, 0) == SQLITE_NULL;
        r.inteiro = sqlite3_column_int64(s, 0);
        r.real = sqlite3_column_double(s, 0);
        if (comTexto)
            if (const auto* t = sqlite3_column_text(s, 0)) r.texto = reinterpret_cast<const char*>(t);
        // The remaining rows are drained so that a statement such as UPDATE ... RETURNING
        // completes before the reset. Only the first row's first column is kept.
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        }
    }
    // An error on the first step or while draining resets the statement before throwing. The
    // message is copied before the reset is called.
    if (rc != SQLITE_DONE) {
        const std::string msg = sqlite3_errmsg(db);
        sqlite3_reset(s);
        throw ErroErp(msg);
    }
    sqlite3_reset(s);
    return r;
}

void cadaLinha(sqlite3* db, sqlite3_stmt* s, const std::function<void()>& linha) {
    int rc = SQLITE_ROW;
    try {
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) linha();
    } catch (...) {
        sqlite3_reset(s);
        throw;
    }
    if (rc != SQLITE_DONE) {
        const std::string msg = sqlite3_errmsg(db);
        sqlite3_reset(s);
        throw ErroErp(msg);
    }
    sqlite3_reset(s);
}

}  // namespace quelvora::erp
