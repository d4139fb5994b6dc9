// Stand-ins of the ERP's collection routines: the bank's occurrence for an instruction (and back),
// releasing instructions from a remittance, and the title values the title query reads (open
// amount, abatement to send, whether an instruction was already sent, instalment).
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>

#include "erp/funcoes.hpp"
#include "erp/rotinas_lista.hpp"
#include "erp/sqlite.hpp"

namespace quelvora::erp {
namespace {

void liga(sqlite3_stmt* s, int i, sqlite3_value* v) { sqlite3_bind_value(s, i, v); }

// REM: the bank's occurrence code for an ERP instruction; RET: the ERP instruction of a bank's
// occurrence, preferring the return-side codes (those that make no remittance). Null when unmapped.
void trocaInstrucao(sqlite3_context* c, int, sqlite3_value** a) {
    EstadoConexao& e = estado(c);
    const std::string sentido = textoDe(a[2]).value_or("");
    if (sentido != "RET" && sentido != "REM") throw ErroErp("ORA-06502: sentido inválido: " + sentido);
    const auto banco = numeroDe(a[0]), codigo = numeroDe(a[1]);
    if (!banco || !codigo) return sqlite3_result_null(c);
    e.validaMemoria();
    const auto chave = std::make_tuple(static_cast<std::int64_t>(*banco), static_cast<std::int64_t>(*codigo), sentido == "RET");
    auto it = e.trocas.find(chave);
    if (it == e.trocas.end()) {
        sqlite3_stmt* s = sentido == "RET"
            ? e.instrucao("SELECT IB.CODIGO_INSTRUCAO_COBRANCA FROM ZORFA_FIN.INSTRUCAO_BANCO IB "
                          "LEFT JOIN ZORFA_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = "
                          "IB.CODIGO_INSTRUCAO_COBRANCA WHERE IB.CODIGO_BANCO = ?1 AND IB.CODIGO_INSTRUCAO = ?2 "
                          "ORDER BY IFNULL(IC.GERA_REMESSA, 0), IB.CODIGO_INSTRUCAO_COBRANCA LIMIT 1")
            : e.instrucao("SELECT CODIGO_INSTRUCAO FROM ZORFA_FIN.INSTRUCAO_BANCO "
                          "WHERE CODIGO_BANCO = ?1 AND CODIGO_INSTRUCAO_COBRANCA = ?2");
        liga(s, 1, a[0]);
        liga(s, 2, a[1]);
        const PassoUnico r = passoUnico(e.db, s);
        it = e.trocas.emplace(chave, r.temLinha && !r.nulo ? std::optional<std::int64_t>(r.inteiro) : std::nullopt).first;
    }
    if (it->second) sqlite3_result_int64(c, *it->second);
    else sqlite3_result_null(c);
}

// Without an argument: the instructions listed under key 0 of the session's key set leave their
// remittance; with one: every instruction of that remittance does.
void removeInstrucao(sqlite3_context* c, int n, sqlite3_value** a) {
    EstadoConexao& e = estado(c);
    sqlite3_stmt* s = n == 0
        ? e.instrucao("UPDATE ZORFA_FIN.INSTRUCAO_TITULO SET SEQUENCIAL_REMESSA = NULL "
                      "WHERE SEQUENCIAL_INSTRUCAO_RECEBER IN (SELECT NUMERO FROM temp.CLAUSULA_IN WHERE CHAVE = 0)")
        : e.instrucao("UPDATE ZORFA_FIN.INSTRUCAO_TITULO SET SEQUENCIAL_REMESSA = NULL WHERE SEQUENCIAL_REMESSA = ?1");
    if (n > 0) liga(s, 1, a[0]);
    passoUnico(e.db, s);
    sqlite3_result_null(c);
}

void valorAberto(sqlite3_context* c, int, sqlite3_value** a) {
    EstadoConexao& e = estado(c);
    sqlite3_stmt* s = e.instrucao(
        "SELECT T.VALOR - IFNULL((SELECT SUM(R.VALOR) FROM ZORFA_FIN.RECEBIMENTO R "
        "WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER), 0) "
        "FROM ZORFA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = ?1");
    liga(s, 1, a[0]);
    const PassoUnico r = passoUnico(e.db, s);
    if (!r.temLinha || r.nulo) sqlite3_result_null(c);
    else resultadoNumero(c, r.real);
}

// The abatement an instruction sends: its complement read as an amount when the instruction's
// kind changes the abatement (CAMPO_MODIFICACAO "A"), else 0.
void valorAbatimento(sqlite3_context* c, int, sqlite3_value** a) {
    EstadoConexao& e = estado(c);
    const auto codigo = numeroDe(a[3]);
    if (!codigo) return sqlite3_result_int(c, 0);
    e.validaMemoria();
    auto it = e.abatimento.find(static_cast<std::int64_t>(*codigo));
    if (it == e.abatimento.end()) {
        sqlite3_stmt* k = e.instrucao("SELECT COUNT(*) FROM ZORFA_FIN.INSTRUCAO_COBRANCA "
                                      "WHERE CODIGO_INSTRUCAO_COBRANCA = ?1 AND CAMPO_MODIFICACAO = 'A'");
        liga(k, 1, a[3]);
        it = e.abatimento.emplace(static_cast<std::int64_t>(*codigo), passoUnico(e.db, k).inteiro > 0).first;
    }
    if (!it->second) return sqlite3_result_int(c, 0);
    sqlite3_stmt* s = e.instrucao("SELECT COMPLEMENTO FROM ZORFA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = ?1");
    liga(s, 1, a[2]);
    const PassoUnico r = passoUnico(e.db, s, true);
    if (!r.temLinha || r.nulo) return sqlite3_result_int(c, 0);
    std::string t = r.texto;
    for (char& ch : t)
        if (ch == ',') ch = '.';
    char* fim = nullptr;
    const double v = std::strtod(t.c_str(), &fim);
    if (fim == t.c_str()) throw ErroErp("ORA-01722: número inválido no complemento da instrução");
    resultadoNumero(c, v);
}

// An argument that is a whole number.
std::optional<std::int64_t> inteiroDe(sqlite3_value* v) {
    if (sqlite3_value_type(v) != SQLITE_INTEGER) return std::nullopt;
    return sqlite3_value_int64(v);
}

// The number of the title's instructions of that code already sent in another remittance.
void possueInstrucao(sqlite3_context* c, int, sqlite3_value** a) {
    EstadoConexao& e = estado(c);
    sqlite3_stmt* s = e.instrucao(
        "SELECT COUNT(*) FROM ZORFA_FIN.INSTRUCAO_TITULO I JOIN ZORFA_FIN.REMESSA R "
        "ON R.SEQUENCIAL_REMESSA = I.SEQUENCIAL_REMESSA WHERE I.SEQUENCIAL_TITULO_RECEBER = ?2 "
        "AND I.CODIGO_INSTRUCAO_COBRANCA = ?3 AND I.SEQUENCIAL_REMESSA <> ?1 AND R.DATA_ENVIO IS NOT NULL");
    for (int i = 0; i < 3; ++i) liga(s, i + 1, a[i]);
    sqlite3_result_int64(c, passoUnico(e.db, s).inteiro);
}

// 0 when the title has, in the remittance, an instruction that is not an abatement; else 1.
// The title query asks this about every title of its remittance. When the same remittance is asked
// about twice in a row, the titles that have such an instruction there are read at once, by one
// statement over the remittance's instructions, and answer while the data stays as read; callers
// asking about the titles of many remittances (or of none) run one statement per call.
void apenasAbatimento(sqlite3_context* c, int, sqlite3_value** a) {
    EstadoConexao& e = estado(c);
    const auto remessa = inteiroDe(a[0]), titulo = inteiroDe(a[1]);
    if (remessa && titulo) {
        EstadoConexao::NaoAbatimento& n = e.naoAbatimento;
        e.validaMemoria();
        if (n.remessa != *remessa && n.ultima == *remessa) {
            n.remessa = -1;  // answers nothing until the remittance is read whole
            n.titulos.clear();
            sqlite3_stmt* s = e.instrucao(
                "SELECT DISTINCT I.SEQUENCIAL_TITULO_RECEBER FROM ZORFA_FIN.INSTRUCAO_TITULO I "
                "JOIN ZORFA_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA "
                "WHERE I.SEQUENCIAL_REMESSA = ?1 AND IFNULL(IC.CAMPO_MODIFICACAO, ' ') <> 'A'");
            sqlite3_bind_int64(s, 1, *remessa);
            cadaLinha(e.db, s, [&] {
                if (sqlite3_column_type(s, 0) == SQLITE_INTEGER) n.titulos.push_back(sqlite3_column_int64(s, 0));
            });
            std::sort(n.titulos.begin(), n.titulos.end());
            n.remessa = *remessa;
        }
        n.ultima = *remessa;
        if (n.remessa == *remessa)
            return sqlite3_result_int(c, std::binary_search(n.titulos.begin(), n.titulos.end(), *titulo) ? 0 : 1);
    }
    sqlite3_stmt* s = e.instrucao(
        "SELECT COUNT(*) FROM ZORFA_FIN.INSTRUCAO_TITULO I JOIN ZORFA_FIN.INSTRUCAO_COBRANCA IC "
        "ON IC.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA WHERE I.SEQUENCIAL_REMESSA = ?1 "
        "AND I.SEQUENCIAL_TITULO_RECEBER = ?2 AND IFNULL(IC.CAMPO_MODIFICACAO, ' ') <> 'A'");
    liga(s, 1, a[0]);
    liga(s, 2, a[1]);
    sqlite3_result_int(c, passoUnico(e.db, s).inteiro > 0 ? 0 : 1);
}

// The instalment: the number after the last "/" of the title's number, 1 when it has none.
void parcela(sqlite3_context* c, int, sqlite3_value** a) {
    EstadoConexao& e = estado(c);
    sqlite3_stmt* s = e.instrucao("SELECT NUMERO_TITULO FROM ZORFA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = ?1");
    liga(s, 1, a[0]);
    const PassoUnico r = passoUnico(e.db, s, true);
    if (!r.temLinha) return sqlite3_result_null(c);
    const auto barra = r.texto.rfind('/');
    const std::string fim = barra == std::string::npos ? "" : r.texto.substr(barra + 1);
    const bool numero = !fim.empty() && fim.find_first_not_of("0123456789") == std::string::npos && fim.size() < 9;
    sqlite3_result_int(c, numero ? std::stoi(fim) : 1);
}

constexpr Funcao kFuncoes[] = {
    {"ZORFA_FIN__PKG_INSTRUCAO_COBRANCA__TROCA_INSTRUCAO_COBRANCA", 3, false, seguro<trocaInstrucao>},
    {"ZORFA_FIN__PKG_INSTRUCAO_TITULO__REMOVE_INSTRUCAO_REMESSA", 0, false, seguro<removeInstrucao>},
    {"ZORFA_FIN__PKG_INSTRUCAO_TITULO__REMOVE_INSTRUCAO_REMESSA", 1, false, seguro<removeInstrucao>},
    {"ZORFA_FIN__PKG_TITULO_RECEBER__VALOR_ABERTO", 1, false, seguro<valorAberto>},
    {"ZORFA_FIN__VALOR_ABATIMENTO_REMESSA", 4, false, seguro<valorAbatimento>},
    {"ZORFA_FIN__POSSUE_INSTRUCAO_REMESSA", 3, false, seguro<possueInstrucao>},
    {"ZORFA_FIN__APENAS_INSTRUCAO_ABATIMENTO", 3, false, seguro<apenasAbatimento>},
    {"ZORFA_FIN__PARCELA", 1, false, seguro<parcela>},
};

}  // namespace

void registraRotinasCobranca(sqlite3* db, EstadoConexao* e) { registra(db, e, kFuncoes); }

}  // namespace quelvora::erp
