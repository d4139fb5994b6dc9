// The list of the ERP's stored routines the embedded database provides, by their Oracle names.
#include "erp/rotinas.hpp"

#include "erp/conexao.hpp"
#include "erp/rotinas_lista.hpp"

namespace quelvora::erp {
namespace {

// The routines in their Oracle form, as rotinasErp hands them out. A name here registers nothing
// by itself: the function exists only if its nomeSqlite form also appears, with its arity, in the
// kFuncoes table of the session, remittance or collection group.
constexpr std::string_view kRotinas[] = {
    "ZORFA.PKG_ZORFA.SET_EMPRESA",
    "ZORFA.PKG_ZORFA.GET_EMPRESA",
    "ZORFA.PKG_ZORFA.GET_NO_INSERT",
    "ZORFA.PKG_ZORFA.GET_NO_UPDATE",
    "ZORFA.PKG_ZORFA.GET_NO_DELETE",
    "ZORFA.SET_NLS_PARAMETERS",
    "ZORFA.SO_NUMERO",
    "ZORFA.PKG_RPL.ENABLE_REPLICATION_MODE",
    "ZORFA.PKG_RPL.DISABLE_REPLICATION_MODE",
    "ZORFA_FIN.PKG_REMESSA.NUMERO_TITULO_BRADESCO",
    "ZORFA_FIN.PKG_REMESSA.NUMERO_TITULO_ITAU",
    "ZORFA_FIN.PKG_REMESSA.NUMERO_TITULO_BRASIL",
    "ZORFA_FIN.PKG_REMESSA.NUMERO_TITULO_BANCO_CEF",
    "ZORFA_FIN.PKG_REMESSA.NUMERO_TITULO_SANTANDER",
    "ZORFA_FIN.PKG_REMESSA.NUMERO_TITULO_SICREDI",
    "ZORFA_FIN.PKG_REMESSA.NUMERO_TITULO_SICOOB",
    "ZORFA_FIN.PKG_REMESSA.NUMERO_TITULO_SAFRA",
    "ZORFA_FIN.PKG_REMESSA.NUMERO_TITULO_HSBC",
    "ZORFA_FIN.PKG_REMESSA.NUMERO_TITULO_UNIBANCO",
    "ZORFA_FIN.PKG_REMESSA.NUMERO_TITULO_CITIBANK",
    "ZORFA_FIN.PKG_REMESSA.NUMERO_TITULO_BICBANCO",
    "ZORFA_FIN.PKG_REMESSA.NUMERO_TITULO_RURAL",
    "ZORFA_FIN.PKG_REMESSA.NUMERO_TITULO_KOBOLD",
    "ZORFA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE",
    "ZORFA_FIN.PKG_REMESSA.FORMATA_DATA_REMESSA",
    "ZORFA_FIN.PKG_REMESSA.VALOR_ESTORNO_PARCIAL",
    "ZORFA_FIN.PKG_INSTRUCAO_COBRANCA.TROCA_INSTRUCAO_COBRANCA",
    "ZORFA_FIN.PKG_INSTRUCAO_TITULO.REMOVE_INSTRUCAO_REMESSA",
    "ZORFA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO",
    "ZORFA_FIN.VALOR_ABATIMENTO_REMESSA",
    "ZORFA_FIN.POSSUE_INSTRUCAO_REMESSA",
    "ZORFA_FIN.APENAS_INSTRUCAO_ABATIMENTO",
    "ZORFA_FIN.PARCELA",
};

}  // namespace

std::span<const std::string_view> rotinasErp() { return kRotinas; }

// Builds the name one character at a time. Each '.' becomes "__" and each ASCII lowercase letter
// becomes uppercase; everything else is kept. For example "zorfa.so_numero" gives
// "ZORFA__SO_NUMERO", the name the session group registers, and empty input gives an empty name.
std::string nomeSqlite(std::string_view nomeOracle) {
    std::string s;
    for (char c : nomeOracle) {
        if (c == '.') s += "__";
        else s += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return s;
}

// Registers the three groups on one connection, handing each the same db and the same connection
// state e.
void registraRotinasErp(sqlite3* db, EstadoConexao* e) {
    registraRotinasSessao(db, e);
    registraRotinasRemessa(db, e);
    registraRotinasCobranca(db, e);
}

}  // namespace quelvora::erp
