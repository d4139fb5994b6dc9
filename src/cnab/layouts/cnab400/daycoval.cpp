// The Banco Daycoval writers: the reference, version 1, the October 2018 layout and version 2. All
// send the invoice record after an invoiced title's detail and count their own lines.
#include "cnab/exportados.hpp"
#include "cnab/layouts/cnab400/forma_daycoval_registros.hpp"
#include "cnab/layouts/cnab400/forma_itau.hpp"

namespace quelvora::cnab::cnab400::forma_daycoval {
namespace {

consteval forma_itau::Membro membro(const Registro& detalhe) {
    return {.header = kHeader, .detalhe = detalhe, .trailer = kTrailer, .extras = {{{&kNota, cr::temNota}}}};
}

}  // namespace

inline constexpr forma_itau::Membro kDaycoval = membro(kDetalhe);
inline constexpr forma_itau::Membro kDaycovalV1 = membro(kDetalheV1);
inline constexpr forma_itau::Membro kDaycoval102018 = membro(kDetalhe102018);
inline constexpr forma_itau::Membro kDaycovalV2 = membro(kDetalheV2);

}  // namespace quelvora::cnab::cnab400::forma_daycoval

namespace quelvora::cnab::exportados {
namespace {
using cnab400::forma_itau::EscritorFormaItau;
namespace dc = cnab400::forma_daycoval;
constexpr RegraLayout kRegra{kCnab400, "o Banco Daycoval"};
const EscritorFormaItau kDaycovalW{"ex_gera_remessa_cobranca_daycoval", kRegra, dc::kDaycoval};
const EscritorFormaItau kDaycovalV1W{"ex_gera_remessa_cobranca_daycovalv1", kRegra, dc::kDaycovalV1};
const EscritorFormaItau kDaycoval102018W{"ex_gera_remessa_cobranca_daycoval_102018", kRegra, dc::kDaycoval102018};
const EscritorFormaItau kDaycovalV2W{"ex_gera_remessa_cobranca_daycovalv2", kRegra, dc::kDaycovalV2};
}  // namespace

const Escritor& ex_gera_remessa_cobranca_daycoval = kDaycovalW;
const Escritor& ex_gera_remessa_cobranca_daycovalv1 = kDaycovalV1W;
const Escritor& ex_gera_remessa_cobranca_daycoval_102018 = kDaycoval102018W;
const Escritor& ex_gera_remessa_cobranca_daycovalv2 = kDaycovalV2W;
}  // namespace quelvora::cnab::exportados
