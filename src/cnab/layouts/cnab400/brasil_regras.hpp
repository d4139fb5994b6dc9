// The Banco do Brasil rules: the agreement (convênio) of 7 digits, the protest instruction and
// protest days of a registration, the wallet fields and the fine record.
#pragma once

#include <string>
#include <string_view>

#include "cnab/linha.hpp"

namespace quelvora::cnab::cnab400::brasil {

// Refuses (ErroLayout) an agreement CODIGO_EMPRESA_BANCO that does not have 7 digits.
void verificaConvenio(const Linha& primeira);
// Refuses (ErroLayout) a registration whose protest days the bank does not take.
void verificaProtesto(const Linha& l);

std::string_view primeiraInstrucao(const Linha& l, std::string& s);  // 157-158
std::string_view diasProtesto(const Linha& l, std::string& s);       // 392-393
std::string_view carteiraSdAi(const Linha& l, std::string& s);       // 089-091
std::string_view modalidade(const Linha& l, std::string& s);         // 102-106

bool multaAplica(const Linha& l);                                    // fine record
std::string_view codigoMulta(const Linha& l, std::string& s);        // 004
std::string_view dataMulta(const Linha& l, std::string& s);          // 005-010
std::string_view percentualMulta(const Linha& l, std::string& s);    // 011-022

}  // namespace quelvora::cnab::cnab400::brasil
