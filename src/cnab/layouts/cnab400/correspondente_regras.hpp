// Computed fields and row conditions of the Itaú-style writers of banks that also collect titles
// held by another bank (Daycoval, Fibra, Sofisa): the title's own bank, the correspondent's nosso
// número, the invoice and guarantor records, the fine block and the Sofisa character filter.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cnab/linha.hpp"
#include "text/cp1252.hpp"
#include "text/texto.hpp"

namespace quelvora::cnab::cnab400::correspondente {

// ---- shared ------------------------------------------------------------------------------------

// CODIGO_BANCO (the title's own bank) is `codigo`, compared as numbers ("0237" is 237).
bool bancoDoTitulo(const Linha& l, std::int64_t codigo);
// The title's bank, three digits ("237" from "0237"); the remittance's bank when the title has
// none. The same rule as the correspondent banks' writers (a code of more than three digits stops
// the file, naming the title).
std::string_view codigoBancoTitulo(const Linha& l, std::string& s);
// The title is linked to an invoice (NOTA_SAIDA is not null).
bool temNota(const Linha& l);
// PORCENTAGEM_MULTA above zero.
bool temMulta(const Linha& l);
// VALOR_DESCONTO plus VALOR_ABATIMENTO, both the digits of value x 100.
std::string_view descontoMaisAbatimento(const Linha& l, std::string& s);
// The first character of ACEITE_COBRANCA upper-cased, as the account holds it ("S"); "N" when empty.
std::string_view aceiteComoEsta(const Linha& l, std::string& s);

// Names and addresses as the Sofisa takes them: the text rule (accents mapped, upper-cased), then
// letters and digits kept and every other character (punctuation, symbols, spaces) one space, so
// the text keeps its length. Written into `s`.
std::string_view somenteAlfanumericos(std::string_view texto, std::string& s);
// The first `n` characters of column `c` so filtered.
template <Col c, std::size_t n>
std::string_view alfanumerico(const Linha& l, std::string& s) {
    return somenteAlfanumericos(texto::Primeiros(l[c], n), s);
}

// ---- Daycoval ----------------------------------------------------------------------------------

// Wallet "4" (CARTEIRA_REMESSA): the bank receives the nosso número and the account's text.
bool carteiraQuatro(const Linha& l);
// The nosso número Daycoval receives: the Bradesco number for titles of bank 237, else NOSSO_NUMERO.
std::string_view nossoNumeroDaycoval(const Linha& l, std::string& s);
// 063-070 of the 2018 layout: NOSSO_NUMERO for the bank's own titles (707), else the correspondent's.
std::string_view nossoNumeroProprioOuCorrespondente(const Linha& l, std::string& s);
// A correspondent title (not of bank 707) registered (instruction 1): 071-107 carry its numbers.
bool registroDeCorrespondente(const Linha& l);
// VALOR_ABATIMENTO for an abatement instruction (04), else zero.
std::string_view abatimentoDaInstrucao(const Linha& l, std::string& s);
// The due date as the discount date when discount plus abatement is sent without a discount date.
std::string_view dataDescontoOuVencimento(const Linha& l, std::string& s);

// ---- Fibra -------------------------------------------------------------------------------------

// The correspondent's nosso número (wallet "6": titles of bank 237), its first 11 characters.
std::string_view nossoNumeroCarteira6(const Linha& l, std::string& s);
// The same for wallet "D".
std::string_view nossoNumeroCarteiraD(const Linha& l, std::string& s);
// NOSSO_NUMERO, or nothing (zeros) for a title held by Fibra itself (bank 224).
std::string_view nossoNumeroFora224(const Linha& l, std::string& s);
std::string_view codigoMulta(const Linha& l, std::string& s);      // "2" fine in percent, else "0"
std::string_view quantidadeMulta(const Linha& l, std::string& s);  // "01" with a fine, else "00"

// ---- Sofisa ------------------------------------------------------------------------------------

// NOSSO_NUMERO, or NUMERO_TITULO_BANCO when the nosso número is "341".
std::string_view nossoNumeroSofisa(const Linha& l, std::string& s);
// The guarantor's CPF/CNPJ when the account prints a guarantor, else the company's.
std::string_view inscricaoSacadorOuEmpresa(const Linha& l, std::string& s);
// PORCENTAGEM_MULTA_4C when there is a fine, else nothing (zeros).
std::string_view percentualMultaSeHouver(const Linha& l, std::string& s);

}  // namespace quelvora::cnab::cnab400::correspondente
