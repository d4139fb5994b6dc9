// The later Banco Fibra writers. Version 3: the nosso número at 071-083 and the title's own bank at
// 140-142, one record per title. Versions 4 and 5: the correspondent's nosso número at 063-073, the
// fine block at 090-105 and the invoice record, with the writer's own line count; version 5 sends
// the guarantor's identity and the 20-position company code, and takes wallet "D" as the
// correspondent's.
#include "cnab/exportados.hpp"
#include "cnab/layouts/cnab400/forma_daycoval_registros.hpp"
#include "cnab/layouts/cnab400/forma_itau.hpp"
#include "cnab/layouts/cnab400/forma_itau_registros.hpp"

namespace quelvora::cnab::cnab400::forma_fibra {

using C = Col;
using forma_itau::kMaiusculas;
namespace cr = correspondente;

inline constexpr Registro kDetalheV3 = patch(forma_itau::kDetalhe, {
    lit( 63, "00000000"),                                       // 063-070
    comLetras(zero(71, 13, col(C::NOSSO_NUMERO), kMaiusculas, 13)),      // 071-083 nosso número
    brancos( 84, 24),                                           // 084-107
    zero( 140,  3, calc("banco do título", cr::codigoBancoTitulo)),  // 140-142 banco do título
});

inline constexpr RegistrosSimples kFibraV3{forma_itau::kHeader, kDetalheV3, forma_itau::kTrailer};

inline constexpr Registro kDetalheV4 = patch(forma_itau::kDetalhe, {
    comLetras(zero(63, 11, calc("nosso número do correspondente", cr::nossoNumeroCarteira6), kMaiusculas)),  // 063-073
    comLetras(zero(74, 13, col(C::NOSSO_NUMERO), kMaiusculas, 13)),      // 074-086 nosso número
    brancos( 87,  3),                                           // 087-089
    alfa( 90,  1, calc("código da multa", cr::codigoMulta)),    // 090     código da multa
    zero(  91, 13, col(C::PORCENTAGEM_MULTA_4C)),               // 091-103 percentual da multa
    alfa(104,  2, calc("quantidade de dias da multa", cr::quantidadeMulta)),  // 104-105
    brancos(106,  2),                                           // 106-107
    zero( 140,  3, calc("banco do título", cr::codigoBancoTitulo)),  // 140-142 banco do título
});

inline constexpr Registro kDetalheV5 = patch(kDetalheV4, {
    zero(   2,  2, col(C::TIPO_INSCRICAO_SACADOR2)),            // 002-003 tipo de inscrição
    semCortar(espaco(4, 14, col(C::INSCRICAO_EMPRESA_SACADOR))),  // 004-017 CNPJ/CPF
    semCortar(espaco(18, 20, col(C::IDENTIFICACAO_EMPRESA_COBRANCA))),  // 018-037 código da empresa
    comLetras(zero(63, 11, calc("nosso número do correspondente", cr::nossoNumeroCarteiraD), kMaiusculas)),  // 063-073
    comLetras(zero(74, 13, calc("nosso número", cr::nossoNumeroFora224), kMaiusculas, 13)),  // 074-086 nosso número
});

inline constexpr forma_itau::Membro kFibraV4{.header = forma_itau::kHeader, .detalhe = kDetalheV4,
                                             .trailer = forma_itau::kTrailer,
                                             .extras = {{{&forma_daycoval::kNotaFibra, cr::temNota}}}};
inline constexpr forma_itau::Membro kFibraV5{.header = forma_daycoval::headerDe("224BANCO FIBRA S/A"),
                                             .detalhe = kDetalheV5, .trailer = forma_itau::kTrailer,
                                             .extras = {{{&forma_daycoval::kNotaFibra, cr::temNota}}}};

}  // namespace quelvora::cnab::cnab400::forma_fibra

namespace quelvora::cnab::exportados {
namespace {
using cnab400::forma_itau::EscritorFormaItau;
namespace fb = cnab400::forma_fibra;
constexpr RegraLayout kRegra{kCnab400, "o Banco Fibra"};
const cnab400::EscritorSimples kFibraV3W{"ex_gera_remessa_cobranca_fibra_v3", FonteDados::qryRemessaCNAB400, kRegra,
                                         fb::kFibraV3};
const EscritorFormaItau kFibraV4W{"ex_gera_remessa_cobranca_fibra_v4", kRegra, fb::kFibraV4};
const EscritorFormaItau kFibraV5W{"ex_gera_remessa_cobranca_fibra_v5", kRegra, fb::kFibraV5};
}  // namespace

const Escritor& ex_gera_remessa_cobranca_fibra_v3 = kFibraV3W;
const Escritor& ex_gera_remessa_cobranca_fibra_v4 = kFibraV4W;
const Escritor& ex_gera_remessa_cobranca_fibra_v5 = kFibraV5W;
}  // namespace quelvora::cnab::exportados
