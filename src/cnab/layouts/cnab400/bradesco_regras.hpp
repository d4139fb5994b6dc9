// Computed fields of the Bradesco family: the rules that decide a field from more than one column.
#pragma once

#include <string>
#include <string_view>

#include "cnab/linha.hpp"

namespace quelvora::cnab::cnab400::bradesco {

std::string_view flagMulta(const Linha& l, std::string& s);         // 066: "2" with a fine, else "0"
std::string_view percentualMulta(const Linha& l, std::string& s);   // 067-070
std::string_view nossoNumero(const Linha& l, std::string& s);       // 071-082 from NOSSO_NUMERO
std::string_view nossoNumeroBradesco(const Linha& l, std::string& s);  // from NOSSO_NUMERO_BRADESCO
std::string_view emissaoBoleto(const Linha& l, std::string& s);     // 093
std::string_view especie(const Linha& l, std::string& s);           // 148-149: DM 01, NP 02, else 99
std::string_view especieBocom(const Linha& l, std::string& s);      // also RC 05, DS 12
std::string_view aceite(const Linha& l, std::string& s);            // 150
std::string_view desconto(const Linha& l, std::string& s);          // 180-192
std::string_view abatimento(const Linha& l, std::string& s);        // 206-218
std::string_view descontoMaisAbatimento(const Linha& l, std::string& s);
std::string_view sacador(const Linha& l, std::string& s);           // 335-394 guarantor name when printed
std::string_view foneSeSacador(const Linha& l, std::string& s);     // Sulinvest 335-394
std::string_view enderecoSifra(const Linha& l, std::string& s);     // Sifra 275-314
std::string_view valorLiquidoValeCred(const Linha& l, std::string& s);
std::string_view dataDescontoValeCred(const Linha& l, std::string& s);
std::string_view descontoValeCred(const Linha& l, std::string& s);
std::string_view abatimentoValeCred(const Linha& l, std::string& s);
std::string_view flagMultaBocom(const Linha& l, std::string& s);
std::string_view percentualMultaBocom(const Linha& l, std::string& s);

}  // namespace quelvora::cnab::cnab400::bradesco
