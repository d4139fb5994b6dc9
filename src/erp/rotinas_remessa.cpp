// Stand-ins of the ERP's remittance package (ZORFA_FIN.PKG_REMESSA): the banks' nosso número with
// its check digit, the beneficiary code and the remittance date in each bank's form. They give the
// title query its ready columns and the return readers the number to look a title up by.
#include "text/digitos.hpp"
#include "erp/funcoes.hpp"
#include "erp/rotinas_lista.hpp"
#include "erp/sqlite.hpp"

namespace quelvora::erp {
namespace {

namespace digitos = texto::digitos;

namespace d = digitos;

// Returns argument i as text through textoDe, so integers arrive without decimals and a null
// argument arrives as "". The digit routines therefore see an empty text for every null argument
// except the one each function tests.
std::string arg(sqlite3_value** a, int i) { return textoDe(a[i]).value_or(""); }

// The routines return null for a null number, as the package's functions do.
template <std::string (*F)(sqlite3_value**)>
void nossoNumero(sqlite3_context* c, int n, sqlite3_value** a) {
    // Only the last argument is tested. n is the count SQLite passes, which for these entries is
    // the registered arity, so Itaú (4) tests a[3] and Santander (1) tests a[0].
    if (sqlite3_value_type(a[n - 1]) == SQLITE_NULL) return sqlite3_result_null(c);
    resultadoTexto(c, F(a));
}

std::string bradesco(sqlite3_value** a) { return d::bradesco(arg(a, 0), arg(a, 1)); }
std::string itau(sqlite3_value** a) { return d::itau(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3)); }
std::string caixa(sqlite3_value** a) { return d::caixa(arg(a, 0), arg(a, 1)); }
std::string santander(sqlite3_value** a) { return d::santander(arg(a, 0)); }
std::string sicredi(sqlite3_value** a) { return d::sicredi(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3)); }
std::string sicoob(sqlite3_value** a) { return d::sicoob(arg(a, 0), arg(a, 1), arg(a, 2)); }
std::string safra(sqlite3_value** a) { return d::safra(arg(a, 0)); }
std::string generico(sqlite3_value** a) { return d::generico(arg(a, 0)); }
// Returns the second argument passed through d::zeros(…, 1), followed by one character: '0' plus
// d::modulo11 of the first argument's digits joined to that number. BICBANCO and RURAL both use it
// with two arguments.
std::string comAgencia(sqlite3_value** a) {
    const std::string n = d::zeros(arg(a, 1), 1);
    return n + static_cast<char>('0' + d::modulo11(d::soNumeros(arg(a, 0)) + n));
}

// Null when the second argument is null; a null first argument still reaches d::bradesco as an
// empty text.
void bradescoF(sqlite3_context* c, int, sqlite3_value** a) {
    if (sqlite3_value_type(a[1]) == SQLITE_NULL) return sqlite3_result_null(c);
    resultadoTexto(c, bradesco(a));
}

// Here the null test is on the first argument. The second is read as a number: null or non-numeric
// text gives 0, and the cast cuts any fraction, so 7.9 becomes 7.
void brasil(sqlite3_context* c, int, sqlite3_value** a) {
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) return sqlite3_result_null(c);
    resultadoTexto(c, d::bancoDoBrasil(arg(a, 0), static_cast<int>(numeroDe(a[1]).value_or(0))));
}

// Registered with three arguments but reads only the first two; null when the second is null.
void caixaF(sqlite3_context* c, int, sqlite3_value** a) {
    if (sqlite3_value_type(a[1]) == SQLITE_NULL) return sqlite3_result_null(c);
    resultadoTexto(c, caixa(a));
}

// Returns one character: '0' plus d::modulo11 of the argument's digits.
void kobold(sqlite3_context* c, int, sqlite3_value** a) {
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) return sqlite3_result_null(c);
    resultadoTexto(c, std::string(1, static_cast<char>('0' + d::modulo11(d::soNumeros(arg(a, 0))))));
}

