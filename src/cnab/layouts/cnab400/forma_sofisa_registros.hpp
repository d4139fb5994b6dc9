// Banco Sofisa CNAB 400/444: the Itaú-style shape with the company code in 20 positions, the
// correspondent's nosso número, the title's own bank at 140-142, names and addresses reduced to
// letters and digits, the currency at 394 and, for CNAB 444 rows, the invoice key at 401-444.
// Version 2 adds the fine block and the guarantor record (type 5) after the detail.
#pragma once

#include "cnab/campo.hpp"
#include "cnab/layouts/cnab400/correspondente_regras.hpp"
#include "cnab/layouts/cnab400/forma_daycoval_registros.hpp"
#include "cnab/layouts/cnab400/forma_itau_registros.hpp"
#include "cnab/layouts/regras_comuns.hpp"

namespace quelvora::cnab::cnab400::forma_sofisa {

using C = Col;
using forma_itau::kMaiusculas;
using forma_itau::kTexto;
namespace cr = correspondente;

inline constexpr Registro kHeader = forma_daycoval::headerDe("637SOFISA S/A");
inline constexpr Registro kTrailer = forma_itau::kTrailer;

inline constexpr Registro kDetalhe = patch(forma_itau::kDetalhe, {
    semCortar(espaco(18, 20, col(C::IDENTIFICACAO_EMPRESA_COBRANCA))),  // 018-037 código da empresa
    comLetras(zero(63, 8, col(C::NOSSO_NUMERO_BCOCORRESPONDENTE), kMaiusculas, 8)),  // 063-070 nosso número do correspondente
    comLetras(zero(71, 13, calc("nosso número", cr::nossoNumeroSofisa), kMaiusculas, 13)),  // 071-083 nosso número
    brancos( 84, 24),                                           // 084-107
    espaco(108,  1, col(C::CARTEIRA_IMPRESSAO), Tx::Nenhuma, 1),  // 108     carteira
    zero( 140,  3, calc("banco do título", cr::codigoBancoTitulo)),  // 140-142 banco do título
    espaco(275, 40, calc("logradouro", cr::alfanumerico<C::ENDERECO_CLIENTE, 40>)),  // 275-314 logradouro
    espaco(315, 12, calc("bairro", cr::alfanumerico<C::BAIRRO_CLIENTE, 12>)),        // 315-326 bairro
    espaco(335, 15, calc("cidade", cr::alfanumerico<C::CIDADE_CLIENTE, 15>)),        // 335-349 cidade
    se(regras::imprimeSacador,
       espaco(352, 30, calc("sacador/avalista", cr::alfanumerico<C::SACADOR_AVALISTA, 30>))),  // 352-381
    zero( 394,  1, col(C::MOEDA)),                              // 394     moeda
});

// CNAB 444: the detail goes on with the invoice's access key.
inline constexpr Registro kChaveNfe444 = registro("detalhe (CNAB 444)", 401, 444, {
    zero(401, 44, col(C::CHAVE_ACESSO_NFE)),                    // 401-444 chave de acesso da NF-e
});

// Version 2 with the guarantor's CPF/CNPJ in place of the company's when the account prints one.
inline constexpr Registro kDetalheV2 = patch(kDetalhe, {
    semCortar(espaco(4, 14, calc("CNPJ/CPF", cr::inscricaoSacadorOuEmpresa))),  // 004-017 CNPJ/CPF
    comLetras(zero(63, 11, col(C::NOSSO_NUMERO_BCOCORRESPONDENTE), kMaiusculas, 11)),  // 063-073 nosso número do correspondente
    comLetras(zero(74, 13, calc("nosso número", cr::nossoNumeroSofisa), kMaiusculas, 13)),  // 074-086 nosso número
    brancos( 87,  3),                                           // 087-089
    alfa( 90,  1, calc("código da multa", cr::codigoMulta)),    // 090     código da multa
    zero(  91, 13, calc("percentual da multa", cr::percentualMultaSeHouver), 13),  // 091-103 percentual
    alfa(104,  2, calc("quantidade de dias da multa", cr::quantidadeMulta)),  // 104-105
    brancos(106,  2),                                           // 106-107
});

// Version 2 for accounts whose guarantor goes only in the detail: the company's CPF/CNPJ always.
inline constexpr Registro kDetalheV2Sacador = patch(kDetalheV2, {
    semCortar(espaco(4, 14, col(C::INSCRICAO_EMPRESA))),        // 004-017 CNPJ/CPF
});

// Guarantor (type 5): the guarantor's identity and the issuing company's address. 400 characters
// also in a CNAB 444 file.
inline constexpr Registro kSacador = registro("sacador/avalista", 1, 400, {
    lit(  1, "5"),                                              // 001     tipo de registro
    brancos(  2, 120),                                          // 002-121
    zero( 122,  2, col(C::TIPO_INSCRICAO_SAC_AVALISTA637)),     // 122-123 tipo de inscrição
    semCortar(espaco(124, 14, col(C::CPF_CNPJ_AVALISTA))),      // 124-137 CNPJ/CPF
    espaco(138, 40, calc("logradouro", cr::alfanumerico<C::LOGRADOURO_SACADOR, 40>)),  // 138-177 logradouro
    espaco(178, 12, calc("bairro", cr::alfanumerico<C::BAIRRO_SACADOR, 12>)),          // 178-189 bairro
    zero( 190,  8, col(C::CEP_SACADOR)),                        // 190-197 CEP
    espaco(198, 15, calc("cidade", cr::alfanumerico<C::CIDADE_SACADOR, 15>)),          // 198-212 cidade
    espaco(213,  2, col(C::ESTADO_SACADOR), kTexto, 2),         // 213-214 UF
    brancos(215, 180),                                          // 215-394
    zero( 395,  6, kNumeroLinha),                               // 395-400 sequencial do registro
});

}  // namespace quelvora::cnab::cnab400::forma_sofisa
