// Banco Daycoval CNAB 400: the Itaú-style shape with the company code in 20 positions, the nosso
// número of wallet "4" and of correspondent titles, the currency at 394, and the invoice record
// (type 4) after the detail of an invoiced title. The invoice records (Daycoval: blank filler;
// Fibra: two empty invoice slots) are here for every member that sends them.
#pragma once

#include "cnab/campo.hpp"
#include "cnab/layouts/cnab400/correspondente_regras.hpp"
#include "cnab/layouts/cnab400/forma_itau_registros.hpp"
#include "cnab/layouts/regras_comuns.hpp"

namespace quelvora::cnab::cnab400::forma_daycoval {

using C = Col;
using forma_itau::kMaiusculas;
using forma_itau::kTexto;
namespace cr = correspondente;

// The shape's header with the company code in 20 positions and the bank's identification.
consteval Registro headerDe(std::string_view banco) {
    return patch(forma_itau::kHeader, {
        semCortar(espaco(27, 20, col(C::IDENTIFICACAO_EMPRESA_COBRANCA))),  // 027-046 código da empresa
        espaco( 77, 18, cte(banco)),                                        // 077-094 número e nome do banco
    });
}

inline constexpr Registro kHeader = headerDe("707DAYCOVAL SA");
inline constexpr Registro kTrailer = forma_itau::kTrailer;

inline constexpr Registro kDetalhe = patch(forma_itau::kDetalhe, {
    zero(   2,  2, col(C::TIPO_INSCRICAO_SACADOR)),             // 002-003 tipo de inscrição
    semCortar(espaco(18, 20, col(C::IDENTIFICACAO_EMPRESA_COBRANCA))),  // 018-037 código da empresa
    lit( 63, "00000000"),                                       // 063-070
    se(cr::carteiraQuatro,
       comLetras(zero(71, 13, calc("nosso número", cr::nossoNumeroDaycoval), kMaiusculas, 13))),  // 071-083 nosso número
    se(cr::carteiraQuatro,
       espaco(84, 24, col(C::USO_BANCO_COBRANCA), kMaiusculas, 24)),  // 084-107 uso do banco
    espaco(108,  1, col(C::CARTEIRA_REMESSA), kMaiusculas, 1),  // 108     carteira
    lit(140, "707"),                                            // 140-142 código do banco
    lit(148, "01"),                                             // 148-149 espécie
    alfa(150,  1, calc("aceite", cr::aceiteComoEsta)),          // 150     aceite
    lit(157, "0000"),                                           // 157-160 instruções
    zero( 394,  1, col(C::MOEDA)),                              // 394     moeda
});

// Version 1: no interest; the abatement goes with the discount.
inline constexpr Registro kDetalheV1 = patch(kDetalhe, {
    zeros(161, 13),                                             // 161-173 juros de 1 dia
    zero( 180, 13, calc("desconto mais abatimento", cr::descontoMaisAbatimento)),  // 180-192 desconto
    zeros(206, 13),                                             // 206-218 abatimento
});

// October 2018: the guarantor's identity, the correspondent's nosso número, the abatement only
// with the abatement instruction, the guarantor (or the company) on every title.
inline constexpr Registro kDetalhe102018 = patch(kDetalhe, {
    zero(   2,  2, col(C::TIPO_INSCRICAO_SACADOR2)),            // 002-003 tipo de inscrição
    semCortar(espaco(4, 14, col(C::INSCRICAO_EMPRESA_SACADOR))),  // 004-017 CNPJ/CPF
    comLetras(zero(63, 8, calc("nosso número", cr::nossoNumeroProprioOuCorrespondente), kMaiusculas, 8)),  // 063-070
    se(cr::registroDeCorrespondente,
       comLetras(zero(71, 13, calc("nosso número", cr::nossoNumeroDaycoval), kMaiusculas, 13))),  // 071-083 nosso número
    se(cr::registroDeCorrespondente,
       espaco(84, 24, col(C::USO_BANCO_COBRANCA), kMaiusculas, 24)),  // 084-107 uso do banco
    zeros(161, 13),                                             // 161-173 juros de 1 dia
    zero( 206, 13, calc("abatimento", cr::abatimentoDaInstrucao)),  // 206-218 abatimento
    espaco(352, 30, col(C::SACADOR_AVALISTA_PREENCHIDO), kTexto, 30),  // 352-381 sacador/avalista
});

// Version 2: as October 2018 with discount and abatement together at 180-192 (and the due date as
// the discount date when there is none); the abatement is then not sent a second time at 206-218.
inline constexpr Registro kDetalheV2 = patch(kDetalhe102018, {
    zero( 174,  6, calc("data do desconto", cr::dataDescontoOuVencimento)),  // 174-179 desconto até
    zero( 180, 13, calc("desconto mais abatimento", cr::descontoMaisAbatimento)),  // 180-192 desconto
    zeros(206, 13),                                             // 206-218 abatimento
});

// Invoice of the title (type 4), Daycoval: invoice number, total, issue date and access key.
inline constexpr Registro kNota = registro("nota fiscal", 1, 400, {
    lit(  1, "4"),                                              // 001     tipo de registro
    espaco(  2, 15, col(C::NOTA_SAIDA), Tx::Nenhuma, 15),       // 002-016 número da nota
    zero(  17, 13, col(C::VALOR_TOTAL_NOTA_FORMATADO)),         // 017-029 valor da nota
    espaco( 30,  8, col(C::DATA_EMISSAO_NOTA), Tx::Nenhuma, 8), // 030-037 emissão (DDMMAAAA)
    semCortar(espaco(38, 44, col(C::CHAVE_ACESSO_NFE))),        // 038-081 chave de acesso
    brancos( 82, 313),                                          // 082-394
    zero( 395,  6, kNumeroLinha),                               // 395-400 sequencial do registro
});

// Fibra: the same first invoice and two empty invoice slots.
inline constexpr Registro kNotaFibra = patch(kNota, {
    brancos( 82, 15),                                           // 082-096 nota 2: número
    zeros(  97, 13),                                            // 097-109 nota 2: valor
    brancos(110,  8),                                           // 110-117 nota 2: emissão
    brancos(118, 44),                                           // 118-161 nota 2: chave
    brancos(162, 15),                                           // 162-176 nota 3: número
    zeros( 177, 13),                                            // 177-189 nota 3: valor
    brancos(190,  8),                                           // 190-197 nota 3: emissão
    brancos(198, 44),                                           // 198-241 nota 3: chave
    brancos(242, 153),                                          // 242-394
});

}  // namespace quelvora::cnab::cnab400::forma_daycoval
