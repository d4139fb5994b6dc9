// The Banco Sofisa writers (CNAB 400 and 444, the detail alone growing to 444 characters), with
// their own line count: the reference, version 2 (with the guarantor record when the account
// prints a guarantor) and version 2 with the guarantor in the detail only.
#include "cnab/exportados.hpp"
#include "cnab/layouts/cnab400/forma_itau.hpp"
#include "cnab/layouts/cnab400/forma_sofisa_registros.hpp"

namespace quelvora::cnab::cnab400::forma_sofisa {

inline constexpr forma_itau::Membro kSofisa{.header = kHeader, .detalhe = kDetalhe, .trailer = kTrailer,
                                            .detalhe444 = &kChaveNfe444};
inline constexpr forma_itau::Membro kSofisaV2{.header = kHeader, .detalhe = kDetalheV2, .trailer = kTrailer,
                                              .detalhe444 = &kChaveNfe444,
                                              .extras = {{{&kSacador, regras::imprimeSacador}}}};
inline constexpr forma_itau::Membro kSofisaV2Sacador{.header = kHeader, .detalhe = kDetalheV2Sacador,
                                                     .trailer = kTrailer, .detalhe444 = &kChaveNfe444};

}  // namespace quelvora::cnab::cnab400::forma_sofisa

namespace quelvora::cnab::exportados {
namespace {
using cnab400::forma_itau::EscritorFormaItau;
namespace sf = cnab400::forma_sofisa;
constexpr RegraLayout kRegra{kCnab400 | kCnab444, "o Banco Sofisa"};
const EscritorFormaItau kSofisaW{"ex_gera_remessa_cobranca_sofisa", kRegra, sf::kSofisa};
const EscritorFormaItau kSofisaV2W{"ex_gera_remessa_cobranca_sofisav2", kRegra, sf::kSofisaV2};
const EscritorFormaItau kSofisaV2SacadorW{"ex_gera_remessa_cobranca_sofisav2_sacador", kRegra, sf::kSofisaV2Sacador};
}  // namespace

const Escritor& ex_gera_remessa_cobranca_sofisa = kSofisaW;
const Escritor& ex_gera_remessa_cobranca_sofisav2 = kSofisaV2W;
const Escritor& ex_gera_remessa_cobranca_sofisav2_sacador = kSofisaV2SacadorW;
}  // namespace quelvora::cnab::exportados
