// The return readers of the demo's correspondent banks and factoring partners. Their banks were
// registered before the library read their returns; with the reader on the bank, each of their
// accounts can import the bank's answer to its own remittance. ZFAC has no reader of its own. The
// demo's CNAB 240 account gets the CNAB 240 reader.
#include "erp/demo.hpp"
#include "erp/sqlite.hpp"

namespace quelvora::erp {
namespace {

struct LeitorBanco {
    int banco;
    const char* leitor;
};

constexpr LeitorBanco kLeitores[] = {
    {246, "ex_importa_retorno_cobranca_abc_brasil"},
    {604, "ex_importa_retorno_cobranca_industrial_brasil"},
    {633, "ex_importa_retorno_cobranca_rendimento"},
    {212, "ex_importa_retorno_cobranca_correspondente_autbank"},
    {901, "ex_importa_retorno_cobranca_creditpartners"},
    {902, "ex_importa_retorno_cobranca_factoring_na"},
    {903, "ex_importa_retorno_cobranca_kobold"},
    {904, "ex_importa_retorno_cobranca_trend_bank"},
};

}  // namespace

void insereLeitoresCorrespondentes(sqlite3* db) {
    Instrucao u(db, "UPDATE ZORFA_FIN.BANCO SET RETORNO_COBRANCA_ELETRONICA = ?2 "
                    "WHERE CODIGO_BANCO = ?1 AND RETORNO_COBRANCA_ELETRONICA IS NULL");
    for (const LeitorBanco& l : kLeitores) u.liga(1, static_cast<std::int64_t>(l.banco)).liga(2, l.leitor).executa();
    // The Bradesco account that sends CNAB 240 remittances receives CNAB 240 returns: its own reader,
    // not the bank's CNAB 400 one.
    Instrucao c(db, "UPDATE ZORFA_FIN.CONTA_CORRENTE SET RETORNO_COBRANCA_ELETRONICA = ?2 "
                    "WHERE SEQUENCIAL_CONTA_CORRENTE = ?1 AND RETORNO_COBRANCA_ELETRONICA IS NULL");
    c.liga(1, std::int64_t{10}).liga(2, "ex_importa_retorno_cobranca_cnab240").executa();
}

void mapeiaLiquidacoes(sqlite3* db) {
    // The banks whose returns settle a title under an occurrence other than 06: Caixa 21 (paid at the
    // counter or by compensation), Credit Partners and Factoring NA 05. The ERP's settlement
    // instruction (31) is mapped to it, so the item reads "Liquidação".
    constexpr int kLiquidacao[][2] = {{104, 21}, {901, 5}, {902, 5}};
    Instrucao u(db, "UPDATE ZORFA_FIN.INSTRUCAO_BANCO SET CODIGO_INSTRUCAO = ?2 "
                    "WHERE CODIGO_BANCO = ?1 AND CODIGO_INSTRUCAO_COBRANCA = 31");
    for (const auto& l : kLiquidacao)
        u.liga(1, static_cast<std::int64_t>(l[0])).liga(2, static_cast<std::int64_t>(l[1])).executa();
}

void registraTitulosDosParceiros(sqlite3* db) {
    // A factoring partner collects titles registered at a bank: the title keeps that bank as its own
    // and names the partner as its correspondent, so it goes into the partner's remittance and the
    // partner's return finds it under the bank (Credit Partners and Kobold: Itaú; Factoring NA:
    // Bradesco).
    constexpr int kBancoDoTitulo[][2] = {{901, 341}, {902, 237}, {903, 341}};
    Instrucao u(db, "UPDATE ZORFA_FIN.TITULO_RECEBER SET BANCO_CORRESPONDENTE = ?1, CODIGO_BANCO = ?2 "
                    "WHERE SEQUENCIAL_CONTA_CORRENTE IN (SELECT C.SEQUENCIAL_CONTA_CORRENTE FROM ZORFA_FIN.CONTA_CORRENTE C "
                    "JOIN ZORFA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA WHERE A.CODIGO_BANCO = ?1)");
    for (const auto& p : kBancoDoTitulo)
        u.liga(1, static_cast<std::int64_t>(p[0])).liga(2, static_cast<std::int64_t>(p[1])).executa();
    // Credit Partners has registered the demo's titles already: each carries the partner's
    // identifier, which its returns name the title by.
    executa(db,
            "UPDATE ZORFA_FIN.TITULO_RECEBER SET IDENTIFICADOR_TITULO_BANCO = CAST(48000000 + SEQUENCIAL_TITULO_RECEBER AS TEXT) "
            "WHERE BANCO_CORRESPONDENTE = 901");
}

void numeraTitulosKobold(sqlite3* db) {
    // Kobold, a factoring partner, takes the invoice number as a number: "NF100458/1" becomes "100458/1".
    executa(db,
            "UPDATE ZORFA_FIN.TITULO_RECEBER SET NUMERO_TITULO = SUBSTR(NUMERO_TITULO, 3) "
            "WHERE SEQUENCIAL_CONTA_CORRENTE IN (SELECT C.SEQUENCIAL_CONTA_CORRENTE FROM ZORFA_FIN.CONTA_CORRENTE C "
            "JOIN ZORFA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA WHERE A.CODIGO_BANCO = 903) "
            "AND NUMERO_TITULO LIKE 'NF%'");
}

}  // namespace quelvora::erp
