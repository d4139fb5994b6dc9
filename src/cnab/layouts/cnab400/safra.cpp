// The Banco Safra writers. The reference and version 1 write one record per title, numbered by
// the query; versions 2 and 3 follow a registration's detail with its abatement record and count
// their own lines.
#include "cnab/exportados.hpp"
#include "cnab/layouts/cnab400/forma_itau.hpp"
#include "cnab/layouts/cnab400/safra_registros.hpp"
#include "cnab/layouts/cnab400/simples.hpp"

namespace quelvora::cnab::cnab400::safra {

inline constexpr RegistrosSimples kSafra{kHeader, kDetalhe, kTrailer};
inline constexpr RegistrosSimples kSafraV1{kHeader, kDetalheV1, kTrailer};
inline constexpr forma_itau::Membro kSafraV2{.header = kHeader, .detalhe = kDetalheV2, .trailer = kTrailer,
                                             .extras = {{{&kAbatimento, abatimentoEmRegistroProprio}}}};
inline constexpr forma_itau::Membro kSafraV3{.header = kHeader, .detalhe = kDetalheV3, .trailer = kTrailer,
                                             .extras = {{{&kAbatimento, abatimentoEmRegistroProprio}}}};

}  // namespace quelvora::cnab::cnab400::safra

namespace quelvora::cnab::exportados {
namespace {
using cnab400::EscritorSimples;
using cnab400::forma_itau::EscritorFormaItau;
namespace sa = cnab400::safra;
constexpr RegraLayout kRegra{kCnab400, "o Banco Safra"};
const EscritorSimples kSafraW{"ex_gera_remessa_cobranca_safra", FonteDados::qryRemessaCNAB400, kRegra, sa::kSafra};
const EscritorSimples kSafraV1W{"ex_gera_remessa_cobranca_safrav1", FonteDados::qryRemessaCNAB400, kRegra, sa::kSafraV1};
const EscritorFormaItau kSafraV2W{"ex_gera_remessa_cobranca_safrav2", kRegra, sa::kSafraV2};
const EscritorFormaItau kSafraV3W{"ex_gera_remessa_cobranca_safrav3", kRegra, sa::kSafraV3};
}  // namespace

const Escritor& ex_gera_remessa_cobranca_safra = kSafraW;
const Escritor& ex_gera_remessa_cobranca_safrav1 = kSafraV1W;
const Escritor& ex_gera_remessa_cobranca_safrav2 = kSafraV2W;
const Escritor& ex_gera_remessa_cobranca_safrav3 = kSafraV3W;
}  // namespace quelvora::cnab::exportados
