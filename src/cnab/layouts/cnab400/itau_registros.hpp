// Itaú CNAB 400 ("Cobrança Itaú, remessa CNAB 400, versão jan/00"), the reference of the Itaú
// writers, with its CNAB 444 variant (header, detail and trailer all 444 characters, the detail
// carrying the invoice's access key). Positions are 1-based and inclusive, as in the manual.
#pragma once

#include "cnab/campo.hpp"
#include "cnab/layouts/cnab400/itau_regras.hpp"
#include "cnab/layouts/cnab400/simples.hpp"
#include "cnab/layouts/regras_comuns.hpp"

namespace quelvora::cnab::cnab400::itau {

using C = Col;
inline constexpr Tx kTexto = Tx::Texto;

inline constexpr Registro kHeader = registro("header", 1, 400, {
    lit(  1, "0"),                                              // 001     tipo de registro
    lit(  2, "1"),                                              // 002     operação
    lit(  3, "REMESSA"),                                        // 003-009 literal de remessa
    lit( 10, "01"),                                             // 010-011 código do serviço
    espaco( 12, 15, cte("COBRANCA")),                           // 012-026 literal de serviço
    zero(  27, 12, col(C::IDENTIFICACAO_EMPRESA_COBRANCA), 12), // 027-038 agência, conta e DAC
    brancos( 39,  8),                                           // 039-046 brancos
    espaco( 47, 30, col(C::NOME_EMPRESA), Tx::Nenhuma, 30),     // 047-076 nome da empresa
    lit( 77, "341"),                                            // 077-079 código do banco
    espaco( 80, 15, cte("BANCO ITAU SA")),                      // 080-094 nome do banco
    zero(  95,  6, col(C::DATA_REMESSA)),                       // 095-100 data de geração
    brancos(101, 294),                                          // 101-394 brancos
    lit(395, "000001"),                                         // 395-400 número sequencial
});

inline constexpr Registro kDetalhe = registro("detalhe", 1, 400, {
    lit(  1, "1"),                                              // 001     tipo de registro
    lit(  2, "04"),                                             // 002-003 código de inscrição
    zero(   4, 14, col(C::INSCRICAO_EMPRESA)),                  // 004-017 número de inscrição
    zero(  18, 12, col(C::IDENTIFICACAO_EMPRESA_COBRANCA), 12), // 018-029 agência, conta e DAC
    brancos( 30,  8),                                           // 030-037 brancos
    semCortar(espaco(38, 25, col(C::SEU_NUMERO))),              // 038-062 uso da empresa
    comLetras(zero(63, 8, col(C::NOSSO_NUMERO), 8)),            // 063-070 nosso número ("." when none yet)
    zeros( 71, 13),                                             // 071-083 quantidade de moeda
    zero(  84,  3, col(C::CARTEIRA_IMPRESSAO)),                 // 084-086 número da carteira
    brancos( 87, 21),                                           // 087-107 uso do banco
    espaco(108,  1, col(C::TIPO_CARTEIRA)),                     // 108     carteira
    zero( 109,  2, col(C::CODIGO_INSTRUCAO_COBRANCA)),          // 109-110 código de ocorrência
    espaco(111, 10, calc("nº do documento", ultimos10DoTitulo)), // 111-120 nº do documento
    zero( 121,  6, col(C::DATA_VENCIMENTO)),                    // 121-126 vencimento
    zero( 127, 13, col(C::VALOR)),                              // 127-139 valor do título
    lit(140, "341"),                                            // 140-142 código do banco
    lit(143, "00000"),                                          // 143-147 agência cobradora
    zero( 148,  2, col(C::ESPECIE_BOLETO), 2),                  // 148-149 espécie
    alfa(150,  1, calc("aceite", regras::aceite)),              // 150     aceite
    zero( 151,  6, col(C::DATA_EMISSAO)),                       // 151-156 data de emissão
    zero( 157,  2, col(C::INSTRUCAO_1), 2),                     // 157-158 instrução 1
    zero( 159,  2, col(C::INSTRUCAO_2), 2),                     // 159-160 instrução 2
    num( 161, 13, calc("juros de 1 dia", moraDiaria)),          // 161-173 juros de 1 dia
    zero( 174,  6, col(C::DATA_DESCONTO)),                      // 174-179 desconto até
    zero( 180, 13, col(C::VALOR_DESCONTO)),                     // 180-192 valor do desconto
    zeros(193, 13),                                             // 193-205 valor do IOF
    num( 206, 13, col(C::VALOR_ABATIMENTO)),                    // 206-218 abatimento
    zero( 219,  2, col(C::TIPO_INSCRICAO_CLIENTE)),             // 219-220 código de inscrição do pagador
    zero( 221, 14, col(C::CPF_CNPJ_CLIENTE)),                   // 221-234 número de inscrição do pagador
    espaco(235, 30, col(C::RAZAO_SOCIAL_CLIENTE), kTexto, 30),  // 235-264 nome do pagador
    brancos(265, 10),                                           // 265-274 brancos
    espaco(275, 40, col(C::ENDERECO_CLIENTE), kTexto, 40),      // 275-314 logradouro
    espaco(315, 12, col(C::BAIRRO_CLIENTE), kTexto, 12),        // 315-326 bairro
    zero( 327,  8, col(C::CEP_CLIENTE)),                        // 327-334 CEP
    espaco(335, 15, col(C::CIDADE_CLIENTE), kTexto, 15),        // 335-349 cidade
    espaco(350,  2, col(C::UF_CLIENTE), kTexto, 2),             // 350-351 UF
    brancos(352,  1),                                           // 352
    se(regras::imprimeSacador,
       espaco(353, 29, col(C::SACADOR_AVALISTA), kTexto, 29)),  // 353-381 sacador/avalista
    brancos(382,  4),                                           // 382-385 brancos
    zero( 386,  6, col(C::DATA_VENCIMENTO)),                    // 386-391 data de mora
    zero( 392,  2, col(C::DIAS_PROTESTO)),                      // 392-393 prazo
    brancos(394,  1),                                           // 394     brancos
    zero( 395,  6, kNumeroLinha),                               // 395-400 número sequencial
});

inline constexpr Registro kTrailer = registro("trailer", 1, 400, {
    lit(  1, "9"),                                              // 001     tipo de registro
    brancos(  2, 393),                                          // 002-394 brancos
    zero( 395,  6, kNumeroLinha),                               // 395-400 número sequencial
});

// ---- CNAB 444 ---------------------------------------------------------------------------------

inline constexpr Registro kHeader444 = estende(kHeader, 444, {
    espaco( 47, 30, calc("nome da empresa", nomeEmpresaMae), Tx::Nenhuma, 30),  // 047-076 nome da empresa
    brancos(101,  8),                                           // 101-108 brancos
    lit(109, "MX"),                                             // 109-110 identificação do sistema
    num( 111,  7, col(C::NUMERO_REMESSA)),                      // 111-117 número da remessa
    brancos(118, 321),                                          // 118-438 brancos
    lit(439, "000001"),                                         // 439-444 número sequencial
});

inline constexpr Registro kDetalhe444 = estende(kDetalhe, 444, {
    semCortar(espaco(395, 44, col(C::CHAVE_ACESSO_NFE))),       // 395-438 chave de acesso da NF-e
    zero( 439,  6, kNumeroLinha),                               // 439-444 número sequencial
});

inline constexpr Registro kTrailer444 = registro("trailer", 1, 444, {
    lit(  1, "9"),                                              // 001     tipo de registro
    brancos(  2, 437),                                          // 002-438 brancos
    zero( 439,  6, kNumeroLinha),                               // 439-444 número sequencial
});

inline constexpr RegistrosSimples kItau400{kHeader, kDetalhe, kTrailer};
inline constexpr RegistrosSimples kItau444{kHeader444, kDetalhe444, kTrailer444};

}  // namespace quelvora::cnab::cnab400::itau
