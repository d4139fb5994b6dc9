// Rules that several layout families share: whether the account prints a guarantor, the
// acceptance flag, the inscription type's digit and the checks of a real nosso número.
#pragma once

#include <string>
#include <string_view>

#include "cnab/linha.hpp"

namespace quelvora::cnab::regras {

// IMPRIME_SACADOR_AVALISTA = 1: the account prints its guarantor on the boleto.
bool imprimeSacador(const Linha& l);
// "A" when ACEITE_COBRANCA is "S", else "N".
std::string_view aceite(const Linha& l, std::string& s);
// "A" when the first character of ACEITE_COBRANCA, upper-cased, is "S", else "N".
std::string_view aceitePrimeiraLetra(const Linha& l, std::string& s);
// The digit of a "01"/"02" inscription type ("1" CPF, "2" CNPJ): its second character. A type
// delivered with one character is taken as it stands.
std::string_view digitoDoTipo(std::string_view tipo);
// A nosso número the bank did not give: empty, "." or "0".
bool semNossoNumero(std::string_view nossoNumero);
// The instruction (occurrence) code as a number, so that "1" and "01" are the same code.
long codigoInstrucao(const Linha& l);

}  // namespace quelvora::cnab::regras
