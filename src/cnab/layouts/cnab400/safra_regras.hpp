// Banco Safra computed fields: the wallet code, the instructions (with the decision table of
// version 3), the interest per day computed from the title's interest and fine, the abatement
// sent in the detail or in its own record, the fine block and the trailer's total.
#pragma once

#include <string>
#include <string_view>

#include "cnab/linha.hpp"

namespace quelvora::cnab::cnab400::safra {

std::string_view carteira(const Linha& l, std::string& s);             // 108: "1" simple, "2" pledged/linked, "0"
std::string_view segundaInstrucao(const Linha& l, std::string& s);     // 159-160: "10" with protest, else "00"
// 161-173: interest plus the fine per day, in cents (two decimals, digits only).
std::string_view jurosMaisMulta(const Linha& l, std::string& s);
// The same rounded half to even to the cent first (versions 1 and 2).
std::string_view jurosMaisMultaArredondados(const Linha& l, std::string& s);
// The interest alone, rounded half to even to the cent (version 3).
std::string_view jurosArredondados(const Linha& l, std::string& s);
std::string_view primeiraInstrucaoJuros(const Linha& l, std::string& s);  // 157-158: "08" no interest, else "01"
// 174-179: the due date when there is no discount date but a discount (version 1: discount plus
// abatement) to send.
std::string_view dataDescontoV1(const Linha& l, std::string& s);
std::string_view dataDescontoV2(const Linha& l, std::string& s);
std::string_view desconto(const Linha& l, std::string& s);             // 180-192: VALOR_DESCONTO as a number
// The abatement of a registration goes in its own record (type 6), not in the detail.
bool abatimentoEmRegistroProprio(const Linha& l);
std::string_view abatimentoDetalhe(const Linha& l, std::string& s);    // 206-218 (version 2)
std::string_view abatimentoOuMulta(const Linha& l, std::string& s);    // 206-218 (version 3)
std::string_view abatimento(const Linha& l, std::string& s);           // type 6, 087-101
std::string_view instrucoesV3(const Linha& l, std::string& s);         // 157-160 (version 3)
std::string_view totalTitulos(const Linha& l, std::string& s);         // trailer 377-391, in cents

}  // namespace quelvora::cnab::cnab400::safra
