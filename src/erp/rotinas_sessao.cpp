// Stand-ins of the ERP's session routines: the current company of ZORFA.PKG_ZORFA, the list
// screens' permission flags, the session's national settings, the replication switch and
// ZORFA.SO_NUMERO. The state is the connection's, as Oracle keeps package state per session.
#include "text/digitos.hpp"
#include "erp/funcoes.hpp"
#include "erp/rotinas_lista.hpp"
#include "erp/sqlite.hpp"

namespace quelvora::erp {
namespace {

namespace digitos = texto::digitos;

void setEmpresa(sqlite3_context* c, int, sqlite3_value** a) {
    estado(c).empresa = numeroDe(a[0]).value_or(0);
    sqlite3_result_null(c);
}

void getEmpresa(sqlite3_context* c, int, sqlite3_value**) { resultadoNumero(c, estado(c).empresa); }

// The embedded database grants every user insert, change and delete in the list screens.
void semRestricao(sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_int(c, 0); }

// Dates and numbers are formatted with explicit models in every statement, so the session's
// national settings have nothing to change here.
void nls(sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_null(c); }

void replicacaoLigada(sqlite3_context* c, int, sqlite3_value**) {
    estado(c).replicacao = true;
    sqlite3_result_null(c);
}

void replicacaoDesligada(sqlite3_context* c, int, sqlite3_value**) {
    estado(c).replicacao = false;
    sqlite3_result_null(c);
}

// The digits of a text; null when it has none (Oracle has no empty text).
void soNumero(sqlite3_context* c, int, sqlite3_value** a) {
    const auto t = textoDe(a[0]);
    const std::string d = t ? digitos::soNumeros(*t) : std::string();
    if (d.empty()) sqlite3_result_null(c);
    else resultadoTexto(c, d);
}

constexpr Funcao kFuncoes[] = {
    {"ZORFA__PKG_ZORFA__SET_EMPRESA", 1, false, seguro<setEmpresa>},
    {"ZORFA__PKG_ZORFA__GET_EMPRESA", 0, false, seguro<getEmpresa>},
    {"ZORFA__PKG_ZORFA__GET_NO_INSERT", 0, false, seguro<semRestricao>},
    {"ZORFA__PKG_ZORFA__GET_NO_UPDATE", 0, false, seguro<semRestricao>},
    {"ZORFA__PKG_ZORFA__GET_NO_DELETE", 0, false, seguro<semRestricao>},
    {"ZORFA__SET_NLS_PARAMETERS", 0, false, seguro<nls>},
    {"ZORFA__PKG_RPL__ENABLE_REPLICATION_MODE", 0, false, seguro<replicacaoDesligada>},
    {"ZORFA__PKG_RPL__DISABLE_REPLICATION_MODE", 0, false, seguro<replicacaoLigada>},
    {"ZORFA__SO_NUMERO", 1, true, seguro<soNumero>},
};

}  // namespace

void registraRotinasSessao(sqlite3* db, EstadoConexao* e) { registra(db, e, kFuncoes); }

}  // namespace quelvora::erp
