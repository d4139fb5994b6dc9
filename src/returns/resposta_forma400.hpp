// The bank's answer to a remittance for the Itaú-shaped returns (Itaú and its variants, Banco do
// Brasil, FIDCS Exodus, Sicoob CNAB 400, Banco Fibra): for every detail of the remittance, the entry confirmed
// (occurrence 02, with the collection fee) and then the title paid in full (occurrence 06). The
// company's control number and the nosso número are echoed where each bank's return has them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "quelvora/dataset.hpp"

namespace quelvora::retornos {

struct FormatoForma400 {
    char tipoRemessa = '1';                          // detail type of the remittance
    char tipoRetorno = '1';                          // detail type of the return
    int controleRemessa = 38, controleRetorno = 38;  // the company's 25-character control number
    int nossoNumeroRemessa = 63, nossoNumeroRetorno = 63, nossoNumeroLen = 8;
    int despesa = 176;  // the collection fee
    int credito = 296;  // the credit date
    Data movimento;
    Data dataCredito;
};

// The format of the reader's bank; nothing when the reader is not one of these.
[[nodiscard]] std::optional<FormatoForma400> formatoForma400(const std::string& leitor);

// The lines of the return (without line breaks) for the lines of the remittance.
[[nodiscard]] std::vector<std::string> respostaForma400(const std::vector<std::string>& remessa,
                                                        const FormatoForma400& formato);

}  // namespace quelvora::retornos
