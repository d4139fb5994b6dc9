// A Bradesco-format CNAB 400 return that answers a remittance the way the bank does: for every
// detail of the remittance, the entry confirmed (occurrence 02, with the collection fee) and then
// the title paid in full (occurrence 06, credited on the credit date). The demo writes one for its
// Bradesco accounts, and the round-trip tests read such files back through every reader of the family.
#pragma once

#include <string>
#include <vector>

#include "quelvora/dataset.hpp"

namespace quelvora::retornos {

// Where the return's reader takes the nosso número from, and where the remittance holds it.
struct FormatoResposta {
    int nossoNumeroPos = 71;  // in the return
    int nossoNumeroLen = 11;
    int nossoNumeroRemessaLen = 11;  // characters of the remittance's nosso número (071-) it copies
    Data movimento;
    Data credito;
};

// The reader's format (Bradesco's unless it reads the nosso número elsewhere).
[[nodiscard]] FormatoResposta formatoResposta(const std::string& leitor);

// The lines of the return (without line breaks) for the lines of the remittance.
[[nodiscard]] std::vector<std::string> respostaDoBanco(const std::vector<std::string>& remessa,
                                                       const FormatoResposta& formato);

}  // namespace quelvora::retornos
