// Computed fields of the Sicoob CNAB 400 remittance.
#pragma once

#include <string>
#include <string_view>

#include "cnab/linha.hpp"

namespace quelvora::cnab::cnab400::sicoob400 {

std::string_view sacadorImpresso(const Linha& l, std::string& s);  // 082: "A" or blank
std::string_view aceite(const Linha& l, std::string& s);           // 150: "1" or "0"
std::string_view moraMensal(const Linha& l, std::string& s);       // 161-166: % a month, 4 places
std::string_view multa(const Linha& l, std::string& s);            // 167-172: %, 4 places
// The account's instructions 1 and 2 are both "01": the trailer carries the fixed sentences.
bool mensagemPadrao(const Linha& primeira);

}  // namespace quelvora::cnab::cnab400::sicoob400
