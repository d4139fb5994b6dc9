// Computed fields of the Caixa and Sicredi records: the per-title branches on the wallet's
// registration, protest and printing flags, and the Sicredi title and guarantor numbers.
#pragma once

#include <string>
#include <string_view>

#include "cnab/linha.hpp"

namespace quelvora::cnab::cnab400::caixa_sicredi {

bool registrada(const Linha& l);     // COBRANCA_REGISTRADA = 1
bool protestar(const Linha& l);      // PROTESTAR = 1
bool empresaImprime(const Linha& l); // IMPRIME_BOLETO = 1: the company prints the boleto

std::string_view tipoInscricaoNumero(const Linha& l, std::string& s);  // "02" read as a number: "2"

// Caixa
std::string_view emissaoCaixa(const Linha& l, std::string& s);             // 028-029 "20" / "11"
std::string_view modalidadeCaixa(const Linha& l, std::string& s);          // 057-058 "14" "24" / "11" "21"
std::string_view modalidadeMensagemCaixa(const Linha& l, std::string& s);  // type 2 057-058 "11" / "21"
std::string_view nossoNumeroCaixa(const Linha& l, std::string& s);         // 059-073 when the company prints
std::string_view carteiraCaixa(const Linha& l, std::string& s);            // 107-108 "01" / "02"
std::string_view protestoCaixa(const Linha& l, std::string& s);            // 157-158 "01" / "02"
std::string_view dataMultaCaixa(const Linha& l, std::string& s);           // 352-357
std::string_view prazoCaixa(const Linha& l, std::string& s);               // 392-393 protest or return days

// Sicredi
std::string_view tipoCobrancaSicredi(const Linha& l, std::string& s);  // 002-003 "AA" / "C "
std::string_view percentualMulta(const Linha& l, std::string& s);      // PORCENTAGEM_MULTA x 100
std::string_view protestoSicredi(const Linha& l, std::string& s);      // 157-158 "06" / "00" / blanks
std::string_view nossoNumeroMensagem(const Linha& l, std::string& s);  // type 2 013-021
std::string_view numeroTituloDoSegundo(const Linha& l, std::string& s);  // NUMERO_TITULO from its 2nd character
std::string_view numeroTituloDoPrimeiro(const Linha& l, std::string& s); // ... from its 1st character
std::string_view codigoCliente(const Linha& l, std::string& s);        // CODIGO_CLIENTE
std::string_view codigoClienteUltimos5(const Linha& l, std::string& s);  // its last 5 characters
std::string_view numeroSacador(const Linha& l, std::string& s);        // guarantor's CPF/CNPJ, when printed
std::string_view nomeSacador(const Linha& l, std::string& s);          // guarantor's name, when printed

// Refuses a title whose account prints a guarantor without the guarantor's own CPF/CNPJ (the
// company's own number is not a guarantor's).
void confereSacador(const Linha& l, std::string_view escritor);

}  // namespace quelvora::cnab::cnab400::caixa_sicredi
