// Computed fields of the CNAB 240 remittance: inscription types, generation time, the bank's
// codes that follow a value (interest, discount, protest, fine) and the Sicoob variant's choices
// between the company and the guarantor in whose name the remittance is made.
#pragma once

#include <string>
#include <string_view>

#include "cnab/linha.hpp"

namespace quelvora::cnab::cnab240 {

std::string_view tipoInscricaoEmpresa(const Linha& l, std::string& s);
std::string_view tipoInscricaoCliente(const Linha& l, std::string& s);
std::string_view tipoInscricaoSacadorAvalista(const Linha& l, std::string& s);
// HHMMSS of DATA_HORA_REMESSA_240 (DDMMYYYYHHMMSS).
std::string_view horaGeracao(const Linha& l, std::string& s);

std::string_view nossoNumeroDaEmpresa(const Linha& l, std::string& s);  // blank when the bank numbers
std::string_view carteira(const Linha& l, std::string& s);      // first character of the wallet
std::string_view modalidadeSicoob(const Linha& l, std::string& s);  // "03" pledged, else "01"
std::string_view emissao(const Linha& l, std::string& s);       // "2" the company prints, else "1"
std::string_view codigoMora(const Linha& l, std::string& s);    // "2" with daily interest, else "0"
std::string_view codigoDesconto(const Linha& l, std::string& s);  // "1" with a discount, else "0"
std::string_view codigoProtesto(const Linha& l, std::string& s);  // "2" with protest days, else "3"
std::string_view prazoProtesto(const Linha& l, std::string& s);   // the days, or "00"
std::string_view codigoMulta(const Linha& l, std::string& s);     // "2" with a fine, else "0"

// Sicoob
std::string_view tipoInscricaoCedente(const Linha& l, std::string& s);  // company's or guarantor's
std::string_view dataMoraSicoob(const Linha& l, std::string& s);   // DATA_MULTA_240 with interest
std::string_view dataMultaSicoob(const Linha& l, std::string& s);  // DATA_MULTA_240 with a fine
bool temNossoNumeroCorrespondente(const Linha& l);

}  // namespace quelvora::cnab::cnab240
