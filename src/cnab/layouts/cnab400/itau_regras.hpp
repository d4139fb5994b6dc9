// Computed fields of the Itaú CNAB 400 writers.
#pragma once

#include <string>
#include <string_view>

#include "cnab/linha.hpp"

namespace quelvora::cnab::cnab400::itau {

// 111-120: the last 10 characters of NUMERO_TITULO.
std::string_view ultimos10DoTitulo(const Linha& l, std::string& s);
// 161-173: VALOR_MORA_DIARIA read as a number and written as a whole number.
std::string_view moraDiaria(const Linha& l, std::string& s);
// 047-076 of the CNAB 444 header: NOME_EMPRESA_MAE when the account has one, else NOME_EMPRESA.
std::string_view nomeEmpresaMae(const Linha& l, std::string& s);
// Voiter 392-393: DIAS_PROTESTO as it stands, refused when it has more than 2 characters.
std::string_view diasProtestoVoiter(const Linha& l, std::string& s);

}  // namespace quelvora::cnab::cnab400::itau
