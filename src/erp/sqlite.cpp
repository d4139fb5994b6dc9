// SQLite helpers of the embedded ERP database.
#include "erp/sqlite.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace quelvora::erp {
namespace {

// Throws with the connection's latest error message; being noreturn lets passo end without a
// return after it.
[[noreturn]] void falha(sqlite3* db) { throw ErroErp(sqlite3_errmsg(db)); }

}  // namespace

// sqlite3_config is refused once SQLite is initialized, and its result is dropped here, so a late
// call changes nothing and reports nothing.
void semEstatisticasDeMemoria() { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); }

// The message sqlite3_exec allocates is copied, freed with sqlite3_free, then thrown; when none
// was allocated, the connection's own message is used.
void executa(sqlite3* db, const char* sql) {
    char* erro = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
        std::string msg = erro ? erro : sqlite3_errmsg(db);
        sqlite3_free(erro);
        throw ErroErp(msg);
    }
}

// Passes the length, so the view needs no terminating zero. Only the first statement of sql is
// prepared; any text after it is ignored.
Instrucao::Instrucao(sqlite3* db, std::string_view sql) : m_db(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_stmt, nullptr) != SQLITE_OK) falha(db);
}

Instrucao::~Instrucao() { sqlite3_finalize(m_stmt); }

Instrucao& Instrucao::liga(int i, std::int64_t v) {
    sqlite3_bind_int64(m_stmt, i, v);
    return *this;
}

Instrucao& Instrucao::liga(int i, double v) {
    sqlite3_bind_double(m_stmt, i, v);
    return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the text, so v need not outlive the call.
Instrucao& Instrucao::liga(int i, std::string_view v) {
    sqlite3_bind_text(m_stmt, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
}

Instrucao& Instrucao::ligaNulo(int i) {
    sqlite3_bind_null(m_stmt, i);
    return *this;
}

Instrucao& Instrucao::ligaTextoOuNulo(int i, std::optional<std::string_view> v) {
    return v ? liga(i, *v) : ligaNulo(i);
}

// On an error the statement is reset before throwing, keeping its bindings, so it can be stepped
// again.
bool Instrucao::passo() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    sqlite3_reset(m_stmt);
    falha(m_db);
}

void Instrucao::executa() {
    while (passo()) {
    }
    reinicia();
}

void Instrucao::reinicia() {
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

bool Instrucao::nulo(int coluna) const { return sqlite3_column_type(m_stmt, coluna) == SQLITE_NULL; }
std::int64_t Instrucao::inteiro(int coluna) const { return sqlite3_column_int64(m_stmt, coluna); }
double Instrucao::real(int coluna) const { return sqlite3_column_double(m_stmt, coluna); }

// A null column yields a null pointer and so an empty string. Using the byte count keeps text with
// embedded zero bytes whole.
std::string Instrucao::texto(int coluna) const {
    const auto* p = sqlite3_column_text(m_stmt, coluna);
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, coluna)))
             : std::string();
}

// Integral finite values under 1e15 in magnitude print as integers, so 12.0 gives "12". The rest
// use to_chars' shortest round-trip form: 12.5 gives "12.5" and 1e15 gives "1e+15".
std::string textoNumero(double v) {
    if (std::isfinite(v) && std::floor(v) == v && std::fabs(v) < 1e15)
        return std::to_string(static_cast<long long>(v));
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Integers print in decimal, floats go through textoNumero (3.0 gives "3"), and text or blobs come
// back as their bytes.
std::optional<std::string> textoDe(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL: return std::nullopt;
        case SQLITE_INTEGER: return std::to_string(sqlite3_value_int64(v));
        case SQLITE_FLOAT: return textoNumero(sqlite3_value_double(v));
        default: {
            const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            return std::string(p ? p : "", static_cast<std::size_t>(sqlite3_value_bytes(v)));
        }
    }
}

// The view points into SQLite's buffer and is valid only while the argument is unchanged; a null
// argument gives an empty view.
std::string_view vistaTexto(sqlite3_value* v) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_value_bytes(v))) : std::string_view();
}

// Text is trimmed of spaces only, a comma counts as the decimal point, and strtod must consume all
// of it. So "  1,5 " gives 1.5, while "12abc", all-blank text and empty text give nullopt.
std::optional<double> numeroDe(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL: return std::nullopt;
        case SQLITE_INTEGER: return static_cast<double>(sqlite3_value_int64(v));
        case SQLITE_FLOAT: return sqlite3_value_double(v);
        default: {
            std::string t = *textoDe(v);
            const auto b = t.find_first_not_of(' '), e = t.find_last_not_of(' ');
            if (b == std::string::npos) return std::nullopt;
            t = t.substr(b, e - b + 1);
            for (char& c : t)
                if (c == ',') c = '.';
            char* fim = nullptr;
            const double d = std::strtod(t.c_str(), &fim);
            if (fim != t.c_str() + t.size()) return std::nullopt;
            return d;
        }
    }
}

}  // namespace quelvora::erp