void formataCedente(sqlite3_context* c, int, sqlite3_value** a) {
    if (sqlite3_value_type(a[1]) == SQLITE_NULL) return sqlite3_result_null(c);
    resultadoTexto(c, d::formataCodigoCedente(static_cast<int>(numeroDe(a[0]).value_or(0)), arg(a, 1), arg(a, 2)));
}

// An empty text from d::formataDataRemessa counts as a rejected date and becomes an ErroErp
// quoting the argument, instead of an empty column.
void formataData(sqlite3_context* c, int, sqlite3_value** a) {
    if (sqlite3_value_type(a[1]) == SQLITE_NULL) return sqlite3_result_null(c);
    const std::string s = d::formataDataRemessa(static_cast<int>(numeroDe(a[0]).value_or(0)), arg(a, 1));
    if (s.empty()) throw ErroErp("ORA-01858: data de remessa inválida: " + arg(a, 1));
    resultadoTexto(c, s);
}

// Ignores its argument and answers 0 for every call.
void estornoParcial(sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_int(c, 0); }

// Each entry holds the nomeSqlite name, the arity and a flag that is true for all but
// VALOR_ESTORNO_PARCIAL. Because nossoNumero reads a[n-1], each arity must match the arguments its
// wrapper reads. One wrapper may serve several banks, as generico does for three.
constexpr Funcao kFuncoes[] = {
    {"ZORFA_FIN__PKG_REMESSA__NUMERO_TITULO_BRADESCO", 2, true, seguro<bradescoF>},
    {"ZORFA_FIN__PKG_REMESSA__NUMERO_TITULO_ITAU", 4, true, seguro<nossoNumero<itau>>},
    {"ZORFA_FIN__PKG_REMESSA__NUMERO_TITULO_BRASIL", 2, true, seguro<brasil>},
    {"ZORFA_FIN__PKG_REMESSA__NUMERO_TITULO_BANCO_CEF", 3, true, seguro<caixaF>},
    {"ZORFA_FIN__PKG_REMESSA__NUMERO_TITULO_SANTANDER", 1, true, seguro<nossoNumero<santander>>},
    {"ZORFA_FIN__PKG_REMESSA__NUMERO_TITULO_SICREDI", 4, true, seguro<nossoNumero<sicredi>>},
    {"ZORFA_FIN__PKG_REMESSA__NUMERO_TITULO_SICOOB", 3, true, seguro<nossoNumero<sicoob>>},
    {"ZORFA_FIN__PKG_REMESSA__NUMERO_TITULO_SAFRA", 1, true, seguro<nossoNumero<safra>>},
    {"ZORFA_FIN__PKG_REMESSA__NUMERO_TITULO_HSBC", 1, true, seguro<nossoNumero<generico>>},
    {"ZORFA_FIN__PKG_REMESSA__NUMERO_TITULO_UNIBANCO", 1, true, seguro<nossoNumero<generico>>},
    {"ZORFA_FIN__PKG_REMESSA__NUMERO_TITULO_CITIBANK", 1, true, seguro<nossoNumero<generico>>},
    {"ZORFA_FIN__PKG_REMESSA__NUMERO_TITULO_BICBANCO", 2, true, seguro<nossoNumero<comAgencia>>},
    {"ZORFA_FIN__PKG_REMESSA__NUMERO_TITULO_RURAL", 2, true, seguro<nossoNumero<comAgencia>>},
    {"ZORFA_FIN__PKG_REMESSA__NUMERO_TITULO_KOBOLD", 1, true, seguro<kobold>},
    {"ZORFA_FIN__PKG_REMESSA__FORMATA_CODIGO_CEDENTE", 3, true, seguro<formataCedente>},
    {"ZORFA_FIN__PKG_REMESSA__FORMATA_DATA_REMESSA", 2, true, seguro<formataData>},
    {"ZORFA_FIN__PKG_REMESSA__VALOR_ESTORNO_PARCIAL", 1, false, seguro<estornoParcial>},
};

}  // namespace

void registraRotinasRemessa(sqlite3* db, EstadoConexao* e) { registra(db, e, kFuncoes); }

}  // namespace quelvora::erp
