// Sicoob rules shared by its CNAB 240 and CNAB 400 files: a remittance may be made in the name of
// the account's guarantor (TIPO_CNPJ_REMESSA "S"), whose type, inscription and name then take the
// place of the company's.
#pragma once

#include <string>
#include <string_view>

#include "cnab/linha.hpp"

namespace quelvora::cnab::sicoob {

bool remessaDoSacador(const Linha& l);
std::string_view tipoInscricaoCedente(const Linha& l, std::string& s);  // "01"/"02"
std::string_view inscricaoCedente(const Linha& l, std::string& s);
std::string_view nomeCedente(const Linha& l, std::string& s);

}  // namespace quelvora::cnab::sicoob
