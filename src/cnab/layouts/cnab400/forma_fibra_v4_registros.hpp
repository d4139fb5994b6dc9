// The invoice record (type 4) that Banco Fibra takes after a detail from its fourth remittance
// version on, with three invoice slots of which the writers fill the first: number, total, issue
// date and access key of the invoice linked to the title. The same record travels in the files of
// the banks that took Fibra's layout for their invoice record (ABC Brasil, Industrial do Brasil,
// Rendimento); some of them send the empty slots' date and key as zeros instead of blanks.
#pragma once

#include "cnab/campo.hpp"

namespace quelvora::cnab::cnab400::forma_fibra_v4 {

using C = Col;

inline constexpr Registro kNotaFiscal = registro("nota fiscal (tipo 4)", 1, 400, {
    lit(  1, "4"),                                              // 001     tipo de registro
    espaco(  2, 15, col(C::NOTA_SAIDA), Tx::Nenhuma, 15),       // 002-016 número da nota fiscal 1
    zero(  17, 13, col(C::VALOR_TOTAL_NOTA_FORMATADO)),         // 017-029 valor da nota fiscal 1
    espaco( 30,  8, col(C::DATA_EMISSAO_NOTA), Tx::Nenhuma, 8), // 030-037 data de emissão (DDMMAAAA)
    semCortar(espaco(38, 44, col(C::CHAVE_ACESSO_NFE))),        // 038-081 chave de acesso da NF-e 1
    brancos( 82, 15),                                           // 082-096 número da nota fiscal 2
    zeros(  97, 13),                                            // 097-109 valor da nota fiscal 2
    brancos(110,  8),                                           // 110-117 data de emissão 2
    brancos(118, 44),                                           // 118-161 chave de acesso 2
    brancos(162, 15),                                           // 162-176 número da nota fiscal 3
    zeros( 177, 13),                                            // 177-189 valor da nota fiscal 3
    brancos(190,  8),                                           // 190-197 data de emissão 3
    brancos(198, 44),                                           // 198-241 chave de acesso 3
    brancos(242, 153),                                          // 242-394
    zero( 395,  6, kNumeroLinha),                               // 395-400 sequencial do registro
});

// The empty slots' issue date and access key as zeros.
inline constexpr Registro kNotaFiscalZeros = patch(kNotaFiscal, {
    zeros( 110,  8),                                            // 110-117 data de emissão 2
    zeros( 118, 44),                                            // 118-161 chave de acesso 2
    zeros( 190,  8),                                            // 190-197 data de emissão 3
    zeros( 198, 44),                                            // 198-241 chave de acesso 3
});

}  // namespace quelvora::cnab::cnab400::forma_fibra_v4
