// Importing a return file for an account the way the return screen does: the account's reader is
// the routine named by RETORNO_COBRANCA_ELETRONICA (the account's, else the bank's), found among
// the library's exports by its exact name and called with the address of a variable holding the
// screen, which carries the return's bank and account.
#pragma once

#include <cstdint>
#include <string>

#include "quelvora/retorno.hpp"
#include "remittance/rotina.hpp"

namespace quelvora::retornos {

struct RotinaEscolhida {
    std::string rotina;
    std::int64_t conta = 0;  // the account's key
};

// Finds the reader of the bank's account with that number (0: the bank's first account), fills the
// screen's return (bank, account) and runs the reader on its file. A layout index below 0 becomes
// the first index the reader reads. Throws quelvora::Erro when the account or its reader is
// missing (remessa::ErroCarregandoDll when the library has no such export), and whatever the
// reader throws.
RotinaEscolhida importaRetornoConta(TF_ArquivoRetornoDetalhe& tela, ConsultasRetorno& consultas,
                                    const remessa::LocalizadorRotinas& localizador, std::int64_t numeroConta,
                                    std::int64_t banco);

}  // namespace quelvora::retornos
